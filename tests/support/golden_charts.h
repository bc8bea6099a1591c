// The profile charts each golden case has: the titles of its eligible
// score tables, in report order.  The chart model and the documents are
// both held to it.
#pragma once

#include <string>
#include <vector>

#include "case/case_record.h"
#include "storage/case_file.h"
#include "support/golden_case.h"

namespace qm::test {

struct Golden_Charts {
    const char* name;
    std::vector<std::string> titles;
};

inline const std::vector<Golden_Charts>& Golden_Chart_Titles() {
    static const std::vector<Golden_Charts> cases = {
        {"wisc3_journey", {"WISC-III IQ Scores", "WISC-III Subtest Scaled Scores"}},
        {"wechsler_three",
         {"WAIS-R IQ Scores", "WAIS-R Subtest Scaled Scores", "WISC-R IQ Scores",
          "WISC-R Subtest Scaled Scores", "WPPSI-R IQ Scores", "WPPSI-R Subtest Scaled Scores"}},
        // The Leiter and the McCarthy have no table of these metrics.
        {"leiter_kabc_dtla2_mccarthy",
         {"DTLA-2 Subtest Standard Scores", "K-ABC Mental Processing Subtests",
          "K-ABC Achievement Subtests", "K-ABC Global Scales"}},
        // The PPVT-R has no table.
        {"achievement_first",
         {"WISC-III IQ Scores", "WISC-III Subtest Scaled Scores", "KeyMath-R Standard Scores",
          "WRAT-R Standard Scores", "K-TEA Comprehensive Standard Scores"}},
        {"achievement_second",
         {"PIAT-R Standard Scores", "WJ-R Cluster Standard Scores", "DAB Quotients",
          "TOWL Subtest Standard Scores", "TORC Subtest Standard Scores",
          "WRMT-R Standard Scores"}},
        // SB:FE's scores are of other means and deviations: no chart.
        {"sbfe_das_kbit", {"DAS Cluster and Achievement Standard Scores", "KBIT Standard Scores"}},
        {"empty_case", {}},
        // T scores: the complete behaviour checklists, in list order.
        {"behaviour_adaptive",
         {"Child Behavior Checklist/2-3: Mother's Viewpoint", "Teacher Report Form: First Teacher",
          "Vineland Standard Scores"}},
    };
    return cases;
}

// The case of a golden report, read from its case file.
inline Case_Record Golden_Case_Record(const std::string& name) {
    Case_Record c;
    std::string problem;
    EXPECT_TRUE(Parse_Case_File(Golden_Bytes(name + ".qmcase"), c, problem)) << problem;
    return c;
}

}  // namespace qm::test
