// The report sections of tests defined by files: for each given test of a
// kind, its frame paragraphs and a table of its entered scores by group
// (score, percentile, confidence range, descriptor).  A test of the case
// whose definition is gone is reported in a plain table of its scores as
// entered.
#pragma once

#include <string>
#include <vector>

#include "case/case_record.h"
#include "definitions/catalogue.h"
#include "report/common/shared.h"
#include "text/text_output.h"

namespace qm {

// The start of a group table's heading line as the report writes it (the
// group's name, padded, and the first column headings): where the
// group's table stands in the report.
std::string Group_Table_Anchor(const Score_Group& group);

// The sections of the given tests of the kind, in the order the case
// holds them.
void Write_Defined_Tests(Text_Output& out, const Student& student, const Defined_Tests& tests,
                         const Test_Catalogue& catalogue, Test_Kind kind);

// The plain tables of the given tests that the catalogue does not define.
void Write_Undefined_Tests(Text_Output& out, const Student& student, const Defined_Tests& tests,
                           const Test_Catalogue& catalogue);

// The assessment-procedure lines of the given tests: "<title> (<name>)",
// or "<name>, edition <edition>" for one that is not defined any more,
// wrapped as paragraphs.
std::vector<std::string> Defined_Procedure_Lines(const Defined_Tests& tests,
                                                 const Test_Catalogue& catalogue);

// Whether a given test must be written: one of the kind, or (undefined)
// one the catalogue lacks.
bool Any_Defined_Given(const Defined_Tests& tests, const Test_Catalogue& catalogue, Test_Kind kind);
bool Any_Undefined_Given(const Defined_Tests& tests, const Test_Catalogue& catalogue);

// Paragraph text broken into report lines of at most width columns, each
// but the last ending in a space (so that the word-processor form joins
// them), the last in "~".
std::vector<std::string> Wrapped_Paragraph(const std::string& text, size_t width = 65);

}  // namespace qm
