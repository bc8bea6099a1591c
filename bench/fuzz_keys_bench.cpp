// Keys per second through the whole program, as the fuzz harness drives
// it (the same driver and checks, without the fuzzer's instrumentation),
// and case records per second through composition and conversion.
// Usage: fuzz_keys_bench [KEYS]  (default 1000000)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "case/case_record.h"
#include "report/compose.h"
#include "text/text_output.h"
#include "output/conversion.h"
#include "shell/destination.h"
#include "storage/files.h"
#include "support/case_from_bytes.h"
#include "support/program_driver.h"

namespace {

using Clock = std::chrono::steady_clock;

// Each byte is the low eight bits of one draw. The generator comes by reference, so the next call
// goes on where this one stopped instead of repeating the same bytes.
std::vector<uint8_t> Random_Bytes(std::mt19937& random, size_t size) {
    std::vector<uint8_t> bytes(size);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    // Text that does not start with a number parses as 0, which skips the journeys and runs just
    // the report part.
    const unsigned long long wanted = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1000000;
    std::mt19937 random(20261224);

    unsigned long long keys = 0, journeys = 0, faults = 0;
    auto start = Clock::now();
    // Journeys are not cut short, so the count can end above the number wanted.
    while (keys < wanted) {
        const auto r = qm::test::Drive_Program(qm::test::Journey_Keys(Random_Bytes(random, 600)));
        keys += r.keys_taken;
        ++journeys;
        // A fault does not stop the run; it is counted and decides the exit status.
        if (!r.fault.empty()) {
            ++faults;
            std::fprintf(stderr, "fault: %s\n", r.fault.c_str());
        }
    }
    std::chrono::duration<double> spent = Clock::now() - start;
    std::printf("program: %llu keys in %llu journeys, %.2f s, %.0f keys/s, %llu faults\n", keys,
                journeys, spent.count(), static_cast<double>(keys) / spent.count(), faults);

    constexpr int Cases = 20000;
    start = Clock::now();
    size_t bytes = 0;
    // The cases continue the same random sequence: after 10 journeys they start at draw 6001.
    // Compare report figures between runs with equal journey counts.
    for (int i = 0; i < Cases; ++i) {
        // Emptied first, so that nothing of the previous case is left in the shared record.
        qm::The_Case() = qm::Case_Record{};
        qm::test::Case_From_Bytes(Random_Bytes(random, 1500), qm::The_Case());
        qm::Memory_Output out;
        qm::Compose_Report(qm::The_Case(), out);
        bytes += qm::Convert_Report_Text(out.Bytes(), qm::Report_Form::Word_Processor).size();
    }
    // The time includes drawing the random bytes and filling the record.
    spent = Clock::now() - start;
    std::printf("report: %d cases in %.2f s, %.0f cases/s, %zu report bytes\n", Cases,
                spent.count(), Cases / spent.count(), bytes);
    return faults == 0 ? 0 : 1;
}
