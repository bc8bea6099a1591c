// Test helpers: what a section writes, as work-file lines.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case/case_record.h"
#include "text/text_output.h"

namespace qm::test {

// The lines of work-file bytes; every line must end with CR LF.
inline std::vector<std::string> Lines_Of(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "a line is left open: " << bytes.substr(start);
            lines.push_back(bytes.substr(start));
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Runs a writer on a fresh memory output and returns its lines.
template <typename Writer>
std::vector<std::string> Written(Writer writer) {
    Memory_Output out;
    writer(out);
    return Lines_Of(out.Bytes());
}

// A clean case before and after each test (Reset_Case keeps a few values
// that a case can leave behind, so the whole record is renewed first).
class Report_Case : public ::testing::Test {
  protected:
    static void Fresh_Case() {
        The_Case() = Case_Record{};
        Reset_Case();
    }
    void SetUp() override { Fresh_Case(); }
    void TearDown() override { Fresh_Case(); }
    static Case_Record& Case() { return The_Case(); }
};

}  // namespace qm::test
