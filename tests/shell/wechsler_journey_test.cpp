// Whole journeys from key presses to the written report: the student's
// personal data and Wechsler forms typed through the menu, FILES / Write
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

void Personal_Data(Scripted_Console& console) {
    // The menu opens on STUDENT / Personal Data.
    console.Push(keys::Enter);
    Fill_Form(console, {"  ann  ", "smith", "f", "4", "031584", "052393", "White", "mrs. o'BRIEN",
                        "lincoln elementary", "Pat Lee, M.A."});
}

// Compares a written report with its golden file; QM_UPDATE_GOLDEN=1 writes
// the golden file instead (to be read through before it is committed).
TEST_F(Journey, PersonalDataAndAFullWiscIiiInBothForms) {
    for (const bool word_processor : {true, false}) {
        SCOPED_TRACE(word_processor);
        Fresh_Console();
        The_Menu_State() = Menu_State{};
        console.Push(keys::Space);  // ends the title pause
        Personal_Data(console);
        // INTELLIGENCE opens on WISC-III.
        console.Push(keys::Right);
        console.Push(keys::Enter);
        Fill_Form(console, {"12", "13", "7", "10", "8", "10", "9", "11", "8", "14", "10", "12", "7",
                            "104", "92", "98"});
        const std::string name = word_processor ? "smith.doc" : "smith.txt";
        Write_Report(console, Path(name), word_processor, false);
        Run_Quillmark();
        EXPECT_EQ(console.Pending(), 0u);
        EXPECT_EQ(Files().count("smith.TMP"), 0u);  // the work file is gone
        Expect_Golden(test::Read(Path(name)),
                      word_processor ? "wisc3_journey.wp" : "wisc3_journey.ascii");
        test::Expect_Golden_Case("wisc3_journey");
        if (word_processor) test::Expect_Case_Documents("wisc3_journey.wp");
    }
}

TEST_F(Journey, WiscRWaisRAndWppsiRTogether) {
    for (const bool word_processor : {true, false}) {
        SCOPED_TRACE(word_processor);
        Fresh_Console();
        The_Menu_State() = Menu_State{};
        console.Push(keys::Space);
        Personal_Data(console);
        console.Push(keys::Esc);  // from STUDENT / Personal Data to INTELLIGENCE / wIsc-R
        console.Type("II");
        Fill_Form(console,
                  {"5", "6", "5", "4", "7", "5", "8", "9", "12", "10", "5", "", "75", "90", "82"});
        console.Type("N");  // no Kaufman worksheet
        console.Type("A");  // the menu is back on the INTELLIGENCE list: wAis-R
        Fill_Form(console,
                  {"11", "9", "12", "10", "13", "8", "9", "10", "11", "12", "9", "106", "99", ""});
        console.Type("P");  // wPpsi-R
        Fill_Form(console, {"10", "9", "11", "8", "12", "10", "9", "10", "11", "9", "8", "10",
                            "101", "97", "99"});
        const std::string name = word_processor ? "three.doc" : "three.txt";
        // The WAIS-R and WPPSI-R are given past their age ranges: entry
        // warnings.
        Write_Report(console, Path(name), word_processor, false, /*warnings=*/true);
        Run_Quillmark();
        EXPECT_EQ(console.Pending(), 0u);
        Expect_Golden(test::Read(Path(name)),
                      word_processor ? "wechsler_three.wp" : "wechsler_three.ascii");
        test::Expect_Golden_Case("wechsler_three");
        if (word_processor) test::Expect_Case_Documents("wechsler_three.wp");
    }
}

}  // namespace
}  // namespace qm
