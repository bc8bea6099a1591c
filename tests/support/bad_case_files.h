// Case files the program must refuse in one line without hanging,
// crashing or running out of memory: made in a test's directory.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "storage/case_file.h"

namespace qm::test {

struct Bad_Case_File {
    std::string what;
    std::string path;
    std::string problem;  // what the message says after "<path>: "
};

inline std::vector<Bad_Case_File> Make_Bad_Case_Files(const std::string& dir) {
    const std::string head = R"({"format": "quillmark-case", "version": 1, "x": )";
    std::ofstream(dir + "/big.qmcase") << head << "1e400}";
    std::ofstream(dir + "/small.qmcase") << head << "-1e400}";
    ::mkfifo((dir + "/fifo.qmcase").c_str(), 0600);
    std::filesystem::create_directory(dir + "/folder.qmcase");
    {
        // Valid JSON all the way: only its size is wrong.
        std::ofstream huge(dir + "/huge.qmcase");
        huge << head << '"' << std::string(Case_File_Cap, 'a') << "\"}";
    }
    const std::string too_large = "is larger than 4 MB, too large for a case file";
    return {
        {"1e400", dir + "/big.qmcase",
         "is not JSON the program can read (number overflow parsing '1e400')"},
        {"-1e400", dir + "/small.qmcase",
         "is not JSON the program can read (number overflow parsing '-1e400')"},
        {"a FIFO", dir + "/fifo.qmcase", "is not a regular file"},
        {"/dev/zero", "/dev/zero", "is not a regular file"},
        {"a directory", dir + "/folder.qmcase", "is a directory, not a case file"},
        {"a file over the cap", dir + "/huge.qmcase", too_large},
    };
}

}  // namespace qm::test
