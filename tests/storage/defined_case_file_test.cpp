// Case files keep the scores of tests defined by files under the test's
// name and edition: they come back whole, and what the program could not
// have typed is refused.

#include <gtest/gtest.h>

#include <string>

#include "storage/case_file.h"

namespace qm {
namespace {

// Each score entry gives a name, the score, then the low and high ends of its range. Together the
// entries cover a score alone ("coding"), a score with a range ("fsiq") and a range with the score
// left at 0 ("anxiety").
Case_Record With_Defined_Tests() {
    Case_Record c;
    c.id.first_name = "Maya";
    c.defined_tests.push_back({"WISC-V", "5", true, {{"coding", 6}, {"fsiq", 95, 90, 100}}});
    c.defined_tests.push_back({"BASC-3 PRS", "3", false, {{"anxiety", 0, 40, 48}}});
    // A range as the form took it, high before low, or one end only.
    c.defined_tests.push_back(
        {"WIAT-4", "4", true, {{"spelling", 90, 96, 84}, {"decoding", 0, 0, 88}}});
    return c;
}

TEST(Defined_Case_File, ADefinedTestComesBackWhole) {
    const Case_Record c = With_Defined_Tests();
    // The text is searched before it is parsed, so a writer that dropped the list fails here and
    // not only in the comparisons.
    const std::string text = Case_File_Text(c);
    EXPECT_NE(text.find("\"defined_tests\""), std::string::npos);
    Case_Record read;
    std::string problem;
    ASSERT_TRUE(Parse_Case_File(text, read, problem)) << problem;
    EXPECT_EQ(read.defined_tests, c.defined_tests);
    EXPECT_EQ(read, c);
    // Writing the parsed record again must give the same text, byte for byte.
    EXPECT_EQ(Case_File_Text(read), text);
}

// With no defined tests the key itself is left out, not written with an empty list.
TEST(Defined_Case_File, ACaseWithoutOneWritesNoTrace) {
    Case_Record c;
    c.id.first_name = "Ann";
    EXPECT_EQ(Case_File_Text(c).find("defined_tests"), std::string::npos);
}

// The list is pasted in as raw JSON, so the caller supplies the brackets.
std::string With_Defined(const std::string& list) {
    return R"({"format": "quillmark-case", "version": 1, "defined_tests": )" + list + "}";
}

// Messages are matched whole, path included. Indexes count from 0, so a repeated test is reported
// at the second entry, [1].
TEST(Defined_Case_File, WhatTheProgramCouldNotHaveTypedIsRefused) {
    const std::pair<std::string, std::string> cases[] = {
        {R"({"test": "WISC-V"})", "defined_tests[0]: names no edition"},
        {R"({"test": "WISC-V", "edition": "5", "colour": 1})",
         "defined_tests[0].colour: is not a known key"},
        {R"({"test": "WISC-V", "edition": "5", "scores": {"Coding": 6}})",
         "defined_tests[0].scores.Coding: is not a score key (lower-case letters, digits and '_')"},
        {R"({"test": "WISC-V", "edition": "5", "scores": {"coding": 1000}})",
         "defined_tests[0].scores.coding: 1000 is out of its range 1..999"},
        {R"({"test": "WISC-V", "edition": "5", "ranges": {"fsiq": 100}})",
         "defined_tests[0].ranges.fsiq: is not a pair [low, high]"},
        {R"({"test": "WISC-V", "edition": "5"}, {"test": "WISC-V", "edition": "5"})",
         "defined_tests[1]: holds WISC-V edition 5 again"},
    };
    for (const auto& [item, expected] : cases) {
        Case_Record read;
        // A name set beforehand shows whether a refused parse wrote over it.
        read.id.first_name = "untouched";
        std::string problem;
        EXPECT_FALSE(Parse_Case_File(With_Defined("[" + item + "]"), read, problem)) << item;
        EXPECT_EQ(problem, expected) << item;
        EXPECT_EQ(read.id.first_name, "untouched");
    }
}

}  // namespace
}  // namespace qm
