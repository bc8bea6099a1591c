// Parts shared by the achievement sections: the opening line of a score
// table, and prepared sentences, lines of fixed text with named gaps filled
// from the scores and the student.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "case/score_list.h"
#include "report/common/shared.h"
#include "text/text_output.h"

namespace qm {

// A break line, "On the " + test + ", " + first name + " received the
// following scores:~", a break line.
void Opening_Line(Text_Output& out, const Student& student, std::string_view test);

// The values a frame's gaps take.  Gaps: {S} the score, {P} the entered
// percentile, {W1} {W2} {W3} the words of the score's band; the pronoun
// marks of prose.h (<His>, <his> ...) are filled in too.
struct Frame_Values {
    std::string_view score;
    std::string_view percentile;
    std::array<std::string_view, 3> words;
};

// The frame with its gaps filled.
std::string Fill_Frame(std::string_view frame, const Student& student, const Frame_Values& values);

// Each frame line, filled, as one line of the report.
void Frame_Lines(Text_Output& out, const Student& student, std::span<const std::string_view> frames,
                 const Frame_Values& values);

// The four score bands that word the PIAT-R, WJ-R, DAB and WRMT-R
// sentences: band 1 from 111, 2 from 90, 3 from 70, 4 from 1; 0 (not
// entered) has no band.
constexpr int No_Band = 0;
int Four_Band(int score);

}  // namespace qm
