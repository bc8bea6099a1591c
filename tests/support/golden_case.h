// The case behind a golden report, kept beside it as a case file
// (tests/report/golden/<name>.qmcase, rewritten when QM_UPDATE_GOLDEN is
// set): the case saved and read back is the case typed, and the report of
// the case read back is the golden report in both forms.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "case/case_record.h"
#include "report/compose.h"
#include "text/text_output.h"
#include "storage/case_file.h"
#include "output/conversion.h"
#include "shell/destination.h"
#include "storage/files.h"

namespace qm::test {

inline std::string Golden_Path(const std::string& name) {
    return std::string(QM_SOURCE_DIR) + "/tests/report/golden/" + name;
}

inline std::string Golden_Bytes(const std::string& name) {
    std::ifstream in(Golden_Path(name), std::ios::binary);
    EXPECT_TRUE(in) << name;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void Expect_Golden_Case(const std::string& name) {
    SCOPED_TRACE("golden case " + name);
    const Case_Record typed = The_Case();
    const std::string text = Case_File_Text(typed);
    if (std::getenv("QM_UPDATE_GOLDEN")) std::ofstream(Golden_Path(name + ".qmcase")) << text;
    EXPECT_EQ(text, Golden_Bytes(name + ".qmcase"));

    Case_Record read;
    std::string problem;
    ASSERT_TRUE(Parse_Case_File(text, read, problem)) << problem;
    EXPECT_EQ(read.id, typed.id);
    EXPECT_EQ(read.referral, typed.referral);
    EXPECT_EQ(read.flags, typed.flags);
    EXPECT_EQ(read.notepads, typed.notepads);
    EXPECT_TRUE(read == typed);

    Memory_Output out;
    Compose_Report(read, out);
    EXPECT_EQ(Convert_Report_Text(out.Bytes(), Report_Form::Ascii), Golden_Bytes(name + ".ascii"));
    EXPECT_EQ(Convert_Report_Text(out.Bytes(), Report_Form::Word_Processor),
              Golden_Bytes(name + ".wp"));
}

}  // namespace qm::test
