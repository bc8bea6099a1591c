#include "output/documents/package.h"

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "output/document_module.h"

namespace qm::documents {

namespace {

// The deflate level of the packages: level 9 takes several times as long
// for a few per cent smaller files.
constexpr zip_uint32_t Deflate_Level = 6;

// The failure a libzip error tells of: the system's error number when it
// has one, else EIO, with libzip's reason.
Module_Failure Zip_Failure(zip_error_t* error) {
    const int system = zip_error_code_system(error);
    const int code = zip_error_system_type(error) == ZIP_ET_SYS && system != 0 ? system : EIO;
    return {code, zip_error_strerror(error)};
}

struct Source_Free {
    void operator()(zip_source_t* s) const { zip_source_free(s); }
};

struct Error_Fini {
    void operator()(zip_error_t* e) const { zip_error_fini(e); }
};

// Discards the archive and throws its error.
[[noreturn]] void Fail_Archive(zip_t* archive) {
    const Module_Failure failure = Zip_Failure(zip_get_error(archive));
    zip_discard(archive);
    throw failure;
}

}  // namespace

std::string Header_Text(const Report_Document& document) {
    std::string text = document.student_name;
    if (!document.birth_date.empty()) {
        if (!text.empty()) text += "  \xc2\xb7  ";  // a middle dot between
        text += "Birth Date: " + document.birth_date;
    }
    return text;
}

std::vector<double> Column_Shares(const Document_Table& table) {
    std::vector<double> widths(table.columns.size(), 1);
    for (size_t c = 0; c < table.columns.size(); ++c)
        widths[c] = std::max<double>(widths[c], static_cast<double>(table.columns[c].header.size()));
    for (const Document_Row& row : table.rows) {
        if (row.group) continue;
        for (size_t c = 0; c < row.cells.size() && c < widths.size(); ++c)
            widths[c] = std::max<double>(widths[c], static_cast<double>(row.cells[c].size()));
    }
    double total = 0;
    for (double& w : widths) total += (w += 3);  // room around the text
    for (double& w : widths) w /= total;
    return widths;
}

std::string Zip_Of(std::span<const Part> parts) {
    zip_error_t error;
    zip_error_init(&error);
    const std::unique_ptr<zip_error_t, Error_Fini> error_owner(&error);
    const std::unique_ptr<zip_source_t, Source_Free> buffer(
        zip_source_buffer_create(nullptr, 0, 0, &error));
    if (!buffer) throw Zip_Failure(&error);
    zip_t* archive = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error);
    if (archive == nullptr) throw Zip_Failure(&error);
    // The archive releases the buffer when it closes; this keeps it to be read.
    zip_source_keep(buffer.get());
    for (const Part& part : parts) {
        zip_source_t* source = zip_source_buffer(archive, part.data.data(), part.data.size(), 0);
        if (source == nullptr) Fail_Archive(archive);
        const std::string name(part.name);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            Fail_Archive(archive);
        }
        if (zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                     part.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                     part.stored ? 0 : Deflate_Level) != 0)
            Fail_Archive(archive);
    }
    if (zip_close(archive) != 0) Fail_Archive(archive);
    zip_source_t* bytes = buffer.get();
    if (zip_source_open(bytes) != 0) throw Zip_Failure(zip_source_error(bytes));
    std::string out;
    char chunk[16 * 1024];
    for (;;) {
        const zip_int64_t n = zip_source_read(bytes, chunk, sizeof chunk);
        if (n < 0) {
            const Module_Failure failure = Zip_Failure(zip_source_error(bytes));
            zip_source_close(bytes);
            throw failure;
        }
        if (n == 0) break;
        out.append(chunk, static_cast<size_t>(n));
    }
    zip_source_close(bytes);
    return out;
}

}  // namespace qm::documents

// The module's entry point (document_module.h).
extern "C" __attribute__((visibility("default"))) void Quillmark_Document_Bytes_1(
    const qm::Report_Document& document, qm::Document_Format format, qm::Paper paper,
    qm::Document_Result& result) {
    using namespace qm;
    try {
        switch (format) {
            case Document_Format::Docx:
                result.bytes = documents::Docx_Bytes(document, paper);
                break;
            case Document_Format::Odt:
                result.bytes = documents::Odt_Bytes(document, paper);
                break;
            case Document_Format::Pdf:
                result.bytes = documents::Pdf_Bytes(document, paper);
                break;
        }
    } catch (const documents::Module_Failure& failure) {
        result.error = failure.code;
        result.reason = failure.reason;
    } catch (const std::bad_alloc&) {
        result.error = ENOMEM;
        result.reason = "Out of memory";
    }
}
