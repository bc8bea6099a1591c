// The score forms and the score sets they type into: each form's fields
// are exactly the positions its set describes, and the set's ranges are
// the ones the forms have always accepted.

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "case/score_sets.h"
#include "entry/score_form.h"
#include "support/full_case.h"

namespace qm {
namespace {

// The score ranges the forms' own tables held before the ranges moved to
// the score sets.
struct Former_Range {
    // Matched as text against the name each form is visited under, so the spelling has to agree
    // exactly, spaces and hyphens included.
    const char* form;
    Into into;
    int low, high;
};
// One row stands for one keyed list of scores in one form; text lists have no row. A new score
// list needs a row here, and a repeated pair of form and list would make the table longer than the
// map it is compared with. Row order is free, as VMI shows by giving Second before First.
constexpr Former_Range Former_Ranges[] = {
    {"WISC-III", Into::First, 1, 19},
    {"WISC-III", Into::Second, 40, 160},
    {"WAIS-R", Into::First, 1, 19},
    {"WAIS-R", Into::Second, 40, 160},
    {"WPPSI-R", Into::First, 1, 19},
    {"WPPSI-R", Into::Second, 40, 160},
    {"WISC-R", Into::First, 1, 19},
    {"WISC-R", Into::Second, 40, 160},
    {"SB:FE", Into::First, 10, 82},
    {"SB:FE", Into::Second, 20, 165},
    {"DAS", Into::First, 20, 80},
    {"DAS", Into::Second, 45, 155},
    {"McCarthy", Into::First, 0, 30},
    {"McCarthy", Into::Second, 0, 80},
    {"McCarthy", Into::Third, 0, 160},
    {"KBIT", Into::First, 40, 160},
    {"DTLA-2", Into::First, 1, 20},
    {"K-ABC", Into::First, 1, 20},
    {"K-ABC", Into::Second, 40, 160},
    {"Leiter", Into::First, 20, 160},
    {"WRAT", Into::First, 40, 160},
    {"WRAT-R", Into::First, 40, 160},
    {"PIAT-R", Into::First, 40, 160},
    {"K-TEA Brief", Into::First, 40, 160},
    {"K-TEA Comprehensive", Into::First, 40, 160},
    {"WJ-R", Into::First, 40, 160},
    {"WJ-R", Into::Second, 40, 160},
    {"DAB", Into::First, 40, 160},
    {"WRMT-R", Into::First, 40, 160},
    {"TOWL", Into::First, 1, 20},
    {"TOWL", Into::Second, 40, 160},
    {"TORC", Into::First, 1, 20},
    {"TORC", Into::Second, 40, 160},
    {"PPVT-R", Into::First, 40, 160},
    {"PPVT-R", Into::Second, 1, 9},
    {"KeyMath-R", Into::First, 40, 160},
    {"Achenbach 1", Into::First, 50, 99},
    {"Achenbach 2", Into::First, 50, 99},
    {"Achenbach 3", Into::First, 50, 99},
    {"Achenbach 4", Into::First, 50, 99},
    {"Achenbach 5", Into::First, 50, 99},
    {"Achenbach 6", Into::First, 50, 99},
    {"Achenbach 7", Into::First, 50, 99},
    {"Achenbach 8", Into::First, 50, 99},
    {"Achenbach 9", Into::First, 50, 99},
    {"Vineland", Into::First, 20, 160},
    {"BES-2 1", Into::First, 0, 20},
    {"BES-2 1", Into::Second, 50, 150},
    {"BES-2 2", Into::First, 0, 20},
    {"BES-2 2", Into::Second, 50, 150},
    {"BES-2 3", Into::First, 0, 20},
    {"BES-2 3", Into::Second, 50, 150},
    {"DP-II", Into::Signed, -80, 80},
    {"Devereux", Into::First, 1, 40},
    {"RISA", Into::First, 40, 160},
    {"BGT", Into::First, 0, 25},
    {"BGT", Into::Second, 0, 60},
    {"BGT", Into::Third, 0, 60},
    {"VMI", Into::Second, 0, 50},
    {"VMI", Into::First, 55, 145},
};

// Digits a mask leaves for a score.
size_t Digits(int n) {
    // A minus sign takes one place of the mask: -80 gives two digits and the sign, so 3, while 80
    // gives 2.
    return std::to_string(n < 0 ? -n : n).size() + (n < 0 ? 1 : 0);
}

// Checks the match from both sides: first each field is looked up in the set, then each keyed list
// of the set is looked up among the fields just collected.
TEST(Score_Set_Binding, EveryFieldEditsADescribedPositionAndEveryPositionHasOneField) {
    size_t sets = 0;
    test::For_Every_Score_Form([&](const char* name, const Score_Form& form) {
        SCOPED_TRACE(name);
        // A fatal failure inside the lambda returns from the lambda alone, so the remaining forms
        // are still visited. The form that failed is not counted, which makes the total at the end
        // fail too.
        ASSERT_NE(form.set, nullptr);
        ++sets;
        EXPECT_STREQ(form.set->name, name);
        // List and index together name a position, because index 0 occurs in more than one list.
        std::set<std::pair<Into, int>> fielded;
        for (const Score_Field& f : form.fields) {
            SCOPED_TRACE(f.label);
            const List_Description* list = form.set->List_At(f.into, f.at);
            ASSERT_NE(list, nullptr) << "no such position in the set";
            EXPECT_TRUE(fielded.insert({f.into, f.at.index}).second) << "two fields";
            // A text mask must be exactly as long as the stored text, while a score mask may be
            // wider than needed. Both ends of the range are measured because the low one can be
            // the longer: -80 to 80 needs 3 places, not 2.
            if (list->Holds_Texts())
                EXPECT_EQ(std::strlen(f.mask), list->length);
            else
                EXPECT_GE(std::strlen(f.mask),
                          std::max(Digits(list->range.low), Digits(list->range.high)));
        }
        // Nothing described that the form cannot type, and nothing outside
        // the case's lists.
        Case_Record c;
        // The slots of a fresh case are wanted for their sizes; no score in them is read.
        const Score_Slots slots = form.set->slots(c);
        for (const List_Description& list : form.set->lists) {
            // A list without a key takes no part in this check, nor in the range test below.
            if (list.key.empty()) continue;
            SCOPED_TRACE(std::string(list.key));
            // The two text lists and the signed scores have containers of their own. Any other
            // value of Into is used directly as an index into the score lists, so the numbering of
            // the enum and the order of those lists must stay in step.
            const size_t size = list.into == Into::Text        ? slots.texts.size()
                                : list.into == Into::More_Text ? slots.more_texts.size()
                                : list.into == Into::Signed
                                    ? slots.signed_scores.size()
                                    : slots.scores[static_cast<size_t>(list.into)].size();
            // A list that names no positions stands for a single slot, which the form must edit at
            // index 0.
            if (list.positions.empty()) {
                EXPECT_EQ(size, 1u);
                EXPECT_EQ(fielded.count({list.into, 0}), 1u);
                continue;
            }
            EXPECT_EQ(list.positions.size(), size);
            for (const Position_Name& p : list.positions) {
                // The cast turns a negative index into a huge number, so it fails this bound as
                // well.
                EXPECT_LT(static_cast<size_t>(p.at.index), size) << p.name;
                EXPECT_EQ(fielded.count({list.into, p.at.index}), 1u) << p.name;
            }
        }
    });
    // One set for every form, and no set without one.
    EXPECT_EQ(sets, std::size(All_Score_Sets));
}

// Gathers the described ranges into a map first, so that the comparison does not depend on the
// order of forms or lists.
TEST(Score_Set_Binding, EachListKeepsTheRangeItsFormAccepted) {
    std::map<std::pair<std::string, Into>, Score_Range> described;
    test::For_Every_Score_Form([&](const char* name, const Score_Form& form) {
        for (const List_Description& list : form.set->lists)
            if (!list.key.empty() && !list.Holds_Texts()) described[{name, list.into}] = list.range;
    });
    // The count catches a described list that has no row in the table; the loop below catches a
    // row whose list is gone or has another range.
    EXPECT_EQ(described.size(), std::size(Former_Ranges));
    for (const Former_Range& r : Former_Ranges) {
        SCOPED_TRACE(std::string(r.form) + " list " + std::to_string(static_cast<int>(r.into)));
        // The key is built as a std::string, so names are compared by their characters and not by
        // pointer.
        const auto it = described.find({r.form, r.into});
        // Has to be fatal, since the next line dereferences the iterator.
        ASSERT_NE(it, described.end());
        EXPECT_EQ(it->second, (Score_Range{r.low, r.high}));
    }
}

}  // namespace
}  // namespace qm
