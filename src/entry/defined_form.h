// The entry form of a test defined by a file, laid out from its
// definition in the look of the program's own score forms: the title
// centred, each group under its heading, a score field per score (and two
// for a confidence range where the definition takes one), one column when
// the scores fit, two when they do not, and more screens of two columns
// when needed, turned with PgDn and PgUp.  Up and Down go from row to row
// (a range's field to the same field of the next row), Enter and Tab
// through every field in order.  F10 ends the form on any screen; Esc
// leaves it.  The test is given once a counted score is not 0.
#pragma once

#include <string>
#include <vector>

#include "case/case_record.h"
#include "definitions/test_definition.h"

namespace qm {

// A field of a laid-out form: the score (by its place in the
// definition's order of scores) and which of its values it edits.
struct Defined_Field {
    enum class Part { Score, Low, High };
    size_t score;
    Part part;
    int x, y;
    int low, high;  // the range it takes
};

struct Defined_Label {
    int x, y;
    std::string text;
    bool heading;  // a group's heading, or a score's label
};

struct Defined_Page {
    std::vector<Defined_Label> labels;
    std::vector<Defined_Field> fields;
};

// The rows of the screen that fields and headings may take.
constexpr int Defined_First_Row = 5, Defined_Last_Row = 21;

// The form's screens.
std::vector<Defined_Page> Layout_Defined_Form(const Test_Definition& d);

// Shows the form and types the case's scores of the test.
void Run_Defined_Form(const Test_Definition& d, Case_Record& c);

}  // namespace qm
