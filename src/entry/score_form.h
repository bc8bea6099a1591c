// Score forms: the entry screens that type one test's published scores
// into its score set.  Every such form is the same screen and the same
// run; a form is only a table of its texts and fields, and one runner
// serves them all:
//
//   the screen filled with character 177 in light grey on black, titles
//   centred, labels on their fields' rows, headings, the hint line;
//   Create_Fields, Use_Form_Colours, Add_Field for every field in a ring
//   (Down and Right-move to the next field, Up and Left-move to the
//   previous, the last and the first joined), one binding per field,
//   Process_Input(1), Dispose_fields; then the administered rule: the
//   test's flag is set when a counted score is not 0, and never cleared.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "case/case_record.h"
#include "case/score_sets.h"
#include "terminal/services.h"

namespace qm {

// One field of a form: where it stands on the screen and the position of
// the form's score set that it edits.  The range of a score and the length
// of a text are the set's (case/score_sets.h).
struct Score_Field {
    const char* label;
    int label_x;
    int x, y;  // the field's first position; the label stands on row y
    const char* mask;
    Into into;  // the list of the set
    // The named position within that list (for example
    // WISC_III_Subtest::Coding).  Every field gives one.
    Position_Index at = {};
};

struct Form_Title {
    const char* text;
    int row;  // centred on the row, in yellow on blue
};

struct Form_Heading {
    const char* text;
    int x, y;
    int fg = Black, bg = Light_Grey;
};

enum class Move { Up, Down, Left, Right };

// A neighbour that differs from the ring.
struct Neighbour_Change {
    int field;
    Move move;
    int target;
};

// Which scores the administered rule looks at; texts never count, signed
// scores count with all scores.
enum class Counted { All_Scores, First_List };

// A box drawn on the backdrop before the texts (none when x1 is 0).
struct Filled_Box {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int fg = 0, bg = 0, style = 0;
};

struct Score_Form {
    std::span<const Form_Title> titles;
    std::span<const Form_Heading> headings;
    std::span<const Score_Field> fields;
    const Score_Set_Description* set;  // the score set the fields edit
    Counted counted;
    Flag flag;
    int hint_row = Hint_Row;
    std::span<const Neighbour_Change> changes = {};
    // Runs after Dispose_fields, before the administered rule.
    void (*after_input)() = nullptr;
    Filled_Box box = {};
    // The form's own administered rule, in place of "a counted score is not
    // 0 sets the flag".
    void (*rule)(Case_Record&) = nullptr;
    // Runs whenever the cursor leaves a field by navigation (the field
    // engine's leave hook).
    void (*on_leave)(int field, int& target, int& action) = nullptr;
};

// Shows the form, runs its fields over the case record and applies its
// administered rule.
void Run_Score_Form(const Score_Form& form);

}  // namespace qm
