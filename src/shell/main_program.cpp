#include "shell/main_program.h"

namespace qm {

int Main_Program(int, char**) { return 0; }

}  // namespace qm
