// Keys as the terminal sends them.  Text typed or pasted from a word
// processor keeps its meaning: a character the screen's set lacks is
// entered as its plain form, in the notepads and in the fields alike, and
// the set's letters reach the report.  Esc and a digit is a function key.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "entry/fields.h"
#include "shell/write_report.h"
#include "support/report_files.h"

namespace qm {
namespace {

using Typed_Text = test::Report_Files;

struct Text_Case {
    const char* what;
    const char* utf8;      // as the terminal sends it
    const char* entered;   // as the screen's characters
    int refused = 0;       // characters with no plain form: a tone each
};

const Text_Case Text_Cases[] = {
    {"a word processor's sentence", "Ann\u2019s caf\u00e9 \u2013 na\u00efve \u2026",
     "Ann's caf\x82 - na\x8Bve ..."},
    {"quotation marks and dashes", "\u201cso\u201d \u2018he\u2019 \u2014 a\u2010b",
     "\"so\" 'he' - a-b"},
    {"spaces: the no-break one and the narrow ones", "a\u00a0b\u2009c\u202fd", "a b c d"},
    {"a bullet", "\u2022 one", "- one"},
    {"a soft hyphen and a zero-width space vanish", "co\u00adop\u200b", "coop"},
    {"the set's Greek letters are kept", "Size 5 \u00b5m, angle \u03b1, sum \u03a3",
     "Size 5 \xE6m, angle \xE0, sum \xE4"},
    {"no plain form: refused", "\u20ac5 \u2603", "5 ", 2},
};

enum class Way { Typed, Pasted };

void Enter(Scripted_Console& console, Way way, std::string_view utf8) {
    if (way == Way::Typed)
        console.Send(utf8);
    else
        console.Paste(utf8);
}

size_t Line_Tones(const Scripted_Console& console) {
    return static_cast<size_t>(std::count(console.Tones().begin(), console.Tones().end(),
                                          std::make_pair(500, 50)));
}

TEST_F(Typed_Text, TypedAndPastedIntoANotepadAsTheirPlainForms) {
    for (const Way way : {Way::Typed, Way::Pasted}) {
        for (const Text_Case& c : Text_Cases) {
            SCOPED_TRACE(std::string(c.what) + (way == Way::Typed ? " typed" : " pasted"));
            Fresh_Console();
            The_Case() = Case_Record{};
            Reset_Case();
            Enter(console, way, c.utf8);
            console.Push(keys::F10);
            Run_Command(6, 1);  // the Summary notepad
            EXPECT_EQ(The_Case().Pad(Notepad_Id::Summary)[0], c.entered);
            EXPECT_EQ(Line_Tones(console), static_cast<size_t>(c.refused));
        }
    }
}

TEST_F(Typed_Text, TypedAndPastedIntoAFieldAsTheirPlainForms) {
    for (const Way way : {Way::Typed, Way::Pasted}) {
        for (const Text_Case& c : Text_Cases) {
            SCOPED_TRACE(std::string(c.what) + (way == Way::Typed ? " typed" : " pasted"));
            Fresh_Console();
            std::string text;
            Create_Fields(1);
            Use_Form_Colours();
            Add_Field(1, 0, 0, 0, 0, 5, 5);
            String_Field(1, text, std::string(40, '*'));
            Enter(console, way, c.utf8);
            console.Push(keys::F10);
            Process_Input(1);
            Dispose_fields();
            EXPECT_EQ(text, c.entered);
            EXPECT_EQ(Line_Tones(console), static_cast<size_t>(c.refused));
        }
    }
}

// Typed into a notepad, the letters of the set above ASCII reach the
// report in UTF-8.
TEST_F(Typed_Text, TheSetsLettersReachTheReport) {
    console.Send("Size 5 \u00b5m, angle \u03b1, sum \u03a3, \u0192 \u00aa \u00ba \u207f.");
    console.Push(keys::F10);
    Run_Command(6, 1);
    Fresh_Console();
    Enter_Path(Path("r.txt"));
    console.Type("N");  // Convert to Word Processing File?
    console.Type("N");  // Write Another Report?
    console.Type("N");  // Save the case first?
    Write_Report_Sequence();
    EXPECT_NE(test::Read(Path("r.txt")).find(
                  "Size 5 \u00b5m, angle \u03b1, sum \u03a3, \u0192 \u00aa \u00ba \u207f."),
              std::string::npos);
}

// Esc 0 is F10: it ends a form keeping the field being typed, where Esc
// drops it; Esc 1 is F1.
TEST_F(Typed_Text, EscAndADigitIsAFunctionKey) {
    struct Case {
        const char* bytes;
        const char* stored;
    };
    for (const Case& c : {Case{"new\x1b"
                               "0",
                               "new"},
                          Case{"new\x1b", "old"}}) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
        Fresh_Console();
        std::string text = "old";
        Create_Fields(1);
        Use_Form_Colours();
        Add_Field(1, 0, 0, 0, 0, 5, 5);
        String_Field(1, text, std::string(10, '*'));
        console.Push(keys::Home);
        for (int i = 0; i < 3; ++i) console.Push(keys::Del);
        console.Send(c.bytes);
        Process_Input(1);
        Dispose_fields();
        EXPECT_EQ(text, c.stored);
        EXPECT_EQ(console.Pending(), 0u);
    }
    console.Send("\x1b"
                 "1");
    EXPECT_EQ(Get_Key(), keys::F1);
}

}  // namespace
}  // namespace qm
