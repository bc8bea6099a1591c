// The directory browser: lists the entries of one directory that match a
// mask, lets the user move through directories, sort the list, switch
// views and choose a file.  File_Browser is the component (its own state,
// key handler and draw step); Browse_Files runs it on the screen.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/keys.h"
#include "terminal/line_editor.h"
#include "terminal/services.h"

namespace qm {

enum class Sort_Order { Dos, Name, Extension, Size, Time };

// The browser's settings for the run: sort state and view.  They start as
// DOS order, ascending, the long view in the normal box, and keep what the
// user chose for the next call.
struct Browser_Settings {
    Sort_Order order = Sort_Order::Dos;
    bool descending = false;
    bool long_view = true;
    bool tall = false;
};
Browser_Settings& The_Browser_Settings();

struct Dir_Entry {
    std::string name;    // as the file system holds it
    std::string shown;   // as the screen shows it (Screen_Name)
    std::string folded;  // in one case (Fold_Case), for the masks and the sorts
    bool directory = false;
    uint64_t size = 0;
    time_t time = 0;      // last modification
    mode_t mode = 0;      // type and permission bits, as lstat gives them
    size_t position = 0;  // where the directory listed it (DOS order)
};

// True when the name matches the mask: "*.*" matches every name, "*" any
// run of characters, "?" one character; a letter matches in either case.
bool Mask_Matches(std::string_view mask, std::string_view name);
// A UTF-8 name with its letters in one case: ASCII, and the letters of the
// screen's character set that have both forms (É/é, Ñ/ñ ...), lowered.
// Bytes that are not UTF-8 are kept.
std::string Fold_Case(std::string_view name);
// The permission string as `ls -l` writes it ("drwxr-xr-x").
std::string Permission_Text(mode_t mode);
// "Jan 05,2026    12:30p": the date and the 12-hour time of the long view.
std::string Date_Time_Text(time_t time);
// The name as the screen shows it: UTF-8 decoded into the screen's
// character set, a byte or character the screen cannot show as "?".
std::string Screen_Name(std::string_view name);

class File_Browser {
  public:
    enum class Step { Going, Chosen, Cancelled, Failed };

    // Browses directory (absolute, or relative to the working directory)
    // with the mask, over what the screen shows now.  Call Load before the
    // first key.
    File_Browser(std::string directory, std::string mask,
                 Browser_Settings& settings = The_Browser_Settings());

    // Reads and sorts the listing of the current directory; shows
    // "Reading files" and "Sorting files" meanwhile.  False (with the
    // system's reason) when the directory cannot be read; the step is then
    // Failed and the message shown until a key.
    bool Load();
    // One key; the pointer cell is used for a left button press on a line.
    Step Handle_Key(Key key, std::optional<Screen_Cell> pointer = std::nullopt);
    // Paints the browser, with the open prompt or help box on top.
    void Draw() const;

    Step Current_Step() const { return step_; }
    // The chosen file's path (Chosen), never cut.
    const std::string& Chosen() const { return chosen_; }
    const std::string& Directory() const { return directory_; }
    const std::string& Mask() const { return mask_; }
    const std::vector<Dir_Entry>& Entries() const { return listing_.entries; }
    int Highlight() const { return highlight_; }
    // The lines of the list as the current view writes them (one per
    // entry in the long view, one per row of five names in the short).
    std::vector<std::string> List_Lines() const;
    // How many lines the list has in the current view, and one of them.
    int Line_Count() const;
    std::string List_Line(int line) const;
    // "Files: 3" or "Matching files: 3", and the bytes of the files listed.
    std::string Count_Text() const;
    uint64_t Total_Bytes() const;
    // The reason the directory could not be read (Failed).
    const std::string& Failure() const { return failure_; }

  private:
    enum class Mode { List, Name_Prompt, Directory_Prompt, No_Files_Prompt, Help };
    struct Box {
        int x1, y1, x2, y2;
        int first_row, rows;  // the list area
    };

    // The entries with what is measured of them once per listing: the
    // long view's columns, the count and the bytes of the files listed.
    struct Listing {
        std::vector<Dir_Entry> entries;  // ".." first when listed
        int name_width = 0;
        int size_width = 0;
        int file_count = 0;
        uint64_t total_bytes = 0;
    };
    static Listing Measured(std::vector<Dir_Entry> entries);

    Box Geometry() const;
    std::string Long_Line(const Dir_Entry& e) const;
    int Lines_In_View() const;
    int Entry_Of_Cell(Screen_Cell cell) const;
    void Sort();
    bool Read_Listing(std::string& reason);
    void Open_Prompt(Mode mode, std::string text);
    Step Handle_List_Key(Key key, std::optional<Screen_Cell> pointer);
    Step Handle_Prompt_Key(Key key);
    Step Accept_Typed(const std::string& typed);
    Step Open_Entry(int index);
    Step Change_To(std::string directory, std::string mask, bool beep_when_empty);
    Step Fail(const std::string& reason);
    void Move(int delta);
    void Keep_Highlight_Shown();
    void Draw_List() const;
    void Draw_Prompt() const;
    void Draw_Help() const;

    Browser_Settings& settings_;
    std::string directory_;
    std::string mask_;
    Listing listing_;
    int highlight_ = 0;
    int top_ = 0;  // first line shown
    Mode mode_ = Mode::List;
    Line_Editor name_box_;  // the name or directory being typed
    Step step_ = Step::Going;
    std::string chosen_;
    std::string failure_;
    // The screen under the rows the tall box covers and the normal one
    // does not, put back when the normal box is drawn.
    Area_Buffer above_box_, below_box_;
};

struct Browse_Result {
    int outcome = 1;  // 0 a file was chosen, 1 left with Esc, 2 directory not readable
    std::string path;
};
// Runs the browser with the mask on the directory (the working directory
// when none is given).
Browse_Result Browse_Files(std::string_view mask, std::string_view directory = {});

// UTIL & SUMM / List All Files: the browser on "*.*", only to look around.
void List_All_Files();

}  // namespace qm
