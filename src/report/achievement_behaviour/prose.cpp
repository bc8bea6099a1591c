/*
 * Turns lines of stored text into report text by replacing marks with the student's words.
 * Write_Prose sends each line through Filled, which builds the mark list and leaves the single
 * left-to-right scan to Fill_Marks.
 */
#include "report/achievement_behaviour/prose.h"

#include <vector>

namespace qm {

std::string Fill_Marks(std::string_view line, std::span<const Text_Mark> marks) {
    std::string text;
    text.reserve(line.size());
    size_t at = 0;
    while (at < line.size()) {
        bool replaced = false;
        // Most characters begin no mark: the first character is compared
        // before the whole mark.
        for (const Text_Mark& m : marks) {
            // An empty mark has no first character to compare, and a match on it would never move
            // the position forward.
            if (m.mark.empty() || line[at] != m.mark.front()) continue;
            if (line.substr(at, m.mark.size()) != m.mark) continue;
            // The value goes straight to the result and the position moves past the mark, so a "<"
            // inside a value is never scanned.
            text += m.value;
            at += m.mark.size();
            replaced = true;
            break;
        }
        if (!replaced) text += line[at++];
    }
    return text;
}

std::string Filled(std::string_view line, const Student& student, std::span<const Text_Mark> more) {
    const Pronoun_Set& p = student.pronouns;
    std::vector<Text_Mark> marks = {
        {"<He>", p.subject_cap},     {"<he>", p.subject},
        {"<His>", p.possessive_cap}, {"<his>", p.possessive},
        {"<Him>", p.object_cap},     {"<him>", p.object},
        {"<himself>", p.reflexive},  {"<name>", student.first_name},
    };
    // The further marks come after the student's own, and the first match wins, so they cannot
    // override a pronoun or the name.
    marks.insert(marks.end(), more.begin(), more.end());
    return Fill_Marks(line, marks);
}

void Write_Prose(Text_Output& out, const Student& student,
                 std::span<const std::string_view> lines) {
    for (std::string_view line : lines) out.Line(Filled(line, student));
}

}  // namespace qm
