// The whole report of a case, composed in its fixed order of sections.
#pragma once

#include "case/case_record.h"
#include "report/common/shared.h"
#include "text/text_output.h"

namespace qm {

// What composing works out from the case before the sections that use it.
struct Composition {
    const Case_Record& c;
    // The student as the sentences name them (pronouns by the sex field).
    Student student;
    // Whether any behaviour checklist is complete: flag 39 as the report
    // sets it.
    bool behaviour_checklists = false;
};

Composition Composition_Of(const Case_Record& c);

// Writes the whole report of the case to out.  The case is only read:
// composing the same case twice gives the same bytes.
void Compose_Report(const Case_Record& c, Text_Output& out);

// Stores in the case what a written report settles there, for the
// commands that read the case afterwards (the entry screens, Save Case):
// the pronoun set, flag 39, the fixed prereferral texts when the
// prereferral paragraph is written, and the grade and percentile texts
// typed as "0" starred in the sections written.  FILES / Write Report calls
// it once the report is written; the preview leaves the case as it is.
void Record_Written_Report(Case_Record& c);

}  // namespace qm
