/*
 * Checks which parts of the shared case a reset empties and which it keeps. One test fills the
 * global record that The_Case returns, calls Reset_Case and compares the result with literals and
 * with a fresh Case_Record that has the surviving values put back. The record is shared by the
 * whole program, so the test ends by assigning a new one.
 */
#include "case/case_record.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

// Puts something into every part of the case.
void Fill_Case(Case_Record& c) {
    // The values go in by position, so a field added to Identification in the middle would shift
    // those after it. 30754 is the day number of 15 March 1984.
    c.id = Identification{"Ann", "Smith", "F",     "4",     30754,     33744,
                          "9-2", 9,       "White", "Jones", "Lincoln", "Pat Lee"};
    c.referral.three_year = true;
    c.referral.source_name = "Mr. Brown";
    c.referral.source_position = "teacher";
    c.referral.reasons[3] = {true, "Speech & Language Problems"};
    c.referral.prereferral[4] = true;
    c.referral.prereferral_texts[0] = "Provide a study guide";
    c.referral.any_intervention = true;
    c.flags.fill(true);
    c.wisc3.subtests[0] = 12;
    c.wisc3.iq[2] = 98;
    c.das.subtests[1] = 50;
    c.das.compare_with_gca = false;
    c.kbit.texts[0] = "45";
    c.dp2.scores[0] = -12;
    c.bes2[2].quotient = 100;
    c.achenbach[8].t_scores[7] = 70;
    c.bgt.errors = 3;
    c.bgt.indicators[10] = true;
    c.bgt.indicators_given = true;
    c.vmi.age_equivalent = "7-2";
    c.risa.percentiles[0] = "50";
    c.risa.informant = "mother";
    c.checklists.fill(true);
    c.kaufman.fill(true);
    c.recommendations.fill(true);
    for (Notepad& pad : c.notepads) pad[49] = "text";
    c.pronouns.subject = "she";
}

TEST(Reset_Case, ClearsTheCaseAndKeepsWhatIsRewrittenBeforeUse) {
    Case_Record& c = The_Case();
    Fill_Case(c);
    Reset_Case();

    // What the reset leaves untouched.
    Case_Record expected;
    // These must repeat what Fill_Case stored. A change to the kept values there has to be made
    // here too.
    expected.referral.prereferral[4] = true;
    expected.referral.prereferral_texts[0] = "Provide a study guide";
    expected.referral.any_intervention = true;
    expected.risa.informant = "mother";
    expected.pronouns.subject = "she";
    expected.das.compare_with_gca = false;

    // Everything else is as in a new case, part by part.
    EXPECT_EQ(c.id.first_name, "");
    EXPECT_EQ(c.id.birth_date, 0);
    EXPECT_EQ(c.id.age_years, 0);
    EXPECT_EQ(c.id.examiner, "");
    EXPECT_FALSE(c.referral.three_year);
    EXPECT_EQ(c.referral.source_name, "");
    EXPECT_FALSE(c.referral.reasons[3].ticked);
    EXPECT_EQ(c.referral.reasons[3].text, "");
    // The whole array is compared: tick 4 must survive and no other tick may appear.
    EXPECT_EQ(c.referral.prereferral, expected.referral.prereferral);
    EXPECT_EQ(c.referral.prereferral_texts, expected.referral.prereferral_texts);
    EXPECT_TRUE(c.referral.any_intervention);
    EXPECT_EQ(c.flags, expected.flags);
    EXPECT_EQ(c.wisc3.subtests, expected.wisc3.subtests);
    EXPECT_EQ(c.wisc3.iq, expected.wisc3.iq);
    EXPECT_EQ(c.das.subtests, expected.das.subtests);
    // Still the false that Fill_Case stored, since the reset leaves this setting alone.
    EXPECT_FALSE(c.das.compare_with_gca);
    EXPECT_EQ(c.kbit.texts, expected.kbit.texts);
    EXPECT_EQ(c.dp2.scores, expected.dp2.scores);
    EXPECT_EQ(c.bes2[2].quotient, 0);
    EXPECT_EQ(c.achenbach[8].t_scores, expected.achenbach[8].t_scores);
    EXPECT_EQ(c.bgt.errors, 0);
    EXPECT_EQ(c.bgt.indicators, expected.bgt.indicators);
    EXPECT_FALSE(c.bgt.indicators_given);
    EXPECT_EQ(c.vmi.age_equivalent, "");
    EXPECT_EQ(c.risa.percentiles, expected.risa.percentiles);
    EXPECT_EQ(c.risa.informant, "mother");
    EXPECT_EQ(c.checklists, expected.checklists);
    EXPECT_EQ(c.kaufman, expected.kaufman);
    EXPECT_EQ(c.recommendations, expected.recommendations);
    EXPECT_EQ(c.notepads, expected.notepads);
    EXPECT_EQ(c.pronouns.subject, "she");
    // The checks above are non-fatal, so this line is reached even when one fails, and later tests
    // in the process don't inherit the filled values.
    The_Case() = Case_Record{};
}

}  // namespace
}  // namespace qm
