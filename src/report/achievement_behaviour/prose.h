// Pre-wrapped prose of the behaviour and motor sections, kept as data: a
// line may name the student's pronouns and first name by marks that are
// filled in when it is written.
//
//   <He> <he> <His> <his> <Him> <him> <himself>   the pronoun set
//   <name>                                        the first name
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "report/text_output.h"

namespace qm {

// The line with its marks filled in from the case.
std::string Filled(std::string_view line);
// Each line, filled in, as one line of the report.
void Write_Prose(Text_Output& out, std::span<const std::string_view> lines);

}  // namespace qm
