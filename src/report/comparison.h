// The comparison with the previous evaluation: after the results of
// testing, a table of every score that both evaluations hold (the same
// test, or the same Wechsler IQ across WISC-R, WISC-III, WAIS-R and
// WPPSI-R) with each one's test date, score and descriptor and the change
// in points, then a sentence for each composite whose descriptor band
// changed.  It states differences only; it claims no significance.
#pragma once

#include <string>
#include <vector>

#include "case/case_record.h"
#include "report/common/score_tables.h"
#include "text/text_output.h"

namespace qm {

// A score both evaluations hold.
struct Comparison_Row {
    std::string tests;  // "WISC-III", or "WISC-R to WISC-III" across scales
    std::string label;  // "Full Scale IQ"
    Metric metric;
    bool composite;
    int previous, current;
    bool operator==(const Comparison_Row&) const = default;
};

// The rows, in the current report's order of tables.
std::vector<Comparison_Row> Comparison_Rows(const Case_Record& previous,
                                            const Case_Record& current);

// The section; nothing when the case has no previous evaluation read.
void Write_Comparison(Text_Output& out, const Case_Record& current);

}  // namespace qm
