/*
 * Draws a score profile chart with Cairo and packs the drawing as an SVG text or a PNG image, with
 * the XML that places the image in a DOCX or ODT. The geometry comes from Layout_Of, which both
 * the measuring and the drawing use, so Chart_Height and Draw_Chart agree on the size. The SVG and
 * PNG makers ask for the height first, make a surface of that size and draw at its corner. Lengths
 * are points until Chart_Png scales them to pixels; the XML then takes the size back from the
 * pixels.
 */
#include "output/documents/chart_drawing.h"

#include <cairo-svg.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

#include "output/xml_text.h"

namespace qm {

namespace {

constexpr const char* Font = "Liberation Sans";
constexpr double Title_Size = 10, Text_Size = 8, Small_Size = 6.5;
constexpr double Title_Row = 16, Band_Row = 12, Marker_Row = 14, Axis_Row = 14, Legend_Row = 10;
constexpr double Label_Column = 130, Score_Column = 30;

// A chart 468 wide at (0, 0) has its labels in 0 to 130, the track of the scores in 130 to 438 and
// the figures in the last 30. With five markers the rows run from 28 down to 98.
struct Layout {
    double x, y, width;
    double track_left, track_right;
    double rows_top, rows_bottom;
};

Layout Layout_Of(const Chart& chart, double x, double y, double width) {
    Layout l{x, y, width, x + Label_Column, x + width - Score_Column, 0, 0};
    l.rows_top = y + Title_Row + Band_Row;
    l.rows_bottom = l.rows_top + Marker_Row * static_cast<double>(chart.markers.size());
    return l;
}

// Scores map linearly on to the track and are clamped to the axis, so one out of range sits at the
// track's end. On an axis of 40 to 160 with a track of 130 to 438, a score of 100 lands at 284.
// The axis must have its high above its low, as the difference is the divisor.
double X_Of(const Layout& l, const Metric_Axis& axis, double score) {
    const double s = std::clamp(score, static_cast<double>(axis.low), static_cast<double>(axis.high));
    return l.track_left + (s - axis.low) / (axis.high - axis.low) * (l.track_right - l.track_left);
}

// A band covers its scores from half a point below its low to half above
// its high, so that neighbours meet.
double Band_Left(const Layout& l, const Chart& chart, const Chart_Band& b) {
    // The outermost bands stop at the ends of the track. Any other band of 90 to 109 runs from
    // 89.5 to 109.5, where one that starts at 110 begins.
    return b.low == chart.axis.low ? l.track_left : X_Of(l, chart.axis, b.low - 0.5);
}
double Band_Right(const Layout& l, const Chart& chart, const Chart_Band& b) {
    return b.high == chart.axis.high ? l.track_right : X_Of(l, chart.axis, b.high + 0.5);
}

void Set_Font(cairo_t* cr, double size, bool bold = false) {
    cairo_select_font_face(cr, Font, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

double Text_Width(cairo_t* cr, const std::string& text) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    return e.x_advance;
}

void Text_At(cairo_t* cr, double x, double baseline, const std::string& text) {
    cairo_move_to(cr, x, baseline);
    cairo_show_text(cr, text.c_str());
}
void Centred_Text(cairo_t* cr, double centre, double baseline, const std::string& text) {
    Text_At(cr, centre - Text_Width(cr, text) / 2, baseline, text);
}

std::string Initials(const std::string& word) {
    std::string initials;
    std::istringstream words(word);
    for (std::string w; words >> w;) initials.push_back(w.front());
    return initials;
}

// The words of the bands, or their initials where a word does not fit its
// band; the legend explains the initials, on as many lines under the
// axis as it takes within the chart's width.
struct Band_Words {
    std::vector<std::string> shown;
    std::vector<std::string> legend;
};
// The words are measured in the font they are drawn in, so the size set here must stay the one
// Draw_Chart uses for them. shown gets one entry for each band, in order, since Draw_Chart looks
// it up by the band's index.
Band_Words Words_Of(cairo_t* cr, const Layout& l, const Chart& chart) {
    Band_Words words;
    Set_Font(cr, Small_Size);
    for (const Chart_Band& b : chart.bands) {
        const double room = Band_Right(l, chart, b) - Band_Left(l, chart, b) - 2;
        std::string word = b.word;
        if (Text_Width(cr, word) > room) {
            word = Initials(b.word);
            const std::string entry = word + " = " + b.word;
            const double room_for_legend = l.x + l.width - l.track_left;
            // The first entry always starts a line; another joins it while the line still fits
            // with the comma Draw_Chart may add at its end. "Below Average" gives the entry "BA =
            // Below Average".
            if (words.legend.empty() ||
                Text_Width(cr, words.legend.back() + ", " + entry + ",") > room_for_legend)
                words.legend.push_back(entry);
            else
                words.legend.back() += ", " + entry;
            // Where even the initials are too wide, the band is left without a word.
            if (Text_Width(cr, word) > room) word.clear();
        }
        words.shown.push_back(word);
    }
    return words;
}

// A context for measuring text only.
struct Scratch {
    // Cairo needs a surface to measure on, so one of a single pixel serves. The context is
    // destroyed before its surface, the reverse of their making.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
    ~Scratch() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
};

// Cairo hands its output over in pieces. closure is the std::string they are added to, which must
// live until the last piece is written.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

double Chart_Height(const Chart& chart, double width) {
    // The number of legend lines depends on measured text, so the words are worked out here just
    // as in Draw_Chart. Five markers and one legend line give 16 + 12 + 70 + 14 + 10 = 122.
    const Scratch scratch;
    const size_t legend = Words_Of(scratch.cr, Layout_Of(chart, 0, 0, width), chart).legend.size();
    return Title_Row + Band_Row + Marker_Row * static_cast<double>(chart.markers.size()) +
           Axis_Row + Legend_Row * static_cast<double>(legend);
}

void Draw_Chart(cairo_t* cr, const Chart& chart, double x, double y, double width) {
    const Layout l = Layout_Of(chart, x, y, width);
    cairo_save(cr);

    // Title.
    cairo_set_source_rgb(cr, 0, 0, 0);
    Set_Font(cr, Title_Size, true);
    Text_At(cr, x, y + Title_Size, chart.title);

    // Bands: shaded behind the rows, the band of the mean lightest and each
    // further from it darker, each word above its band (its initials where
    // the word does not fit, explained under the axis).
    const Band_Words words = Words_Of(cr, l, chart);
    Set_Font(cr, Small_Size);
    // Where no band holds the mean, the first one counts as the mean's band.
    size_t mean_band = 0;
    for (size_t i = 0; i < chart.bands.size(); ++i)
        if (chart.bands[i].low <= chart.axis.mean && chart.axis.mean <= chart.bands[i].high)
            mean_band = i;
    for (size_t i = 0; i < chart.bands.size(); ++i) {
        const Chart_Band& b = chart.bands[i];
        const double left = Band_Left(l, chart, b), right = Band_Right(l, chart, b);
        const double from_mean = static_cast<double>(i > mean_band ? i - mean_band : mean_band - i);
        // With growing distance from the mean the grey goes 0.97, 0.915, 0.86, 0.805 and then
        // stays at 0.78.
        const double grey = std::max(0.97 - 0.055 * from_mean, 0.78);
        cairo_set_source_rgb(cr, grey, grey, grey);
        cairo_rectangle(cr, left, l.rows_top, right - left, l.rows_bottom - l.rows_top);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.25, 0.25, 0.25);
        Centred_Text(cr, (left + right) / 2, l.rows_top - 3, words.shown[i]);
    }
    cairo_set_source_rgb(cr, 0.25, 0.25, 0.25);
    for (size_t i = 0; i < words.legend.size(); ++i) {
        const std::string line = words.legend[i] + (i + 1 < words.legend.size() ? "," : "");
        Text_At(cr, l.track_left,
                l.rows_bottom + Axis_Row + Small_Size + 1 + Legend_Row * static_cast<double>(i),
                line);
    }

    // Axis: a line under the rows, the mean and each deviation marked.
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 0.6);
    cairo_move_to(cr, l.track_left, l.rows_bottom);
    cairo_line_to(cr, l.track_right, l.rows_bottom);
    cairo_stroke(cr);
    Set_Font(cr, Small_Size);
    // Steps beyond the axis are passed over, so six on each side is only an upper limit. With a
    // mean of 100, a deviation of 15 and an axis of 40 to 160, the steps from -4 to 4 are marked.
    for (int k = -6; k <= 6; ++k) {
        const int score = chart.axis.mean + k * chart.axis.deviation;
        if (score < chart.axis.low || score > chart.axis.high) continue;
        const double at = X_Of(l, chart.axis, score);
        cairo_move_to(cr, at, l.rows_bottom);
        cairo_line_to(cr, at, l.rows_bottom + 3);
        cairo_stroke(cr);
        Centred_Text(cr, at, l.rows_bottom + 3 + Small_Size + 1, std::to_string(score));
    }

    // Scores: the label, the bar of the band of error, the marker, the
    // score itself.
    for (size_t i = 0; i < chart.markers.size(); ++i) {
        const Chart_Marker& m = chart.markers[i];
        const double middle = l.rows_top + Marker_Row * (static_cast<double>(i) + 0.5);
        cairo_set_source_rgb(cr, 0, 0, 0);
        Set_Font(cr, Text_Size, m.composite);
        Text_At(cr, x, middle + Text_Size / 3, m.label);
        if (m.range) {
            const double low = X_Of(l, chart.axis, m.range->first);
            const double high = X_Of(l, chart.axis, m.range->second);
            cairo_set_source_rgb(cr, 0.35, 0.45, 0.7);
            cairo_rectangle(cr, low, middle - 2, high - low, 4);
            cairo_fill(cr);
        }
        // The bar is drawn first and so lies under the marker. The marker's place is clamped to
        // the axis, while the figure at the right is the score as it is.
        const double at = X_Of(l, chart.axis, m.score);
        cairo_set_source_rgb(cr, 0.05, 0.15, 0.45);
        // The label's text left the current point at its end: an arc
        // would join it with a line.
        cairo_new_path(cr);
        if (m.composite) {
            cairo_move_to(cr, at, middle - 4);
            cairo_line_to(cr, at + 4, middle);
            cairo_line_to(cr, at, middle + 4);
            cairo_line_to(cr, at - 4, middle);
            cairo_close_path(cr);
        } else {
            cairo_arc(cr, at, middle, 3, 0, 2 * M_PI);
        }
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        Set_Font(cr, Text_Size);
        const std::string score = std::to_string(m.score);
        Text_At(cr, x + width - Text_Width(cr, score), middle + Text_Size / 3, score);
    }
    cairo_restore(cr);
}

std::string Chart_Svg(const Chart& chart, double width) {
    std::string svg;
    cairo_surface_t* surface =
        cairo_svg_surface_create_for_stream(Append, &svg, width, Chart_Height(chart, width));
    cairo_t* cr = cairo_create(surface);
    Draw_Chart(cr, chart, 0, 0, width);
    cairo_destroy(cr);
    // Finishing the surface writes the rest of the SVG into svg; returning before that would give
    // an incomplete text.
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    return svg;
}

Chart_Image Chart_Png(const Chart& chart, double width, int dpi) {
    // Cairo's points are 1/72 inch: at 300 dpi the scale is about 4.167, and 468 points make 1950
    // pixels.
    const double scale = dpi / 72.0;
    const int w = static_cast<int>(std::lround(width * scale));
    const int h = static_cast<int>(std::lround(Chart_Height(chart, width) * scale));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(surface);
    // A new RGB24 surface is black, so it is painted white first. The scale then lets Draw_Chart
    // go on working in points.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_scale(cr, scale, scale);
    Draw_Chart(cr, chart, 0, 0, width);
    cairo_destroy(cr);
    // The document gives the image its size: pixels / dpi inches.
    Chart_Image image{"", w, h};
    cairo_surface_write_to_png_stream(surface, Append, &image.png);
    cairo_surface_destroy(surface);
    return image;
}

namespace {

// A length in centimetres with three decimals, as ODF writes it.
std::string Centimetres(long emu) {
    // An inch is 914400 units and 2.54 cm, so a centimetre is 360000 units: 5943600 gives
    // "16.510cm".
    char text[32];
    std::snprintf(text, sizeof text, "%.3fcm", static_cast<double>(emu) / 360000.0);
    return text;
}

}  // namespace

Image_Size_Emu Emu_Of(const Chart_Image& image, int dpi) {
    // The pixels become a long before the product is taken: 2400 times 914400 is more than a
    // 32-bit int holds. At 300 dpi a pixel is 3048 units, so 1950 pixels are 5943600. dpi must be
    // the one the image was made with.
    return {static_cast<long>(image.pixel_width) * 914400 / dpi,
            static_cast<long>(image.pixel_height) * 914400 / dpi};
}

std::string Docx_Image_Relationship(const std::string& id, const std::string& name) {
    return "<Relationship Id=\"" + id +
           "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" "
           "Target=\"media/" + name + "\"/>";
}

std::string Docx_Chart_Paragraph(std::string_view description, const Chart_Image& image,
                                 const std::string& relationship_id, int number) {
    const Image_Size_Emu size = Emu_Of(image);
    // The size is written twice, for the inline frame and for the picture in it, and the two must
    // agree. The description goes into an attribute and is escaped; the relationship id goes in as
    // it stands.
    const std::string extent =
        "cx=\"" + std::to_string(size.cx) + "\" cy=\"" + std::to_string(size.cy) + "\"";
    const std::string id = std::to_string(number);
    return "<w:p><w:pPr><w:keepLines/><w:spacing w:before=\"120\" w:after=\"200\"/>"
           "<w:jc w:val=\"center\"/></w:pPr><w:r><w:drawing>"
           "<wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\">"
           "<wp:extent " + extent + "/>"
           "<wp:docPr id=\"" + id + "\" name=\"Chart " + id + "\" descr=\"" +
           Xml_Escape(description) + "\"/>"
           "<a:graphic xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">"
           "<a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
           "<pic:pic xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
           "<pic:nvPicPr><pic:cNvPr id=\"" + id + "\" name=\"Chart " + id + "\"/><pic:cNvPicPr/>"
           "</pic:nvPicPr>"
           "<pic:blipFill><a:blip r:embed=\"" + relationship_id + "\"/>"
           "<a:stretch><a:fillRect/></a:stretch></pic:blipFill>"
           "<pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext " + extent + "/></a:xfrm>"
           "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr>"
           "</pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>";
}

std::string Odt_Image_Manifest_Entry(const std::string& name) {
    return "<manifest:file-entry manifest:full-path=\"Pictures/" + name +
           "\" manifest:media-type=\"image/png\"/>";
}

std::string Odt_Chart_Paragraph(std::string_view description, const Chart_Image& image,
                                const std::string& name, int number,
                                const std::string& paragraph_style) {
    // Anchored as a character, the image sits in the line like a letter and moves with its
    // paragraph. The name goes in unescaped and must be that of the zip entry under Pictures and
    // of the manifest.
    const Image_Size_Emu size = Emu_Of(image);
    return "<text:p text:style-name=\"" + paragraph_style + "\">"
           "<draw:frame draw:name=\"Chart " + std::to_string(number) +
           "\" text:anchor-type=\"as-char\" svg:width=\"" + Centimetres(size.cx) +
           "\" svg:height=\"" + Centimetres(size.cy) + "\">"
           "<draw:image xlink:href=\"Pictures/" + name +
           "\" xlink:type=\"simple\" xlink:show=\"embed\" xlink:actuate=\"onLoad\"/>"
           "<svg:desc>" + Xml_Escape(description) + "</svg:desc>"
           "</draw:frame></text:p>";
}

}  // namespace qm
