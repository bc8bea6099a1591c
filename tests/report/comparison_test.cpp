/*
 * Sets two evaluations of one student side by side and checks the result first as data, then as
 * text. Comparison_Rows is given both records directly, while Write_Comparison takes one record
 * and finds the earlier one through its previous member. The text tests therefore attach the
 * earlier record to the current one before writing to a Memory_Output. With no record attached,
 * the section must add no bytes at all.
 */
#include "report/comparison.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/two_evaluations.h"

namespace qm {
namespace {

using test::Earlier;
using test::Later;

TEST(Comparison, RowsPairTheSameTestAndTheWechslerIQsAcrossScales) {
    const std::vector<Comparison_Row> rows = Comparison_Rows(Earlier(), Later());
    // The vectors are compared whole, so the order of the rows counts as well as their values.
    const std::vector<Comparison_Row> expected = {
        {"WISC-R to WISC-III", "Verbal IQ", Metric::Standard, true, 98, 86},
        {"WISC-R to WISC-III", "Full Scale IQ", Metric::Standard, true, 104, 101},
        // Subtests are compared within one test only: no Coding row.
        {"KBIT", "Vocabulary", Metric::Standard, false, 95, 99},
        {"KBIT", "Composite IQ", Metric::Standard, true, 100, 121},
    };
    EXPECT_EQ(rows, expected);
}

TEST(Comparison, TheSectionHoldsTheRowsAndASentenceForEachBandThatChanged) {
    Case_Record now = Later();
    now.previous.file = "/cases/Smith_Ann_1991.qmcase";
    now.previous.record = std::make_shared<const Case_Record>(Earlier());
    Memory_Output out;
    Write_Comparison(out, now);
    // The change is current minus previous: 86 - 98 gives -12. A sentence depends on the
    // descriptor, not on the size of the change: 104 to 101 stays average and gets a row without a
    // sentence.
    const std::string expected =
        "~~\r\n"
        "Comparison With the Previous Evaluation~\r\n"
        "---------- ---- --- -------- ----------~\r\n"
        "~\r\n"
        "The scores that this evaluation shares with the previous \r\n"
        "evaluation of 5/14/91 are:~\r\n"
        "~\r\n"
        "                      Previous 5/14/91         Current 5/14/94~\r\n"
        "                      Score  Descriptor        Score  Descriptor         Change~\r\n"
        "WISC-R to WISC-III~\r\n"
        "  Verbal IQ              98  average              86  below average         -12~\r\n"
        "  Full Scale IQ         104  average             101  average                -3~\r\n"
        "KBIT~\r\n"
        "  Vocabulary             95  average              99  average                +4~\r\n"
        "  Composite IQ          100  average             121  well above average    +21~\r\n"
        "~\r\n"
        "Ann's Verbal IQ (WISC-R to WISC-III) moved from the average \r\n"
        "range to the below average range.~\r\n"
        "Ann's Composite IQ moved from the average range to the well \r\n"
        "above average range.~\r\n"
        "~\r\n";
    EXPECT_EQ(out.Bytes(), expected);
}

TEST(Comparison, NoPreviousEvaluationNoSection) {
    Case_Record now = Later();
    Memory_Output out;
    Write_Comparison(out, now);
    EXPECT_EQ(out.Bytes(), "");
    // A file named but not read (another student's, say) gives none either.
    now.previous.file = "/cases/other.qmcase";
    // The record pointer is still null, so a file name and a problem must not start a section. The
    // first write left the buffer empty, so the same one serves again.
    now.previous.problem = "/cases/other.qmcase: is the case of someone else";
    Write_Comparison(out, now);
    EXPECT_EQ(out.Bytes(), "");
}

}  // namespace
}  // namespace qm
