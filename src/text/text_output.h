// The text output that every report section writes through: text pieces,
// single characters and whole numbers right-aligned in fields, and line
// ends (CR LF).  A sink decides where the bytes go: a file, memory, or the
// printer (output/printer.h).
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <initializer_list>
#include <optional>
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
//
// In a table row (Text_Output::Row_Of) a number, a right-aligned text, a
// Cell_Of and a Label_Of piece each make one cell of the row; a plain text is only the
// row's frame in the text forms (spaces, leaders, "Percentile :", "~").
struct Piece {
    enum class Kind { Text, Number, Cell, Label };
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

// A table cell written as it stands; its document text is without the
// spaces at either end.
constexpr Piece Cell_Of(std::string_view text) {
    return Piece(Piece::Kind::Cell, text, 0, 0);
}
// A row's label written as it stands (" Matrices .........:"); its document
// text is without the leading spaces and the leader of dots, spaces and a
// colon at its end.
constexpr Piece Label_Of(std::string_view text) {
    return Piece(Piece::Kind::Label, text, 0, 0);
}

// The document text of a row's piece (a cell's text as above, a number's
// digits, a right-aligned text without its padding and a colon at its end);
// nothing for a frame.
std::optional<std::string> Cell_Text(const Piece& piece);

// A table's column: its heading in a document and how its cells align.
enum class Align { Left, Right };
struct Column {
    std::string_view header;
    Align align = Align::Left;
};

// What a marked run of lines is: lines that stay lines (a list, the
// signature), a heading with its underline, the report's title, or a
// table (Begin_Table).  A document form keeps each together and drops the
// rules and underlines drawn with characters; the text forms ignore the
// marks.
enum class Block_Kind { Aligned, Heading, Title, Table };

class Text_Output {
  public:
    virtual ~Text_Output() = default;

    // The lines written between these two calls form one block of the
    // kind: a run of lines in the middle of a writer.  Blocks inside a
    // block belong to the outer one.  Aligned_Block makes the calls for a
    // scope (a block that runs to the writer's end).
    // A heading's level is 1 for the report's main parts, 2 for a group of
    // tests ("Cognitive Assessment:"), 3 for a test or a part of one.
    void Begin_Block(Block_Kind kind, int level = 3);
    void End_Block();

    // A table: the lines up to End_Table.  Its rows are written with Row_Of;
    // the other lines between, as they stand, are its caption (before the
    // first row), the titles of its groups of rows (between rows) and its
    // notes (after the last row), except those written by Plain_Lines (the
    // column headings of the text forms) and the rules drawn with
    // characters.  Tables do not nest.
    void Begin_Table(std::initializer_list<Column> columns) {
        Begin_Table(std::span<const Column>(columns.begin(), columns.size()));
    }
    void Begin_Table(std::span<const Column> columns);
    void End_Table();
    // One row: the pieces in order, then CR LF, as Line_Of writes them.
    void Row_Of(std::initializer_list<Piece> pieces);
    // A row written in parts: the cells of the Pieces written between the
    // two calls, and n empty cells for each Skip_Cells, in order.  The row
    // ends where End_Row is called; its line end is the writer's.
    void Begin_Row();
    void Skip_Cells(int n);
    void End_Row();
    // Lines of the text forms only: a table's column headings.
    void Plain_Lines(std::initializer_list<std::string_view> lines);
    void Begin_Plain() { ++plain_depth_; }
    void End_Plain() {
        if (plain_depth_ > 0) --plain_depth_;
    }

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
    void Block_Of(Block_Kind kind, std::initializer_list<std::string_view> lines, int level = 3);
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
    virtual void Block_Opened(Block_Kind, int /*level*/) {}
    virtual void Block_Closed() {}
    // A table's structure, for a sink that keeps it; only such a sink has
    // its rows' cells made.
    virtual bool Keeps_Tables() const { return false; }
    virtual void Table_Opened(std::span<const Column>) {}
    virtual void Table_Row(std::vector<std::string>) {}
    virtual void Table_Closed() {}
    // True while the bytes written are a row's or a Plain_Lines line.
    bool In_Row() const { return in_row_; }
    bool In_Plain() const { return plain_depth_ > 0; }

  private:
    int block_depth_ = 0;
    int plain_depth_ = 0;
    bool in_table_ = false;
    bool in_row_ = false;
    std::vector<std::string> row_cells_;
};

// Marks the lines written during its life as one block:
//
//   {
//       Aligned_Block table(out);
//       out.Line_Of({...});
//   }
class Aligned_Block {
  public:
    explicit Aligned_Block(Text_Output& out, Block_Kind kind = Block_Kind::Aligned, int level = 3)
        : out_(out) {
        out_.Begin_Block(kind, level);
    }
    ~Aligned_Block() { out_.End_Block(); }
    Aligned_Block(const Aligned_Block&) = delete;
    Aligned_Block& operator=(const Aligned_Block&) = delete;

  private:
    Text_Output& out_;
};

// A marked block: its kind and the bytes it spans, as offsets into the
// output, end not included; a heading's level; a table's index among the
// recorded tables.
struct Block_Mark {
    Block_Kind kind;
    size_t begin, end;
    int level = 3;
    size_t table = 0;
    bool operator==(const Block_Mark&) const = default;
};

// A recorded table.  Its entries in order: rows of cells, and the lines
// written between them (as they stand, line end dropped).
struct Table_Entry {
    bool is_row = true;
    std::vector<std::string> cells;  // a row's
    std::string line;                // a line's
    bool operator==(const Table_Entry&) const = default;
};
struct Table_Column {
    std::string header;
    Align align = Align::Left;
    bool operator==(const Table_Column&) const = default;
};
struct Table_Record {
    std::vector<Table_Column> columns;
    std::vector<Table_Entry> entries;
    bool operator==(const Table_Record&) const = default;
};

// What a document is made of besides the text: the marked blocks and the
// tables.
struct Report_Marks {
    std::vector<Block_Mark> blocks;
    std::vector<Table_Record> tables;
};

// Passes every byte on to another output (or keeps them, given none) and
// records where the marked blocks lie and what the tables hold.
class Mark_Recorder : public Text_Output {
  public:
    explicit Mark_Recorder(Text_Output* forward = nullptr) : forward_(forward) {}
    // The bytes, when none is forwarded.
    const std::string& Bytes() const { return bytes_; }
    const std::vector<Block_Mark>& Marks() const { return marks_.blocks; }
    const std::vector<Table_Record>& Tables() const { return marks_.tables; }
    const Report_Marks& All_Marks() const { return marks_; }

  protected:
    void Put(std::string_view bytes) override;
    void Block_Opened(Block_Kind kind, int level) override;
    void Block_Closed() override;
    void Table_Opened(std::span<const Column> columns) override;
    bool Keeps_Tables() const override { return true; }
    void Table_Row(std::vector<std::string> cells) override;
    void Table_Closed() override;

  private:
    Text_Output* forward_;
    std::string bytes_;
    size_t written_ = 0;
    Report_Marks marks_;
    bool in_table_ = false;
    size_t table_begin_ = 0;
    std::string table_line_;  // the table's line being written, outside rows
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
