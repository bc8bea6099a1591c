// Time to compose one report and to convert it into each of its forms,
// for a few named cases: the first (cold) run of each step apart, then the
// median and the slowest of many repeats; and the whole write through the
// work file and report file on disk.  A case is a small function that
// fills the case record; add one to Cases to measure it.

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "case/case_record.h"
#include "entry/achievement_forms.h"
#include "entry/intelligence_forms.h"
#include "report/compose.h"
#include "text/text_output.h"
#include "output/conversion.h"
#include "shell/destination.h"
#include "storage/files.h"

namespace {

using Clock = std::chrono::steady_clock;

// ---- Cases ---------------------------------------------------------------

// Nothing entered.
void Empty_Case() {}

void Name_Student(qm::Case_Record& c) {
    c.id.first_name = std::string("Ann");
    c.id.last_name = std::string("Smith");
    c.id.sex = std::string("F");
}

// The four Wechsler scales, every score entered.
void Wechsler_Case() {
    qm::Case_Record& c = qm::The_Case();
    Name_Student(c);
    c.wisc3.subtests = {12, 13, 7, 10, 8, 10, 9, 11, 8, 14, 10, 9, 7};
    c.wisc3.iq = {104, 92, 98};
    c.wisc_r.subtests = {5, 6, 5, 4, 7, 5, 8, 9, 12, 10, 5, 6};
    c.wisc_r.iq = {75, 90, 82};
    c.wais_r.subtests = {11, 9, 12, 10, 13, 8, 9, 10, 11, 12, 9};
    c.wais_r.iq = {106, 99, 103};
    c.wppsi_r.subtests = {10, 9, 11, 8, 12, 10, 9, 10, 11, 9, 8, 10};
    c.wppsi_r.iq = {97, 101, 99};
    for (qm::Flag f : {qm::Flag_WISC_III, qm::Flag_WISC_R, qm::Flag_WAIS_R, qm::Flag_WPPSI_R})
        c.flags[f] = true;
}

// A case with every cognitive battery: the four Wechsler scales with all
// four Kaufman worksheet choices, and the DAS, SB:FE, KBIT, DTLA-2, K-ABC,
// Leiter and McCarthy, for a 9-year-old.
void Fill_Every_Cognitive_Battery_Case() {
    Wechsler_Case();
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

// Every field of a score form at its largest: scores at their maximum,
// texts as long as their mask; the form's test marked as given.
void Fill_Form_To_Maximum(const qm::Score_Form& form, qm::Case_Record& c) {
    const qm::Score_Slots slots = form.set->slots(c);
    for (const qm::Score_Field& f : form.fields) {
        if (f.into == qm::Into::Text) {
            const auto at = static_cast<size_t>(f.at.index);
            slots.texts[at].assign(std::string_view(f.mask).size(), '9');
        } else if (f.into == qm::Into::More_Text) {
            slots.more_texts[static_cast<size_t>(f.at.index)].assign(
                std::string_view(f.mask).size(), '9');
        } else if (f.into == qm::Into::Signed) {
            slots.signed_scores[static_cast<size_t>(f.at.index)] = 80;
        } else {
            const auto list = static_cast<size_t>(f.into);
            const auto at = static_cast<size_t>(f.at.index);
            slots.scores[list][at] =
                static_cast<qm::Score>(form.set->List_At(f.into, f.at)->range.high);
        }
    }
    c.flags[form.flag] = true;
}

// The largest case that can be entered so far: every text of the student
// and the referral at its full width, every reason, intervention,
// worksheet method and recommendation ticked, every notepad full, and
// every intelligence form filled to its maximum.
void Largest_Case() {
    Fill_Behaviour_Case();
    qm::Case_Record& c = qm::The_Case();
    qm::Identification& id = c.id;
    for (std::string* text : {&id.first_name, &id.last_name}) text->assign(15, 'W');
    id.sex = std::string("M");
    id.grade.assign(5, 'W');
    id.age = std::string("18-11");
    for (std::string* text : {&id.race, &id.teacher, &id.school, &id.examiner})
        text->assign(25, 'W');
    id.birth_date = 30000;
    id.test_date = 36000;

    c.referral.three_year = true;
    c.referral.source_name.assign(20, 'W');
    c.referral.source_position.assign(20, 'W');
    for (qm::Referral_Reason& reason : c.referral.reasons) {
        reason.ticked = true;
        reason.text.assign(60, 'W');
    }
    c.referral.prereferral.fill(true);
    c.referral.any_intervention = true;
    c.kaufman.fill(true);
    c.recommendations.fill(true);
    for (qm::Notepad& pad : c.notepads)
        for (std::string& line : pad) line.assign(qm::Notepad_Width, 'W');
    for (qm::Flag f : {qm::Flag_Reasons_Visited, qm::Flag_Background_Visited,
                       qm::Flag_Recommendations_Visited, qm::Flag_Student_Visited})
        c.flags[f] = true;
    for (const qm::Intelligence_Form& form : qm::Intelligence_Forms())
        Fill_Form_To_Maximum(form.form, c);
    for (const qm::Achievement_Form& form : qm::Achievement_Forms())
        Fill_Form_To_Maximum(form.form, c);
}

struct Bench_Case {
    const char* name;
    void (*fill)();
};

constexpr Bench_Case Cases[] = {
    {"empty case", Empty_Case},
    {"four Wechsler scales", Wechsler_Case},
    {"every cognitive battery", Fill_Every_Cognitive_Battery_Case},
    {"every achievement test", Fill_Achievement_Case},
    {"every behaviour, adaptive and motor test", Fill_Behaviour_Case},
    {"largest case (every intelligence and achievement form at its maximum, with the behaviour case)",
     Largest_Case},
};

// ---- Measuring -------------------------------------------------------------

struct Timing {
    double cold_us = 0;    // the first run
    double median_us = 0;  // of the repeats after it
    double slowest_us = 0;
    size_t bytes = 0;  // what the step writes
};

template <typename Step>
Timing Time_Step(int repeats, Step step) {
    Timing t;
    auto start = Clock::now();
    t.bytes = step();
    t.cold_us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    std::vector<double> runs;
    runs.reserve(static_cast<size_t>(repeats));
    for (int i = 0; i < repeats; ++i) {
        start = Clock::now();
        step();
        runs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    std::sort(runs.begin(), runs.end());
    t.median_us = runs[runs.size() / 2];
    t.slowest_us = runs.back();
    return t;
}

void Print(const char* step, const Timing& t) {
    std::printf("  %-38s %10.2f %10.2f %10.2f %9zu\n", step, t.cold_us, t.median_us, t.slowest_us,
                t.bytes);
}

std::string Composed() {
    qm::Memory_Output out;
    qm::Compose_Report(qm::The_Case(), out);
    return out.Bytes();
}

// Work file and report file on disk, synced, renamed into place.
size_t Write_On_Disk(const std::string& report) {
    std::string work;
    const int fd = qm::Create_Beside(report, 0600, work);
    qm::File_Output out(fd);
    qm::Compose_Report(qm::The_Case(), out);
    out.Close();
    qm::Convert_File(work, report, qm::Report_Form::Word_Processor);
    return static_cast<size_t>(std::filesystem::file_size(report));
}

void Measure(const Bench_Case& bench_case, const std::string& dir) {
    qm::Reset_Case();
    bench_case.fill();
    std::printf("%s\n", bench_case.name);
    std::printf("  %-38s %10s %10s %10s %9s\n", "step (microseconds)", "cold", "median", "slowest",
                "bytes");
    constexpr int Repeats = 2000;
    Print("compose", Time_Step(Repeats, [] { return Composed().size(); }));
    const std::string work = Composed();
    Print("convert to ASCII form", Time_Step(Repeats, [&] {
              return qm::Convert_Report_Text(work, qm::Report_Form::Ascii).size();
          }));
    Print("convert to word-processor form", Time_Step(Repeats, [&] {
              return qm::Convert_Report_Text(work, qm::Report_Form::Word_Processor).size();
          }));
    const std::string report = dir + "/report.doc";
    Print("write on disk (work + report, synced)",
          Time_Step(50, [&] { return Write_On_Disk(report); }));
}

}  // namespace

int main() {
    char dir[] = "/tmp/qm_bench_XXXXXX";
    if (!::mkdtemp(dir)) {
        std::perror("mkdtemp");
        return 1;
    }
    for (const Bench_Case& c : Cases) Measure(c, dir);
    std::filesystem::remove_all(dir);
    return 0;
}
