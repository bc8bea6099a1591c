#include "report/achievement_behaviour/prose.h"

#include <array>
#include <utility>

#include "case/case_record.h"

namespace qm {

std::string Filled(std::string_view line) {
    const Case_Record& c = The_Case();
    const Pronoun_Set& p = c.pronouns;
    const std::array<std::pair<std::string_view, const std::string*>, 8> marks = {{
        {"<He>", &p.subject_cap},
        {"<he>", &p.subject},
        {"<His>", &p.possessive_cap},
        {"<his>", &p.possessive},
        {"<Him>", &p.object_cap},
        {"<him>", &p.object},
        {"<himself>", &p.reflexive},
        {"<name>", &c.id.first_name},
    }};
    std::string text;
    size_t at = 0;
    while (at < line.size()) {
        bool replaced = false;
        if (line[at] == '<') {
            for (const auto& [mark, value] : marks) {
                if (line.substr(at, mark.size()) != mark) continue;
                text += *value;
                at += mark.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) text += line[at++];
    }
    return text;
}

void Write_Prose(Text_Output& out, std::span<const std::string_view> lines) {
    for (std::string_view line : lines) out.Line(Filled(line));
}

}  // namespace qm
