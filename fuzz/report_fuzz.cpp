// Fuzz target: bytes become a case record; composing its report and
// converting it into both forms never fails and writes only the bytes the
// forms allow.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "case/case_record.h"
#include "report/compose.h"
#include "text/text_output.h"
#include "output/conversion.h"
#include "shell/destination.h"
#include "storage/files.h"
#include "support/case_from_bytes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qm::Case_Record c;
    qm::test::Case_From_Bytes({data, size}, c);
    try {
        qm::Memory_Output out;
        qm::Compose_Report(c, out);
        for (const qm::Report_Form form :
             {qm::Report_Form::Word_Processor, qm::Report_Form::Ascii}) {
            const std::string report = qm::Convert_Report_Text(out.Bytes(), form);
            const std::string fault = qm::test::Report_Bytes_Fault(report, form);
            if (!fault.empty()) {
                std::fprintf(stderr, "report_fuzz: %s\n", fault.c_str());
                std::abort();
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "report_fuzz: composing failed: %s\n", e.what());
        std::abort();
    }
    return 0;
}
