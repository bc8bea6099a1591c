// Whole journeys through the ACHIEVE forms: the student, the scores typed
// through the menu, FILES / Write Report in both output forms, compared
// with golden reports.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "shell/main_loop.h"
#include "support/report_files.h"
#include "support/golden_case.h"
#include "support/document_package.h"
#include "support/journey.h"

namespace qm {
namespace {

using test::Fill_Form;
using test::Write_Report;
using test::Expect_Golden;

using Achievement_Journey = test::Report_Files;

// WISC-III, then K-TEA Comprehensive, WRAT-R, KeyMath-R and PPVT-R.  Some
// scores are left empty (their paragraphs go) and a percentile is typed
// as "0" (shown as "*").
TEST_F(Achievement_Journey, WiscIiiWithKteaComprehensiveWratRKeyMathAndPpvt) {
    for (const bool word_processor : {true, false}) {
        SCOPED_TRACE(word_processor);
        Fresh_Console();
        The_Menu_State() = Menu_State{};
        console.Push(keys::Space);  // ends the title pause
        console.Push(keys::Enter);  // STUDENT / Personal Data
        Fill_Form(console, {"ann", "smith", "f", "4", "031584", "052393", "White", "mrs. o'BRIEN",
                            "lincoln elementary", "Pat Lee, M.A."});
        console.Push(keys::Right);  // INTELLIGENCE / WISC-III
        console.Push(keys::Enter);
        Fill_Form(console, {"12", "13", "7", "10", "8", "10", "9", "11", "8", "14", "10", "12", "7",
                            "104", "92", "98"});
        console.Push(keys::Right);  // the ACHIEVE list
        console.Type("T");          // kTea-C
        Fill_Form(console, {"93", "32", "108", "70", "86", "18", "111", "77", "", "", "97", "42",
                            "88", "0", "95", "37"});
        console.Type("R");  // wRat-R
        Fill_Form(console, {"102", "4E", "85", "2.5", "", "3-2"});
        console.Type("E");  // kEyMath-R
        Fill_Form(console, {"89", "23", "", "", "116", "86", "101", "53"});
        console.Type("V");  // ppVt-R
        Fill_Form(console, {"110", "75", "6", "9-4"});
        const std::string name = word_processor ? "ann.doc" : "ann.txt";
        // A percentile typed as "0" is an entry warning.
        Write_Report(console, Path(name), word_processor, false, /*warnings=*/true);
        Run_Quillmark();
        EXPECT_EQ(console.Pending(), 0u);
        for (Flag f :
             {Flag_WISC_III, Flag_K_TEA_Comprehensive, Flag_WRAT_R, Flag_KeyMath_R, Flag_PPVT_R})
            EXPECT_TRUE(The_Case().flags[f]) << f;
        Expect_Golden(test::Read(Path(name)),
                      word_processor ? "achievement_first.wp" : "achievement_first.ascii");
        test::Expect_Golden_Case("achievement_first");
        if (word_processor) test::Expect_Case_Documents("achievement_first.wp");
    }
}

// PIAT-R, WJ-R, DAB, WRMT-R, TORC and TOWL for a boy whose name ends in s;
// scores at the band edges, some left empty.
TEST_F(Achievement_Journey, PiatWjDabWrmtTowlAndTorc) {
    for (const bool word_processor : {true, false}) {
        SCOPED_TRACE(word_processor);
        Fresh_Console();
        The_Menu_State() = Menu_State{};
        console.Push(keys::Space);
        console.Push(keys::Enter);
        Fill_Form(console, {"james", "brooks", "m", "6", "071281", "052393", "Black", "mr. hale",
                            "oak grove middle", "Pat Lee, M.A."});
        console.Push(keys::Right);
        console.Push(keys::Right);  // the ACHIEVE list
        console.Type("P");          // Piat-R
        Fill_Form(console, {"5.2", "111", "0", "110", "4.8", "90", "3.9", "89", "", ""});
        console.Type("J");  // wJta-R
        Fill_Form(console, {"102", "98", "85", "",    "75",  "69", "131", "120", "110", "109", "90",
                            "89",  "",   "45", "160", "100", "79", "112", "70",  "",    "68",  ""});
        console.Type("D");  // Dab
        Fill_Form(console, {"111", "69", "90", "75", ""});
        console.Type("M");  // wrMt-R
        Fill_Form(console, {"K.5", "88", "1.2", "95", "", "", "2.0", "102", "0", "79", "1.9", "69",
                            "1.5", "84"});
        console.Type("O");  // tOrc
        Fill_Form(console, {"8", "", "11", "9", "13", "94"});
        console.Push(keys::Up);  // Towl, above tOrc
        console.Push(keys::Enter);
        Fill_Form(console, {"10", "7", "12", "9", "11", "8", "96"});
        const std::string name = word_processor ? "james.doc" : "james.txt";
        Write_Report(console, Path(name), word_processor);
        Run_Quillmark();
        EXPECT_EQ(console.Pending(), 0u);
        for (Flag f : {Flag_PIAT_R, Flag_WJ_R, Flag_DAB, Flag_WRMT_R, Flag_TOWL, Flag_TORC})
            EXPECT_TRUE(The_Case().flags[f]) << f;
        Expect_Golden(test::Read(Path(name)),
                      word_processor ? "achievement_second.wp" : "achievement_second.ascii");
        test::Expect_Golden_Case("achievement_second");
        if (word_processor) test::Expect_Case_Documents("achievement_second.wp");
    }
}

}  // namespace
}  // namespace qm
