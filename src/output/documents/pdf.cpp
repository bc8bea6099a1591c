// The report as PDF, typeset here with Pango and drawn with Cairo: the
// same document as the DOCX and ODT forms (title, headings, justified
// prose, real tables), its fonts embedded and its text selectable, the
// headings as bookmarks, each table kept on one page where it fits (a
// longer one repeats its header row on the next page), no paragraph
// leaving one line alone at a page's foot or head, and on every page the
// student's name, birth date and "Confidential" above and "Page X of Y"
// below; each profile chart drawn as vectors after its table, whole on a
// page.
#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <memory>

#include "output/documents/chart_drawing.h"
#include "output/documents/package.h"

namespace qm::documents {

namespace {

// The body runs from 72 points below the page's top to 72 above its foot: on A4 451.28 wide
// (595.28 - 144) and 697.89 high. The header and footer baselines at 44 and 40 lie in these
// margins, so the body never has to make room for them.
constexpr double Margin = 72;             // every side of the body, points
constexpr double Header_Baseline = 44;    // from the page's top
constexpr double Footer_Baseline = 40;    // from the page's foot
constexpr double Cell_Pad_X = 4, Cell_Pad_Y = 2.5;

// The constants below fill this by position, so a new or moved field changes their meaning without
// a compile error. The size, the spaces before and after and the indent are all points. face must
// not be null, as Make reads its first character.
struct Text_Style {
    const char* face;  // style of the family: "", "Bold", "Italic", "Bold Italic"
    double size;
    PangoAlignment align = PANGO_ALIGN_LEFT;
    bool justify = false;
    double before = 0, after = 0, indent = 0;
};

constexpr Text_Style Title_Style{"Bold", 18, PANGO_ALIGN_CENTER, false, 0, 3};
constexpr Text_Style Subtitle_Style{"", 11, PANGO_ALIGN_CENTER, false, 0, 20};
// Indexed by heading level less one; the caller clamps the level to 1..3 first.
constexpr Text_Style Heading_Styles[3] = {
    {"Bold", 13, PANGO_ALIGN_LEFT, false, 18, 8},
    {"Bold", 12, PANGO_ALIGN_LEFT, false, 12, 5},
    {"Bold Italic", 11.5, PANGO_ALIGN_LEFT, false, 9, 4},
};
constexpr Text_Style Prose_Style{"", 11.5, PANGO_ALIGN_LEFT, true, 0, 7};
constexpr Text_Style Line_Style{"", 11.5, PANGO_ALIGN_LEFT, false, 0, 1, 18};
constexpr Text_Style Caption_Style{"Bold", 10.5, PANGO_ALIGN_LEFT, false, 6, 3};
constexpr Text_Style Cell_Style{"", 10.5};
constexpr Text_Style Cell_Heading_Style{"Bold", 10.5};
constexpr Text_Style Group_Style{"Bold Italic", 10.5};
constexpr Text_Style Note_Style{"Italic", 9.5, PANGO_ALIGN_LEFT, false, 2, 2};
constexpr Text_Style Page_Style{"", 9};
constexpr Text_Style Page_Bold_Style{"Bold", 9};

// The deleter for the Pango objects, each of which comes with one reference that its shared_ptr
// takes over. Layouts are shared rather than unique because the draw closures hold them, and
// std::function needs closures it can copy.
struct Unref {
    void operator()(void* object) const { g_object_unref(object); }
};
using Layout = std::shared_ptr<PangoLayout>;

// One unbreakable piece of the page: a line of text, a table's row, a
// rule.  It is drawn with its top at y.
struct Slice {
    double height = 0;
    double gap = 0;  // space above it, unless it opens a page
    // Chains slices into a run: Paginate follows the flag from slice to slice until one lacks it,
    // and tries to set the whole run on one page.
    bool keep_with_next = false;
    int table = -1;              // the table whose row it is
    // Points into the Typesetter's own vector and is set only by Slices(). It stays null for a
    // header row itself and for everything outside a table with a header.
    const Slice* repeat = nullptr;  // the header row drawn again above it on a new page
    int outline_level = 0;       // a heading's bookmark
    std::string outline_text;
    std::function<void(cairo_t*, double y)> draw;
};

// A slice's place on a page counted from 0. The slice is borrowed, not owned, and a header row can
// be placed several times through the same pointer, once for each page its table continues on.
struct Placed {
    const Slice* slice;
    int page;
    double y;
};

// Turns the document's items into one flat list of slices, measured but without a page. The Add_
// methods append in reading order and hand the space owed below the last item on through
// pending_after_, so the order of calls decides the spacing as well as the sequence. Slices()
// comes last, when nothing more will be added.
class Typesetter {
  public:
    // Hinting fits glyphs and their advances to a pixel grid, which a PDF does not have; with it
    // off, the widths measured here hold at any zoom. The options are set before the first layout
    // is made, so measuring and drawing agree.
    Typesetter(cairo_t* cr, const Page_Size& page) : page_(page) {
        context_.reset(pango_cairo_create_context(cr), Unref{});
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        pango_cairo_context_set_font_options(context_.get(), options);
        cairo_font_options_destroy(options);
        body_width_ = page.width_points - 2 * Margin;
    }

    double Body_Width() const { return body_width_; }

    // Builds the font's description as text, such as "Liberation Serif Bold Italic 11.5", and lets
    // Pango parse it. The width is in points and becomes Pango units here. Pango copies the text,
    // so the view need not outlive the call.
    Layout Make(std::string_view text, const Text_Style& style, double width) const {
        Layout layout(pango_layout_new(context_.get()), Unref{});
        std::string font(Font_Family);
        if (*style.face) font += std::string(" ") + style.face;
        char size[16];
        std::snprintf(size, sizeof size, " %.1f", style.size);
        font += size;
        PangoFontDescription* description = pango_font_description_from_string(font.c_str());
        pango_layout_set_font_description(layout.get(), description);
        pango_font_description_free(description);
        pango_layout_set_width(layout.get(), static_cast<int>(width * PANGO_SCALE));
        pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD);
        pango_layout_set_alignment(layout.get(), style.align);
        pango_layout_set_justify(layout.get(), style.justify);
        pango_layout_set_line_spacing(layout.get(), 1.12f);
        pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
        return layout;
    }

    // A paragraph's lines as slices, keeping its first two and last two
    // lines together.
    void Add_Text(std::string_view text, const Text_Style& style, bool keep_with_next,
                  int outline_level = 0) {
        // The indent moves the left edge only, so the wrapping width shrinks by the same amount
        // and the right edge stays at the margin.
        const double x = Margin + style.indent;
        const Layout layout = Make(text, style, body_width_ - style.indent);
        struct Line_Box {
            double top, height, baseline;
        };
        std::vector<Line_Box> boxes;
        PangoLayoutIter* iter = pango_layout_get_iter(layout.get());
        // A layout has at least one line even for empty text, so the body runs before the test,
        // and an empty paragraph still gives one slice of a line's height.
        do {
            PangoRectangle logical;
            pango_layout_iter_get_line_extents(iter, nullptr, &logical);
            boxes.push_back({static_cast<double>(logical.y) / PANGO_SCALE,
                             static_cast<double>(logical.height) / PANGO_SCALE,
                             static_cast<double>(pango_layout_iter_get_baseline(iter)) / PANGO_SCALE});
        } while (pango_layout_iter_next_line(iter));
        pango_layout_iter_free(iter);
        const size_t count = boxes.size();
        for (size_t i = 0; i < count; ++i) {
            Slice s;
            const double next_top = i + 1 < count ? boxes[i + 1].top : boxes[i].top + boxes[i].height;
            // Measured from this line's top to the next one's, so that the slices of a paragraph
            // stacked without gaps give back the layout's own line spacing. The last line has no
            // next one and takes its own height.
            s.height = next_top - boxes[i].top;
            // The space between two items is the larger of the one's after and the other's before,
            // not their sum: a top heading (before 18) after prose (after 7) stands 18 points
            // below it. Later lines of the paragraph get none.
            s.gap = i == 0 ? std::max(style.before, pending_after_) : 0;
            // The first line holds the second and the last but one holds the last. With five
            // lines, the first and fourth are tied to their successors, so a page can break only
            // after the second or third; a paragraph of three lines cannot break at all. The last
            // line carries the caller's wish about the next item.
            s.keep_with_next = i + 1 < count ? (i == 0 || i + 2 == count) : keep_with_next;
            // Only the first line carries the bookmark, with the heading's full text, so a heading
            // that wraps is listed once.
            if (i == 0 && outline_level > 0) {
                s.outline_level = outline_level;
                s.outline_text = std::string(text);
            }
            const double baseline = boxes[i].baseline - boxes[i].top;
            const int index = static_cast<int>(i);
            // The layout is captured by value, so all lines of the paragraph share it and it lives
            // until the last of their slices is gone.
            s.draw = [layout, x, baseline, index](cairo_t* cr, double y) {
                PangoLayoutLine* line = pango_layout_get_line_readonly(layout.get(), index);
                PangoRectangle logical;
                pango_layout_line_get_extents(line, nullptr, &logical);
                // Centred and right-aligned lines begin where the layout puts them.
                PangoLayoutIter* it = pango_layout_get_iter(layout.get());
                for (int k = 0; k < index; ++k) pango_layout_iter_next_line(it);
                PangoRectangle placed;
                pango_layout_iter_get_line_extents(it, nullptr, &placed);
                pango_layout_iter_free(it);
                // A single line is drawn from its baseline, unlike a whole layout, which is drawn
                // from its top left corner; hence the baseline added to y.
                cairo_move_to(cr, x + static_cast<double>(placed.x) / PANGO_SCALE, y + baseline);
                pango_cairo_show_layout_line(cr, line);
            };
            slices_.push_back(std::move(s));
        }
        pending_after_ = style.after;
    }

    // Appends the caption, the header row, the rows and the notes, tied together by
    // keep_with_next, so that Paginate sees them as one run and moves the table whole where it
    // can. index marks the rows as belonging together; caption and notes keep -1 and never cause a
    // repeated header.
    void Add_Table(const Document_Table& table, int index) {
        for (const std::string& line : table.caption) Add_Text(line, Caption_Style, true);
        const std::vector<double> widths = Column_Widths(table);
        if (table.Has_Header()) {
            std::vector<std::string> texts;
            for (const Table_Column& c : table.columns) texts.push_back(c.header);
            slices_.push_back(Row_Slice(table, widths, texts, Cell_Heading_Style, true, false));
            slices_.back().table = index;
            slices_.back().keep_with_next = true;
        }
        // Has to be taken before the rows are appended, while the header is still the last slice.
        // It is read only when the table has a header.
        const size_t header_at = slices_.size() - 1;
        const bool has_header = table.Has_Header();
        for (size_t r = 0; r < table.rows.size(); ++r) {
            const Document_Row& row = table.rows[r];
            Slice s = row.group ? Row_Slice(table, widths, {row.cells.front()}, Group_Style, false,
                                            r + 1 == table.rows.size())
                                : Row_Slice(table, widths, row.cells, Cell_Style, false,
                                            r + 1 == table.rows.size());
            s.table = index;
            // Each row holds the next one, and the last row holds the first note if there is one,
            // so notes are not parted from a table that fits a page.
            s.keep_with_next = r + 1 < table.rows.size() || !table.notes.empty();
            slices_.push_back(std::move(s));
        }
        // An index, not a pointer: slices_ still grows, and growing may move its elements.
        if (has_header) header_rows_.push_back({index, header_at});
        // The first note stands 6 points below the table, as its own 2 before is less. After the
        // notes, or without any, the next item finds 8, which replaces the 2 a note leaves.
        pending_after_ = 6;
        for (size_t n = 0; n < table.notes.size(); ++n)
            Add_Text(table.notes[n], Note_Style, n + 1 < table.notes.size());
        pending_after_ = 8;
    }

    // A chart as one slice, across the text's width, apart from its table.
    void Add_Chart(const Chart& chart) {
        Slice s;
        s.height = Chart_Height(chart, body_width_);
        s.gap = std::max(pending_after_, 10.0);
        // The chart is captured by reference, so it must outlive the slices; it belongs to the
        // document, which Pdf_Bytes holds until drawing is done. The width is the one the height
        // was computed from, so the drawing fills the space reserved for it.
        s.draw = [&chart, width = body_width_](cairo_t* cr, double y) {
            Draw_Chart(cr, chart, Margin, y, width);
            // The text slices set no colour of their own and rely on black, so each closure that
            // changes the colour puts it back.
            cairo_set_source_rgb(cr, 0, 0, 0);
        };
        slices_.push_back(std::move(s));
        pending_after_ = 12;
    }

    // The pointers set here, and those Paginate takes, last only while slices_ does not change, so
    // no Add_ call may follow.
    std::vector<Slice>& Slices() {
        // The header rows are pointed at once every slice is in place.
        for (const auto& [table, at] : header_rows_)
            for (Slice& s : slices_)
                if (s.table == table && &s != &slices_[at]) s.repeat = &slices_[at];
        header_rows_.clear();
        return slices_;
    }

    double Pending_After() const { return pending_after_; }

  private:
    // Each column as wide as its widest text, the room left shared out in
    // proportion; a table too wide for the page takes the shares of
    // Column_Shares, its cells wrapping.
    std::vector<double> Column_Widths(const Document_Table& table) const {
        // With each heading on one line if the table fits so, else with a
        // heading's longest word as its least width (the heading wraps).
        for (const bool whole_headings : {true, false}) {
            std::vector<double> natural = Natural_Widths(table, whole_headings);
            double total = 0;
            for (double w : natural) total += w;
            if (total > body_width_ && whole_headings) continue;
            // Reached on the first pass only when the table fits, since a too wide one has already
            // gone on to the second. A total of zero means no columns and must not become a
            // divisor below.
            if (total > body_width_ || total <= 0) break;
            // A table of labels and values without headings stays as narrow
            // as its texts.
            if (!table.Has_Header()) return natural;
            // Stretches the columns to the body's width: natural widths of 100 and 200 points on
            // A4 are multiplied by 451.28 / 300 and become about 150.4 and 300.9.
            for (double& w : natural) w *= body_width_ / total;
            return natural;
        }
        std::vector<double> widths;
        for (double share : Column_Shares(table)) widths.push_back(share * body_width_);
        return widths;
    }

    std::vector<double> Natural_Widths(const Document_Table& table, bool whole_headings) const {
        std::vector<double> natural(table.columns.size(), 0);
        const auto widen = [&](size_t c, std::string_view text, const Text_Style& style) {
            const Layout layout = Make(text, style, -1);
            // Make scales its width to Pango units, turning -1 into -1024; this sets the -1 that
            // Pango defines as no limit, so the text is measured on one line.
            pango_layout_set_width(layout.get(), -1);
            int w = 0, h = 0;
            pango_layout_get_size(layout.get(), &w, &h);
            // Adds the padding of both sides, which Row_Slice takes off again, and one point of
            // slack, since Make cuts the width down to whole Pango units and a cell exactly as
            // wide as its text could otherwise wrap.
            natural[c] =
                std::max(natural[c], static_cast<double>(w) / PANGO_SCALE + 2 * Cell_Pad_X + 1);
        };
        for (size_t c = 0; c < table.columns.size(); ++c) {
            std::string_view header = table.columns[c].header;
            if (whole_headings) {
                widen(c, header, Cell_Heading_Style);
                continue;
            }
            // Measures the heading word by word: "Standard Score" gives "Standard", then "Score".
            // At the last word find returns npos, which the two min calls bring down to the length
            // left, so the view empties and the loop ends.
            while (!header.empty()) {
                const size_t space = std::min(header.find(' '), header.size());
                widen(c, header.substr(0, space), Cell_Heading_Style);
                header.remove_prefix(std::min(space + 1, header.size()));
            }
        }
        // Group rows are left out, as their title spans the table and would only widen the first
        // column. Cells beyond the last column are ignored.
        for (const Document_Row& row : table.rows)
            if (!row.group)
                for (size_t c = 0; c < row.cells.size() && c < natural.size(); ++c)
                    widen(c, row.cells[c], Cell_Style);
        return natural;
    }

    // Lays out every cell first, because the tallest one sets the row's height, and returns a
    // slice that only draws. A row with fewer cells than columns is filled up with empty ones.
    Slice Row_Slice(const Document_Table& table, const std::vector<double>& widths,
                    const std::vector<std::string>& cells, const Text_Style& style, bool header,
                    bool last) {
        struct Cell {
            Layout layout;
            double x;
        };
        std::vector<Cell> laid;
        double x = Margin, height = 0;
        // A single cell in a table of several columns takes the whole body width, which is how
        // group titles run across. A header is never spread so, and in a table of one column the
        // cell is set as usual.
        const bool spanning = cells.size() == 1 && widths.size() > 1 && !header;
        for (size_t c = 0; c < (spanning ? 1 : widths.size()); ++c) {
            const double width = spanning ? body_width_ : widths[c];  // a group title may run on
            Text_Style cell_style = style;
            if (!spanning && table.columns[c].align == Align::Right)
                cell_style.align = PANGO_ALIGN_RIGHT;
            Layout layout = Make(c < cells.size() ? cells[c] : "", cell_style, width - 2 * Cell_Pad_X);
            int w = 0, h = 0;
            pango_layout_get_size(layout.get(), &w, &h);
            height = std::max(height, static_cast<double>(h) / PANGO_SCALE);
            laid.push_back({std::move(layout), x + Cell_Pad_X});
            x += width;
        }
        Slice s;
        s.height = height + 2 * Cell_Pad_Y;
        // The first row of a table takes over the space owed from above; clearing it makes the
        // following rows touch, so their rules and the header's shading meet.
        s.gap = pending_after_;
        pending_after_ = 0;
        double width = 0;
        for (double w : widths) width += w;
        // Holds copies of everything it needs, as a header row may be drawn again on later pages,
        // long after this method has returned.
        s.draw = [laid, header, last, width, h = s.height](cairo_t* cr, double y) {
            if (header) {
                cairo_set_source_rgb(cr, 0.906, 0.902, 0.902);
                cairo_rectangle(cr, Margin, y, width, h);
                cairo_fill(cr);
            }
            cairo_set_source_rgb(cr, 0, 0, 0);
            for (const Cell& cell : laid) {
                cairo_move_to(cr, cell.x, y + Cell_Pad_Y);
                pango_cairo_show_layout(cr, cell.layout.get());
            }
            // Rules: dark above and below the header and below the last row,
            // light between rows.
            const auto rule = [&](double at, double weight, double grey) {
                cairo_set_source_rgb(cr, grey, grey, grey);
                cairo_set_line_width(cr, weight);
                cairo_move_to(cr, Margin, at);
                cairo_line_to(cr, Margin + width, at);
                cairo_stroke(cr);
            };
            if (header) rule(y, 0.75, 0.25);
            // A row draws the rule below itself, and only the header draws one above, so no border
            // is drawn twice. The header and last row get 0.75 points in dark grey, the others
            // 0.25 in light grey.
            rule(y + h, header || last ? 0.75 : 0.25, header || last ? 0.25 : 0.75);
            cairo_set_source_rgb(cr, 0, 0, 0);
        };
        return s;
    }

    std::shared_ptr<PangoContext> context_;
    const Page_Size& page_;
    double body_width_ = 0;
    // The space in points owed below the last item. Each Add_ method reads it for its first
    // slice's gap and then leaves its own.
    double pending_after_ = 0;
    std::vector<Slice> slices_;
    std::vector<std::pair<int, size_t>> header_rows_;
};

// Where each slice goes: a new page when a run of slices kept together
// does not fit below, and the run fits on a page of its own.
std::vector<Placed> Paginate(const std::vector<Slice>& slices, double body_top,
                             double body_bottom, int& pages) {
    std::vector<Placed> placed;
    int page = 0;
    double y = body_top;
    const double body = body_bottom - body_top;
    const auto new_page = [&] {
        ++page;
        y = body_top;
    };
    size_t i = 0;
    while (i < slices.size()) {
        // The run is slices i to j, both included. Its height leaves out the first gap at the top
        // of a page, where no gap is set, but counts all the inner ones.
        size_t j = i;
        double run = slices[i].height + (y > body_top ? slices[i].gap : 0);
        while (slices[j].keep_with_next && j + 1 < slices.size()) {
            ++j;
            run += slices[j].gap + slices[j].height;
        }
        const double first_two =
            slices[i].height + (i + 1 <= j ? slices[i + 1].gap + slices[i + 1].height : 0);
        // A run that fits a page moves whole: at y = 600 on A4 (the body ends at 769.89) a run of
        // 300 points opens a new page. One of 900 fits no page, so it starts here and breaks
        // inside, unless not even its first two slices fit. At the top of a page nothing is gained
        // by moving.
        if (y > body_top && y + run > body_bottom && (run <= body || y + first_two > body_bottom))
            new_page();
        for (size_t k = i; k <= j; ++k) {
            const Slice& s = slices[k];
            double gap = y > body_top ? s.gap : 0;
            // Breaks inside a run too long for one page. The test of y lets a slice taller than
            // the body be placed at a page's top instead of opening pages for ever.
            if (y + gap + s.height > body_bottom && y > body_top) {
                new_page();
                gap = 0;
            }
            // A table's row opening a page has its header row above it.
            if (y == body_top && s.repeat && k > 0 && slices[k - 1].table == s.table) {
                // The slice before must be a row of the same table, so only a table being
                // continued gets its header again. Comparing y with body_top exactly works because
                // new_page assigns that very value.
                placed.push_back({s.repeat, page, y});
                y += s.repeat->height;
            }
            y += gap;
            placed.push_back({&s, page, y});
            y += s.height;
        }
        i = j + 1;
    }
    // The pages are counted from 0, hence the one added; with no slices at all there is still one
    // page.
    pages = page + 1;
    return placed;
}

// Cairo hands over the PDF in pieces as it writes them; closure is the string given when the
// surface was made.
cairo_status_t Append_Bytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

void Draw_Page_Frame(cairo_t* cr, const Typesetter& type, const Page_Size& page,
                     const std::string& header, int number, int pages) {
    const double width = page.width_points - 2 * Margin;
    cairo_set_source_rgb(cr, 0.25, 0.25, 0.25);
    const Layout left = type.Make(header, Page_Style, width);
    cairo_move_to(cr, Margin, Header_Baseline - pango_layout_get_baseline(left.get()) / PANGO_SCALE);
    pango_cairo_show_layout(cr, left.get());
    Text_Style right_style = Page_Bold_Style;
    right_style.align = PANGO_ALIGN_RIGHT;
    const Layout right = type.Make(Confidential, right_style, width);
    cairo_move_to(cr, Margin, Header_Baseline - pango_layout_get_baseline(right.get()) / PANGO_SCALE);
    pango_cairo_show_layout(cr, right.get());
    cairo_set_line_width(cr, 0.5);
    cairo_move_to(cr, Margin, Header_Baseline + 5);
    cairo_line_to(cr, Margin + width, Header_Baseline + 5);
    cairo_stroke(cr);
    Text_Style footer_style = Page_Style;
    footer_style.align = PANGO_ALIGN_CENTER;
    const std::string footer =
        "Page " + std::to_string(number) + " of " + std::to_string(pages);
    const Layout foot = type.Make(footer, footer_style, width);
    cairo_move_to(cr, Margin, page.height_points - Footer_Baseline -
                                  pango_layout_get_baseline(foot.get()) / PANGO_SCALE);
    pango_cairo_show_layout(cr, foot.get());
    cairo_set_source_rgb(cr, 0, 0, 0);
}

}  // namespace

// Works in three steps: the items become slices, Paginate gives each a page and a height on it,
// and the pages are drawn in order. All pages are laid out before the first is drawn, because each
// footer names their total.
std::string Pdf_Bytes(const Report_Document& document, Paper paper) {
    const Page_Size& page = Page_Of(paper);
    std::string bytes;
    // The surface writes into bytes until it is finished, so bytes is declared before the owners
    // and outlives them; the context, declared last, is released first.
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
        Append_Bytes, &bytes, page.width_points, page.height_points);
    const std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface_owner(
        surface, cairo_surface_destroy);
    const std::string title =
        document.student_name.empty() ? "Psychological Report"
                                      : "Psychological Report: " + document.student_name;
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_SUBJECT, "Psychological evaluation");
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_KEYWORDS, "Confidential");
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Quillmark");
    cairo_t* cr = cairo_create(surface);
    const std::unique_ptr<cairo_t, void (*)(cairo_t*)> cr_owner(cr, cairo_destroy);

    Typesetter type(cr, page);
    bool first_title = true;
    for (const Document_Item& item : document.items) {
        switch (item.kind) {
            case Item_Kind::Title:
                type.Add_Text(item.text, first_title ? Title_Style : Subtitle_Style, true);
                first_title = false;
                break;
            case Item_Kind::Heading:
                // Levels outside 1..3 take the nearest style. The unclamped level goes on to the
                // bookmark, so a heading of level 0 or less looks like a top one but gets no
                // bookmark.
                type.Add_Text(item.text, Heading_Styles[std::clamp(item.level, 1, 3) - 1], true,
                              item.level);
                break;
            case Item_Kind::Paragraph:
                type.Add_Text(item.text, Prose_Style, item.keep_with_next);
                break;
            case Item_Kind::Line: {
                // The last line of a run stands apart from what follows.
                Text_Style style = Line_Style;
                // Lines within a run stand 1 point apart; the last one leaves the 7 points of a
                // prose paragraph.
                if (!item.keep_with_next) style.after = Prose_Style.after;
                type.Add_Text(item.text, style, item.keep_with_next);
                break;
            }
            case Item_Kind::Table:
                type.Add_Table(document.tables[item.table], static_cast<int>(item.table));
                break;
            case Item_Kind::Chart:
                type.Add_Chart(document.charts[item.chart]);
                break;
        }
    }
    const std::vector<Slice>& slices = type.Slices();
    int pages = 1;
    const std::vector<Placed> placed =
        Paginate(slices, Margin, page.height_points - Margin, pages);

    const std::string header = Header_Text(document);
    // outline[n] is the parent for a heading of level n + 1. Index 0 stays the root.
    int outline[4] = {CAIRO_PDF_OUTLINE_ROOT, CAIRO_PDF_OUTLINE_ROOT, CAIRO_PDF_OUTLINE_ROOT,
                      CAIRO_PDF_OUTLINE_ROOT};
    size_t next = 0;
    for (int p = 0; p < pages; ++p) {
        Draw_Page_Frame(cr, type, page, header, p + 1, pages);
        // placed is ordered by page, so one cursor running on across the pages draws each entry
        // once.
        for (; next < placed.size() && placed[next].page == p; ++next) {
            const Slice& s = *placed[next].slice;
            s.draw(cr, placed[next].y);
            if (s.outline_level > 0) {
                const int level = std::clamp(s.outline_level, 1, 3);
                char target[64];
                std::snprintf(target, sizeof target, "page=%d pos=[%.1f %.1f]", p + 1, Margin,
                              placed[next].y);
                const int id = cairo_pdf_surface_add_outline(
                    surface, outline[level - 1], s.outline_text.c_str(), target,
                    level == 1 ? CAIRO_PDF_OUTLINE_FLAG_OPEN : cairo_pdf_outline_flags_t{});
                // The new heading becomes the parent for all deeper levels, replacing those of the
                // section before. A level 3 heading directly under a level 1 finds that one in
                // outline[2], so a skipped level still hangs in the right place.
                for (int l = level; l < 4; ++l) outline[l] = id;
            }
        }
        cairo_show_page(cr);
    }
    // Makes Cairo write the rest of the PDF, its end included, into bytes. Without it the string
    // would be returned incomplete, as the owners release the surface only afterwards.
    cairo_surface_finish(surface);
    // Cairo keeps a surface's error once it has one, so a single test here, after the last write,
    // also tells of earlier failures on it.
    if (const cairo_status_t status = cairo_surface_status(surface); status != CAIRO_STATUS_SUCCESS)
        throw Module_Failure{status == CAIRO_STATUS_NO_MEMORY ? ENOMEM : EIO,
                             cairo_status_to_string(status)};
    return bytes;
}

// What the PDF module makes.
std::string Pdf_Module_Bytes(const Report_Document& document, Document_Format format,
                             Paper paper) {
    // The entry point has one signature for all formats, so a wrong one can arrive here; the
    // failure thrown reaches the caller as EINVAL in the result.
    if (format == Document_Format::Pdf) return Pdf_Bytes(document, paper);
    throw Module_Failure{EINVAL, "The PDF module makes PDF only"};
}

}  // namespace qm::documents

QM_DOCUMENT_MODULE_ENTRY(qm::documents::Pdf_Module_Bytes)
