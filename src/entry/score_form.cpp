/*
 * Runs a score entry screen from a Score_Form table, typing straight into the current case record.
 * Run_Score_Form draws the screen, registers the fields with their neighbours, binds each one to a
 * slot of the form's score set, and hands control to Process_Input. Once the fields are disposed
 * of, the optional after_input hook runs, and then either the form's own rule or the count of
 * non-zero scores decides the administered flag. Field ids run from 1 in table order throughout,
 * so the table's order is also the cursor's order.
 */
#include "entry/score_form.h"

#include <array>

#include "entry/entry_warnings.h"
#include "entry/entry_watch.h"
#include "entry/fields.h"

namespace qm {

namespace {

void Draw_Form_Screen(const Score_Form& form) {
    Paint_Backdrop();
    if (const Filled_Box& b = form.box; b.x1 != 0)
        Draw_Filled_Box(b.x1, b.y1, b.x2, b.y2, b.fg, b.bg, b.style);
    for (const Form_Title& t : form.titles) Write_Centred_Label(t.row, t.text);
    for (const Score_Field& f : form.fields) Write_Label(f.label_x, f.y, f.label);
    for (const Form_Heading& h : form.headings) Write_At(h.x, h.y, h.fg, h.bg, h.text);
    Write_Centred_Label(form.hint_row, Edit_Keys_Hint);
}

// A field's neighbours in the order of Move: up, down, left, right.
using Neighbours = std::array<int, 4>;

// Starts from the closed ring and then overwrites single directions from form.changes. With 5
// fields, field 1 starts as {5, 2, 5, 2}; a change {1, Move::Left, 3} makes it {5, 2, 3, 2}. The
// values of Move serve as indexes here, so their order must match the array's.
Neighbours Ring_Neighbours(const Score_Form& form, int id) {
    const int n = static_cast<int>(form.fields.size());
    const int previous = id == 1 ? n : id - 1;
    const int next = id == n ? 1 : id + 1;
    Neighbours nb{previous, next, previous, next};
    for (const Neighbour_Change& c : form.changes)
        if (c.field == id) nb[static_cast<size_t>(c.move)] = c.target;
    return nb;
}

void Bind_Fields(const Score_Form& form, const Score_Slots& slots) {
    int id = 0;
    for (const Score_Field& f : form.fields) {
        // Counted the same way as the ids given to Add_Field, so that each binding meets its own
        // screen position.
        ++id;
        // Every field edits a position its set describes; a table whose
        // field does not is a programming error.
        const List_Description* list = form.set->List_At(f.into, f.at);
        if (!list)
            Fatal_Exit(10,
                       "\nScore field " + std::to_string(id) + " names no position of its set\n");
        const auto at = static_cast<size_t>(f.at.index);
        const Score_Range range = list->range;
        switch (f.into) {
            case Into::Text:
                String_Field(id, slots.texts[at], f.mask);
                break;
            case Into::More_Text:
                String_Field(id, slots.more_texts[at], f.mask);
                break;
            case Into::Signed:
                Integer_Field(id, slots.signed_scores[at], f.mask, static_cast<int16_t>(range.low),
                              static_cast<int16_t>(range.high));
                break;
            case Into::First:
            case Into::Second:
            case Into::Third:
                // The value of Into picks the score list directly, so First, Second and Third must
                // keep the order of slots.scores.
                Byte_Field(id, slots.scores[static_cast<size_t>(f.into)][at], f.mask,
                           static_cast<Score>(range.low), static_cast<Score>(range.high));
                break;
        }
    }
}

// The administered rule: the counted scores that are 0 are fewer than all
// the counted scores.
bool Counted_Scores_Given(const Score_Form& form, Case_Record& c) {
    const Score_Slots slots = form.set->slots(c);
    int counted = 0, zeros = 0;
    for (size_t list = 0; list < slots.scores.size(); ++list) {
        // Stopping here leaves the later lists out of both counts, so a score in the second list
        // alone does not set the flag.
        if (form.counted == Counted::First_List && list > 0) break;
        for (Score s : slots.scores[list]) {
            ++counted;
            if (s == 0) ++zeros;
        }
    }
    if (form.counted == Counted::All_Scores) {
        for (int16_t s : slots.signed_scores) {
            ++counted;
            if (s == 0) ++zeros;
        }
    }
    // One non-zero score among 12 gives 11 < 12, true; 12 zeros give false, and so does a set with
    // nothing to count (0 < 0).
    return zeros < counted;
}

}  // namespace

void Run_Score_Form(const Score_Form& form) {
    Watch_Score_Form(form);
    Case_Record& c = The_Case();
    const int n = static_cast<int>(form.fields.size());

    Draw_Form_Screen(form);
    Create_Fields(n);
    Use_Form_Colours();
    for (int id = 1; id <= n; ++id) {
        const Score_Field& f = form.fields[static_cast<size_t>(id - 1)];
        const Neighbours nb = Ring_Neighbours(form, id);
        Add_Field(id, nb[0], nb[1], nb[2], nb[3], f.x, f.y);
    }
    Bind_Fields(form, form.set->slots(c));
    // The form's own hook first, then the entry checks of its test.
    Set_Leave_Hook([&form](int field, int& target, int& action) {
        if (form.on_leave) form.on_leave(field, target, action);
        Show_Entry_Warnings(form.flag);
    });
    Process_Input(1);
    Dispose_fields();
    End_Entry_Warnings();

    // Runs before the rule so that scores the hook changes in the record are counted.
    if (form.after_input) form.after_input();
    if (form.rule)
        form.rule(c);
    else if (Counted_Scores_Given(form, c))
        c.flags[form.flag] = true;
}

}  // namespace qm
