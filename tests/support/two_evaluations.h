// One student evaluated twice, for the tests of the comparison with the
// previous evaluation: the WISC-R and the KBIT in 1991, the WISC-III and
// the KBIT in 1994.
#pragma once

#include "case/case_record.h"
#include "case/dates.h"

namespace qm::test {

inline Case_Record Student(int year) {
    Case_Record c;
    c.id.first_name = "Ann";
    c.id.last_name = "Smith";
    c.id.birth_date = Day_Number_Of(1984, 3, 15).value();
    c.id.test_date = Day_Number_Of(year, 5, 14).value();
    return c;
}

inline Case_Record Earlier() {
    Case_Record c = Student(1991);
    c.flags[Flag_WISC_R] = true;
    c.wisc_r.iq[Wechsler_IQ::Verbal] = 98;
    c.wisc_r.iq[Wechsler_IQ::Performance] = 112;
    c.wisc_r.iq[Wechsler_IQ::Full_Scale] = 104;
    c.wisc_r.subtests[WISC_R_Subtest::Coding] = 9;
    c.flags[Flag_KBIT] = true;
    c.kbit.scores[KBIT_Score::Vocabulary] = 95;
    c.kbit.scores[KBIT_Score::Composite] = 100;
    return c;
}

inline Case_Record Later() {
    Case_Record c = Student(1994);
    c.flags[Flag_WISC_III] = true;
    c.wisc3.iq[Wechsler_IQ::Verbal] = 86;       // average to below average
    c.wisc3.iq[Wechsler_IQ::Performance] = 0;   // not entered: no row
    c.wisc3.iq[Wechsler_IQ::Full_Scale] = 101;  // average both times
    c.wisc3.subtests[WISC_III_Subtest::Coding] = 7;
    c.flags[Flag_KBIT] = true;
    c.kbit.scores[KBIT_Score::Vocabulary] = 99;
    c.kbit.scores[KBIT_Score::Matrices] = 90;  // not in the earlier KBIT
    c.kbit.scores[KBIT_Score::Composite] = 121;
    return c;
}

}  // namespace qm::test
