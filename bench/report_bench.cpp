// Time to compose and convert one report, in memory and through the work
// file and report file on disk, with the bytes each step writes.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "case/case_record.h"
#include "report/compose.h"
#include "report/text_output.h"
#include "shell/destination.h"

namespace {

using Clock = std::chrono::steady_clock;

template <typename Step>
double Microseconds_Per_Run(int runs, Step step) {
    const auto start = Clock::now();
    for (int i = 0; i < runs; ++i) step();
    const std::chrono::duration<double, std::micro> spent = Clock::now() - start;
    return spent.count() / runs;
}

void Report(const char* what, double microseconds, size_t bytes) {
    std::printf("%-44s %10.2f us/report %8zu bytes\n", what, microseconds, bytes);
}

void Bench_Case(const char* name) {
    std::printf("%s\n", name);
    constexpr int Runs = 20000;

    size_t work_bytes = 0, wp_bytes = 0, ascii_bytes = 0;
    const double in_memory = Microseconds_Per_Run(Runs, [&] {
        qm::Memory_Output out;
        qm::Compose_Report(out);
        work_bytes = out.Bytes().size();
        wp_bytes = qm::Convert_Report_Text(out.Bytes(), qm::Report_Form::Word_Processor).size();
        ascii_bytes = qm::Convert_Report_Text(out.Bytes(), qm::Report_Form::Ascii).size();
    });
    Report("  compose + both conversions, in memory", in_memory, work_bytes);
    std::printf("  %-44s %25zu bytes\n", "word-processor form", wp_bytes);
    std::printf("  %-44s %25zu bytes\n", "ASCII form", ascii_bytes);

    char dir_name[] = "/tmp/qm_bench_XXXXXX";
    if (!::mkdtemp(dir_name)) {
        std::perror("mkdtemp");
        return;
    }
    const std::string report = std::string(dir_name) + "/report.doc";
    constexpr int File_Runs = 500;
    const double on_disk = Microseconds_Per_Run(File_Runs, [&] {
        std::string work;
        const int fd = qm::Create_Beside(report, 0600, work);
        qm::File_Output out(fd);
        qm::Compose_Report(out);
        out.Close();
        qm::Convert_File(work, report, qm::Report_Form::Word_Processor);
    });
    Report("  work file + report file on disk (synced)", on_disk,
           std::filesystem::file_size(report));
    std::filesystem::remove_all(dir_name);
}

}  // namespace

// A case with all four Wechsler scales entered.
void Fill_Wechsler_Case() {
    qm::Case_Record& c = qm::The_Case();
    c.id.first_name = "Ann";
    c.id.last_name = "Smith";
    c.id.sex = "F";
    c.wisc3.subtests = {12, 13, 7, 10, 8, 10, 9, 11, 8, 14, 10, 9, 7};
    c.wisc3.iq = {104, 92, 98};
    c.wisc_r.subtests = {5, 6, 5, 4, 7, 5, 8, 9, 12, 10, 5, 6};
    c.wisc_r.iq = {75, 90, 82};
    c.wais_r.subtests = {11, 9, 12, 10, 13, 8, 9, 10, 11, 12, 9};
    c.wais_r.iq = {106, 99, 103};
    c.wppsi_r.subtests = {10, 9, 11, 8, 12, 10, 9, 10, 11, 9, 8, 10};
    c.wppsi_r.iq = {101, 97, 99};
    for (qm::Flag f : {qm::Flag_WISC_III, qm::Flag_WISC_R, qm::Flag_WAIS_R, qm::Flag_WPPSI_R})
        c.flags[f] = true;
}

// A case with every cognitive battery: the four Wechsler scales with all
// four Kaufman worksheet choices, and the DAS, SB:FE, KBIT, DTLA-2, K-ABC,
// Leiter and McCarthy, for a 9-year-old.
void Fill_Every_Cognitive_Battery_Case() {
    Fill_Wechsler_Case();
    qm::Case_Record& c = qm::The_Case();
    c.id.age_years = 9;
    c.kaufman = {true, true, true, true};
    c.das.subtests = {48, 62, 42, 55, 47, 51, 58, 50, 35, 41};
    c.das.clusters = {112, 104, 88, 101, 95, 0, 86, 97};
    c.sbfe.subtests = {52, 48, 55, 50, 46, 44, 50, 48, 54, 50, 52, 47, 51, 45, 49};
    c.sbfe.areas = {104, 96, 106, 98, 101};
    c.kbit.scores = {100, 85, 93};
    c.kbit.texts = {"50", "16", "32"};
    c.dtla2 = {10, 11, 12, 9, 8, 10, 10, 13, 11, 0, 10};
    c.kabc.scaled = {11, 9, 12, 8, 10, 14, 7, 9, 13, 10};
    c.kabc.standard = {98, 105, 91, 110, 87, 0, 94, 112, 104, 97, 0};
    c.leiter.scores = {96};
    c.leiter.mental_age = "8-6";
    c.mccarthy.scores = {9, 7, 4, 18, 5, 4, 11, 6, 7, 10, 15, 4, 9, 10, 6, 3, 17, 7, 9, 8};
    c.mccarthy.indexes = {52, 48, 50, 49, 51};
    c.mccarthy.general = 100;
    for (qm::Flag f : {qm::Flag_DAS, qm::Flag_SB_FE, qm::Flag_KBIT, qm::Flag_DTLA_2, qm::Flag_K_ABC,
                       qm::Flag_Leiter, qm::Flag_McCarthy})
        c.flags[f] = true;
}

// A case with every achievement test entered, texts included.
void Fill_Achievement_Case() {
    qm::Case_Record& c = qm::The_Case();
    c.id.first_name = "James";
    c.id.last_name = "Brooks";
    c.id.sex = "M";
    c.keymath_r.scores = {{89, 95, 116, 101}};
    c.keymath_r.texts = {{"23", "37", "86", "53"}};
    c.ppvt_r.standard = 110;
    c.ppvt_r.stanine = 6;
    c.ppvt_r.texts = {{"75", "9-4"}};
    c.wrat.scores = {{102, 85, 120}};
    c.wrat.texts = {{"4E", "2.5", "6B"}};
    c.wrat_r.scores = {{98, 77, 131}};
    c.wrat_r.texts = {{"4M", "2B", "7E"}};
    c.ktea_comp.scores = {{93, 108, 86, 111, 79, 97, 88, 95}};
    c.ktea_comp.texts = {{"32", "70", "18", "77", "8", "42", "21", "37"}};
    c.ktea_brief.scores = {{85, 103, 92, 94}};
    c.ktea_brief.texts = {{"16", "58", "30", "34"}};
    c.piat_r.scores = {{111, 110, 90, 89, 69}};
    c.piat_r.texts = {{"5.2", "4.9", "4.8", "3.9", "2.1"}};
    c.wj_r.tests = {{102, 98, 85, 91, 75, 69, 131, 120, 110, 109, 90, 89, 99, 45, 160, 100, 79}};
    c.wj_r.clusters = {{112, 70, 88, 68, 95}};
    c.dab = {{111, 69, 90, 75, 100}};
    c.wrmt_r.scores = {{88, 95, 91, 102, 79, 69, 84}};
    c.wrmt_r.texts = {{"K.5", "1.2", "1.4", "2.0", "1.1", "1.9", "1.5"}};
    c.towl.subtests = {{10, 7, 12, 9, 11, 8}};
    c.towl.quotient = 96;
    c.torc.subtests = {{8, 10, 11, 9, 13}};
    c.torc.quotient = 94;
    for (qm::Flag f : {qm::Flag_WRAT, qm::Flag_WRAT_R, qm::Flag_PIAT_R, qm::Flag_K_TEA_Brief,
                       qm::Flag_K_TEA_Comprehensive, qm::Flag_WJ_R, qm::Flag_DAB, qm::Flag_WRMT_R,
                       qm::Flag_TOWL, qm::Flag_TORC, qm::Flag_PPVT_R, qm::Flag_KeyMath_R})
        c.flags[f] = true;
}

// A case with every behaviour, adaptive and motor test: all nine Achenbach
// checklists, Vineland, SIB, the three BES-2 ratings, DP-II, Devereux,
// RISA, the Bender-Gestalt test with every indicator, and the VMI.
void Fill_Behaviour_Case() {
    qm::Case_Record& c = qm::The_Case();
    c.id.first_name = "Charles";
    c.id.last_name = "Miller";
    c.id.sex = "M";
    c.id.age_years = 9;
    for (size_t k = 0; k < c.achenbach.size(); ++k) {
        c.achenbach[k].t_scores = {72, 66, 67, 55, 70, 60, 64, 69};
        c.checklists[k] = true;
    }
    c.vineland = {112, 95, 78, 65, 91};
    c.sib.age_scores = {"8-2", "7-10", "9-1", "8-8", "8-5"};
    c.sib.instructional_ranges = {"7-6 to 9-1", "7-0 to 8-9", "8-4 to 10-0", "7-9 to 9-9",
                                  "7-8 to 9-4"};
    c.bes2[0] = {{10, 6, 12, 9, 14}, 92};
    c.bes2[1] = {{3, 8, 7, 5, 11}, 70};
    c.bes2[2] = {{12, 13, 9, 10, 11}, 105};
    c.dp2.scores = {-14, 6, 30, -30, 13};
    c.dp2.texts = {"8-0", "9-0", "11-0", "7-0", "10-1"};
    c.devereux = {12, 15, 13, 5, 22, 19, 14, 16, 17, 13, 12, 12, 21, 9, 13};
    c.risa.informant = "mother";
    c.risa.scores = {89, 104, 97};
    c.risa.percentiles = {"23", "61", "42"};
    c.bgt.errors = 4;
    c.bgt.minutes = 3;
    c.bgt.seconds = 30;
    c.bgt.indicators.fill(true);
    c.bgt.indicators_given = true;
    c.vmi = {17, " 7 years and 5 months", 84};
    for (qm::Flag f : {qm::Flag_Vineland, qm::Flag_SIB, qm::Flag_BES2_First, qm::Flag_BES2_Second,
                       qm::Flag_BES2_Third, qm::Flag_DP_II, qm::Flag_Devereux, qm::Flag_RISA,
                       qm::Flag_BGT, qm::Flag_VMI})
        c.flags[f] = true;
}

int main() {
    qm::Reset_Case();
    Bench_Case("empty case");
    Fill_Wechsler_Case();
    Bench_Case("case with WISC-III, WISC-R, WAIS-R and WPPSI-R");
    Fill_Every_Cognitive_Battery_Case();
    Bench_Case("case with every cognitive battery");
    qm::Reset_Case();
    Fill_Achievement_Case();
    Bench_Case("case with every achievement test");
    qm::Reset_Case();
    Fill_Behaviour_Case();
    Bench_Case("case with every behaviour, adaptive and motor test");
    return 0;
}
