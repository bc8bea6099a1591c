/*
 * Turns the stored scores of two visual-motor tests into report text, written to the Text_Output
 * in the order of the calls. Constant tables hold the wording, and small lookups pick a row from
 * an error count, an age with a time, or a standard score. Write_BGT gives the age range, then the
 * completion time if there is one, then the ticked indicators. Write_VMI sets a score table first
 * and adds prose only when a standard score was entered. Nothing is kept between calls.
 */
#include "report/achievement_behaviour/visual_motor.h"

#include <algorithm>
#include <array>
#include <span>

#include "case/case_record.h"
#include "case/checklist_items.h"
#include "report/achievement_behaviour/prose.h"
#include "report/common/word_bands.h"

namespace qm {

namespace {

// Indexed directly by error count, so the order and the number of entries matter: 0 errors reads
// "above 12-0", 12 reads "from 5-2 to 5-3" and 21 reads "below 4-0". The clamp in BGT_Age_Range
// relies on 21 being the last index.
constexpr std::array<std::string_view, 22> Age_Ranges = {
    "above 12-0",      "from 10-0 to 10-11", "from 9-0 to 9-11",  "from 8-6 to 8-11",
    "from 8-0 to 8-5", "from 7-6 to 7-11",   "from 7-0 to 7-5",   "from 6-6 to 6-11",
    "from 6-0 to 6-5", "from 5-9 to 5-11",   "from 5-6 to 5-8",   "from 5-4 to 5-5",
    "from 5-2 to 5-3", "from 5-0 to 5-1",    "from 4-10 to 4-11", "from 4-8 to 4-9",
    "from 4-6 to 4-7", "from 4-4 to 4-5",    "from 4-2 to 4-3",   "at 4-1",
    "at 4-0",          "below 4-0",
};

// One or two lines per indicator, in the order of the check list.
constexpr std::array<std::array<std::string_view, 2>, Emotional_Indicator_Count> Indicator_Lines = {
    {
        {"A lack of planning ability and poor organization skills are present. ", {}},
        {"Poor motor coordination and/or emotional instability is suggested. ", {}},
        {"A lack of interest in school related materials and/or impulsivity ",
         "may be related to anxiety associated with hand written assignments. "},
        {"Low frustration tolerance and acting-out behavior may be indicated. ", {}},
        {"Acting-out behavior and related emotional difficulties are possible. ", {}},
        {"Anxiety and withdrawal tendencies suggest fear of disapproval. ", {}},
        {"Timidity, shyness and withdrawal behavior appear to be present. ", {}},
        {"Social relations may involve aggressiveness and overt hostility. ", {}},
        {"Lacking in inner controls necessary for correcting mistakes and ",
         "carefully redrawing designs may suggest a defeatist attitude. "},
        {"Limited inner controls and social behavior problems are suggested. ", {}},
        {"External guides support internal cognitive/affective limitations. ", {}},
    }};

enum class Pace { Quick, Expected, Slow };

// Completion-time bounds by age: quick below quick_under minutes, slow from
// slow_from; an age below every row never counts as quick or slow.
struct Time_Band {
    int from_age;
    int quick_under, slow_from;
};
// Oldest row first, because Pace_Of takes the first row the age reaches. With the row for age 4 in
// front, a student of 7 would be judged by the wrong bounds.
constexpr std::array<Time_Band, 2> Time_Bands = {{{6, 4, 8}, {4, 3, 10}}};

// The lower bound is exclusive and the upper one inclusive. At age 7, 3 minutes is quick, 4 to 7
// expected and 8 slow; at age 5, both 3 and 8 minutes are still expected.
Pace Pace_Of(int age, int minutes) {
    for (const Time_Band& b : Time_Bands) {
        if (age < b.from_age) continue;
        if (minutes < b.quick_under) return Pace::Quick;
        if (minutes >= b.slow_from) return Pace::Slow;
        return Pace::Expected;
    }
    return Pace::Expected;
}

constexpr std::string_view Quick_Lines[] = {
    "Quick pencil and paper activities suggest impulsivity and ",
    "inadequate concentration to carry through required tasks ",
    "satisfactorily.",
};
constexpr std::string_view Slow_Lines[] = {
    "Slow pencil and paper operations suggests compensation for ",
    "problems in visual-motor perception and/or perfectionistic ",
    "tendencies.",
};
constexpr std::string_view Expected_Lines[] = {
    "<He> completed copying the nine designs within the expected ",
    "time range.",
};

// The span points into the constant arrays above, which live as long as the program, so it stays
// valid after the return.
std::span<const std::string_view> Time_Sentence(Pace pace) {
    switch (pace) {
        case Pace::Quick:
            return Quick_Lines;
        case Pace::Slow:
            return Slow_Lines;
        case Pace::Expected:
            break;
    }
    return Expected_Lines;
}

// The VMI's delay and handwriting words, by the lowest standard score of
// each band.
struct VMI_Band {
    std::string_view delay, handwriting;
};
// The handwriting word goes straight in front of "age appropriate", so "not " carries its own
// space and the empty word leaves the phrase positive. A score of 90 reads "no" delay, 89 "a
// slight" one.
constexpr std::array<Score_Band<VMI_Band>, 3> VMI_Bands = {{
    {90, {"no", ""}},
    {70, {"a slight", "not "}},
    {Lowest_Score, {"a severe", "not "}},
}};

const VMI_Band& VMI_Band_Of(int standard) {
    return Words_Of_Band<VMI_Band>(VMI_Bands, standard);
}

}  // namespace

std::string_view BGT_Age_Range(int errors) {
    // Clamping comes before the cast, since a negative count turned into size_t would become a
    // huge index.
    return Age_Ranges[static_cast<size_t>(std::clamp(errors, 0, 21))];
}

void Write_BGT(Text_Output& out, const Student& student, const BGT_Scores& b) {
    out.Line("~~");
    out.Line("Bender-Gestalt Test:~");
    out.Break_Line();
    out.Line_Of(
        {"On the BGT, ", student.first_name, " received a visual-motor integration age range "});
    // Without a completion time the age range closes the sentence.
    if (b.minutes == 0 && b.seconds == 0) {
        out.Line_Of({BGT_Age_Range(b.errors), ". "});
    } else {
        out.Line_Of({BGT_Age_Range(b.errors), " and ", student.pronouns.possessive,
                     " task completion time for the nine "});
        // A time under one minute still counts as entered: 0 minutes and 45 seconds comes here, as
        // only zero in both fields means no time.
        out.Line_Of(
            {"designs was ", Num(b.minutes), " minutes and ", Num(b.seconds), " seconds. "});
        // Only whole minutes decide the pace, so 3 minutes 59 seconds at age 8 is judged as 3 and
        // reads as quick.
        Write_Prose(out, student, Time_Sentence(Pace_Of(student.age_years, b.minutes)));
    }
    // The heading appears only when at least one indicator is ticked; the loop below then writes
    // nothing either if none is.
    if (std::find(b.indicators.begin(), b.indicators.end(), true) != b.indicators.end()) {
        out.Line("~~");
        out.Line("Bender-Gestalt Emotional Indicators:~");
        out.Break_Line();
    }
    for (size_t i = 0; i < Indicator_Lines.size(); ++i) {
        if (!b.indicators[i]) continue;
        // An indicator with a single line has an empty second entry, which is skipped.
        for (std::string_view line : Indicator_Lines[i])
            if (!line.empty()) out.Line(line);
    }
    out.Break_Line();
}

void Write_VMI(Text_Output& out, const Student& student, const VMI_Scores& v) {
    const std::string_view age = VMI_Age_Equivalent(v.raw);
    out.Break_Line();
    out.Block_Of(Block_Kind::Heading, {"Psycho-Motor Evaluation:~", "------------ ----------~"}, 2);
    out.Break_Line();
    out.Begin_Table({{""}, {"", Align::Right}});
    out.Row_Of({Label_Of("  VMI Raw Score: ........  "), Num(v.raw), "~"});
    out.Row_Of({Label_Of("  VMI Standard Score: ...  "), Num(v.standard), "~"});
    out.Row_Of({Label_Of("  VMI Age Equivalency: .. "), Cell_Of(age), "~"});
    out.End_Table();
    out.Break_Line();
    // A standard score of 0 counts as not entered: the table above still shows it, but no delay or
    // handwriting statement is drawn from it.
    if (v.standard == 0) return;
    const VMI_Band& band = VMI_Band_Of(v.standard);
    out.Line("The Developmental test of Visual-Motor Integration was ");
    out.Line_Of({"administered to ", student.first_name, ".  On this visual-perceptual test ",
                 student.pronouns.subject, " "});
    out.Line_Of({"obtained a Raw Score of ( ", Num(v.raw), " ), yielding a visual-motor age "});
    out.Line_Of({"equivalency of ", age, ".  This score indicates "});
    out.Line_Of({band.delay, " delay in the visual-motor domain.  In addition, ",
                 student.pronouns.possessive, " "});
    out.Line_Of({"handwriting is ", band.handwriting, "age appropriate.~"});
}

}  // namespace qm
