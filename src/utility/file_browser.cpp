/*
 * Lets the user pick a file from a directory list on a text screen, by keys or mouse, with
 * sorting, wildcard masks and a prompt for typed names. Browse_Files drives it: Load first, then
 * Draw, Get_Key and Handle_Key in turn for as long as the step is Going. Handle_Key hands the key
 * to the list or the prompt according to the mode, and those may sort, scroll, read another
 * directory through Change_To, or end with a chosen path. An entry carries its name in three
 * forms: the file system's own for building paths, the screen's for drawing, and a case-folded one
 * for matching and sorting. View, order and box size sit in a settings object outside the browser,
 * so the layout is worked out from them anew at each use.
 */
#include "utility/file_browser.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <filesystem>

#include "storage/files.h"
#include "text/cp437.h"
#include "text/text_output.h"

namespace qm {

namespace {

// Indexed by tm_mon, which counts from 0; the blank in each text parts the month from the day.
constexpr std::array<std::string_view, 12> Month_Texts = {
    "Jan ", "Feb ", "Mar ", "Apr ", "May ", "Jun ", "Jul ", "Aug ", "Sep ", "Oct ", "Nov ", "Dec "};

// The list box: the normal one, and the tall one (Alt-Z) as wide.
constexpr int Box_Left = 2, Box_Right = 79;
// Geometry takes four rows off for frame, rule and counts, which leaves 13 list rows here and 17
// in the tall box.
constexpr int Normal_Top = 5, Normal_Bottom = 21;
constexpr int Tall_Top = 2, Tall_Bottom = 22;
// 79 - 2 - 3 = 74: lines start two columns right of the left border and leave one blank before the
// right one.
constexpr int List_Columns = Box_Right - Box_Left - 3;  // of a list line

constexpr int Name_Field = 12;
constexpr int Size_Field = 8;
constexpr int Short_Columns = 5;
// 13 columns of name and one blank; five of them take 70 of the 74 columns, so a wider stride or a
// sixth name would not fit.
constexpr int Short_Stride = 14;         // columns per name in the short view
constexpr uint8_t Cut_Mark = 175;        // "»": the end of a name that is cut
constexpr uint8_t Front_Cut_Mark = 174;  // "«": a title whose front is cut
constexpr std::string_view Enter_Symbol = "\x11\xC4\xD9";

// The name box: Enter takes the name, Esc leaves it, other keys beep.  A
// path may be longer than the box, which then shows its end.
constexpr int Longest_Typed_Path = 4096;
const Line_Rules Name_Box_Rules = Typing_Box_Rules(Line_Action::Refuse);

// A fresh editor holding the text; assigning one to name_box_ is how the prompt is cleared or
// opened with text in it.
Line_Editor Name_Box(std::string text = {}) {
    return Line_Editor(Name_Box_Rules, std::move(text), Longest_Typed_Path);
}

constexpr int List_Fg = White, List_Bg = Blue;
constexpr int Directory_Fg = Yellow;
constexpr int Highlight_Fg = Black, Highlight_Bg = Light_Grey;

struct Sort_Key {
    Key key;
    Sort_Order order;
};
// Handle_List_Key looks here after its own keys, so a key it handles itself would have no effect
// in this table.
const std::array<Sort_Key, 5> Sort_Keys = {{
    {Alt_Letter('D'), Sort_Order::Dos},
    {Alt_Letter('N'), Sort_Order::Name},
    {Alt_Letter('E'), Sort_Order::Extension},
    {Alt_Letter('S'), Sort_Order::Size},
    {Alt_Letter('T'), Sort_Order::Time},
}};

struct Order_Word {
    Sort_Order order;
    std::string_view word;
};
// Draw_Help searches this by order; an order without a row here would show as a blank in the help.
constexpr std::array<Order_Word, 5> Order_Words = {{
    {Sort_Order::Dos, " DOS"},
    {Sort_Order::Name, " NAME"},
    {Sort_Order::Extension, " EXT"},
    {Sort_Order::Size, " SIZE"},
    {Sort_Order::Time, " TIME"},
}};

struct Help_Line {
    std::string_view key;
    std::string_view text;
};
// Drawn from row 8 down in the help box, whose closing text is on row 18: there is room for ten
// lines, an eleventh would be overwritten.
constexpr std::array<Help_Line, 9> Help_Lines = {{
    {"Alt-D", "sort in native DOS order"},
    {"Alt-N", "sort alphabetically by file Name"},
    {"Alt-E", "sort alphabetically by file Extension"},
    {"Alt-S", "sort by file Size"},
    {"Alt-T", "sort by date/Time of file"},
    {"Alt-O", "sort in ascending or descending Order"},
    {"Alt-Z", "toggle long/short box size"},
    {"Alt-C", "change to new drive/directory"},
    {"Alt-B", "backup to parent directory"},
}};

// The part after the last dot: "a.tar.gz" gives "gz", while ".profile", "README" and "name." give
// nothing. The result is a view into name and must not outlive it.
std::string_view Extension_Of(std::string_view name) {
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return {};
    return name.substr(dot + 1);
}

// Adds the "/" only where it is missing, so "/" and "etc" give "/etc" and not "//etc".
std::string Join(std::string_view directory, std::string_view name) {
    std::string path(directory);
    if (path.empty() || path.back() != '/') path += '/';
    path += name;
    return path;
}

// An absolute, lexically clean directory path without a trailing "/".
std::string Clean_Directory(std::string_view directory) {
    std::filesystem::path p(directory.empty() ? "." : std::string(directory));
    if (p.is_relative()) {
        // The error_code form reports a failure without throwing.
        std::error_code ec;
        p = std::filesystem::current_path(ec) / p;
    }
    // Works on the text alone and follows no links: "/usr/lib/../share/" becomes "/usr/share/".
    // The final "/" survives this, hence the loop after it, which spares a lone "/".
    std::string s = p.lexically_normal().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s.empty() ? "/" : s;
}

// Counts on the form Clean_Directory gives: "/usr/lib" yields "/usr", "/usr" yields "/". With a
// trailing "/" it would return the same directory again.
std::string Parent_Of(const std::string& directory) {
    const size_t slash = directory.rfind('/');
    if (slash == std::string::npos || slash == 0) return "/";
    return directory.substr(0, slash);
}

// A typed path as the file system names it: "\" read as "/", the screen's
// letters in UTF-8, "~/" the home directory.
std::string Typed_Path(std::string typed) {
    // Done first, so that File_System_Path meets only "/" as a separator.
    std::replace(typed.begin(), typed.end(), '\\', '/');
    return File_System_Path(typed);
}

// "c:" or "C:\LETTERS": a place named as DOS names it, by its drive.
bool Names_A_Drive(std::string_view typed) {
    // Unsigned, because isalpha is undefined for negative values; an empty text gives 0, which is
    // no letter.
    const auto letter = static_cast<unsigned char>(typed.empty() ? 0 : typed[0]);
    // The third character decides: "c:" and "c:/x" name a drive, "c:notes" is an ordinary file
    // name. The test against 128 keeps out letters that a locale may add.
    return typed.size() >= 2 && std::isalpha(letter) && letter < 128 && typed[1] == ':' &&
           (typed.size() == 2 || typed[2] == '\\' || typed[2] == '/');
}

// lstat looks at the link itself, so a link whose target is gone still exists.
bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool Has_Wildcard(std::string_view text) {
    return text.find_first_of("*?") != std::string_view::npos;
}

// Counts bytes, which equal columns only for text in the screen's one-byte code page, not for
// UTF-8 names.
int Length(std::string_view s) {
    return static_cast<int>(s.size());
}

// The text fitted into width columns: padded, or cut with the mark in its
// last column.
std::string Fit(std::string text, int width) {
    // Without this a width of 0 would make width - 1 negative, and huge once cast to size_t.
    if (width <= 0) return {};
    // Width 5 turns "ABCDEFGH" into "ABCD" and the mark; a text of exactly 5 stays whole.
    if (Length(text) > width) {
        text.resize(static_cast<size_t>(width - 1));
        text += static_cast<char>(Cut_Mark);
    }
    text.resize(static_cast<size_t>(width), ' ');
    return text;
}

// Called before work during which no key is read, hence the display update here. The box lies
// inside the list box, so the next Draw covers it.
void Show_Status(std::string_view text) {
    Draw_Filled_Box(30, 11, 50, 13, Yellow, Blue, 1);
    Write_Between(30, 50, 12, Yellow, Blue, text);
    Update_Display();
}

}  // namespace

// One object for the whole program, built at the first call, so a view or order set in one browser
// is still there for the next that uses it.
Browser_Settings& The_Browser_Settings() {
    static Browser_Settings settings;
    return settings;
}

// Lowers A to Z directly and other letters by way of the code page, so "É" and "é" fold alike.
// Characters the code page lacks, and bytes that are not UTF-8, pass through unchanged, so folding
// cannot fail.
std::string Fold_Case(std::string_view name) {
    std::string folded;
    folded.reserve(name.size());
    for (size_t i = 0; i < name.size();) {
        const auto byte = static_cast<unsigned char>(name[i]);
        if (byte < 128) {
            folded += static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte);
            ++i;
            continue;
        }
        // Utf8_Decode moves i on; the start is kept so that the original bytes can be copied if
        // the character has no place in the upper half of the code page.
        const size_t start = i;
        const auto decoded = Utf8_Decode(name, i);
        const auto ch = decoded ? Unicode_To_Cp437(*decoded) : std::nullopt;
        if (ch && *ch >= 128)
            folded += Utf8_Encode(Cp437_To_Unicode(Cp437_Lower(*ch)));
        else
            folded.append(name.substr(start, i - start));
    }
    return folded;
}

namespace {

// The position after the character that starts at i (one byte for a byte
// that starts no UTF-8 character).
size_t Next_Character(std::string_view text, size_t i) {
    (void)Utf8_Decode(text, i);
    // i is this function's own copy, moved on by Utf8_Decode; the decoded character itself is not
    // needed.
    return i;
}

// Mask_Matches on a mask and a name already folded to one case.
bool Folded_Mask_Matches(std::string_view mask, std::string_view name) {
    // As in DOS this takes names without a dot too, such as "README", which the matching below
    // would refuse.
    if (mask == "*.*") return true;
    // Greedy matching with one backtrack point for the last "*".
    size_t m = 0, n = 0, star = std::string_view::npos, resume = 0;
    // "*.txt" on "a.b.txt": the first dot matches, then "t" fails against "b", so the mask goes
    // back to just after the star and tries again further on, until ".txt" fits at the end.
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == '?') {
            ++m;
            // Steps over a whole character, so one "?" stands for "é" although it takes two bytes.
            n = Next_Character(name, n);
        } else if (m < mask.size() && mask[m] == name[n]) {
            ++m;
            ++n;
        } else if (m < mask.size() && mask[m] == '*') {
            star = m++;
            resume = n;
        } else if (star != std::string_view::npos) {
            // The last star takes one character more and the rest of the mask is tried from there.
            // Going back to an earlier star is not needed, as the last one can take up whatever an
            // earlier one would.
            m = star + 1;
            n = resume = Next_Character(name, resume);
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*') ++m;
    // The name is used up, and what remains of the mask must match nothing: "a*" accepts "a", "a?"
    // does not.
    return m == mask.size();
}

}  // namespace

// Folds both texts at each call; Read_Listing folds its mask once and calls the inner function
// directly.
bool Mask_Matches(std::string_view mask, std::string_view name) {
    return Folded_Mask_Matches(Fold_Case(mask), Fold_Case(name));
}

// Ten columns as in ls -l: a regular file of mode 0644 gives "-rw-r--r--". A type not tested for,
// or a mode of 0, leaves the "-" in front.
std::string Permission_Text(mode_t mode) {
    std::string s(10, '-');
    if (S_ISDIR(mode))
        s[0] = 'd';
    else if (S_ISLNK(mode))
        s[0] = 'l';
    else if (S_ISCHR(mode))
        s[0] = 'c';
    else if (S_ISBLK(mode))
        s[0] = 'b';
    else if (S_ISFIFO(mode))
        s[0] = 'p';
    else if (S_ISSOCK(mode))
        s[0] = 's';
    // In the order of Letters; bit i goes to column i + 1, after the type.
    constexpr std::array<mode_t, 9> Bits = {S_IRUSR, S_IWUSR, S_IXUSR, S_IRGRP, S_IWGRP,
                                            S_IXGRP, S_IROTH, S_IWOTH, S_IXOTH};
    constexpr std::string_view Letters = "rwxrwxrwx";
    for (size_t i = 0; i < Bits.size(); ++i)
        if (mode & Bits[i]) s[i + 1] = Letters[i];
    // Set-user, set-group and sticky bits take the execute columns.
    struct Special {
        mode_t bit;
        size_t column;
        char with_x, without_x;
    };
    constexpr std::array<Special, 3> Specials = {
        {{S_ISUID, 3, 's', 'S'}, {S_ISGID, 6, 's', 'S'}, {S_ISVTX, 9, 't', 'T'}}};
    // Must run after the letters are set, since it reads the execute column: 4755 shows "rws" for
    // the owner, 4644 shows "rwS".
    for (const Special& sp : Specials)
        if (mode & sp.bit) s[sp.column] = s[sp.column] == 'x' ? sp.with_x : sp.without_x;
    return s;
}

// Local time in 21 columns: five past midnight on 3 March 2024 gives "Mar 03,2024    12:05a".
// Measured counts on that width.
std::string Date_Time_Text(time_t time) {
    tm t{};
    ::localtime_r(&time, &t);
    // Hours 0 and 12 both show as 12, and 13 as 1; the "a" or "p" at the end tells them apart.
    const int hour12 = t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12;
    Memory_Output out;
    out.Pieces({Month_Texts[static_cast<size_t>(t.tm_mon)], t.tm_mday < 10 ? "0" : "",
                Num(t.tm_mday), ",", Num(t.tm_year + 1900), "    ", Num(hour12, 2), ":",
                t.tm_min < 10 ? "0" : "", Num(t.tm_min), t.tm_hour >= 12 ? "p" : "a"});
    return out.Bytes();
}

// Gives one byte for each character, so Length of the result is its width on screen. Several names
// may look the same afterwards, which is why Open_Entry builds paths from the entry's name and not
// from this text.
std::string Screen_Name(std::string_view name) {
    std::string shown;
    for (size_t i = 0; i < name.size();) {
        const auto decoded = Utf8_Decode(name, i);
        if (!decoded) {
            // Utf8_Decode has already moved i past the bad byte, so the loop goes on.
            shown += '?';
            continue;
        }
        const char32_t cp = *decoded;
        if (cp >= 32 && cp < 127) {
            // Printable ASCII only; control characters and 127 end up as "?" and cannot disturb
            // the screen. Code 255 is left out below because it looks like a blank.
            shown += static_cast<char>(cp);
        } else if (const auto ch = Unicode_To_Cp437(cp); ch && *ch >= 128 && *ch != 255) {
            shown += static_cast<char>(*ch);
        } else {
            shown += '?';
        }
    }
    return shown;
}

// Reads no directory yet: Load must follow before the first Draw.
File_Browser::File_Browser(std::string directory, std::string mask, Browser_Settings& settings)
    : settings_(settings),
      directory_(Clean_Directory(directory)),
      mask_(std::move(mask)),
      name_box_(Name_Box()) {
    if (mask_.empty()) mask_ = "*.*";
    // Only the tall box covers these rows. They are saved before the browser draws anything, so
    // that Draw_List can bring back what lay under them when the box is small again.
    Save_Area(Box_Left, Tall_Top, Box_Right, Normal_Top - 1, above_box_);
    Save_Area(Box_Left, Normal_Bottom + 1, Box_Right, Tall_Bottom, below_box_);
}

// Replaces listing_ by what directory_ and mask_ select. On failure it returns false with the
// reason and leaves listing_, highlight_ and top_ alone, so a half-read directory is not shown.
bool File_Browser::Read_Listing(std::string& reason) {
    Show_Status("Reading files");
    DIR* dir = ::opendir(directory_.c_str());
    if (!dir) {
        reason = Error_Reason(errno);
        return false;
    }
    std::vector<Dir_Entry> read;
    const std::string mask = Fold_Case(mask_);
    bool parent = false;
    for (;;) {
        errno = 0;  // only readdir's own fault ends the listing with a reason
        const dirent* d = ::readdir(dir);
        if (!d) break;
        const std::string_view name = d->d_name;
        if (name == "..") {
            // The mask counts for ".." too: "*.*" shows it, "*.txt" hides it, and Alt-B still goes
            // up then. The root has no parent to show.
            parent = directory_ != "/" && Folded_Mask_Matches(mask, name);
            continue;
        }
        // Leaves out "." and hidden names, even under a mask such as ".*".
        if (name.starts_with('.')) continue;
        std::string folded = Fold_Case(name);
        // Tested before fstatat, so names that do not match cost no further system call.
        if (!Folded_Mask_Matches(mask, folded)) continue;
        Dir_Entry e;
        e.name = std::string(name);
        e.shown = Screen_Name(name);
        e.folded = std::move(folded);
        // The place among the matching names in readdir's order, from 1; sorting by it brings the
        // DOS order back after any other.
        e.position = read.size() + 1;
        struct stat st {};
        // Does not follow links, so a link shows its own mode, size and time. If the call fails,
        // the entry is listed all the same, without these details.
        if (::fstatat(::dirfd(dir), d->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
            e.mode = st.st_mode;
            e.size = static_cast<uint64_t>(st.st_size);
            e.time = st.st_mtime;
            e.directory = S_ISDIR(st.st_mode);
            struct stat target {};
            // A link to a directory counts as a directory, so Enter goes into it; one with a
            // missing target stays a file.
            if (S_ISLNK(st.st_mode) && ::fstatat(::dirfd(dir), d->d_name, &target, 0) == 0)
                e.directory = S_ISDIR(target.st_mode);
        }
        // Keeps directories out of the byte total, and puts them among the empty files when
        // sorting by size.
        if (e.directory) e.size = 0;
        read.push_back(std::move(e));
    }
    // Taken before closedir, which may change errno.
    const int read_error = errno;
    ::closedir(dir);
    if (read_error != 0) {
        reason = Error_Reason(read_error);
        return false;
    }
    if (parent) {
        // Made by hand, with mode and time from the parent's path; it needs no position, as Sort
        // leaves it in place.
        Dir_Entry up;
        up.name = up.shown = up.folded = "..";
        up.directory = true;
        struct stat st {};
        if (::stat(Parent_Of(directory_).c_str(), &st) == 0) {
            up.mode = st.st_mode;
            up.time = st.st_mtime;
        }
        // Must be the first entry: Sort looks for ".." only there.
        read.insert(read.begin(), std::move(up));
    }
    listing_ = Measured(std::move(read));
    Sort();
    highlight_ = 0;
    top_ = 0;
    return true;
}

// The long view's name column is as wide as the longest name (with a blank
// after it) when the line has room, never less than the 12 columns of the
// classic view; the size column as wide as the longest size.
File_Browser::Listing File_Browser::Measured(std::vector<Dir_Entry> entries) {
    Listing l;
    l.entries = std::move(entries);
    int longest = 0;
    l.size_width = Size_Field;
    for (const Dir_Entry& e : l.entries) {
        longest = std::max(longest, Length(e.shown));
        if (!e.directory) l.size_width = std::max(l.size_width, Length(std::to_string(e.size)));
        // Subdirectories are in the count, ".." is not.
        if (e.name != "..") ++l.file_count;
        l.total_bytes += e.size;
    }
    // 37 is the rest of a Long_Line: 4 blanks, 21 of date and time, 2 blanks, 10 of permissions.
    // With a size column of 8 this leaves 74 - 45 = 29 for the name.
    const int room = List_Columns - (l.size_width + 37);  // both boxes are as wide
    // With that room a longest name of 20 gives a column of 21; one of 40 gives 29, and Fit cuts
    // the name.
    l.name_width =
        longest <= Name_Field ? Name_Field : std::max(Name_Field, std::min(longest + 1, room));
    return l;
}

// Sorts the entries after ".." by keys gathered side by side, so that a
// comparison reads no more than the two keys; every order is total (no two
// entries share a name), so no order depends on the one before.
void File_Browser::Sort() {
    Show_Status("Sorting files");
    // The entry ".." stays on top in either direction, so sorting starts after it.
    const size_t first = !listing_.entries.empty() && listing_.entries[0].name == ".." ? 1 : 0;
    // The views point into the strings of listing_.entries, so no entry may be moved before the
    // sorting is done.
    struct Key_Of {
        // For times the top bit is flipped: -1 becomes 2^63 - 1 and 0 becomes 2^63, so an unsigned
        // comparison puts them in the right order.
        uint64_t number;  // the position (DOS), the size or the time
        std::string_view extension, folded, name;
        size_t index;
    };
    const Sort_Order order = settings_.order;
    std::vector<Key_Of> keys;
    keys.reserve(listing_.entries.size() - first);
    for (size_t i = first; i < listing_.entries.size(); ++i) {
        const Dir_Entry& e = listing_.entries[i];
        // Keys the order does not use stay 0 or empty; they are equal everywhere, and the
        // comparison falls through to the name.
        Key_Of k{0, {}, e.folded, e.name, i};
        if (order == Sort_Order::Dos) k.number = e.position;
        if (order == Sort_Order::Size) k.number = e.size;
        // Times before 1970 are negative: moved up, they keep their order.
        if (order == Sort_Order::Time)
            k.number = static_cast<uint64_t>(e.time) ^ (uint64_t{1} << 63);
        // Names without an extension come first; within one extension the whole name decides.
        if (order == Sort_Order::Extension) k.extension = Extension_Of(e.folded);
        keys.push_back(k);
    }
    // Names compare in either case; names that differ only in case keep
    // one order between them.
    const auto less = [](const Key_Of& a, const Key_Of& b) {
        if (a.number != b.number) return a.number < b.number;
        if (a.extension != b.extension) return a.extension < b.extension;
        if (a.folded != b.folded) return a.folded < b.folded;
        return a.name < b.name;
    };
    // Descending swaps the arguments. Negating the result instead would call equal keys less than
    // each other, which std::sort does not allow.
    if (settings_.descending)
        std::sort(keys.begin(), keys.end(),
                  [&](const Key_Of& a, const Key_Of& b) { return less(b, a); });
    else
        std::sort(keys.begin(), keys.end(), less);
    // From here only the index of a key is used: moving a string may leave the views into it
    // dangling.
    std::vector<Dir_Entry> sorted;
    sorted.reserve(listing_.entries.size());
    if (first) sorted.push_back(std::move(listing_.entries[0]));
    for (const Key_Of& k : keys) sorted.push_back(std::move(listing_.entries[k.index]));
    listing_.entries = std::move(sorted);
}

// Starts the browser. A failure is also kept in step_, which is where Browse_Files sees it; an
// empty listing goes straight to the prompt for a name.
bool File_Browser::Load() {
    std::string reason;
    if (!Read_Listing(reason)) {
        Fail(reason);
        return false;
    }
    mode_ = listing_.entries.empty() ? Mode::No_Files_Prompt : Mode::List;
    name_box_ = Name_Box();
    step_ = Step::Going;
    return true;
}

// Names directory_ as it stands, so Change_To calls this with the new place already set. Returns
// the step so that a caller can return it in turn.
File_Browser::Step File_Browser::Fail(const std::string& reason) {
    failure_ = "Cannot read " + directory_ + ": " + reason;
    step_ = Step::Failed;
    return step_;
}

File_Browser::Box File_Browser::Geometry() const {
    Box b{Box_Left,  settings_.tall ? Tall_Top : Normal_Top,
          Box_Right, settings_.tall ? Tall_Bottom : Normal_Bottom,
          0,         0};
    b.first_row = b.y1 + 1;
    // The normal box has 21 - 3 - 5 = 13 rows, 6 to 18; the rule follows on 19, the counts on 20
    // and the bottom border on 21.
    b.rows = b.y2 - 3 - b.y1;
    return b;
}

// The widths come from Measured and are the same for the whole listing, so the columns line up;
// the narrowest line is 12 + 8 + 37 = 57 columns.
std::string File_Browser::Long_Line(const Dir_Entry& e) const {
    const std::string size = e.directory ? "<DIR>" : std::to_string(e.size);
    Memory_Output out;
    out.Pieces({Fit(e.shown, listing_.name_width), Right(size, listing_.size_width), "    ",
                Date_Time_Text(e.time), "  ", Permission_Text(e.mode)});
    return out.Bytes();
}

int File_Browser::Line_Count() const {
    const int per_line = settings_.long_view ? 1 : Short_Columns;
    // Rounds up: 11 names at five to a line need (11 + 4) / 5 = 3 lines, and an empty listing
    // needs none.
    return (static_cast<int>(listing_.entries.size()) + per_line - 1) / per_line;
}

std::string File_Browser::List_Line(int line) const {
    if (line < 0 || line >= Line_Count()) return {};
    if (settings_.long_view) return Long_Line(listing_.entries[static_cast<size_t>(line)]);
    const size_t first = static_cast<size_t>(line) * Short_Columns;
    std::string text;
    // Stops at the last entry, as the last line may hold fewer than five names.
    for (size_t k = first; k < std::min(listing_.entries.size(), first + Short_Columns); ++k)
        text += Fit(listing_.entries[k].shown, Short_Stride - 1) + ' ';
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

std::vector<std::string> File_Browser::List_Lines() const {
    std::vector<std::string> lines;
    for (int line = 0; line < Line_Count(); ++line) lines.push_back(List_Line(line));
    return lines;
}

std::string File_Browser::Count_Text() const {
    return (mask_ == "*.*" ? "Files: " : "Matching files: ") + std::to_string(listing_.file_count);
}

uint64_t File_Browser::Total_Bytes() const {
    return listing_.total_bytes;
}

int File_Browser::Lines_In_View() const {
    return Geometry().rows;
}

// Gives the entry's index, -1 for a place in the list that holds no entry, or -2 for a place
// outside it; Handle_List_Key treats the two differently.
int File_Browser::Entry_Of_Cell(Screen_Cell cell) const {
    const Box b = Geometry();
    if (cell.y < b.first_row || cell.y >= b.first_row + b.rows) return -2;  // not on the list
    if (cell.x <= b.x1 || cell.x >= b.x2) return -2;
    const int line = top_ + (cell.y - b.first_row);
    int index = line;
    if (!settings_.long_view) {
        // Names start at x = 4, so x = 20 gives 16 / 14 = 1, the second name. The clamp gives
        // columns 74 to 78, right of the fifth name, to that name.
        const int column = std::clamp((cell.x - (b.x1 + 2)) / Short_Stride, 0, Short_Columns - 1);
        index = line * Short_Columns + column;
    }
    return index < static_cast<int>(listing_.entries.size()) ? index : -1;
}

// Stops at the ends and does not wrap: with 12 names in the short view, Down from index 8 aims at
// 13 and lands on 11.
void File_Browser::Move(int delta) {
    if (listing_.entries.empty()) return;
    highlight_ = std::clamp(highlight_ + delta, 0, static_cast<int>(listing_.entries.size()) - 1);
}

// Runs after each handled key, so the handlers may change highlight_, the view or the box size
// without minding top_.
void File_Browser::Keep_Highlight_Shown() {
    const int per_line = settings_.long_view ? 1 : Short_Columns;
    const int line = highlight_ / per_line;
    const int rows = Lines_In_View();
    if (line < top_) top_ = line;
    if (line >= top_ + rows) top_ = line - rows + 1;
    // Leaves no empty rows below the end when the box grows: 30 lines in 17 rows allow a top_ of
    // 13 at most.
    top_ = std::clamp(top_, 0, std::max(0, Line_Count() - rows));
}

void File_Browser::Open_Prompt(Mode mode, std::string text) {
    mode_ = mode;
    name_box_ = Name_Box(std::move(text));
}

// Once the browser has ended, further keys change nothing. The pointer matters only for a click in
// the list.
File_Browser::Step File_Browser::Handle_Key(Key key, std::optional<Screen_Cell> pointer) {
    if (step_ != Step::Going) return step_;
    switch (mode_) {
        case Mode::Help:
            // The key that closes the help is used up here and does not act on the list.
            mode_ = Mode::List;
            break;
        case Mode::Name_Prompt:
        case Mode::Directory_Prompt:
        case Mode::No_Files_Prompt:
            Handle_Prompt_Key(key);
            break;
        case Mode::List:
            Handle_List_Key(key, pointer);
            break;
    }
    Keep_Highlight_Shown();
    return step_;
}

File_Browser::Step File_Browser::Handle_List_Key(Key key, std::optional<Screen_Cell> pointer) {
    const int per_line = settings_.long_view ? 1 : Short_Columns;
    // Counted in entries: 13 rows make a page of 13 in the long view and 65 in the short one.
    const int page = Lines_In_View() * per_line;
    const int last = static_cast<int>(listing_.entries.size()) - 1;
    if (key == keys::Esc || key == keys::Right_Button) {
        step_ = Step::Cancelled;
    } else if (key == keys::Enter) {
        return Open_Entry(highlight_);
    } else if (key == keys::Left_Button) {
        const int index = pointer ? Entry_Of_Cell(*pointer) : -2;
        if (index == -1) return step_;  // an empty line of the list
        // A click outside the list leaves the highlight alone and then opens it, just as Enter
        // does.
        if (index >= 0) highlight_ = index;
        return Open_Entry(highlight_);
    } else if (key == keys::Up || key == keys::Mouse_Up) {
        Move(-per_line);
    } else if (key == keys::Down || key == keys::Mouse_Down) {
        Move(per_line);
    } else if (key == keys::Left || key == keys::Mouse_Left) {
        if (!settings_.long_view) Move(-1);
    } else if (key == keys::Right || key == keys::Mouse_Right) {
        if (!settings_.long_view) Move(1);
    } else if (key == keys::PgUp) {
        Move(-page);
    } else if (key == keys::PgDn) {
        Move(page);
    } else if (key == keys::Home) {
        highlight_ = 0;
    } else if (key == keys::End) {
        // last is -1 for an empty listing, which must not become the highlight.
        highlight_ = std::max(last, 0);
    } else if (key == keys::Space) {
        // The highlight is an entry's index, so it stays on the same name; only the line it is on
        // changes.
        settings_.long_view = !settings_.long_view;
    } else if (key == keys::F1) {
        mode_ = Mode::Help;
    } else if (key == Alt_Letter('O')) {
        // After sorting, the old index would point at some other name, so the highlight goes to
        // the top.
        settings_.descending = !settings_.descending;
        Sort();
        highlight_ = 0;
    } else if (key == Alt_Letter('Z')) {
        settings_.tall = !settings_.tall;
    } else if (key == Alt_Letter('C')) {
        Open_Prompt(Mode::Directory_Prompt, Screen_Name(Join(directory_, mask_)));
    } else if (key == Alt_Letter('B')) {
        if (directory_ != "/") return Change_To(Parent_Of(directory_), mask_, false);
    } else if (!key.extended && key.code > ' ' && key.code != 127 && key.code != 255) {
        // A printable character opens the prompt and becomes its first letter. This stands after
        // the named keys, so Space still switches the view.
        Open_Prompt(Mode::Name_Prompt, std::string(1, static_cast<char>(key.code)));
    } else {
        for (const Sort_Key& s : Sort_Keys) {
            // Pressing the key of the current order does nothing and keeps the highlight.
            if (key == s.key && settings_.order != s.order) {
                settings_.order = s.order;
                Sort();
                highlight_ = 0;
            }
        }
    }
    return step_;
}

File_Browser::Step File_Browser::Handle_Prompt_Key(Key key) {
    // Kept because mode_ goes back to List before the prompt's kind is asked for.
    const Mode mode = mode_;
    const Line_Editor::Step step = name_box_.Handle_Key(key);
    if (step == Line_Editor::Step::Cancelled) {
        mode_ = Mode::List;
        // After an empty listing there is no list to go back to, so leaving the prompt leaves the
        // browser.
        if (mode == Mode::No_Files_Prompt) step_ = Step::Cancelled;
        return step_;
    }
    if (step == Line_Editor::Step::Accepted) {
        mode_ = Mode::List;
        const std::string typed = name_box_.Text();
        // Clears the prompt; the text has been copied out by now.
        name_box_ = Name_Box();
        // Enter on an empty line counts as Esc.
        if (typed.empty()) {
            if (mode == Mode::No_Files_Prompt) step_ = Step::Cancelled;
            return step_;
        }
        if (mode == Mode::Directory_Prompt) {
            std::string path = Typed_Path(typed);
            std::string directory, mask = "*.*";
            struct stat st {};
            if (path.ends_with('/') || Has_Wildcard(path) ||
                !(::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))) {
                const size_t slash = path.rfind('/');
                directory = slash == std::string::npos ? directory_ : path.substr(0, slash + 1);
                if (!directory.starts_with('/')) directory = Join(directory_, directory);
                const std::string rest = slash == std::string::npos ? path : path.substr(slash + 1);
                // Nothing after the "/" leaves the mask at "*.*".
                if (!rest.empty()) mask = rest;
            } else {
                directory = path.starts_with('/') ? path : Join(directory_, path);
            }
            return Change_To(directory, mask, true);
        }
        return Accept_Typed(typed);
    }
    return step_;
}

// A typed name: a mask or a directory lists again, anything else is the
// chosen file.
File_Browser::Step File_Browser::Accept_Typed(const std::string& typed) {
    const std::string path = Typed_Path(typed);
    // A file or directory that really has such a name goes through; otherwise the browser ends
    // with a message that quotes the first two characters, such as "C:".
    if (Names_A_Drive(typed) && !Exists(path.starts_with('/') ? path : Join(directory_, path))) {
        failure_ =
            "No drive " + typed.substr(0, 2) + " here: write a directory, such as ~/reports/";
        step_ = Step::Failed;
        return step_;
    }
    // A directory is known here by its final "/" alone; a bare name goes on as a file.
    if (path.ends_with('/') || Has_Wildcard(path)) {
        const size_t slash = path.rfind('/');
        std::string directory = directory_;
        if (slash != std::string::npos) {
            directory = path.substr(0, slash + 1);
            // A relative path counts from the directory on show, not from the program's working
            // directory.
            if (!directory.starts_with('/')) directory = Join(directory_, directory);
        }
        const std::string rest = slash == std::string::npos ? path : path.substr(slash + 1);
        return Change_To(directory, rest.empty() ? "*.*" : rest, false);
    }
    // Not checked for existence, so the result may name a file that is yet to be made.
    chosen_ = path.starts_with('/') ? path : Join(directory_, path);
    step_ = Step::Chosen;
    return step_;
}

File_Browser::Step File_Browser::Open_Entry(int index) {
    // An empty listing has highlight 0 and no entry for it; the step then stays as it was.
    if (index < 0 || index >= static_cast<int>(listing_.entries.size())) return step_;
    const Dir_Entry& e = listing_.entries[static_cast<size_t>(index)];
    if (e.name == "..") return Change_To(Parent_Of(directory_), mask_, false);
    // The mask goes along into the new directory. Both arguments are complete strings before
    // Change_To starts, which matters because it moves mask_ and listing_ away.
    if (e.directory) return Change_To(Join(directory_, e.name), mask_, false);
    chosen_ = Join(directory_, e.name);
    step_ = Step::Chosen;
    return step_;
}

// Lists another place.  From Alt-C a place that cannot be read or lists
// nothing beeps and the browser stays where it was; otherwise a place that
// cannot be read ends the browser and an empty one asks for a name.
File_Browser::Step File_Browser::Change_To(std::string directory, std::string mask,
                                           bool beep_when_empty) {
    // The place before, kept (moved, not copied) for the way back.
    std::string old_directory = std::move(directory_), old_mask = std::move(mask_);
    Listing old_listing = std::move(listing_);
    const int old_highlight = highlight_, old_top = top_;
    directory_ = Clean_Directory(directory);
    mask_ = std::move(mask);
    std::string reason;
    const bool read = Read_Listing(reason);
    // Puts back the listing as it was, without reading the old directory again; step_ is
    // untouched, so the browser goes on.
    if (beep_when_empty && (!read || listing_.entries.empty())) {
        Sound(800, 200);
        directory_ = std::move(old_directory);
        mask_ = std::move(old_mask);
        listing_ = std::move(old_listing);
        highlight_ = old_highlight;
        top_ = old_top;
        mode_ = Mode::List;
        return step_;
    }
    if (!read) return Fail(reason);
    mode_ = listing_.entries.empty() ? Mode::No_Files_Prompt : Mode::List;
    return step_;
}

// The list is painted first and the help or prompt over it, so closing one of them needs no
// repair: the next Draw covers it.
void File_Browser::Draw() const {
    Draw_List();
    if (mode_ == Mode::Help) Draw_Help();
    if (mode_ == Mode::Name_Prompt || mode_ == Mode::Directory_Prompt ||
        mode_ == Mode::No_Files_Prompt)
        Draw_Prompt();
}

void File_Browser::Draw_List() const {
    const Box b = Geometry();
    if (!settings_.tall) {  // back from the tall box, its rows gone again
        Restore_Area(above_box_);
        Restore_Area(below_box_);
    }
    Draw_Filled_Box(b.x1, b.y1, b.x2, b.y2, List_Fg, List_Bg, 2);
    std::string title = Screen_Name(Join(directory_, mask_));
    // 79 - 2 - 5 = 72: a title of 80 shows the mark and its last 71 characters, which keeps the
    // mask at the end in sight.
    const int room = b.x2 - b.x1 - 5;
    if (Length(title) > room)
        title = static_cast<char>(Front_Cut_Mark) +
                title.substr(title.size() - static_cast<size_t>(room - 1));
    Write_Between(b.x1, b.x2, b.y1, Label_Fg, Label_Bg, " " + title + " ");

    if (listing_.entries.empty()) {
        Write_At(b.x1 + 2, b.first_row, List_Fg, List_Bg, "No files ... ");
    }
    // Only the lines shown are built: a key costs the same in any directory.
    const int per_line = settings_.long_view ? 1 : Short_Columns;
    const int lines = Line_Count();
    for (int r = 0; r < b.rows; ++r) {
        const int line = top_ + r;
        if (line >= lines) break;
        const int y = b.first_row + r;
        if (settings_.long_view) {
            const Dir_Entry& e = listing_.entries[static_cast<size_t>(line)];
            const bool lit = line == highlight_;
            // Fitted to all 74 columns, so the highlight is a bar across the list; its colour goes
            // before that of a directory.
            Write_At(b.x1 + 2, y,
                     lit           ? Highlight_Fg
                     : e.directory ? Directory_Fg
                                   : List_Fg,
                     lit ? Highlight_Bg : List_Bg, Fit(List_Line(line), List_Columns));
            continue;
        }
        for (int c = 0; c < per_line; ++c) {
            // The same reckoning as in Entry_Of_Cell, which must find the name drawn at a place
            // when it is clicked.
            const size_t index = static_cast<size_t>(line * per_line + c);
            if (index >= listing_.entries.size()) break;
            const Dir_Entry& e = listing_.entries[index];
            const bool lit = static_cast<int>(index) == highlight_;
            // 13 columns are coloured; the fourteenth stays plain and parts the names.
            Write_At(b.x1 + 2 + c * Short_Stride, y,
                     lit           ? Highlight_Fg
                     : e.directory ? Directory_Fg
                                   : List_Fg,
                     lit ? Highlight_Bg : List_Bg, Fit(e.shown, Short_Stride - 1));
        }
    }
    // The first row below the list rows that Geometry counts; the two must change together.
    Draw_HLine(b.x1 + 1, b.x2 - 1, b.y2 - 2, List_Fg, List_Bg, 1);
    Write_At(b.x1 + 2, b.y2 - 1, Label_Fg, Label_Bg,
             Count_Text() + "   Total bytes: " + std::to_string(Total_Bytes()));
    Write_At(b.x2 - 9, b.y2 - 1, Label_Fg, Label_Bg, "F1 Help");
    Write_Between(b.x1, b.x2, b.y2, List_Fg, List_Bg,
                  " Select " + std::string(Enter_Symbol) + "   Space Toggle ");
    Cursor_Hide();
}

void File_Browser::Draw_Prompt() const {
    constexpr int X1 = 5, X2 = 76, Y = 12;
    const std::string_view title = mode_ == Mode::Directory_Prompt ? "  Directory of Files  "
                                   : mode_ == Mode::No_Files_Prompt
                                       ? "  No files  - enter filename  "
                                       : "  Enter filename (or Esc)  ";
    Draw_Filled_Box(X1, Y - 1, X2, Y + 1, White, Black, 1);
    Write_Between(X1, X2, Y - 1, Yellow, Black, title);
    // 76 - 5 - 3 = 68 columns for the text, from 7 to 74; a longer text is the editor's to scroll.
    const int width = X2 - X1 - 3;
    name_box_.Draw(X1 + 2, Y, width, Black, Light_Grey, 250);
}

void File_Browser::Draw_Help() const {
    constexpr int X1 = 14, Y1 = 5, X2 = 66, Y2 = 19;
    Draw_Filled_Box(X1, Y1, X2, Y2, White, Cyan, 2);
    std::string_view order;
    for (const Order_Word& w : Order_Words)
        if (w.order == settings_.order) order = w.word;
    Write_At(X1 + 2, Y1 + 1, Yellow, Cyan,
             " Current: " + std::string(order) +
                 (settings_.descending ? " in DESCENDING order" : " in ASCENDING order") +
                 (settings_.tall ? " (Zoomed) " : " (not zoomed) "));
    for (size_t i = 0; i < Help_Lines.size(); ++i)
        Write_At(X1 + 3, Y1 + 3 + static_cast<int>(i), White, Cyan,
                 std::string(Help_Lines[i].key) + "  " + std::string(Help_Lines[i].text));
    Write_Between(X1, X2, Y2 - 1, Yellow, Cyan, " press any key ... ");
    Cursor_Hide();
}

// Runs one browser to its end. The outcome is 0 with a path for a chosen file, 1 for leaving
// without one, and 2 for a failure, which has by then been shown and answered with a key.
Browse_Result Browse_Files(std::string_view mask, std::string_view directory) {
    File_Browser browser{std::string(directory), std::string(mask)};
    // The result may be ignored: after a failure the step is Failed, and the loop is not entered.
    browser.Load();
    while (browser.Current_Step() == File_Browser::Step::Going) {
        browser.Draw();
        const Key key = Get_Key();
        // The pointer is asked for only on a left click, the one key that uses it.
        browser.Handle_Key(key, key == keys::Left_Button ? Pointer_Position() : std::nullopt);
    }
    Browse_Result result;
    switch (browser.Current_Step()) {
        case File_Browser::Step::Chosen:
            result.outcome = 0;
            result.path = browser.Chosen();
            break;
        case File_Browser::Step::Failed: {
            Error_Beep();
            std::string line = " " + Screen_Name(browser.Failure()) + " ";
            // 75 characters and the mark make 76, which fits inside the box of 80 columns.
            if (Length(line) > 76) line = line.substr(0, 75) + static_cast<char>(Cut_Mark);
            Draw_Filled_Box(1, 11, 80, 13, White, Red, 1);
            Write_Centred(12, White, Red, line);
            Cursor_Hide();
            (void)Get_Key();
            Cursor_Normal();
            result.outcome = 2;
            break;
        }
        default:
            result.outcome = 1;
            break;
    }
    Cursor_Normal();
    return result;
}

// For looking around only: a chosen path is dropped.
void List_All_Files() {
    Paint_Backdrop();
    (void)Browse_Files("*.*");
}

}  // namespace qm
