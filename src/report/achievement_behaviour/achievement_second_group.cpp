// PIAT-R, WJ-R, DAB, TOWL, TORC and WRMT-R.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "case/case_record.h"
#include "report/achievement_behaviour/achievement.h"
#include "report/achievement_behaviour/achievement_parts.h"
#include "report/common/shared.h"

namespace qm {

namespace {

// ---- Sentences worded by the four score bands ----------------------------

// The words of bands 1 to 4; a sentence that needs fewer leaves the rest
// empty.
using Band_Words = std::array<std::array<std::string_view, 3>, 4>;

// The third word of a row is left out and stays an empty view, so pair this list only with frames
// that stop at {W2}. PIAT-R, WJ-R and DAB share it, and a changed word shows in all three.
constexpr Band_Words Steady_Words = {{
    {"Strong", "good"},
    {"Average", "stable"},
    {"Low average", "weak"},
    {"Poor", "unstable"},
}};
// The math frames of PIAT-R, WJ-R and DAB use {W3}, so each row fills three words. Band 3 gives
// "Low math computations show deficient arithmetic operations and inadequate prerequisite ...".
constexpr Band_Words Math_Words = {{
    {"Strong", "good", "solid"},
    {"Average", "stable", "adequate"},
    {"Low", "deficient", "inadequate"},
    {"Poor", "underdeveloped", "very poor"},
}};
// Shared by WJ-R and DAB. Their frames put no article before {W2}, which lets "good" and
// "inadequate" stand in the same place.
constexpr Band_Words Writing_Words = {{
    {"Strong", "good"},
    {"Average", "stable"},
    {"Low", "deficient"},
    {"Poor", "inadequate"},
}};

// One row of a test's sentence table. It holds a reference and a span and owns nothing, so the
// word list and the frames must outlive it; here they are namespace-scope constants.
struct Band_Sentence {
    Position_Index at;
    const Band_Words& words;
    // The lines end in a space so that the next line, or the next sentence of the paragraph,
    // follows on without words running together. A frame may name only as many {W} marks as the
    // paired list fills.
    std::span<const std::string_view> frames;
};

// Each sentence whose score was entered, in order, joined into one
// paragraph; a closing break line follows the last one written when the
// test's last writer has one.
void Write_Band_Sentences(Text_Output& out, const Student& student,
                          std::span<const Band_Sentence> sentences, std::span<const Score> scores,
                          bool closing_break) {
    bool written = false;
    for (const Band_Sentence& s : sentences) {
        // The span is indexed unchecked, so at.index must lie below scores.size(). Enumerators of
        // different tests convert to the same Position_Index, so it is up to the caller to pass
        // sentences and scores of one test.
        const int band = Four_Band(scores[static_cast<size_t>(s.at.index)]);
        // This test has to come before words[band - 1], since the list has rows for bands 1 to 4
        // and none for No_Band.
        if (band == No_Band) continue;
        // Band 2 reads words[1]: with Steady_Words and the PIAT-R recognition frames that gives
        // "Average word recognition skills provide a stable foundation for ...". Score and
        // percentile stay empty because these frames carry no marks for them.
        Frame_Lines(out, student, s.frames,
                    {.score = {}, .percentile = {}, .words = s.words[band - 1]});
        written = true;
    }
    // With no sentence written there is no paragraph to close, so a test without scores adds no
    // extra blank line here.
    if (written && closing_break) out.Break_Line();
}

// ---- Tables of grade ratings and standard scores: PIAT-R, WRMT-R ---------

struct Grade_Row {
    Position_Index at;
    // Padded by hand to 25 characters, which keeps the figures of successive rows in line; a new
    // label needs the same width.
    const char* label;
};

// Position is deduced from the scores alone and the rows arrive as a plain span, so one template
// serves PIAT-R, the WRMT-R subtests and the WRMT-R total. Texts and scores are read at the same
// index and must run parallel. Unlike the sentences, a row is written even for an unentered score.
template <typename Position>
void Grade_Rows(Text_Output& out, std::span<const Grade_Row> rows,
                const Achievement_Scores<Position>& s) {
    for (const Grade_Row& r : rows) {
        const auto at = static_cast<size_t>(r.at.index);
        out.Row_Of({Label_Of(r.label), Right(s.texts[at], 10), "         ",
                    Right(Score_Text(s.scores[at]), 12), "~"});
    }
}

// ---- PIAT-R ------------------------------------------------------------------

using PI = PIAT_R_Subtest;

// The order here is the order of the printed table. Scores are found through the enumerator and
// not through the row's place, so reordering rows moves no score to a wrong label.
constexpr Grade_Row PIAT_R_Rows[] = {
    {PI::Mathematics, "Mathematics              "},
    {PI::Reading_Recognition, "Reading Recognition      "},
    {PI::Reading_Comprehension, "Reading Comprehension    "},
    {PI::Spelling, "Spelling                 "},
    {PI::General_Information, "General Information      "},
};

constexpr std::string_view PIAT_Mathematics[] = {
    "{W1} math computations show {W2} arithmetic operations and ",
    "{W3} prerequisite reasoning processes and sequencing skills. ",
};
constexpr std::string_view PIAT_Reading_Recognition[] = {
    "{W1} word recognition skills provide a {W2} foundation for ",
    "acquiring information through the reading (recognition) process. ",
};
constexpr std::string_view PIAT_Reading_Comprehension[] = {
    "{W1} reading comprehension skills provide a {W2} base for ",
    "understanding and acquiring information for school related subjects. ",
};
constexpr Band_Words Spelling_Words = {{
    {"Strong", "good", "excellent support for"},
    {"Average", "stable", "adequate support for"},
    {"Low", "deficient", "a weak foundation for"},
    {"Poor", "inadequate", "a very weak foundation for"},
}};
constexpr std::string_view PIAT_Spelling[] = {
    "{W1} spelling skills indicate {W2} sound/symbol relations ",
    "{W3} and written language skills at school. ",
};
constexpr Band_Words Information_Words = {{
    {"Strong", "extensive"},
    {"Average", "stable"},
    {"Low", "deficient"},
    {"Poor", "inadequate"},
}};
constexpr std::string_view PIAT_General_Information[] = {
    "{W1} general information skills indicate {W2} coverage ",
    "of matter ranging from science, social studies, and fine arts. ",
};

constexpr Band_Sentence PIAT_R_Sentences[] = {
    {PI::Mathematics, Math_Words, PIAT_Mathematics},
    {PI::Reading_Recognition, Steady_Words, PIAT_Reading_Recognition},
    {PI::Reading_Comprehension, Steady_Words, PIAT_Reading_Comprehension},
    {PI::Spelling, Spelling_Words, PIAT_Spelling},
    {PI::General_Information, Information_Words, PIAT_General_Information},
};

// ---- WJ-R ----------------------------------------------------------------------

using WT = WJ_R_Test;
using WC = WJ_R_Cluster;

// The standard-score description; a score outside 20..160 (0: not
// entered) has none.
std::string_view WJ_R_Description(int score) {
    // Both ends belong to the range: 20 and 160 go on to Describe_Standard_Score, while 19 and 161
    // give "not given", as does the 0 of an unentered test. The literal lives as long as the
    // program, so the returned view stays valid after the call.
    if (score < 20 || score > 160) return "not given";
    return Describe_Standard_Score(score);
}

// Labels are 31 characters wide, colon and padding included, a width set by "Punctuation &
// Capitalization". A longer label would push the later columns out of line.
constexpr std::pair<WT, const char*> WJ_R_Test_Rows[] = {
    {WT::Letter_Word_ID, " Letter-Word ID:               "},
    {WT::Passage_Comprehension, " Passage Comprehension:        "},
    {WT::Calculation, " Calculation:                  "},
    {WT::Applied_Problems, " Applied Problems:             "},
    {WT::Dictation, " Dictation:                    "},
    {WT::Writing_Samples, " Writing Samples:              "},
    {WT::Science, " Science:                      "},
    {WT::Social_Studies, " Social Studies:               "},
    {WT::Humanities, " Humanities:                   "},
    {WT::Word_Attack, " Word Attack:                  "},
    {WT::Reading_Vocabulary, " Reading Vocabulary:           "},
    {WT::Quantitative_Concepts, " Quantitative Concepts:        "},
    {WT::Proofing, " Proofing:                     "},
    {WT::Writing_Fluency, " Writing Fluency:              "},
    {WT::Punctuation_Capitalization, " Punctuation & Capitalization: "},
    {WT::Spelling, " Spelling:                     "},
    {WT::Usage, " Usage:                        "},
};

constexpr std::pair<WC, const char*> WJ_R_Cluster_Rows[] = {
    {WC::Broad_Reading, "Broad Reading            "},
    {WC::Broad_Mathematics, "Broad Mathematics        "},
    {WC::Broad_Written_Language, "Broad Written Language   "},
    {WC::Broad_Knowledge, "Broad Knowledge (E Dev)  "},
    {WC::Skills, "Skills (E Dev)           "},
};

constexpr std::string_view WJ_Broad_Reading[] = {
    "{W1} word recognition skills provide a {W2} foundation for ",
    "acquiring information through the reading comprehension process. ",
};
constexpr std::string_view WJ_Broad_Mathematics[] = {
    "{W1} math computations show {W2} arithmetic operations and ",
    "{W3} prerequisite memory, reasoning and sequencing skills. ",
};
constexpr std::string_view WJ_Broad_Written_Language[] = {
    "{W1} written language skills indicate {W2} development and ",
    "integration of <his> thoughts as expressed in writing at school. ",
};
// The second word brings the n of the article, or a space: "indicate an
// extensive", "indicate a limited".
constexpr Band_Words Knowledge_Words = {{
    {"Strong", "n extensive"},
    {"Average", "n adequate"},
    {"Low", " limited"},
    {"Poor", "n inadequate"},
}};
constexpr std::string_view WJ_Broad_Knowledge[] = {
    "{W1} general knowledge skills indicate a{W2} acquisition of ",
    "subjects ranging from science, social studies, art, and literature. ",
};

// Skills (E Dev) has no sentence.
constexpr Band_Sentence WJ_R_Sentences[] = {
    {WC::Broad_Reading, Steady_Words, WJ_Broad_Reading},
    {WC::Broad_Mathematics, Math_Words, WJ_Broad_Mathematics},
    {WC::Broad_Written_Language, Writing_Words, WJ_Broad_Written_Language},
    {WC::Broad_Knowledge, Knowledge_Words, WJ_Broad_Knowledge},
};

// ---- DAB ---------------------------------------------------------------------------

using DQ = DAB_Quotient;

constexpr std::pair<DQ, const char*> DAB_Rows[] = {
    {DQ::Listening, "Listening     "}, {DQ::Speaking, "Speaking      "},
    {DQ::Reading, "Reading       "},   {DQ::Writing, "Writing       "},
    {DQ::Math, "Math          "},
};

constexpr std::string_view DAB_Listening[] = {
    "{W1} listening skills suggest {W2} controlled attention to ",
    "sounds and symbols(words) necessary for productive classroom work. ",
};
// The second word brings its own space, or the n of "an unstable".
constexpr Band_Words Speaking_Words = {{
    {"Strong", " good"},
    {"Average", " stable"},
    {"Low average", " weak"},
    {"Poor", "n unstable"},
}};
// With no space typed after the article, band 3 gives "a weak foundation" and band 4 "an unstable
// foundation".
constexpr std::string_view DAB_Speaking[] = {
    "{W1} speaking abilities provide a{W2} foundation for ",
    "expressing thoughts to others and directing one's behavior. ",
};
constexpr std::string_view DAB_Reading[] = {
    "{W1} reading skills provide a {W2} foundation for ",
    "understanding building and acquiring information for school ",
    "related subjects. ",
};
constexpr std::string_view DAB_Writing[] = {
    "{W1} written language skills indicate {W2} development and ",
    "integration of <his> thoughts and feelings as expressed in ",
    "writing. ",
};
constexpr std::string_view DAB_Math[] = {
    "{W1} math computations show {W2} arithmetic operations and ",
    "{W3} prerequisite memory, reasoning processes and sequencing ",
    "skills. ",
};

constexpr Band_Sentence DAB_Sentences[] = {
    {DQ::Listening, Steady_Words, DAB_Listening},
    {DQ::Speaking, Speaking_Words, DAB_Speaking},
    {DQ::Reading, Steady_Words, DAB_Reading},
    {DQ::Writing, Writing_Words, DAB_Writing},
    {DQ::Math, Math_Words, DAB_Math},
};

// ---- TOWL and TORC: tables only -------------------------------------------------------

struct Quotient_Table {
    const char* test;
    // Position_Index in place of the test's own enumerator type lets TOWL and TORC rows share this
    // struct. The span views a namespace-scope array and owns nothing.
    std::span<const std::pair<Position_Index, const char*>> rows;  // subtest, label
    // Set in a field of 37. TOWL's label has 32 characters, while TORC's fills the 37 exactly and
    // leaves no room for a longer one.
    const char* quotient_label;
};

using TW = TOWL_Subtest;
constexpr std::pair<Position_Index, const char*> TOWL_Labels[] = {
    {TW::Vocabulary, "   Vocabulary                   "},
    {TW::Thematic_Maturity, "   Thematic Maturity            "},
    {TW::Spelling, "   Spelling                     "},
    {TW::Word_Usage, "   Word Usage                   "},
    {TW::Style, "   Style                        "},
    {TW::Handwriting, "   Handwriting                  "},
};
constexpr Quotient_Table TOWL_Table{"TOWL", TOWL_Labels, "Written Language Quotient (WLQ) "};

using TR = TORC_Subtest;
// The label in parentheses has one leading space fewer, so that its first letter still lines up
// with those of the other labels.
constexpr std::pair<Position_Index, const char*> TORC_Labels[] = {
    {TR::General_Vocabulary, "   General Vocabulary           "},
    {TR::Syntactic_Similarities, "   Syntactic Similarities       "},
    {TR::Paragraph_Reading, "   Paragraph Reading            "},
    {TR::Sentence_Sequencing, "  (Sentence Sequencing)         "},
    {TR::Reading_Directions, "   Reading Directions           "},
};
constexpr Quotient_Table TORC_Table{"TORC", TORC_Labels, "Reading Comprehension Quotient (RCQ) "};

// Shared body of Write_TOWL and Write_TORC. The caller must pair a table with the scores of the
// same test, because Position_Index no longer tells the enumerator types apart and a mismatch
// would compile.
template <typename Position>
void Write_Quotient_Table(Text_Output& out, const Student& student, const Quotient_Table& table,
                          const Scaled_With_Quotient<Position>& s) {
    Opening_Line(out, student, table.test);
    out.Begin_Table({{"Subtest"}, {"Standard Score", Align::Right}});
    // The column names stand twice, as data for Begin_Table and as a typed header line; a renamed
    // column has to change in both.
    out.Plain_Lines({"          Subtest                  Standard Score~"});
    out.Break_Line();
    for (const auto& [at, label] : table.rows)
        out.Row_Of({Right(label, 37),
                    Right(Score_Text(s.subtests[static_cast<size_t>(at.index)]), 6), "~"});
    // The quotient is set apart by a break line yet belongs to the same table, so End_Table must
    // wait until its row is written.
    out.Break_Line();
    out.Row_Of({Right(table.quotient_label, 37), Right(Score_Text(s.quotient), 6), "~"});
    out.End_Table();
    out.Break_Line();
}

// ---- WRMT-R ---------------------------------------------------------------------------

using WM = WRMT_R_Subtest;

// Total_Full_Scale is left out because it is printed below a rule, from a list of its own.
constexpr Grade_Row WRMT_R_Rows[] = {
    {WM::Visual_Auditory_Learning, "Visual-Auditory Learning "},
    {WM::Letter_Identification, "Letter Identification    "},
    {WM::Word_Identification, "Word Identification      "},
    {WM::Word_Attack, "Word Attack              "},
    {WM::Word_Comprehension, "Word Comprehension       "},
    {WM::Passage_Comprehension, "Passage Comprehension    "},
};
// A one-row array, since Grade_Rows takes a span; the total is thus formatted exactly like the
// subtests.
constexpr Grade_Row WRMT_R_Total_Row[] = {{WM::Total_Full_Scale, "TOTAL FULL SCALE:        "}};

constexpr Band_Words Passage_Words = {{
    {"Strong", "extensive"},
    {"Average", "adequate"},
    {"Low", "deficient"},
    {"Poor", "inadequate"},
}};
constexpr std::string_view WRMT_Passage_Comprehension[] = {
    "{W1} reading comprehension skills suggest {W2} use of ",
    "semantic and syntactic knowledge.  These are directly related ",
    "to acquiring useful information. ",
};
// Passage Comprehension alone has a sentence; the other subtests and the total appear just in the
// table.
constexpr Band_Sentence WRMT_R_Sentences[] = {
    {WM::Passage_Comprehension, Passage_Words, WRMT_Passage_Comprehension},
};

}  // namespace

void Write_PIAT_R(Text_Output& out, const Student& student,
                  const Achievement_Scores<PIAT_R_Subtest>& entered) {
    // Table and sentences both read the result of Starred. Using entered in one of them could make
    // the two parts of the report rest on different values.
    const auto s = Starred(entered);
    Opening_Line(out, student, "PIAT-R");
    out.Begin_Table({{"Subject"}, {"Grade Rating"}, {"Standard Score", Align::Right}});
    out.Plain_Lines({" Subject                    Grade Rating         Standard Score~"});
    out.Break_Line();
    Grade_Rows(out, PIAT_R_Rows, s);
    out.End_Table();
    out.Break_Line();
    // Comes after End_Table because the sentences are running text; true asks for the blank line
    // that separates them from what follows.
    Write_Band_Sentences(out, student, PIAT_R_Sentences, s.scores, true);
}

// Runs in three stages: a table of single tests, a table of clusters, then sentences. The
// sentences draw on the clusters alone, so with test scores but no cluster scores the output ends
// after the second table.
void Write_WJ_R(Text_Output& out, const Student& student, const WJ_R_Scores& s) {
    Opening_Line(out, student, "WJTA-R");
    out.Begin_Table({{"Standard Battery Test"}, {"Standard Score", Align::Right}, {"Description"}});
    out.Plain_Lines({" Standard Battery Tests       Standard Score   Description~",
                     " -------- ------- -----       -------- -----   -----------~"});
    out.Break_Line();
    for (const auto& [at, label] : WJ_R_Test_Rows)
        out.Row_Of({Label_Of(label), Right(Score_Text(s.tests[at]), 8), "      ",
                    Cell_Of(WJ_R_Description(s.tests[at])), "~"});
    out.End_Table();
    out.Break_Line();
    out.Begin_Table({{"Standard Battery Cluster"},
                     {"Standard Score", Align::Right},
                     {"Percentile", Align::Right},
                     {"Description"}});
    out.Plain_Lines({"Standard Battery Clusters      SS    PR     Description~",
                     "-------- ------- --------      --    --     -----------~"});
    // The percentile is worked out from the cluster's standard score by Percentile_Text and not
    // read from s, so the two columns cannot drift apart.
    for (const auto& [at, label] : WJ_R_Cluster_Rows)
        out.Row_Of({Label_Of(label), Right(Score_Text(s.clusters[at]), 8), "   ",
                    Right(Percentile_Text(s.clusters[at]), 3), "     ",
                    Cell_Of(WJ_R_Description(s.clusters[at])), "~"});
    out.End_Table();
    out.Break_Line();
    Write_Band_Sentences(out, student, WJ_R_Sentences, s.clusters, true);
}

// There are no grade ratings here, so s is the score list itself and serves the table and the
// sentences alike.
void Write_DAB(Text_Output& out, const Student& student, const Score_List<DAB_Quotient>& s) {
    Opening_Line(out, student, "DAB");
    out.Begin_Table({{"Subject"}, {"Standard Score", Align::Right}});
    out.Plain_Lines({"            Subject                  Standard Score~"});
    out.Break_Line();
    for (const auto& [at, label] : DAB_Rows)
        out.Row_Of({Right(label, 25), Right(Score_Text(s[at]), 20), "~"});
    out.End_Table();
    out.Break_Line();
    Write_Band_Sentences(out, student, DAB_Sentences, s, true);
}

void Write_TOWL(Text_Output& out, const Student& student,
                const Scaled_With_Quotient<TOWL_Subtest>& s) {
    Write_Quotient_Table(out, student, TOWL_Table, s);
}

void Write_TORC(Text_Output& out, const Student& student,
                const Scaled_With_Quotient<TORC_Subtest>& s) {
    Write_Quotient_Table(out, student, TORC_Table, s);
}

void Write_WRMT_R(Text_Output& out, const Student& student,
                  const Achievement_Scores<WRMT_R_Subtest>& entered) {
    const auto s = Starred(entered);
    Opening_Line(out, student, "WRMT");
    out.Begin_Table({{"Subject"}, {"Grade Rating"}, {"Standard Score", Align::Right}});
    out.Plain_Lines({" Subject                    Grade Rating         Standard Score~",
                     " -------                    ----- ------         -------- -----~"});
    Grade_Rows(out, WRMT_R_Rows, s);
    // The rule and the total are written while the table is still open, so that the total keeps
    // the columns of the subtests.
    out.Line("-----------------------~");
    Grade_Rows(out, WRMT_R_Total_Row, s);
    out.End_Table();
    out.Break_Line();
    // The sentence is left open: what follows in the report ends it.
    Write_Band_Sentences(out, student, WRMT_R_Sentences, s.scores, false);
}

}  // namespace qm
