// The tests run with no test definitions, so that the program's own menus
// and reports are what they see; a test of defined tests names its folders
// with Use_Definition_Folders.  Set before main, as the tests are linked.
#include "definitions/catalogue.h"

namespace {

const bool g_no_definitions = [] {
    qm::Use_Definition_Folders({});
    return true;
}();

}  // namespace
