#include "text/text_output.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

namespace qm {

namespace {

File_Write_Function g_write = nullptr;

ssize_t Raw_Write(int fd, const void* data, size_t size) {
    return g_write ? g_write(fd, data, size) : ::write(fd, data, size);
}

constexpr size_t Buffer_Size = 16 * 1024;

void Pad(Text_Output& out, int width, int length) {
    for (int i = length; i < width; ++i) out.Char(' ');
}

}  // namespace

void Set_File_Write_Function(File_Write_Function write_function) {
    g_write = write_function;
}

std::string Error_Reason(int code) {
    return std::strerror(code);
}

void Text_Output::Begin_Block(Block_Kind kind) {
    if (block_depth_++ == 0) Block_Opened(kind);
}

void Text_Output::End_Block() {
    if (block_depth_ == 0) return;
    if (--block_depth_ == 0) Block_Closed();
}

void Mark_Recorder::Put(std::string_view bytes) {
    written_ += bytes.size();
    if (forward_)
        forward_->Text(bytes);
    else
        bytes_.append(bytes);
}

void Mark_Recorder::Block_Opened(Block_Kind kind) {
    marks_.push_back({kind, written_, written_});
}

void Mark_Recorder::Block_Closed() {
    if (marks_.empty()) return;
    marks_.back().end = written_;
    // A block that wrote nothing marks nothing.
    if (marks_.back().begin == written_) marks_.pop_back();
}

void Text_Output::Text(std::string_view piece) {
    Put(piece);
}

void Text_Output::Char(char ch, int width) {
    for (int i = 1; i < width; ++i) Put(" ");
    Put(std::string_view(&ch, 1));
}

void Text_Output::Number(long value, int width) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    const auto length = static_cast<int>(result.ptr - digits);
    Pad(*this, width, length);
    Put(std::string_view(digits, static_cast<size_t>(length)));
}

void Text_Output::End_Line() {
    Put("\r\n");
}

void Text_Output::Pieces(std::initializer_list<Piece> pieces) {
    for (const Piece& p : pieces) {
        if (p.kind == Piece::Kind::Number)
            Number(p.number, p.width);
        else
            Text_Right(p.text, p.width);
    }
}

void Text_Output::Line_Of(std::initializer_list<Piece> pieces) {
    Pieces(pieces);
    End_Line();
}

void Text_Output::Line(std::string_view piece) {
    Text(piece);
    End_Line();
}

void Text_Output::Lines(std::span<const std::string_view> lines) {
    for (std::string_view line : lines) Line(line);
}

void Text_Output::Lines(std::initializer_list<std::string_view> lines) {
    for (std::string_view line : lines) Line(line);
}

void Text_Output::Block_Of(Block_Kind kind, std::initializer_list<std::string_view> lines) {
    Begin_Block(kind);
    Lines(lines);
    End_Block();
}

void Text_Output::Text_Right(std::string_view piece, int width) {
    const auto length = static_cast<int>(piece.size());
    if (length < width) Put(std::string(static_cast<size_t>(width - length), ' '));
    Put(piece);
}

File_Output::File_Output(int fd) : fd_(fd) {
    buffer_.reserve(Buffer_Size);
}

File_Output::~File_Output() {
    if (fd_ >= 0) ::close(fd_);
}

void File_Output::Put(std::string_view bytes) {
    if (fd_ < 0) throw File_Error(EBADF, Error_Reason(EBADF));
    buffer_.append(bytes);
    if (buffer_.size() >= Buffer_Size) Flush();
}

void File_Output::Flush() {
    size_t done = 0;
    while (done < buffer_.size()) {
        const ssize_t n = Raw_Write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int code = n < 0 ? errno : ENOSPC;
            buffer_.clear();
            throw File_Error(code, Error_Reason(code));
        }
        done += static_cast<size_t>(n);
    }
    buffer_.clear();
}

void File_Output::Sync() {
    Flush();
    if (::fsync(fd_) != 0) {
        const int code = errno;
        throw File_Error(code, Error_Reason(code));
    }
}

void File_Output::Close() {
    if (fd_ < 0) return;
    Flush();
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) {
        const int code = errno;
        throw File_Error(code, Error_Reason(code));
    }
}

}  // namespace qm
