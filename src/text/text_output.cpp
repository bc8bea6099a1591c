/*
 * Turns report pieces into bytes that all pass through the virtual Put, while the base class
 * tracks open blocks, tables, rows and plain lines and calls the sink's hooks. Mark_Recorder
 * counts the bytes to turn those hooks into offsets and table entries; File_Output gathers them in
 * a buffer and writes it to its descriptor. A row's cells are taken from the same pieces that are
 * written, so text and table cannot drift apart.
 */
#include "text/text_output.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <iterator>

namespace qm {

namespace {

// Shared by every File_Output in the process; null means write(2).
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

// Only the step from 0 to 1 reaches the sink, so a heading opened inside an aligned block leaves
// no mark of its own.
void Text_Output::Begin_Block(Block_Kind kind, int level) {
    if (block_depth_++ == 0) Block_Opened(kind, level);
}

void Text_Output::Begin_Table(std::span<const Column> columns) {
    if (in_table_) return;
    in_table_ = true;
    Table_Opened(columns);
}

void Text_Output::End_Table() {
    if (!in_table_) return;
    in_table_ = false;
    Table_Closed();
}

void Text_Output::Row_Of(std::initializer_list<Piece> pieces) {
    Begin_Row();
    Line_Of(pieces);
    End_Row();
}

void Text_Output::Begin_Row() {
    in_row_ = true;
    row_cells_.clear();
}

void Text_Output::Skip_Cells(int n) {
    if (in_row_) row_cells_.resize(row_cells_.size() + static_cast<size_t>(std::max(n, 0)));
}

// The cells reach the sink only inside a table. The clear is needed after the move too, which
// leaves the vector's content unspecified.
void Text_Output::End_Row() {
    if (!in_row_) return;
    in_row_ = false;
    if (in_table_) Table_Row(std::move(row_cells_));
    row_cells_.clear();
}

void Text_Output::Plain_Lines(std::initializer_list<std::string_view> lines) {
    Begin_Plain();
    Lines(lines);
    End_Plain();
}

namespace {

// Only spaces go at the front, but any character of drop_at_end goes at the back: " Matrices
// .........:" with " .:" gives "Matrices".
std::string_view Trimmed(std::string_view text, std::string_view drop_at_end) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    text.remove_prefix(first);
    const size_t last = text.find_last_not_of(drop_at_end);
    return text.substr(0, last == std::string_view::npos ? 0 : last + 1);
}

}  // namespace

// For a plain text the width decides: above 0 it is a cell, at 0 it is the row's frame and gives
// nothing.
std::optional<std::string> Cell_Text(const Piece& piece) {
    switch (piece.kind) {
        case Piece::Kind::Number:
            return std::to_string(piece.number);
        case Piece::Kind::Cell:
            return std::string(Trimmed(piece.text, " "));
        case Piece::Kind::Label:
            return std::string(Trimmed(piece.text, " .:"));
        case Piece::Kind::Text:
            if (piece.width > 0) return std::string(Trimmed(piece.text, " :"));
            return std::nullopt;
    }
    return std::nullopt;
}

void Text_Output::End_Block() {
    if (block_depth_ == 0) return;
    if (--block_depth_ == 0) Block_Closed();
}

void Mark_Recorder::Put(std::string_view bytes) {
    // Counted whether or not the bytes are forwarded, as the marks are offsets into the whole
    // output.
    written_ += bytes.size();
    if (forward_)
        forward_->Text(bytes);
    else
        bytes_.append(bytes);
    if (!in_table_ || In_Row() || In_Plain()) return;
    // A table's other lines are kept whole, for its caption, groups and notes.
    table_line_.append(bytes);
    // The line end may arrive in a later call than its text, so the unfinished part waits in
    // table_line_: "Notes\r\nMore" adds the entry "Notes" and keeps "More".
    for (size_t end; (end = table_line_.find("\r\n")) != std::string::npos;) {
        marks_.tables.back().entries.push_back({false, {}, table_line_.substr(0, end)});
        table_line_.erase(0, end + 2);
    }
}

void Mark_Recorder::Block_Opened(Block_Kind kind, int level) {
    marks_.blocks.push_back({kind, written_, written_, level});
}

// A table closed inside the block was appended after it, hence the search from the back past
// tables. The erase needs a forward iterator, and next(it).base() is the one for the same element.
void Mark_Recorder::Block_Closed() {
    auto& blocks = marks_.blocks;
    // The open block is the last one that is not a table.
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
        if (it->kind == Block_Kind::Table) continue;
        it->end = written_;
        // A block that wrote nothing marks nothing.
        if (it->begin == written_) blocks.erase(std::next(it).base());
        return;
    }
}

void Mark_Recorder::Table_Opened(std::span<const Column> columns) {
    Table_Record table;
    // Headings are copied, since a Column only views its text and the record outlives the call.
    for (const Column& c : columns) table.columns.push_back({std::string(c.header), c.align});
    marks_.tables.push_back(std::move(table));
    in_table_ = true;
    table_begin_ = written_;
    table_line_.clear();
}

void Mark_Recorder::Table_Row(std::vector<std::string> cells) {
    if (!in_table_) return;
    marks_.tables.back().entries.push_back({true, std::move(cells), {}});
}

void Mark_Recorder::Table_Closed() {
    if (!in_table_) return;
    in_table_ = false;
    // A last line without CR LF still becomes an entry.
    if (!table_line_.empty())
        marks_.tables.back().entries.push_back({false, {}, std::move(table_line_)});
    table_line_.clear();
    // A table that wrote no bytes leaves neither record nor mark; its record is the last one, as
    // tables do not nest.
    if (written_ == table_begin_) {
        marks_.tables.pop_back();
        return;
    }
    marks_.blocks.push_back(
        {Block_Kind::Table, table_begin_, written_, 0, marks_.tables.size() - 1});
}

void Text_Output::Text(std::string_view piece) {
    Put(piece);
}

void Text_Output::Char(char ch, int width) {
    // Starts at 1 because the character itself fills one column: width 3 gives two spaces.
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
        // Cells are made only for a sink that keeps tables; the padded text is written either way.
        if (in_row_ && in_table_ && Keeps_Tables())
            if (auto text = Cell_Text(p)) row_cells_.push_back(std::move(*text));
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

void Text_Output::Block_Of(Block_Kind kind, std::initializer_list<std::string_view> lines,
                           int level) {
    Begin_Block(kind, level);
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

// Bytes still in the buffer are not written here, so a writer must call Close to finish the file.
File_Output::~File_Output() {
    if (fd_ >= 0) ::close(fd_);
}

void File_Output::Put(std::string_view bytes) {
    if (fd_ < 0) throw File_Error(EBADF, Error_Reason(EBADF));
    buffer_.append(bytes);
    if (buffer_.size() >= Buffer_Size) Flush();
}

// A write may take only part of the buffer, so done marks where the next one starts; an
// interrupted write is repeated.
void File_Output::Flush() {
    size_t done = 0;
    while (done < buffer_.size()) {
        const ssize_t n = Raw_Write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A return of 0 sets no errno, so it is reported as a full device.
            const int code = n < 0 ? errno : ENOSPC;
            // Cleared before the throw so that a later flush cannot repeat bytes already written.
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
        // Saved first, since building the message may change errno.
        const int code = errno;
        throw File_Error(code, Error_Reason(code));
    }
}

void File_Output::Close() {
    if (fd_ < 0) return;
    Flush();
    const int fd = fd_;
    // Given up before the close, so the destructor cannot close the number again if this throws.
    // If Flush throws above, fd_ is still set and the destructor closes it.
    fd_ = -1;
    // On Linux the descriptor is already released when close is interrupted, so EINTR counts as
    // closed.
    if (::close(fd) != 0 && errno != EINTR) {
        const int code = errno;
        throw File_Error(code, Error_Reason(code));
    }
}

}  // namespace qm
