/*
 * Writes the closing part of the report: the summary heading and the recommendation paragraphs
 * ticked for the student. The paragraphs are stored as one flat table of lines, each tagged with
 * its item number, and Write_Recommendations makes a single pass over it, keeping the lines of
 * ticked items. The end of a paragraph is not stored; it is recognised by the item number changing
 * on the next line. The lines of an item therefore have to stay next to each other and in reading
 * order, and pronouns are filled in as each line is written.
 */
#include "report/achievement_behaviour/summary.h"

#include <string_view>

#include "case/case_record.h"
#include "report/achievement_behaviour/prose.h"

namespace qm {

namespace {

// One line of a recommendation paragraph; its pronoun marks (<he>, <his>
// ...) are those of prose.h.
struct Recommendation_Line {
    // Counts from 1, while the array of ticks counts from 0, so Write_Recommendations subtracts
    // one. Consecutive lines with the same number form one paragraph; if an item's lines were
    // split by another item, the paragraph would be closed twice, once after each part.
    int item;  // 1..45, the position in the recommendations check list
    // Written as it stands apart from the marks. Lines that run on end with a blank, and a line
    // that must break, such as a lettered step, carries its own "~". A mark has to be complete
    // within one line, because each line is filled separately.
    std::string_view text;
};

// The paragraphs in list order.  Each is followed by "~~" in the report,
// except item 45, whose steps carry their own break lines.
constexpr Recommendation_Line Recommendation_Lines[] = {
    {1, "* A parent conference should be held in order to review <his> "},
    {1, "test results and possible educational interventions. "},
    {2, "* As a result of this assessment, placement in a regular "},
    {2, "classroom for basic academic skills is recommended. "},
    {3, "* As a result of this assessment, placement in a resource  "},
    {3, "specialist program (RSP) for academic skills is recommended. "},
    {4, "* As a result of this assessment, placement in a special day "},
    {4, "class (SDC) for more than 50% of the day is recommended for "},
    {4, "basic skills. "},
    {5, "* As a result of this assessment, placement in an ESL "},
    {5, "program is the most appropriate recommendation. "},
    {6, "* Additional assessment needs to be conducted before a "},
    {6, "recommendation for placement can be made. "},
    {7, "* In order to improve attention/processing skills, the teacher:~"},
    {7, "   a. should maintain close proximity during instruction.~"},
    {7, "   b. continually ask for verbal responses.~"},
    {7, "   c. should use verbal input and visual supports (diagrams).~"},
    {7, "   d. maintain eye contact by using a \"look at me\" technique.~"},
    {8, "* To control for distractibility, be certain that <his> attention "},
    {8, "is on the stimulus before you ask for <his> response.  The "},
    {8, "teacher should reward each correct response, especially in "},
    {8, "the beginning stages of instruction. "},
    {9, "* Put the crucial items first in any new assignment, with "},
    {9, "drill items last, so that an interruption does not cut off "},
    {9, "the most important tasks. "},
    {10, "* Provide sufficient repetition of experiences to develop "},
    {10, "overlearning, that is, continued practice and acquisition "},
    {10, "beyond the point of initial mastery. "},
    {11, "* New learning should be presented early in the day when "},
    {11, "<he> is more alert. "},
    {12, "* Develop varied sensory approaches (sounds, vision, touch) "},
    {12, "but present one task at a time, so that the multisensory "},
    {12, "modes of processing support one another. "},
    {13, "* Since stimulus change holds attention, vary your teaching "},
    {13, "style with novel and creative approaches to the same task. "},
    {14, "* Copy and match geometric figures by connecting dot patterns "},
    {14, "and use cutting and tracing activities on a daily basis. "},
    {15, "* The teacher may wish to use cursive training exercises to "},
    {15, "remediate <his> handwriting.  In addition typing may be "},
    {15, "taught as a compensation for poor handwriting skills, so "},
    {15, "that written work is not held back by them. "},
    {16, "* Developing word processing skills may be a productive "},
    {16, "way of completing written assignments, and a spelling "},
    {16, "checker can help with spelling. "},
    {17, "* Provide opportunities for gross motor skill development "},
    {17, "through organized activities and games such as crawling, "},
    {17, "walking, jumping, running and skipping. "},
    {18, "* Motor training should begin with activities at the gross "},
    {18, "motor level and proceed to finer discrimination, accentuating "},
    {18, "the critical features of each task. "},
    {19, "* Additional evaluation should be conducted by the speech "},
    {19, "and language therapist. "},
    {20, "* High interest and low vocabulary reading materials can "},
    {20, "be useful in helping to improve <his> the general fund "},
    {20, "of information."},
    {21, "* Make use of crossword puzzles, scrabble and analogy games. "},
    {21, "Have <him> make up <his> own word games. "},
    {22, "* Present various objects in the classroom and require "},
    {22, "<him> to name their different qualities in terms of shape, "},
    {22, "color and use. "},
    {23, "* Make use of abstract words such as 'love', 'honesty', "},
    {23, "'good', and have <him> define them individually. "},
    {23, "Require sharing these meanings to the class for discussion. "},
    {24, "* In order to improve language skills, the teacher should:~"},
    {24, "   a. teach meaningful words in context.~"},
    {24, "   b. encourage the use of a new word each day.~"},
    {24, "   c. conduct a weekly review of new words.~"},
    {24, "   d. model the use of new words in conversation.~"},
    {25, "* The best way for parents/teachers to help <him> become "},
    {25, "better readers is to read to <him>.  Most children "},
    {25, "benefit from hearing stories read aloud, from discussing "},
    {25, "the stories, from identifying letters and words on the "},
    {25, "page and from talking about the meaning of new words. "},
    {26, "* Verbal learning should be structured so that new words "},
    {26, "are always related to information acquired before, which "},
    {26, "makes them easier to understand and to remember. "},
    {27, "* Instruction for the new learner in a subject area should "},
    {27, "begin with more concrete instructions and move to the more "},
    {27, "abstract as <he> proceeds to higher levels. "},
    {28, "* Structure each procedure, numbering the steps which must "},
    {28, "be followed, and require repeated use of the steps in the "},
    {28, "same order.  Procedures structured in this way lead to "},
    {28, "success. "},
    {29, "* A daily homework sheet should be used and parents should "},
    {29, "sign it every evening.  The word 'None' should be written "},
    {29, "next to any subject in which no homework was given. "},
    {30, "* Incomplete classroom work should be done after school "},
    {30, "and returned the following day. "},
    {31, "* When written language skills are required, assist <him> "},
    {31, "by teaching outlining skills first.  Require an outline "},
    {31, "as part of <his> total grade. "},
    {32, "* Directly teach appropriate behavior for each situation "},
    {32, "and state the social rules and expectations explicitly. "},
    {32, "A few simple rules, reviewed with the class every day, "},
    {32, "can serve as guides for <his> behavior. "},
    {33, "* When dealing with acting-out incidents or testing of "},
    {33, "limits, use a matter-of-fact approach, which will help "},
    {33, "<him> learn self-control.  Explain the reality of the "},
    {33, "situation without being punitive, keep the focus on the "},
    {33, "overt behavior rather than on the student, and respond to "},
    {33, "the same behavior in the same way every time. "},
    {34, "* Establish definite limits for <his> behavior and enforce "},
    {34, "them.  Setting limits gives <him> support because <he> may "},
    {34, "not have sufficient strength to set limits for <himself>. "},
    {35, "* Be very direct.  Order and do not \"ask\" <him> to do "},
    {35, "things.  Require production at <his> level and make "},
    {35, "\"after school\" a requirement if necessary. "},
    {36, "* Make <him> do work over if it is unacceptable to you. "},
    {36, "Have the program well defined.  <He> is expected to meet "},
    {36, "external demands and not <his> own. "},
    {37, "* Be firm, unemotional, and direct with a forceful show of "},
    {37, "authority.  Set clear limits and show no leniency when "},
    {37, "they are tested. "},
    {37, "Because <he> tries to manipulate people, acceptable "},
    {37, "behavior should be required first; a friendlier approach "},
    {37, "can follow once that behavior has been established. "},
    {38, "* Provide on-going social skills training.  Frequent feedback "},
    {38, "on how <his> behavior impacts others will serve as a guide "},
    {38, "for change, especially when the feedback comes with "},
    {38, "concrete suggestions for more appropriate behavior. "},
    {39, "* Provide successful experiences for <him>.  The self-concept "},
    {39, "grows out of self-evaluation, which depends largely on "},
    {39, "success in completing assignments. "},
    {40, "* <He> needs to learn how to profit from making mistakes. "},
    {40, "Difficult situations should be presented as challenges "},
    {40, "rather than as threats.  At first, persistence should be "},
    {40, "rewarded quickly and with certainty; once the behavior is "},
    {40, "established, intermittent reinforcement will help to "},
    {40, "maintain it. "},
    {41, "* Use behavioral check sheets to monitor <his> progress "},
    {41, "toward short-term goals that can be attained.  The goals "},
    {41, "should be redefined as needed to guarantee success. "},
    {42, "* Encourage all adults who contact <him> to focus on the "},
    {42, "positive and to ignore shortcomings where possible.  Verbal "},
    {42, "praise should be given every day. "},
    {43, "* Review and reinforce previous concepts that <he> was exposed "},
    {43, "to and is expected to know.  Do not take <his> knowledge of "},
    {43, "basic facts for granted. "},
    {44, "* Precision Teaching methods should be used to increase accuracy "},
    {44, "and fluency of critical academic skills. "},
    {45, "* Cognitive methods should be implemented to control and/or "},
    {45, "decrease impulsivity and hyperactivity.  These methods may "},
    {45, "include the following steps: "},
    {45, "~~"},
    {45, " a. An adult model perform a task while talking to himself/ "},
    {45, "    herself out loud ( cognitive modeling).~"},
    {45, "~"},
    {45, " b. The student should perform the same task under the direction "},
    {45, "    of the model's instructions (overt, external guidance).~"},
    {45, "~"},
    {45, " c. The student perform the task while instructing <himself> aloud. "},
    {45, "    (overt self guidance).~"},
    {45, "~"},
    {45, " d. The student whispered the instructions to <himself> as <he> went "},
    {45, "    through the task (faded, overt guidance).~"},
    {45, "~"},
    {45, " e. The student performed the task while guiding <his> performance "},
    {45, "    via private speech (covert self-guidance).~"},
    {45, "~"},
};

// Item 45 ends with the break line of its last step instead of "~~".
constexpr int Steps_Item = 45;

}  // namespace

// Writes only the heading; the introduction to the recommendations belongs to
// Write_Recommendations, so the two can be called with other text between them.
void Write_Summary_Heading(Text_Output& out) {
    // Written before the block is opened, so this spacing is not part of the heading.
    out.Line("~~");
    // The block is tied to the lifetime of this object, which lasts to the end of the function, so
    // both heading lines fall inside it. It needs its name: an unnamed temporary would be
    // destroyed at the end of this statement, before the first heading line.
    Aligned_Block heading(out, Block_Kind::Heading, 1);
    out.Line("SUMMARY & RECOMMENDATIONS:~");
    out.Line("------- - ---------------~");
}

// Selects by item but writes by line. With only items 2 and 6 ticked, the pass skips both lines of
// item 1, writes the two lines of item 2 and a "~~", skips items 3 to 5, and does the same for
// item 6. The output follows the table order, and nothing is renumbered or counted.
void Write_Recommendations(Text_Output& out, const Student& student,
                           const std::array<bool, Recommendation_Count>& ticked) {
    // Written whether or not anything is ticked, so with no ticks the introduction stands alone.
    out.Line("~Additional instructional strategies include: ~");
    out.Break_Line();
    // Taken from the table itself, so adding or removing lines needs no change here. A new item
    // number does need a matching place in the array of ticks.
    const size_t count = std::size(Recommendation_Lines);
    for (size_t i = 0; i < count; ++i) {
        const Recommendation_Line& line = Recommendation_Lines[i];
        // Item 1 reads ticked[0] and item 45 reads ticked[44]. The index is not checked, so an
        // item number must lie between 1 and the size of the array. Skipping here also skips the
        // closing "~~", so an item that is not ticked leaves no gap in the report.
        if (!ticked[static_cast<size_t>(line.item - 1)]) continue;
        // Replaces the pronoun marks with those of the student; a line without marks comes back
        // unchanged. No further marks are passed, so the pronoun set and the first name are the
        // only ones a recommendation may use.
        out.Line(Filled(line.text, student));
        // The test for the end of the table comes first, because the second half reads the next
        // entry, which does not exist for the last line. Item 1 has two lines, at positions 0 and
        // 1: at 0 the next line is also item 1, so the paragraph goes on; at 1 the next line is
        // item 2, so it ends.
        const bool last_of_item = i + 1 == count || Recommendation_Lines[i + 1].item != line.item;
        // The "~~" is added even when the last line already ends with its own "~", as in item 7.
        // Item 45 is exempt by number, so if its steps were moved to another number, Steps_Item
        // would have to change with them.
        if (last_of_item && line.item != Steps_Item) out.Line("~~");
    }
}

}  // namespace qm
