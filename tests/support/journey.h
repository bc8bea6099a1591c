// Keys for whole journeys through the menu, shared by the golden-report
// journeys: a form filled field by field, FILES / Write Report, and the
// comparison with a golden file.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/report_files.h"
#include "terminal/scripted_console.h"

namespace qm::test {

// Fields typed one after another, each followed by Enter (the next field);
// F10 ends the form.
inline void Fill_Form(Scripted_Console& console, const std::vector<std::string>& fields) {
    for (const std::string& text : fields) {
        console.Type(text);
        console.Push(keys::Enter);
    }
    console.Push(keys::F10);
}

// From the menu, wherever it stands: close any list, open FILES, Write
// Report to the path in the word-processor or ASCII form, then answer
// "Write Another Report?" and drop the case ("Save the case first?" N).  A
// case with entry warnings first passes their panel with Enter.
inline void Write_Report(Scripted_Console& console, const std::string& path, bool word_processor,
                         bool another = false, bool warnings = false) {
    console.Push(keys::Esc);
    console.Type("FW");
    if (warnings) console.Push(keys::Enter);
    console.Type(path);
    console.Push(keys::Enter);
    console.Type(word_processor ? "Y" : "N");
    console.Type(another ? "Y" : "N");
    console.Type("N");
}

// The written report against its golden file; QM_UPDATE_GOLDEN=1 writes
// the golden file instead (to be read through before it is committed).
inline void Expect_Golden(const std::string& written, const std::string& name) {
    const std::string path = std::string(QM_SOURCE_DIR) + "/tests/report/golden/" + name;
    if (std::getenv("QM_UPDATE_GOLDEN")) Write(path, written);
    EXPECT_EQ(written, Read(path)) << name;
}

}  // namespace qm::test
