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
    qm::Reset_Case();
    Fill_Behaviour_Case();
    Bench_Case("case with every behaviour, adaptive and motor test");
    return 0;
}
