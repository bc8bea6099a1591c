#include "report/achievement_behaviour/summary.h"

namespace qm {

void Write_Summary_Heading(Text_Output& out) {
    out.Line("~~");
    out.Line("SUMMARY & RECOMMENDATIONS:~");
    out.Line("------- - ---------------~");
}

void Write_Recommendations(Text_Output& out) {
    out.Line("~Additional instructional strategies include: ~");
    out.Break_Line();
    // The paragraphs of the ticked recommendations follow here.
}

}  // namespace qm
