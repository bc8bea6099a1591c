// Fuzz target: bytes become terminal input through the real key decoder
// and drive the whole program, from the main menu across every screen of
// its command table, with the screen and the case checked after every key.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "support/program_driver.h"

namespace {

// Longest journey of one input, in keys.
constexpr size_t Most_Keys = 4000;

unsigned long long g_keys = 0;
std::chrono::steady_clock::time_point g_start;

void Report_Keys() {
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - g_start;
    std::fprintf(stderr, "program_fuzz: %llu keys in %.1f s, %.0f keys/s\n", g_keys, spent.count(),
                 spent.count() > 0 ? static_cast<double>(g_keys) / spent.count() : 0.0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_start = std::chrono::steady_clock::now();
    std::atexit(Report_Keys);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<qm::Key> keys = qm::test::Journey_Keys({data, size});
    if (keys.size() > Most_Keys) keys.resize(Most_Keys);
    const qm::test::Drive_Result r = qm::test::Drive_Program(keys);
    g_keys += r.keys_taken;
    if (!r.fault.empty()) {
        std::fprintf(stderr, "program_fuzz: %s\n", r.fault.c_str());
        std::abort();
    }
    return 0;
}
