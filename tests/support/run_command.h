// Test helper: a shell command run to its end, with what it wrote to its
// standard output and its exit status.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace qm::test {

struct Command_Result {
    int exit_code;  // -1 when the command did not exit normally
    std::string out;
};

inline Command_Result Run_Command(const std::string& command) {
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string out;
    char buf[512];
    while (pipe && std::fgets(buf, sizeof buf, pipe)) out += buf;
    const int status = pipe ? ::pclose(pipe) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

}  // namespace qm::test
