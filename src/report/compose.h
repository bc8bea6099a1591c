// The whole report of the current case, composed in its fixed order of
// sections.
#pragma once

#include <span>

#include "report/text_output.h"

namespace qm {

// A section writer appends whole lines to the output.
using Section_Writer = void (*)(Text_Output& out);
// True when the step's section belongs in the report.
using Step_Condition = bool (*)();

// One step of the report: its writer runs when its condition holds (no
// condition: always).  The condition is asked on every composition even
// when the step has no writer, because one condition also records a
// derived value in the case (the behaviour-checklists flag).
struct Report_Step {
    Step_Condition condition;
    Section_Writer writer;  // nullptr: the section is not written yet
};

// The steps in report order.
std::span<const Report_Step> Report_Steps();

// Writes the whole report of the case to out.  Changes the case only in
// its pronoun set and the behaviour-checklists flag.
void Compose_Report(Text_Output& out);

}  // namespace qm
