/*
 * Writes the parts of the report whose wording is fixed: title, identification, headings,
 * referral, procedures, notepads and signature. Most of the wording sits in constant tables, and
 * the functions pick entries from them by flag, checklist or enum value and send them to the
 * Text_Output. A line ending in a space runs on into the next one, while "~" ends it, so the
 * endings in these strings are part of the layout. The functions keep no state between them; the
 * caller's order of calls makes the order of the report.
 */
#include "report/fixed_sections.h"

#include <array>
#include <string>

#include "case/checklist_items.h"
#include "case/dates.h"

namespace qm {

namespace {

// The lead is written before the heading block opens, the title and underline inside it. The title
// and underline are matched by hand, dash for letter, so a reworded title needs a new underline.
struct Heading_Lines {
    Heading heading;
    std::string_view lead, title, underline;
    int level = 1;  // in a document's outline
};

// Looked up by the heading value, so the order of entries is free. The two assessment headings are
// at level 2, which puts them beneath a level 1 heading in the outline.
constexpr std::array<Heading_Lines, 6> Headings = {{
    {Heading::Reason_For_Referral, "~~", "REASON FOR REFERRAL:~", "------ --- --------~"},
    {Heading::Background_Information, "~~", "BACKGROUND INFORMATION:~", "---------- -----------~"},
    {Heading::Observations_Of_Behaviour, "~", "OBSERVATIONS OF BEHAVIOR:~",
     "------------ -- --------~"},
    {Heading::Results_Of_Testing, "~~", "RESULTS OF TESTING:~", "------- -- -------~"},
    {Heading::Cognitive_Assessment, "~~", "Cognitive Assessment:~", "--------- ----------~", 2},
    {Heading::Achievement_Assessment, "~~", "Achievement Assessment:~", "----------- ----------~",
     2},
}};

// Where the given-test condition of a procedure line comes from.
enum class Given_By { Flag, Checklist };

// What index means depends on source: a flag index is used as it stands, a checklist number counts
// from 1.
struct Procedure_Line {
    Given_By source;
    int index;  // administered-test flag, or behaviour checklist 1..9
    std::string_view line;
};

// The order here is the order of the lines in the report. The array size must follow the number of
// entries: one too large would add a blank entry that reads as flag 0 with an empty line.
constexpr std::array<Procedure_Line, 40> Procedure_Lines = {{
    {Given_By::Flag, Flag_WISC_III, "Wechsler Intelligence Scale for Children-III (WISC-III)~"},
    {Given_By::Flag, Flag_DAS, "Differential Abilities Scales (DAS)~"},
    {Given_By::Flag, Flag_WISC_R, "Wechsler Intelligence Scale for Children-Revised (WISC-R)~"},
    {Given_By::Flag, Flag_WAIS_R, "Wechsler Adult Intelligence Scale-Revised (WAIS-R)~"},
    {Given_By::Flag, Flag_WPPSI_R,
     "Wechsler Preschool and Primary Scale of Intelligence-Revised (WPPSI-R)~"},
    {Given_By::Flag, Flag_DTLA_2, "Detroit Tests of Learning Aptitude-2 (DTLA-2)~"},
    {Given_By::Flag, Flag_KBIT, "Kaufman Brief Intelligence Test (KBIT)~"},
    {Given_By::Flag, Flag_K_ABC, "Kaufman Assessment Battery for Children (K/ABC)~"},
    {Given_By::Flag, Flag_Leiter, "Leiter International Performance Scale (LIPS)~"},
    {Given_By::Flag, Flag_McCarthy, "McCarthy Scales of Children's Abilities (MSCA)~"},
    {Given_By::Flag, Flag_SB_FE, "Stanford-Binet Intelligence Scale: Fourth Edition (SB:FE)~"},
    {Given_By::Flag, Flag_WRAT, "Wide Range Achievement Test (WRAT)~"},
    {Given_By::Flag, Flag_WRAT_R, "Wide Range Achievement Test-Revised (WRAT-R)~"},
    {Given_By::Flag, Flag_WJ_R, "Woodcock-Johnson Tests of Achievement-Revised (WJ-R)~"},
    {Given_By::Flag, Flag_WRMT_R, "Woodcock Reading Mastery Tests-Revised (WRMT-R)~"},
    {Given_By::Flag, Flag_DAB, "Diagnostic Achievement Battery (DAB)~"},
    {Given_By::Flag, Flag_PIAT_R, "Peabody Individual Achievement Test-R (PIAT-R)~"},
    {Given_By::Flag, Flag_K_TEA_Brief, "Kaufman Test of Educational Achievement-Brief (K/TEA-B)~"},
    {Given_By::Flag, Flag_K_TEA_Comprehensive,
     "Kaufman Test of Educational Achievement-Comprehensive (K/TEA-C)~"},
    {Given_By::Flag, Flag_TORC, "Test of Reading Comprehension (TORC)~"},
    {Given_By::Flag, Flag_TOWL, "Test of Written Language (TOWL)~"},
    {Given_By::Flag, Flag_PPVT_R, "Peabody Picture Vocabulary Test-Revised (PPVT-R)~"},
    {Given_By::Flag, Flag_KeyMath_R, "KeyMath-Revised (KM-R)~"},
    {Given_By::Checklist, 1, "Child Behavior Checklist/2-3: Mother's Viewpoint~"},
    {Given_By::Checklist, 2, "Child Behavior Checklist/2-3: Father's Viewpoint~"},
    {Given_By::Checklist, 3, "Child Behavior Checklist: Mother's Viewpoint~"},
    {Given_By::Checklist, 4, "Child Behavior Checklist: Father's Viewpoint~"},
    {Given_By::Checklist, 5, "Youth Self-Report: First Report~"},
    {Given_By::Checklist, 6, "Youth Self-Report: Second Report~"},
    {Given_By::Checklist, 7, "Teacher Report Form: First Teacher~"},
    {Given_By::Checklist, 8, "Teacher Report Form: Second Teacher~"},
    {Given_By::Checklist, 9, "Teacher Report Form: Third Teacher~"},
    {Given_By::Flag, Flag_RISA, "Responsibility and Independence Scale for Adolescents (RISA)~"},
    {Given_By::Flag, Flag_Vineland, "Vineland Adaptive Behavior Scale (VABS)~"},
    {Given_By::Flag, Flag_SIB, "Scales of Independent Behavior (SIB)~"},
    {Given_By::Flag, Flag_DP_II, "Developmental Profile II (DP-II)~"},
    {Given_By::Flag, Flag_BES2_First, "Behavior Evaluation Scale-2 (BES-2)~"},
    {Given_By::Flag, Flag_Devereux, "Devereux Adolescent Behavior Rating Scale (DABRS)~"},
    {Given_By::Flag, Flag_BGT, "Bender-Gestalt Test (BGT)~"},
    {Given_By::Flag, Flag_VMI, "Developmental Test of Visual-Motor Integration (VMI-3R)~"},
}};

// Checklist 1 is element 0 of the array and checklist 9 is element 8, hence the subtraction. Flags
// need none.
bool Given(const Procedure_Line& p, const std::array<bool, Flag_Count>& flags,
           const std::array<bool, Achenbach_Count>& checklists) {
    return p.source == Given_By::Flag ? flags[static_cast<size_t>(p.index)]
                                      : checklists[static_cast<size_t>(p.index - 1)];
}

// The first form opens with a break line; both close with "~~".  Each
// applies only when the notepad's first line holds text.
enum class Notepad_Form { First, Second };

struct Notepad_Place {
    Notepad_Id notepad;
    Notepad_Form form;
};

// Write_Notepad_Section falls back to Second for a notepad not listed here, so a new notepad that
// needs the opening break line must be added as First.
constexpr std::array<Notepad_Place, 7> Notepad_Places = {{
    {Notepad_Id::Background, Notepad_Form::Second},
    {Notepad_Id::Observations, Notepad_Form::Second},
    {Notepad_Id::Cognitive, Notepad_Form::First},
    {Notepad_Id::Achievement, Notepad_Form::First},
    {Notepad_Id::Behaviour, Notepad_Form::First},
    {Notepad_Id::Visual_Motor, Notepad_Form::First},
    {Notepad_Id::Summary, Notepad_Form::Second},
}};

// The notepad's text lines in order.  A line ended with Enter (in neither a
// space nor "~") gets a space, so that the word-processor form never glues
// its last word to the next line's first; each run of empty lines between
// two text lines becomes one break line, which keeps the paragraphs apart.
void Write_Lines_Of(Text_Output& out, const Notepad& pad) {
    // gap remembers that empty lines are waiting, written that some text has gone out. The break
    // line is held back until more text follows, so the lines "", "A", "", "", "B", "" give A, one
    // break line, then B.
    bool gap = false;
    bool written = false;
    for (const std::string& line : pad) {
        if (line.empty()) {
            // Before the first text line written is still false, so empty lines at the top leave
            // no gap.
            gap = written;
            continue;
        }
        if (gap) out.Break_Line();
        gap = false;
        written = true;
        // Empty lines were skipped above, so back() has a character to read. "He reads" goes out
        // as "He reads ", while a line already ending in a space or "~" is unchanged.
        const bool open_end = line.back() != ' ' && line.back() != '~';
        out.Line_Of({line, open_end ? " " : ""});
    }
}

// The value is a plain function pointer, so the lambdas in the table must not capture anything.
// The labels are padded to equal length so that the values start in the same column.
struct Identification_Line {
    std::string_view label;  // 19 characters
    std::string (*value)(const Identification&);
};

// Rows are printed in this order. The doubled backslash in the race label is one character, which
// keeps that label at 19.
const std::array<Identification_Line, 9> Identification_Lines = {{
    {"Name:              ",
     [](const Identification& id) { return id.first_name + " " + id.last_name; }},
    {"Birth Date:        ",
     [](const Identification& id) { return Report_Date_Text(id.birth_date); }},
    {"Age:               ", [](const Identification& id) { return id.age; }},
    {"Race\\Ethnic BK:    ", [](const Identification& id) { return id.race; }},
    {"Grade:             ", [](const Identification& id) { return id.grade; }},
    {"School:            ", [](const Identification& id) { return id.school; }},
    {"Teacher:           ", [](const Identification& id) { return id.teacher; }},
    {"Test Date:         ",
     [](const Identification& id) { return Report_Date_Text(id.test_date); }},
    {"Examiner:          ", [](const Identification& id) { return id.examiner; }},
}};

}  // namespace

std::string Report_Date_Text(Day_Number day) {
    std::string text = Date_Text(day, Date_Format::MM_DD_YY);
    // Drops the leading zero of the month, so 03 becomes 3 while the day keeps its own zero. Day 0
    // is left out because a text starting with a run of zeros could lose more than one digit; its
    // text stays as Date_Text gives it.
    if (day != 0) text.erase(0, text.find_first_not_of('0'));
    return text;
}

void Write_Header(Text_Output& out) {
    out.Break_Line();
    // The block lasts until the function returns, so the closing break line falls inside it.
    Aligned_Block header(out, Block_Kind::Title);
    out.Line("                   Psychological Report  ~");
    out.Line("                       Confidential ~");
    out.Line("_____________________________________________________________~");
    out.Line("_____________________________________________________________~");
    out.Break_Line();
}

// The columns have no headings, and an empty value still gets its row. The "~" that ends each row
// is not a cell of its own.
void Write_Identification(Text_Output& out, const Identification& id) {
    out.Begin_Table({{""}, {""}});
    for (const Identification_Line& line : Identification_Lines)
        out.Row_Of({Label_Of(line.label), Cell_Of(line.value(id)), "~"});
    out.End_Table();
}

void Write_Heading(Text_Output& out, Heading heading) {
    // The search has no early exit and relies on each heading standing once in the table. A
    // heading missing from the table writes nothing.
    for (const Heading_Lines& h : Headings) {
        if (h.heading != heading) continue;
        out.Line(h.lead);
        Aligned_Block title(out, Block_Kind::Heading, h.level);
        out.Line(h.title);
        out.Line(h.underline);
    }
}

void Write_Three_Year_Purpose(Text_Output& out, const Student& student) {
    const Pronoun_Set& p = student.pronouns;
    // The trailing space joins this line to the next, so the two form one sentence that the colon
    // ends before the list.
    out.Line("The purpose of this three year psychoeducational evaluation ");
    out.Line_Of({"is to determine ", p.possessive, ":~"});
    out.Break_Line();
    out.Block_Of(Block_Kind::Aligned, {"  1)  continuing need for special education.~",
                                       "  2)  least restrictive environment.~",
                                       "  3)  responsiveness to appropriate interventions.~",
                                       "  4)  processing deficit and handicapping condition. ~"});
    out.Break_Line();
}

// The sentence is put together from the case's own texts: source_position comes right after the
// possessive, so it must read on from it, as in "her teacher, ". With no reason ticked, the list
// is empty but the sentences around it are still written.
void Write_Referral(Text_Output& out, const Student& student, const Referral& referral) {
    out.Line_Of({student.first_name, " was referred for psychological evaluation by ",
                 student.pronouns.possessive, " ", referral.source_position, ", "});
    out.Line_Of({referral.source_name, " for the following reasons: "});
    out.Line("~~");
    out.Begin_Block(Block_Kind::Aligned);
    for (const Referral_Reason& reason : referral.reasons)
        if (reason.ticked) out.Line_Of({" * ", reason.text, "~"});
    out.End_Block();
    out.Break_Line();
    out.Line("The results of the assessment will be used to determine present ");
    out.Line("cognitive functioning and its relation to academic performance ");
    out.Line("and to plan appropriate interventions. ");
    out.Break_Line();
}

// The list is numbered as it is written, not by position in the form: with entries 0 and 3 chosen,
// the lines are 1) and 2). The width of 2 keeps the brackets in line once the numbers reach 10.
void Write_Prereferral(Text_Output& out, const Referral& referral) {
    out.Break_Line();
    out.Line("The following prereferral strategies were tried by the teacher ");
    out.Line("before a formal request for testing was made. ");
    out.Break_Line();
    int number = 0;
    out.Begin_Block(Block_Kind::Aligned);
    // Entry i of the case and entry i of Prereferral_Intervention_Items are the same strategy, so
    // reordering either list alone would print the wrong texts.
    for (size_t i = 0; i < referral.prereferral.size(); ++i)
        if (referral.prereferral[i])
            out.Line_Of({"   ", Num(++number, 2), ")  ", Prereferral_Intervention_Items[i], "~"});
    out.End_Block();
    out.Break_Line();
    out.Break_Line();
}

void Write_Previous_Assessment(Text_Output& out, const Notepad& pad) {
    // The first line alone decides the heading. Text that starts lower down is still written,
    // without a title. The heading block closes with this branch, so the notes themselves flow as
    // ordinary paragraphs.
    if (!pad[0].empty()) {
        out.Break_Line();
        Aligned_Block title(out, Block_Kind::Heading, 2);
        out.Line("Previous Assessment:~");
        out.Line("-------- ----------~");
    }
    Write_Lines_Of(out, pad);
    out.Break_Line();
}

void Write_Procedures(Text_Output& out, const std::array<bool, Flag_Count>& flags,
                      const std::array<bool, Achenbach_Count>& checklists) {
    Write_Procedures_And(out, flags, checklists, {});
}

// The section heading is written even when no test was given. The strings in more go out unchanged
// after the fixed lines, so they must already end in a space or "~", as the lines from
// Wrapped_Paragraph do.
void Write_Procedures_And(Text_Output& out, const std::array<bool, Flag_Count>& flags,
                          const std::array<bool, Achenbach_Count>& checklists,
                          std::span<const std::string> more) {
    out.Break_Line();
    out.Block_Of(Block_Kind::Heading, {"ASSESSMENT PROCEDURES:~", "---------- ----------~"}, 1);
    out.Begin_Block(Block_Kind::Aligned);
    for (const Procedure_Line& p : Procedure_Lines)
        if (Given(p, flags, checklists)) out.Line(p.line);
    out.End_Block();
    // The defined tests' lines flow as paragraphs: their titles are long.
    for (const std::string& line : more) out.Line(line);
    out.Break_Line();
}

// Previous_Assessment has its own layout and returns before the form is looked up. For the others,
// a first line with text adds the closing "~~", and the First form also adds a break line in
// front. An entirely empty notepad writes nothing, and one with an empty first line writes its
// text without that frame.
void Write_Notepad_Section(Text_Output& out, Notepad_Id notepad, const Notepad& pad) {
    if (notepad == Notepad_Id::Previous_Assessment) {
        Write_Previous_Assessment(out, pad);
        return;
    }
    const bool framed = !pad[0].empty();
    Notepad_Form form = Notepad_Form::Second;
    for (const Notepad_Place& place : Notepad_Places)
        if (place.notepad == notepad) form = place.form;
    if (framed && form == Notepad_Form::First) out.Break_Line();
    Write_Lines_Of(out, pad);
    if (framed) out.Line("~~");
}

// The break lines come before the block opens, so the space above the signature is outside it. The
// rule, the name and the title each end in "~" and stay on separate lines.
void Write_Signature(Text_Output& out, std::string_view examiner) {
    for (int i = 0; i < 3; ++i) out.Break_Line();
    Aligned_Block signature(out);
    out.Line("________________________________~");
    out.Line_Of({" ", examiner, "~"});
    out.Line(" School Psychologist~");
}

}  // namespace qm
