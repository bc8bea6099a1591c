// Test helpers: what a section writes, as work-file lines.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "case/case_record.h"
#include "report/common/shared.h"
#include "text/text_output.h"

namespace qm::test {

// The lines of work-file bytes; every line must end with CR LF.
inline std::vector<std::string> Lines_Of(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "a line is left open: " << bytes.substr(start);
            lines.push_back(bytes.substr(start));
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Runs a writer on a fresh memory output, with the arguments given after
// the output, and returns its lines.
template <typename Writer, typename... Args>
std::vector<std::string> Written(Writer writer, const Args&... args) {
    Memory_Output out;
    writer(out, args...);
    return Lines_Of(out.Bytes());
}

// The part of the test's case that a section writer takes as a parameter
// of type T, as the report's composition passes it.
template <typename T>
decltype(auto) Case_Part() {
    const Case_Record& c = The_Case();
    if constexpr (std::is_same_v<T, Student>)
        return Student_Of(c.id);
    else if constexpr (std::is_same_v<T, Identification>)
        return (c.id);
    else if constexpr (std::is_same_v<T, Referral>)
        return (c.referral);
    else if constexpr (std::is_same_v<T, std::string_view>)
        return std::string_view(c.id.examiner);
    else if constexpr (std::is_same_v<T, std::array<bool, Flag_Count>>)
        return (c.flags);
    else if constexpr (std::is_same_v<T, std::array<bool, Achenbach_Count>>)
        return (c.checklists);
    else if constexpr (std::is_same_v<T, std::span<const bool, Achenbach_Count>>)
        return std::span<const bool, Achenbach_Count>(c.checklists);
    else if constexpr (std::is_same_v<T, std::span<const Achenbach_Scores, Achenbach_Count>>)
        return std::span<const Achenbach_Scores, Achenbach_Count>(c.achenbach);
    else if constexpr (std::is_same_v<T, std::array<bool, 4>>)
        return (c.kaufman);
    else if constexpr (std::is_same_v<T, std::array<bool, Recommendation_Count>>)
        return (c.recommendations);
    else if constexpr (std::is_same_v<T, std::array<BES2_Scores, 3>>)
        return (c.bes2);
    else if constexpr (std::is_same_v<T, WISC_III_Scores>)
        return (c.wisc3);
    else if constexpr (std::is_same_v<T, WISC_R_Scores>)
        return (c.wisc_r);
    else if constexpr (std::is_same_v<T, WAIS_R_Scores>)
        return (c.wais_r);
    else if constexpr (std::is_same_v<T, WPPSI_R_Scores>)
        return (c.wppsi_r);
    else if constexpr (std::is_same_v<T, DAS_Scores>)
        return (c.das);
    else if constexpr (std::is_same_v<T, SBFE_Scores>)
        return (c.sbfe);
    else if constexpr (std::is_same_v<T, McCarthy_Scores>)
        return (c.mccarthy);
    else if constexpr (std::is_same_v<T, KBIT_Scores>)
        return (c.kbit);
    else if constexpr (std::is_same_v<T, DTLA_2_Scores>)
        return (c.dtla2);
    else if constexpr (std::is_same_v<T, KABC_Scores>)
        return (c.kabc);
    else if constexpr (std::is_same_v<T, Leiter_Scores>)
        return (c.leiter);
    else if constexpr (std::is_same_v<T, Achievement_Scores<PIAT_R_Subtest>>)
        return (c.piat_r);
    else if constexpr (std::is_same_v<T, Achievement_Scores<K_TEA_Brief_Subtest>>)
        return (c.ktea_brief);
    else if constexpr (std::is_same_v<T, Achievement_Scores<K_TEA_Comprehensive_Subtest>>)
        return (c.ktea_comp);
    else if constexpr (std::is_same_v<T, Achievement_Scores<WRMT_R_Subtest>>)
        return (c.wrmt_r);
    else if constexpr (std::is_same_v<T, Achievement_Scores<KeyMath_R_Area>>)
        return (c.keymath_r);
    else if constexpr (std::is_same_v<T, WJ_R_Scores>)
        return (c.wj_r);
    else if constexpr (std::is_same_v<T, Score_List<DAB_Quotient>>)
        return (c.dab);
    else if constexpr (std::is_same_v<T, Scaled_With_Quotient<TOWL_Subtest>>)
        return (c.towl);
    else if constexpr (std::is_same_v<T, Scaled_With_Quotient<TORC_Subtest>>)
        return (c.torc);
    else if constexpr (std::is_same_v<T, PPVT_Scores>)
        return (c.ppvt_r);
    else if constexpr (std::is_same_v<T, Vineland_Scores>)
        return (c.vineland);
    else if constexpr (std::is_same_v<T, SIB_Scores>)
        return (c.sib);
    else if constexpr (std::is_same_v<T, DPII_Scores>)
        return (c.dp2);
    else if constexpr (std::is_same_v<T, Devereux_Scores>)
        return (c.devereux);
    else if constexpr (std::is_same_v<T, RISA_Scores>)
        return (c.risa);
    else if constexpr (std::is_same_v<T, BGT_Scores>)
        return (c.bgt);
    else if constexpr (std::is_same_v<T, VMI_Scores>)
        return (c.vmi);
    else
        static_assert(!sizeof(T), "no part of the case has this type");
}

template <typename... Args>
void Call_From_Case(void (*writer)(Text_Output&, Args...), Text_Output& out) {
    writer(out, Case_Part<std::remove_cvref_t<Args>>()...);
}

// A section writer as a writer of the test's case: each of its parameters
// is the part of the case of that type.  (The WRAT and WRAT-R share a
// type; their tests pass their own set.)
template <auto Writer>
void From_Case(Text_Output& out) {
    Call_From_Case(Writer, out);
}

// A clean case before and after each test (Reset_Case keeps a few values
// that a case can leave behind, so the whole record is renewed first).
class Report_Case : public ::testing::Test {
  protected:
    static void Fresh_Case() {
        The_Case() = Case_Record{};
        Reset_Case();
    }
    void SetUp() override { Fresh_Case(); }
    void TearDown() override { Fresh_Case(); }
    static Case_Record& Case() { return The_Case(); }
};

}  // namespace qm::test
