// The McCarthy Scales of Children's Ability in the report: the composite
// raw scores with the scale indexes entered, then every subtest's raw
// score with the test age it corresponds to.
#pragma once

#include <string_view>

#include "case/case_record.h"
#include "case/intelligence_scores.h"
#include "report/common/shared.h"
#include "text/text_output.h"

namespace qm {

// The five-character test age of a subtest's raw score: "  3.0", "< 2.5",
// "> 8.5", or blanks for a raw score the subtest's table leaves between
// two listed ages.
std::string_view McCarthy_Test_Age(McCarthy_Subtest subtest, int raw_score);

enum class McCarthy_Composite {
    Verbal,
    Perceptual_Performance,
    Quantitative,
    General_Cognitive,
    Memory,
    Motor
};
// The composite's sum of subtest raw scores.
int McCarthy_Composite_Sum(const McCarthy_Scores& s, McCarthy_Composite composite);

void Write_McCarthy_Composites(Text_Output& out, const Student& student, const McCarthy_Scores& s);
// The Right-Left Orientation row only for a student of 5 or older.
void Write_McCarthy_Test_Ages(Text_Output& out, const Student& student, const McCarthy_Scores& s);
// Composite table, then test-age table.
void Write_McCarthy(Text_Output& out, const Student& student, const McCarthy_Scores& s);

}  // namespace qm
