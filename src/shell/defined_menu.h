// The tests defined by files in the main menu: after the built-in rows of
// the pick of their kind (INTELLIGENCE, ACHIEVE, BEHAVIOR, MOTOR), each
// with a hot letter of its own where one is free.  When a pick's list
// would not fit, its last row "More..." opens a list of the rest.
#pragma once

#include <string>
#include <vector>

#include "definitions/catalogue.h"
#include "shell/commands.h"

namespace qm {

// The texts of the main menu's rows in slot order, the defined tests'
// rows among them.
std::vector<std::string> Main_Menu_Texts(const Test_Catalogue& catalogue);

// Whether the pair is a defined test's row or a "More..." row.
bool Is_Defined_Command(const Test_Catalogue& catalogue, int main_pick, int sub_pick);
// Runs the defined test's form, or the "More..." list, of such a pair.
void Run_Defined_Command(const Test_Catalogue& catalogue, int main_pick, int sub_pick);

// The defined tests of a pick, as its rows and the tests the "More..."
// row lists.  For tests.
struct Defined_Rows {
    std::vector<std::string> rows;
    std::vector<const Test_Definition*> shown;  // a test per row but "More..."
    std::vector<const Test_Definition*> more;   // empty: no "More..." row
};
Defined_Rows Defined_Rows_Of(const Test_Catalogue& catalogue, int main_pick);

// Tells, on the screen, the definition files that were refused, each with
// its line and problem; nothing when every file was read.
void Tell_Refused_Definitions();

// Tells, on the screen, the tests of the case that are not defined any
// more: their scores are kept and reported as entered.
void Warn_Of_Undefined_Tests();

}  // namespace qm
