// The behaviour-checklist block: the heading with its explanation of the
// profiles, then one section for each complete Achenbach checklist.
#pragma once

#include <span>
#include <string_view>

#include "case/case_record.h"
#include "report/common/shared.h"
#include "text/text_output.h"

namespace qm {

void Write_Checklist_Heading(Text_Output& out);
// The section of one checklist from its report title and its six or eight
// T scores (50..99), in scale order.
void Write_Six_Scale_Checklist(Text_Output& out, const Student& student, std::string_view title,
                               std::span<const Score> t_scores);
void Write_Eight_Scale_Checklist(Text_Output& out, const Student& student, std::string_view title,
                                 std::span<const Score> t_scores);
// The heading, then every complete checklist in list order.
void Write_Behaviour_Checklists(Text_Output& out, const Student& student,
                                std::span<const bool, Achenbach_Count> complete,
                                std::span<const Achenbach_Scores, Achenbach_Count> scores);

}  // namespace qm
