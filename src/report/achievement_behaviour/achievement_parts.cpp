/*
 * Fills prepared sentences and writes them as report lines, and sorts scores into bands that
 * choose their wording. Frame_Lines passes each frame through Fill_Frame, which replaces score
 * gaps and pronoun marks together. No state is kept between calls.
 */
#include "report/achievement_behaviour/achievement_parts.h"

#include "report/achievement_behaviour/prose.h"
#include "report/common/word_bands.h"

namespace qm {

void Opening_Line(Text_Output& out, const Student& student, std::string_view test) {
    out.Break_Line();
    out.Line_Of({"On the ", test, ", ", student.first_name, " received the following scores:~"});
    out.Break_Line();
}

std::string Fill_Frame(std::string_view frame, const Student& student, const Frame_Values& values) {
    // The list only views the values, which must live until Filled returns.
    const Text_Mark gaps[] = {
        {"{S}", values.score},     {"{P}", values.percentile}, {"{W1}", values.words[0]},
        {"{W2}", values.words[1]}, {"{W3}", values.words[2]},
    };
    return Filled(frame, student, gaps);
}

void Frame_Lines(Text_Output& out, const Student& student, std::span<const std::string_view> frames,
                 const Frame_Values& values) {
    for (std::string_view frame : frames) out.Line(Fill_Frame(frame, student, values));
}

// So 111 gives 1, 110 gives 2 and 69 gives 4.
int Four_Band(int score) {
    static constexpr std::array<Score_Band<int>, 5> Bands = {
        {{111, 1}, {90, 2}, {70, 3}, {1, 4}, {Lowest_Score, No_Band}}};
    return Words_Of_Band<int>(Bands, score);
}

}  // namespace qm
