// The text output that every report section writes through: text pieces,
// single characters and whole numbers right-aligned in fields, and line
// ends (CR LF).  A sink decides where the bytes go: a file, memory, or the
// printer (output/printer.h).
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// One piece of a report line: a text as it stands, a text right-aligned in
// a field, or a whole number right-aligned in a field (width 0: as many
// columns as it needs).  A line of the report is written as its pieces in
// order, so one line of code reads like the line it makes:
//
//   out.Line_Of({"Reading              ", Right(score, 8), "         +/- 8    ",
//                Right(percentile, 7), "~"});
//
// A piece holds a view of its text: build it inside the call's argument
// list, where every temporary it refers to lives until the line is written.
struct Piece {
    enum class Kind { Text, Number };
    Kind kind = Kind::Text;
    std::string_view text;
    long number = 0;
    int width = 0;

    constexpr Piece(std::string_view t) : text(t) {}
    constexpr Piece(const char* t) : text(t) {}
    Piece(const std::string& t) : text(t) {}
    constexpr Piece(Kind k, std::string_view t, long n, int w)
        : kind(k), text(t), number(n), width(w) {}
};

// The text padded on the left with spaces to width columns.
constexpr Piece Right(std::string_view text, int width) {
    return Piece(Piece::Kind::Text, text, 0, width);
}
// The number (minus sign when negative) padded on the left to width.
constexpr Piece Num(long value, int width = 0) {
    return Piece(Piece::Kind::Number, {}, value, width);
}

// What a marked run of lines is: a table or other block whose columns are
// set with spaces, or a heading with its underline.  A document form sets
// both in a fixed-width font and keeps each on one page; the text forms
// ignore the marks.
enum class Block_Kind { Aligned, Heading };

class Text_Output {
  public:
    virtual ~Text_Output() = default;

    // The lines written between these two calls form one block of the
    // kind: a run of lines in the middle of a writer.  Blocks inside a
    // block belong to the outer one.  Aligned_Block makes the calls for a
    // scope (a block that runs to the writer's end).
    void Begin_Block(Block_Kind kind);
    void End_Block();

    // The piece as it stands.
    void Text(std::string_view piece);
    // One character, padded on the left with spaces to width columns.
    void Char(char ch, int width = 0);
    // The decimal digits of value (with a minus sign when negative),
    // padded on the left with spaces to width columns; a number wider than
    // its field is written whole.
    void Number(long value, int width = 0);
    // CR LF.
    void End_Line();

    // A whole line: the piece, then CR LF.
    void Line(std::string_view piece);
    // Each text as a whole line, in order.
    void Lines(std::span<const std::string_view> lines);
    void Lines(std::initializer_list<std::string_view> lines);
    // The lines, each whole, as one block of the kind.
    void Block_Of(Block_Kind kind, std::initializer_list<std::string_view> lines);
    // The pieces in order, without ending the line.
    void Pieces(std::initializer_list<Piece> pieces);
    // The pieces in order, then CR LF.
    void Line_Of(std::initializer_list<Piece> pieces);
    // A line holding only the hard-break mark.
    void Break_Line() { Line("~"); }
    // The piece padded on the left with spaces to width columns; a longer
    // piece is written whole.
    void Text_Right(std::string_view piece, int width);

  protected:
    // Receives every byte written, in order.
    virtual void Put(std::string_view bytes) = 0;
    // Called when the outermost block opens and when it closes; a sink
    // that keeps the marks overrides it.
    virtual void Block_Opened(Block_Kind) {}
    virtual void Block_Closed() {}

  private:
    int block_depth_ = 0;
};

// Marks the lines written during its life as one block:
//
//   {
//       Aligned_Block table(out);
//       out.Line_Of({...});
//   }
class Aligned_Block {
  public:
    explicit Aligned_Block(Text_Output& out, Block_Kind kind = Block_Kind::Aligned) : out_(out) {
        out_.Begin_Block(kind);
    }
    ~Aligned_Block() { out_.End_Block(); }
    Aligned_Block(const Aligned_Block&) = delete;
    Aligned_Block& operator=(const Aligned_Block&) = delete;

  private:
    Text_Output& out_;
};

// A marked block: its kind and the bytes it spans, as offsets into the
// output, end not included.
struct Block_Mark {
    Block_Kind kind;
    size_t begin, end;
    bool operator==(const Block_Mark&) const = default;
};

// Passes every byte on to another output (or keeps them, given none) and
// records where the marked blocks lie.
class Mark_Recorder : public Text_Output {
  public:
    explicit Mark_Recorder(Text_Output* forward = nullptr) : forward_(forward) {}
    // The bytes, when none is forwarded.
    const std::string& Bytes() const { return bytes_; }
    const std::vector<Block_Mark>& Marks() const { return marks_; }

  protected:
    void Put(std::string_view bytes) override;
    void Block_Opened(Block_Kind kind) override;
    void Block_Closed() override;

  private:
    Text_Output* forward_;
    std::string bytes_;
    size_t written_ = 0;
    std::vector<Block_Mark> marks_;
};

// A file operation that failed: the system's error number and its reason.
struct File_Error : std::runtime_error {
    File_Error(int code, const std::string& reason) : std::runtime_error(reason), code(code) {}
    int code;
};

// The system's reason for an error number.
std::string Error_Reason(int code);

// Writes to an open file descriptor, which it owns, through a buffer.  A
// failed write throws File_Error; the output is then unusable.
class File_Output : public Text_Output {
  public:
    explicit File_Output(int fd);
    ~File_Output() override;  // closes without reporting errors
    File_Output(const File_Output&) = delete;
    File_Output& operator=(const File_Output&) = delete;

    // Writes what is buffered.
    void Flush();
    // Flushes and makes the data durable on the device.
    void Sync();
    // Flushes and closes; a second call does nothing.
    void Close();

  protected:
    void Put(std::string_view bytes) override;

  private:
    int fd_;
    std::string buffer_;
};

// Collects the bytes in memory.
class Memory_Output : public Text_Output {
  public:
    const std::string& Bytes() const { return bytes_; }

  protected:
    void Put(std::string_view bytes) override { bytes_.append(bytes); }

  private:
    std::string bytes_;
};

// The system call File_Output writes with.  Tests put in one that fails
// part-way, as a full disk does; nullptr restores write(2).
using File_Write_Function = ssize_t (*)(int fd, const void* data, size_t size);
void Set_File_Write_Function(File_Write_Function write_function);

}  // namespace qm
