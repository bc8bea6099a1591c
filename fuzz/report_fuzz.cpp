// Fuzz target: bytes become a case record; composing its report and
// converting it into both forms never fails and writes only the bytes the
// forms allow, and its document model has no empty item and no row with
// other than its table's columns.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "case/case_record.h"
#include "report/compose.h"
#include "text/text_output.h"
#include "output/conversion.h"
#include "output/report_documents.h"
#include "shell/destination.h"
#include "storage/files.h"
#include "support/case_from_bytes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qm::Case_Record c;
    qm::test::Case_From_Bytes({data, size}, c);
    try {
        qm::Mark_Recorder out;
        qm::Compose_Report(c, out);
        const qm::Report_Document document =
            qm::Build_Report_Document(out.Bytes(), out.All_Marks(), "N", "D");
        for (const qm::Document_Item& item : document.items)
            if (item.kind != qm::Item_Kind::Table && item.text.empty()) {
                std::fprintf(stderr, "report_fuzz: an empty document item\n");
                std::abort();
            }
        for (const qm::Document_Table& table : document.tables)
            for (const qm::Document_Row& row : table.rows)
                if (row.cells.size() != (row.group ? 1 : table.columns.size())) {
                    std::fprintf(stderr, "report_fuzz: a row of %zu cells in a table of %zu\n",
                                 row.cells.size(), table.columns.size());
                    std::abort();
                }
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
