// Whole journeys from key presses to the written report for the other
// cognitive batteries: the forms typed through the menu, FILES / Write
// Report, both output forms, compared with golden reports.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/report_files.h"
#include "shell/main_loop.h"
#include "support/golden_case.h"
#include "support/document_package.h"
#include "support/journey.h"

namespace qm {
namespace {

using test::Fill_Form;
using test::Write_Report;
using test::Expect_Golden;

using Journey = test::Report_Files;

// A 9-year-old girl (born 03/15/84, tested 05/23/93).
void Personal_Data(Scripted_Console& console) {
    console.Push(keys::Enter);  // the menu opens on STUDENT / Personal Data
    Fill_Form(console, {"ann", "smith", "f", "4", "031584", "052393", "White", "mrs. o'BRIEN",
                        "lincoln elementary", "Pat Lee, M.A."});
    console.Push(keys::Esc);
    console.Type("I");  // INTELLIGENCE
}

// Compares a written report with its golden file; QM_UPDATE_GOLDEN=1 writes
// the golden file instead (to be read through before it is committed).
TEST_F(Journey, SbFeDasAndKbitInBothForms) {
    for (const bool word_processor : {true, false}) {
        SCOPED_TRACE(word_processor);
        Fresh_Console();
        The_Menu_State() = Menu_State{};
        console.Push(keys::Space);  // ends the title pause
        Personal_Data(console);
        console.Type("S");  // Sb:fe
        Fill_Form(console, {"52", "48", "55", "50",  "104", "46", "44", "50", "48", "96",
                            "54", "50", "52", "106", "47",  "51", "45", "49", "98", "101"});
        console.Type("D");  // DAS: the clusters compared with the GCA
        Fill_Form(console, {"48", "62", "42", "55", "47", "51", "112", "104", "88", "101", "95",
                            "58", "50", "35", "41", "", "86", "97"});
        console.Type("Y");
        console.Type("B");  // kBit
        Fill_Form(console, {"100", "50", "85", "16", "93", "32"});
        const std::string name = word_processor ? "batteries.doc" : "batteries.txt";
        Write_Report(console, Path(name), word_processor);
        Run_Quillmark();
        EXPECT_EQ(console.Pending(), 0u);
        Expect_Golden(test::Read(Path(name)),
                      word_processor ? "sbfe_das_kbit.wp" : "sbfe_das_kbit.ascii");
        test::Expect_Golden_Case("sbfe_das_kbit");
        if (word_processor) test::Expect_Case_Documents("sbfe_das_kbit.wp");
    }
}

TEST_F(Journey, LeiterKAbcDtla2AndMcCarthyInBothForms) {
    for (const bool word_processor : {true, false}) {
        SCOPED_TRACE(word_processor);
        Fresh_Console();
        The_Menu_State() = Menu_State{};
        console.Push(keys::Space);
        Personal_Data(console);
        console.Type("L");  // Leiter
        Fill_Form(console, {"96", "8-6"});
        console.Type("K");  // K-ABC: Reading/Understanding and Nonverbal not entered
        Fill_Form(console, {"11",  "9",  "12",  "8",  "10", "14", "7",   "9",   "13", "10", "98",
                            "105", "91", "110", "87", "",   "94", "112", "104", "97", ""});
        console.Type("T");  // dTla-2: Word Fragments not entered
        Fill_Form(console, {"10", "11", "12", "9", "8", "10", "10", "13", "11", "", "10"});
        console.Type("M");  // McCarthy: twenty raw scores, six indexes
        Fill_Form(console,
                  {"9",  "7", "4", "18", "5", "4", "11", "6",  "7",  "10", "15",  "4",  "9",
                   "10", "6", "3", "17", "7", "9", "8",  "52", "48", "50", "100", "49", "51"});
        const std::string name = word_processor ? "others.doc" : "others.txt";
        // The McCarthy is given past its age range: an entry warning.
        Write_Report(console, Path(name), word_processor, false, /*warnings=*/true);
        Run_Quillmark();
        EXPECT_EQ(console.Pending(), 0u);
        Expect_Golden(test::Read(Path(name)), word_processor ? "leiter_kabc_dtla2_mccarthy.wp"
                                                             : "leiter_kabc_dtla2_mccarthy.ascii");
        test::Expect_Golden_Case("leiter_kabc_dtla2_mccarthy");
        if (word_processor) test::Expect_Case_Documents("leiter_kabc_dtla2_mccarthy.wp");
    }
}

}  // namespace
}  // namespace qm
