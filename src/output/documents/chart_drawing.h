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
#include <string_view>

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

// ---- Placing a chart image in a document ------------------------------------
//
// DOCX: the PNG as word/media/<name>, a relationship of the document
// (Docx_Image_Relationship) to it, "png" among the content types'
// defaults, and the paragraph below where the chart goes (the document
// root declares the w, r and wp prefixes, as the documents do).
// ODT: the PNG as Pictures/<name>, listed in the manifest
// (Odt_Image_Manifest_Entry), and the paragraph below.  Each image's size
// is its pixels at 300 dpi; its alternative text is the chart in words
// (Chart_Description, which the document model carries).

// One English Metric Unit is 1/914400 inch.
struct Image_Size_Emu {
    long cx, cy;
};
Image_Size_Emu Emu_Of(const Chart_Image& image, int dpi = 300);

std::string Docx_Image_Relationship(const std::string& id, const std::string& name);
// A paragraph holding the image inline; number is unique in the document.
std::string Docx_Chart_Paragraph(std::string_view description, const Chart_Image& image,
                                 const std::string& relationship_id, int number);

std::string Odt_Image_Manifest_Entry(const std::string& name);
std::string Odt_Chart_Paragraph(std::string_view description, const Chart_Image& image,
                                const std::string& name, int number,
                                const std::string& paragraph_style);

}  // namespace qm
