// The program: command line, start-up, main loop, end.
#pragma once

namespace qm {

int Main_Program(int argc, char** argv);

}  // namespace qm
