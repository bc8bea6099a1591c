// Drives the whole program from terminal bytes, for the fuzz targets and
// the random key tests.  The bytes become keys through the real key
// decoder; a plan of segments reaches every command of the main menu's
// table, so that screens added to the menu are driven without a change
// here.  After every key the screen and the case are checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "case/case_record.h"
#include "terminal/keys.h"

namespace qm {
struct Score_Form;
}

namespace qm::test {

// The keys a terminal would give for the bytes, as the terminal console
// decodes them.  The file-name characters "/" and "~" become "_", so that
// whatever path is typed stays inside the scratch directory.
std::vector<Key> Keys_From_Bytes(std::string_view bytes);

// The keys of a journey: segments of a header byte and raw bytes.  The
// header picks a command of the main menu (or none) and how many raw
// bytes follow; a picked command is reached from the menu with Esc, its
// title's hot letter and its own.
std::vector<Key> Journey_Keys(std::span<const uint8_t> data);

// The Esc and hot letters that choose a command from the main menu.
std::vector<Key> Menu_Keys(int main_pick, int sub_pick);

// Why the case breaks a rule of its screens, or empty: texts longer than
// their fields, a sex other than M or F, a score outside the range of a
// form that has run, a check list whose ticks are not its own.
std::string Case_Fault(const Case_Record& c);

struct Drive_Result {
    size_t keys_taken = 0;
    std::string fault;  // empty when every check held
    bool quit = false;  // the program ended by itself, not for want of keys
    std::set<const Score_Form*> forms_run;
};

// Runs the program from start-up (a Space ends the title pause) on the
// keys, in a scratch directory that is emptied afterwards and with no
// command to be found on the PATH, until it quits or the keys run out.
// Checks the screen and the case after every key.
Drive_Result Drive_Program(const std::vector<Key>& keys);

}  // namespace qm::test
