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

#include "report/common/shared.h"
#include "text/text_output.h"

namespace qm {

// A mark in a line of text and what it stands for.
struct Text_Mark {
    std::string_view mark;
    std::string_view value;
};
// The line with every mark in it replaced by its value, reading from the
// left; a value is not read again for marks.
std::string Fill_Marks(std::string_view line, std::span<const Text_Mark> marks);

// The line with its pronoun and name marks filled in for the student, and
// the further marks given, in one pass.
std::string Filled(std::string_view line, const Student& student,
                   std::span<const Text_Mark> more = {});
// Each line, filled in, as one line of the report.
void Write_Prose(Text_Output& out, const Student& student, std::span<const std::string_view> lines);

}  // namespace qm
