// Test helper: the whole of a file as bytes ("" when it cannot be read),
// and a file written with the bytes.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace qm::test {

inline std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace qm::test
