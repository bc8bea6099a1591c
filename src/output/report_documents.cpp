#include "output/report_documents.h"

#include <dlfcn.h>
#include <langinfo.h>
#include <locale.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <map>

#include "output/conversion.h"
#include "output/document_module.h"
#include "storage/files.h"

namespace qm {

namespace {

// Territories whose paper is Letter (as the C library's locales have it).
constexpr std::array<std::string_view, 14> Letter_Territories = {
    "US", "CA", "MX", "CL", "CO", "CR", "GT", "NI", "PA", "PR", "SV", "VE", "PH", "DO",
};

bool Ends_With_No_Case(std::string_view text, std::string_view end) {
    if (text.size() < end.size()) return false;
    const std::string_view tail = text.substr(text.size() - end.size());
    return std::equal(tail.begin(), tail.end(), end.begin(), [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
    });
}

const char* Locale_Setting() {
    for (const char* name : {"LC_ALL", "LC_PAPER", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return nullptr;
}

// The text without the characters of drop at either end.
std::string_view Without_Edges(std::string_view text, std::string_view drop) {
    const size_t first = text.find_first_not_of(drop);
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(drop);
    return text.substr(first, last - first + 1);
}

// A line drawn with characters: dashes, equals signs, underscores (a run
// of lines keeps the signature's underscores: drawn is then "-= ").
bool Is_Rule(std::string_view text, std::string_view drawn = "-=_ ") {
    return !text.empty() && text.find_first_not_of(drawn) == std::string_view::npos;
}

// A title, caption or heading without the stars around it and its colon.
std::string Title_Text(std::string_view text) {
    text = Without_Edges(text, "* ");
    if (text.ends_with(':')) text.remove_suffix(1);
    return std::string(Without_Edges(text, "* "));
}

// The text with each run of spaces made one: the columns of the text
// forms are set with spaces, a document's with the table.
std::string Collapse_Spaces(std::string text) {
    text.erase(std::unique(text.begin(), text.end(),
                           [](char a, char b) { return a == ' ' && b == ' '; }),
               text.end());
    return text;
}

// A cell of the work file as a document's.
std::string Single_Spaced(std::string_view cell) {
    return Collapse_Spaces(Document_Text(cell));
}

// A recorded table as a document's: the lines before its first row are
// its caption, those after its last row its notes, those between the
// titles of the groups of rows that follow them.
Document_Table Table_Of(const Table_Record& record) {
    Document_Table table;
    table.columns = record.columns;
    const auto is_row = [](const Table_Entry& e) { return e.is_row; };
    const auto first_row = std::find_if(record.entries.begin(), record.entries.end(), is_row);
    const auto last_row =
        std::find_if(record.entries.rbegin(), record.entries.rend(), is_row).base();
    for (auto e = record.entries.begin(); e != record.entries.end(); ++e) {
        if (e->is_row) {
            Document_Row row;
            for (const std::string& cell : e->cells) row.cells.push_back(Single_Spaced(cell));
            row.cells.resize(std::max<size_t>(table.columns.size(), 1));
            table.rows.push_back(std::move(row));
            continue;
        }
        const std::string text = Document_Text(e->line);
        if (text.empty() || Is_Rule(text)) continue;
        if (e < first_row)
            table.caption.push_back(Title_Text(text));
        else if (e >= last_row)
            table.notes.push_back(text);
        else
            table.rows.push_back({{Title_Text(text)}, true});
    }
    // In a table of groups of rows, the caption's last line is the first
    // group's title.
    const bool grouped = std::any_of(table.rows.begin(), table.rows.end(),
                                     [](const Document_Row& r) { return r.group; });
    if (grouped && !table.caption.empty()) {
        table.rows.insert(table.rows.begin(), {{table.caption.back()}, true});
        table.caption.pop_back();
    }
    return table;
}

}  // namespace

std::optional<Document_Format> Document_Format_Of(std::string_view path) {
    if (Ends_With_No_Case(path, ".docx")) return Document_Format::Docx;
    if (Ends_With_No_Case(path, ".odt")) return Document_Format::Odt;
    if (Ends_With_No_Case(path, ".pdf")) return Document_Format::Pdf;
    return std::nullopt;
}

Paper Paper_Of_Locale_Name(std::string_view locale) {
    const size_t underscore = locale.find('_');
    if (underscore == std::string_view::npos) return Paper::A4;
    std::string_view territory = locale.substr(underscore + 1);
    territory = territory.substr(0, territory.find_first_of(".@"));
    for (std::string_view t : Letter_Territories)
        if (t == territory) return Paper::Letter;
    return Paper::A4;
}

Paper User_Paper() {
    const char* setting = Locale_Setting();
    if (setting == nullptr) return Paper::A4;
    if (locale_t locale = ::newlocale(LC_PAPER_MASK, setting, nullptr)) {
        // The C library gives the paper's sizes in millimetres as words.
        union {
            const char* string;
            unsigned int word;
        } width{}, height{};
        width.string = ::nl_langinfo_l(_NL_PAPER_WIDTH, locale);
        height.string = ::nl_langinfo_l(_NL_PAPER_HEIGHT, locale);
        ::freelocale(locale);
        if (width.word == 216 && height.word == 279) return Paper::Letter;
        if (width.word != 0) return Paper::A4;
    }
    return Paper_Of_Locale_Name(setting);
}


std::string Document_Text(std::string_view work) {
    std::string text = Convert_Report_Text(work, Report_Form::Ascii);
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    return std::string(Without_Edges(text, " "));
}

Report_Document Build_Report_Document(std::string_view work, const Report_Marks& marks,
                                      std::string student_name, std::string birth_date,
                                      std::span<const Placed_Chart> charts) {
    work = work.substr(0, std::min(work.find('\x1a'), work.size()));
    Report_Document document{std::move(student_name), std::move(birth_date), {}, {}, {}};
    for (const Table_Record& table : marks.tables) document.tables.push_back(Table_Of(table));
    // The block a byte lies in: a table before any other.
    auto block_at = [&](size_t at) -> const Block_Mark* {
        const Block_Mark* found = nullptr;
        for (const Block_Mark& m : marks.blocks) {
            if (m.begin > at || at >= m.end) continue;
            if (m.kind == Block_Kind::Table) return &m;
            if (!found) found = &m;
        }
        return found;
    };
    // Where the next block after a byte begins.
    auto next_begin = [&](size_t at) {
        size_t next = work.size();
        for (const Block_Mark& m : marks.blocks)
            if (m.begin > at) next = std::min(next, m.begin);
        return next;
    };
    std::vector<const Block_Mark*> item_blocks;  // the block each item came from
    size_t next_chart = 0;
    // The charts whose place is at or before a byte, in their order.
    auto add_charts_to = [&](size_t at) {
        for (; next_chart < charts.size() && charts[next_chart].offset <= at; ++next_chart) {
            const Chart& chart = charts[next_chart].chart;
            Document_Item item{Item_Kind::Chart, Chart_Description(chart)};
            item.chart = document.charts.size();
            document.charts.push_back(chart);
            document.items.push_back(std::move(item));
            item_blocks.push_back(nullptr);
        }
    };
    size_t at = 0;
    while (at < work.size()) {
        add_charts_to(at);
        const Block_Mark* block = block_at(at);
        if (block && block->kind == Block_Kind::Table) {
            if (block->table < document.tables.size()) {
                document.items.push_back({Item_Kind::Table, {}, 0, false, block->table});
                item_blocks.push_back(block);
            }
            at = block->end;
            continue;
        }
        const size_t tilde = std::min(work.find('~', at), work.size());
        const size_t end = std::min({tilde, next_begin(at), block ? block->end : work.size()});
        std::string text = Document_Text(work.substr(at, end - at));
        at = end == tilde ? end + 1 : end;
        const bool kept_line = block && block->kind == Block_Kind::Aligned;
        if (text.empty() || Is_Rule(text, kept_line ? "-= " : "-=_ ")) continue;
        // A typeset paragraph takes one space between words: the runs of
        // spaces of the text forms would show as gaps.
        Document_Item item{Item_Kind::Paragraph, Collapse_Spaces(std::move(text))};
        if (block && block->kind == Block_Kind::Heading) {
            item.kind = Item_Kind::Heading;
            item.level = std::clamp(block->level, 1, 3);
            item.text = Title_Text(item.text);
        } else if (block && block->kind == Block_Kind::Title) {
            item.kind = Item_Kind::Title;
        } else if (block) {
            item.kind = Item_Kind::Line;
        }
        if (item.text.empty()) continue;
        document.items.push_back(std::move(item));
        item_blocks.push_back(block);
    }
    add_charts_to(work.size());
    for (size_t i = 0; i + 1 < document.items.size(); ++i) {
        Document_Item& item = document.items[i];
        if (item.kind == Item_Kind::Line || item.kind == Item_Kind::Title)
            item.keep_with_next = item_blocks[i + 1] == item_blocks[i];
        // "... received the following scores:" stays with its table.
        if (item.kind == Item_Kind::Paragraph && item.text.ends_with(':') &&
            document.items[i + 1].kind == Item_Kind::Table)
            item.keep_with_next = true;
    }
    return document;
}
namespace {

// The directory that holds the running program.
std::string Program_Directory() {
    std::string path(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0 || static_cast<size_t>(n) >= path.size()) return ".";
    path.resize(static_cast<size_t>(n));
    return Directory_Of(path);
}

// A module's entry point, each module loaded once; a failure is told
// each time.
Document_Entry Load_Document_Module(const char* file) {
    static std::map<std::string, Document_Entry> loaded;
    if (const auto it = loaded.find(file); it != loaded.end()) return it->second;
    const std::string directory = Program_Directory();
    std::string reason;
    for (const std::string& path :
         {directory + "/" + file, directory + "/../lib/quillmark/" + file}) {
        if (::access(path.c_str(), F_OK) != 0) continue;
        void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            reason = ::dlerror();
            break;
        }
        if (auto entry = reinterpret_cast<Document_Entry>(::dlsym(module, Document_Module_Entry))) {
            loaded[file] = entry;
            return entry;
        }
        reason = "The document module " + path + " is of another version";
        ::dlclose(module);
        break;
    }
    if (reason.empty()) reason = std::string("The document module ") + file + " is not installed";
    throw File_Error(ENOENT, reason);
}

}  // namespace

std::string Document_Bytes(const Report_Document& document, Document_Format format, Paper paper) {
    Document_Result result;
    Load_Document_Module(format == Document_Format::Pdf ? Pdf_Module_File : Office_Module_File)(
        document, format, paper, result);
    if (result.error != 0) throw File_Error(result.error, result.reason);
    return std::move(result.bytes);
}

}  // namespace qm
