// The document forms of the largest golden case: the time to make the
// PDF, DOCX and ODT (the first one with the document module's loading
// apart, then the median of many), and their sizes; beside it, in the same
// run, LibreOffice converting the same ODT to PDF (soffice --headless
// --convert-to pdf, a profile of its own, the median of a few runs); and,
// given an earlier program, the time of a whole `--report` run to DOCX and
// ODT with each program.
//
//   build/document_bench [RUNS] [--before PROGRAM]

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "case/case_record.h"
#include "output/conversion.h"
#include "output/report_documents.h"
#include "report/compose.h"
#include "storage/case_file.h"
#include "text/text_output.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms_Since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The golden case whose ASCII report is the longest.
std::string Largest_Golden_Case() {
    const std::filesystem::path golden = std::filesystem::path(QM_SOURCE_DIR) / "tests/report/golden";
    std::string best;
    std::uintmax_t best_size = 0;
    for (const auto& entry : std::filesystem::directory_iterator(golden)) {
        if (entry.path().extension() != ".ascii") continue;
        if (entry.file_size() <= best_size) continue;
        best_size = entry.file_size();
        best = (golden / entry.path().stem()).string() + ".qmcase";
    }
    return best;
}

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Runs a shell command; its time in milliseconds, or a negative number
// when it failed.
double Timed_Command(const std::string& command) {
    const Clock::time_point start = Clock::now();
    const int status = std::system(command.c_str());
    const double ms = Ms_Since(start);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 51;
    std::string before;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--before") == 0 && i + 1 < argc)
            before = argv[++i];
        else
            runs = std::max(1, std::atoi(argv[i]));
    }
    const std::string case_path = Largest_Golden_Case();
    qm::Case_Record c;
    std::string message;
    if (!qm::Read_Case_File(case_path, c, message)) {
        std::fprintf(stderr, "document_bench: %s\n", message.c_str());
        return 2;
    }
    qm::Mark_Recorder marked;
    qm::Compose_Report(c, marked);
    const qm::Report_Document document =
        qm::Case_Document(qm::Document_Case_Of(c), marked.Bytes(), marked.All_Marks());
    char dir_name[] = "/tmp/qm_document_bench_XXXXXX";
    if (mkdtemp(dir_name) == nullptr) return 2;
    const std::string dir = dir_name;
    std::printf("case: %s (%zu tables)\n", std::filesystem::path(case_path).filename().c_str(),
                document.tables.size());

    struct Form {
        const char* name;
        qm::Document_Format format;
    };
    const Form forms[] = {{"pdf", qm::Document_Format::Pdf},
                          {"docx", qm::Document_Format::Docx},
                          {"odt", qm::Document_Format::Odt}};
    double pdf_ms = 0;
    size_t pdf_bytes = 0;
    for (const Form& f : forms) {
        const Clock::time_point first = Clock::now();
        std::string bytes = qm::Document_Bytes(document, f.format, qm::Paper::Letter);
        const double first_ms = Ms_Since(first);
        std::vector<double> times;
        for (int r = 0; r < runs; ++r) {
            const Clock::time_point start = Clock::now();
            bytes = qm::Document_Bytes(document, f.format, qm::Paper::Letter);
            times.push_back(Ms_Since(start));
        }
        const double median = Median(times);
        std::printf("quillmark %-5s first %8.2f ms  median %8.3f ms  %8zu bytes\n", f.name, first_ms,
                    median, bytes.size());
        Write(dir + "/report." + f.name, bytes);
        if (f.format == qm::Document_Format::Pdf) {
            pdf_ms = median;
            pdf_bytes = bytes.size();
        }
    }

    // LibreOffice converting the same ODT.
    const std::string soffice = "cd '" + dir + "' && soffice --headless --norestore " +
                                "-env:UserInstallation=file://" + dir + "/profile " +
                                "--convert-to pdf --outdir lo report.odt >/dev/null 2>&1";
    if (Timed_Command(soffice) < 0) {  // the first run makes the profile
        std::printf("soffice: not available\n");
    } else {
        std::vector<double> times;
        for (int r = 0; r < 3; ++r) times.push_back(Timed_Command(soffice));
        const double median = Median(times);
        const auto lo_bytes = std::filesystem::file_size(dir + "/lo/report.pdf");
        std::printf("soffice   pdf   median %8.1f ms  %8ju bytes  (3 runs after a first)\n", median,
                    static_cast<std::uintmax_t>(lo_bytes));
        std::printf("quillmark's PDF is %.0fx faster (aim >= 50x), %.2fx the bytes\n",
                    median / pdf_ms, static_cast<double>(pdf_bytes) / static_cast<double>(lo_bytes));
    }

    // Whole --report runs to DOCX and ODT, this program and the earlier one.
    const std::string self =
        std::filesystem::canonical("/proc/self/exe").parent_path().string() + "/quillmark";
    for (const std::string& program : {self, before}) {
        if (program.empty()) continue;
        for (const char* extension : {"docx", "odt"}) {
            std::vector<double> times;
            for (int r = 0; r < std::min(runs, 21); ++r)
                times.push_back(Timed_Command("'" + program + "' --report '" + case_path +
                                              "' --output '" + dir + "/run." + extension + "'"));
            std::printf("--report %-4s %8.2f ms  %8ju bytes  %s\n", extension, Median(times),
                        static_cast<std::uintmax_t>(
                            std::filesystem::file_size(dir + "/run." + extension)),
                        program == self ? "(this program)" : program.c_str());
        }
    }
    std::filesystem::remove_all(dir);
    return 0;
}
