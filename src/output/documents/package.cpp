#include "output/documents/package.h"

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <memory>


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
