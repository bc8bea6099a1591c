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
#include "entry/intelligence_forms.h"
#include "report/compose.h"
#include "report/text_output.h"
#include "shell/destination.h"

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

// Every field of a score form at its largest: scores at their maximum,
// texts as long as their mask; the form's test marked as given.
void Fill_Form_To_Maximum(const qm::Score_Form& form, qm::Case_Record& c) {
    const qm::Score_Slots slots = form.slots(c);
    std::array<size_t, 3> next_score{};
    size_t next_text = 0;
    for (const qm::Score_Field& f : form.fields) {
        if (f.into == qm::Into::Text) {
            const size_t at = f.at.index >= 0 ? static_cast<size_t>(f.at.index) : next_text;
            next_text = at + 1;
            slots.texts[at].assign(std::string_view(f.mask).size(), '9');
        } else {
            const auto list = static_cast<size_t>(f.into);
            const size_t at = f.at.index >= 0 ? static_cast<size_t>(f.at.index) : next_score[list];
            next_score[list] = at + 1;
            slots.scores[list][at] = f.max;
        }
    }
    c.flags[form.flag] = true;
}

// The largest case that can be entered so far: every text of the student
// and the referral at its full width, every reason, intervention,
// worksheet method and recommendation ticked, every notepad full, and
// every intelligence form filled to its maximum.
void Largest_Case() {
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
}

struct Bench_Case {
    const char* name;
    void (*fill)();
};

constexpr Bench_Case Cases[] = {
    {"empty case", Empty_Case},
    {"four Wechsler scales", Wechsler_Case},
    {"largest case (all intelligence forms at their maximum)", Largest_Case},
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
    qm::Compose_Report(out);
    return out.Bytes();
}

// Work file and report file on disk, synced, renamed into place.
size_t Write_On_Disk(const std::string& report) {
    std::string work;
    const int fd = qm::Create_Beside(report, 0600, work);
    qm::File_Output out(fd);
    qm::Compose_Report(out);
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
