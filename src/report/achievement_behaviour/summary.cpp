#include "report/achievement_behaviour/summary.h"

namespace qm {

namespace {

void Line(Text_Output& out, std::string_view text) {
    out.Text(text);
    out.End_Line();
}

}  // namespace

void Write_Summary_Heading(Text_Output& out) {
    Line(out, "~~");
    Line(out, "SUMMARY & RECOMMENDATIONS:~");
    Line(out, "------- - ---------------~");
}

void Write_Recommendations(Text_Output& out) {
    Line(out, "~Additional instructional strategies include: ~");
    Line(out, "~");
    // The paragraphs of the ticked recommendations follow here.
}

}  // namespace qm
