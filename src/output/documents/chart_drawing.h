// Drawings of the score profile charts (report/chart.h) for the document
// forms: vector drawing into a Cairo context (the PDF writer draws it on
// its page), and the same drawing as an SVG document or a PNG image at
// 300 dpi for DOCX and ODT.  The drawing is the chart's data only: its
// title, the descriptor bands shaded and labelled, the axis, and each
// score entered as a labelled marker, a band of error as a bar.
//
// These pull in Cairo, so they belong to the document module the program
// loads only when it writes a document.
#pragma once

#include <cairo.h>

#include <string>

#include "report/chart.h"

namespace qm {

// The height in points of a chart drawn width points wide.
double Chart_Height(const Chart& chart, double width);

// Draws the chart with its top-left corner at (x, y), width points wide
// and Chart_Height high, in the context's user space (points).
void Draw_Chart(cairo_t* cr, const Chart& chart, double x, double y, double width);

// The chart as an SVG document, width points wide.
std::string Chart_Svg(const Chart& chart, double width);

// The chart as a PNG image of width points at dpi dots per inch.
struct Chart_Image {
    std::string png;
    int pixel_width, pixel_height;
};
Chart_Image Chart_Png(const Chart& chart, double width, int dpi = 300);

}  // namespace qm
