// The entry checks on the forms: when a field is left, the first warning
// about the form's test (or, on the student form, about the dates) is
// shown on the message row; the row is put back once nothing is wrong.
// A warning never keeps the cursor in its field.
#pragma once

#include <optional>

#include "case/case_record.h"

namespace qm {

// Today, by the console's clock, as a day number (0 when out of range).
Day_Number Today_Day_Number();

// Shows the first warning about the test (none: the identification) on
// the message row, or puts the row back when there is none.
void Show_Entry_Warnings(std::optional<Flag> test);
// Forgets the row kept under a warning: the form has ended and its
// screen goes.
void End_Entry_Warnings();

}  // namespace qm
