// Case files: the names of the positions, a full case saved and opened
// again, the strict reader's refusals, and a seeded fuzz of the reader.

#include "storage/case_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "case/score_sets.h"
#include "report/compose.h"
#include "text/text_output.h"
#include "output/conversion.h"
#include "shell/destination.h"
#include "storage/files.h"
#include "support/bad_case_files.h"
#include "support/full_case.h"
#include "support/golden_case.h"

namespace qm {
namespace {

using Json = nlohmann::ordered_json;

// ---- The names of the positions ------------------------------------------

// Each table names every position of its enum exactly once, with a name
// of its own.
template <typename E>
void Expect_Names_Cover(const char* enum_name) {
    SCOPED_TRACE(enum_name);
    // The value only selects the table by its type. The checks work together: with exactly
    // Count_Of<E> names, each index within 0 to Count_Of<E> - 1 and none used twice, no position
    // can be left without a name.
    const auto names = Position_Names(E{});
    EXPECT_EQ(names.size(), Count_Of<E>);
    std::set<int> positions;
    std::set<std::string_view> texts;
    for (const Position_Name& p : names) {
        EXPECT_TRUE(p.at.index >= 0 && p.at.index < static_cast<int>(Count_Of<E>)) << p.name;
        // insert() reports false in second when the value was in the set already, which is how a
        // repeated position or name shows.
        EXPECT_TRUE(positions.insert(p.at.index).second) << "twice: " << p.at.index;
        EXPECT_TRUE(texts.insert(p.name).second) << "twice: " << p.name;
        EXPECT_FALSE(p.name.empty());
    }
}

// An empty type that only carries a list of enums, so that Expect_All_Cover() can deduce them from
// one argument.
template <typename... E>
struct Enums {};

using Every_Score_Enum =
    Enums<WISC_III_Subtest, WISC_R_Subtest, WAIS_R_Subtest, WPPSI_R_Subtest, Wechsler_IQ,
          DAS_Subtest, DAS_Cluster, SBFE_Subtest, SBFE_Area, McCarthy_Subtest, McCarthy_Index,
          KBIT_Score, DTLA_2_Subtest, K_ABC_Scaled, K_ABC_Standard, Leiter_Score, WRAT_Subtest,
          PIAT_R_Subtest, K_TEA_Brief_Subtest, K_TEA_Comprehensive_Subtest, WJ_R_Test, WJ_R_Cluster,
          DAB_Quotient, WRMT_R_Subtest, TOWL_Subtest, TORC_Subtest, KeyMath_R_Area, PPVT_R_Text,
          Vineland_Domain, SIB_Cluster, BES2_Subtest, DPII_Scale, Devereux_Sum, RISA_Scale,
          Achenbach_Six, Achenbach_Eight>;

// The fold over the comma runs the check once for each enum, in the order listed. The typeid name
// depends on the compiler and serves only to tell in a failure which enum it was.
template <typename... E>
void Expect_All_Cover(Enums<E...>) {
    (Expect_Names_Cover<E>(typeid(E).name()), ...);
}

TEST(Case_File_Names, EveryScorePositionHasOneNameOfItsOwn) {
    Expect_All_Cover(Every_Score_Enum{});
}

// A form that no score set of the file names would be lost on saving.
TEST(Case_File_Names, EveryScoreFormHasExactlyOneSetInTheFile) {
    // A multiset, so that a form named by two sets counts as 2 and fails; a plain set would hide
    // the repetition.
    std::multiset<std::string_view> named;
    for (const auto& s : Case_File_Score_Sets()) named.insert(s.form);
    size_t forms = 0;
    test::For_Every_Score_Form([&](const char* name, const Score_Form&) {
        ++forms;
        EXPECT_EQ(named.count(name), 1u) << name;
    });
    // The loop above proves that each form has its set. Equal totals prove the reverse, that no
    // set names a form that does not exist.
    EXPECT_EQ(named.size(), forms);
}

// ---- A full case saved and opened again -------------------------------------

class Case_File : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters, so this must be an array of its
        // own and not a pointer to a literal.
        char name[] = "/tmp/qm_case_XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        dir = name;
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        // The_Case() is shared by the whole program, so it is emptied for the tests that follow.
        The_Case() = Case_Record{};
    }
    std::string dir;
};

std::string Report_Of(const Case_Record& c, Report_Form form) {
    // The case is lent to The_Case() for the composition and the former one is put back
    // afterwards, so the caller's case is not touched and anything composing settles in the lent
    // copy is dropped. The conversion needs only the composed bytes and can come after.
    const Case_Record kept = The_Case();
    The_Case() = c;
    Memory_Output out;
    Compose_Report(The_Case(), out);
    The_Case() = kept;
    return Convert_Report_Text(out.Bytes(), form);
}

TEST_F(Case_File, AFullCaseComesBackFieldByFieldAndGivesTheSameReport) {
    const Case_Record typed = test::Full_Case();
    const std::string path = dir + "/Castellanos_Renee.qmcase";
    Write_Case_File(path, typed);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);                              // a child's personal data
    EXPECT_EQ(std::filesystem::directory_iterator(dir)->path(), path);  // nothing beside it

    Case_Record opened;
    std::string message;
    ASSERT_TRUE(Read_Case_File(path, opened, message)) << message;
    // The parts are compared one by one so that a failure names the part that differs. The
    // comparison of the whole case further down also covers the fields not listed here.
    EXPECT_EQ(opened.id, typed.id);
    EXPECT_EQ(opened.referral, typed.referral);
    EXPECT_EQ(opened.flags, typed.flags);
    EXPECT_EQ(opened.wisc3, typed.wisc3);
    EXPECT_EQ(opened.dp2, typed.dp2);
    EXPECT_EQ(opened.achenbach, typed.achenbach);
    EXPECT_EQ(opened.notepads, typed.notepads);
    EXPECT_EQ(opened.bgt, typed.bgt);
    EXPECT_EQ(opened.vmi, typed.vmi);
    EXPECT_EQ(opened.sib, typed.sib);
    EXPECT_EQ(opened.risa, typed.risa);
    EXPECT_EQ(opened.pronouns, typed.pronouns);
    EXPECT_EQ(opened.das, typed.das);
    EXPECT_EQ(opened.mccarthy, typed.mccarthy);
    EXPECT_EQ(opened.ppvt_r, typed.ppvt_r);
    EXPECT_TRUE(opened == typed);
    // Composes the report from both cases in each form, so a difference that only the printed text
    // would show is caught too.
    for (const Report_Form form : {Report_Form::Ascii, Report_Form::Word_Processor})
        EXPECT_EQ(Report_Of(opened, form), Report_Of(typed, form));

    // The names in the file are the position names; texts are UTF-8.
    const std::string text = Read_File(path);
    // Names are held in memory in a single-byte character set and written to the file as UTF-8, so
    // the accented letter is looked for here in its UTF-8 form. The date is stored as year, month
    // and day, the one form the reader accepts.
    EXPECT_NE(text.find("\"coding\": "), std::string::npos);
    EXPECT_NE(text.find("\"first_name\": \"Ren\u00e9e\""), std::string::npos);
    EXPECT_NE(text.find("\"birth_date\": \"1979-02-28\""), std::string::npos);
}

TEST_F(Case_File, SavingAgainReplacesTheFileAndKeepsItsOwnerOnly) {
    const std::string path = dir + "/case.qmcase";
    Case_Record c;
    c.id.first_name = "Ann";
    Write_Case_File(path, c);
    ::chmod(path.c_str(), 0644);
    c.id.first_name = "Bea";
    Write_Case_File(path, c);
    Case_Record opened;
    std::string message;
    ASSERT_TRUE(Read_Case_File(path, opened, message)) << message;
    EXPECT_EQ(opened.id.first_name, "Bea");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // Saving sets the mode back to 0600 although the file had been opened up to 0644. A written
    // report behaves differently and keeps the permissions of the file it replaces.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(Case_File_Name, ProposedFromTheStudentsName) {
    // Each row holds the first name, the last name and the expected file name. The last name comes
    // first, and blanks and slashes are dropped: "A/B" becomes "AB", so a name cannot lead into
    // another directory. The underscore goes when a part is missing, and "case" stands in when
    // both are.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"Ann", "Smith", "Smith_Ann.qmcase"}, {"Mary Ann", "Van Dyke", "VanDyke_MaryAnn.qmcase"},
        {"", "Smith", "Smith.qmcase"},        {"", "", "case.qmcase"},
        {"A/B", "..", ".._AB.qmcase"},
    };
    for (const auto& [first, last, expected] : cases) {
        Case_Record c;
        c.id.first_name = first;
        c.id.last_name = last;
        EXPECT_EQ(Proposed_Case_File_Name(c), expected);
    }
}

// ---- The strict reader ---------------------------------------------------------

// The document of an empty case with one value set (or removed, when the
// value is discarded) at a JSON pointer.
std::string With(const std::string& pointer, const Json& value) {
    // Starts from a valid document, so the value put in is its only problem. Indexing by a JSON
    // pointer creates keys that are not there yet, which is how the rows with unknown keys are
    // made.
    Json doc = Json::parse(Case_File_Text(Case_Record{}));
    doc[Json::json_pointer(pointer)] = value;
    return doc.dump();
}

TEST(Case_File_Reader, RefusesABadFileWithItsFirstProblemAndLeavesTheCase) {
    // Half of this text serves as the truncated file; it ends before its outer object is closed.
    const std::string full = Case_File_Text(test::Full_Case());
    // The message needs to match only as far as it is written here, so the rows for broken JSON
    // can leave out the details that follow.
    struct Bad {
        const char* what;
        std::string text;
        std::string message;
    };
    // Most limits are tried one step outside: 20 for 1..19, 19 for 20..160, 81 for -80..80, 16
    // characters for 15 and 51 lines for 50. The huge score is the largest unsigned 64-bit number,
    // which would turn into -1 if it were narrowed before the range check. The text with invalid
    // UTF-8 is written out by hand because dump(), which With() uses, throws on such bytes.
    const Bad bad[] = {
        {"truncated", full.substr(0, full.size() / 2), "is not JSON (syntax error"},
        {"not JSON", "Dear parents,\n", "is not JSON (syntax error"},
        {"invalid UTF-8", "{\"format\": \"quillmark-case\", \"version\": 1, \"x\": \"\xff\"}",
         "is not JSON"},
        {"not an object", "[1, 2]", "the document: is not a JSON object"},
        {"wrong format name", With("/format", "quillmark-report"),
         "format: is not \"quillmark-case\""},
        {"version 2", With("/version", 2),
         "version: 2 is newer than this program reads (1); use a newer Quillmark"},
        {"version as text", With("/version", "1"), "version: is missing or not a whole number"},
        {"text of the wrong type", With("/student/first_name", 5),
         "student.first_name: is not a text"},
        {"score of the wrong type", With("/scores/wisc_iii/subtests/coding", "9"),
         "scores.wisc_iii.subtests.coding: is not a whole number"},
        {"score with a fraction", With("/scores/wisc_iii/subtests/coding", 9.5),
         "scores.wisc_iii.subtests.coding: is not a whole number"},
        {"score above its range", With("/scores/wisc_iii/subtests/coding", 20),
         "scores.wisc_iii.subtests.coding: 20 is out of its range 1..19"},
        {"score below its range", With("/scores/vineland/domains/communication", 19),
         "scores.vineland.domains.communication: 19 is out of its range 20..160"},
        {"negative score", With("/scores/wisc_iii/iq/verbal", -100),
         "scores.wisc_iii.iq.verbal: -100 is out of its range 40..160"},
        {"huge score", With("/scores/wisc_iii/iq/verbal", 18446744073709551615ull),
         "scores.wisc_iii.iq.verbal: 18446744073709551615 is out of its range 40..160"},
        {"signed score out of range", With("/scores/dp_ii/differentials/physical", 81),
         "scores.dp_ii.differentials.physical: 81 is out of its range -80..80"},
        {"single value out of range", With("/scores/mccarthy/general_cognitive", 161),
         "scores.mccarthy.general_cognitive: 161 is out of its range 0..160"},
        {"name too long", With("/student/first_name", "Maximilianus Jr."),
         "student.first_name: is longer than its field (15 characters)"},
        {"score text too long", With("/scores/kbit/percentiles/vocabulary", "99.99%"),
         "scores.kbit.percentiles.vocabulary: is longer than its field (5 characters)"},
        {"notepad line too long", With("/notepads/summary", Json::array({std::string(66, 'x')})),
         "notepads.summary[0]: is longer than its field (65 characters)"},
        {"notepad too long", With("/notepads/summary", Json(std::vector<std::string>(51, "x"))),
         "notepads.summary: has more than 50 lines"},
        {"character off the screen", With("/student/last_name", "Smith\u4e2d"),
         "student.last_name: holds a character the program cannot show"},
        {"control character", With("/student/last_name", "Smith\n"),
         "student.last_name: holds a character the program cannot show"},
        {"unknown key", With("/comment", "hello"), "comment: is not a known key"},
        {"unknown score set", With("/scores/wisc_v", Json::object()),
         "scores.wisc_v: is not a known key"},
        {"unknown position", With("/scores/wisc_iii/subtests/digit_symbol", 9),
         "scores.wisc_iii.subtests.digit_symbol: is not a known key"},
        {"position with no field", With("/scores/cbcl_2_3_mother/t_scores/thought_problems", 60),
         "scores.cbcl_2_3_mother.t_scores.thought_problems: is not a known key"},
        {"tick out of range", With("/check_lists/recommendations", Json::array({1, 46})),
         "check_lists.recommendations[1]: 46 is out of its range 1..45"},
        {"ticks not a list", With("/check_lists/recommendations", 3),
         "check_lists.recommendations: is not a list of item numbers"},
        {"no such date", With("/student/birth_date", "1991-02-30"),
         "student.birth_date: is not a date between 1900 and 2078"},
        {"date of another form", With("/student/birth_date", "02/03/1991"),
         "student.birth_date: is not a date of the form YYYY-MM-DD"},
        {"sex", With("/student/sex", "X"), "student.sex: is neither M nor F"},
        {"answer of the wrong type", With("/answers/das_compare_with_gca", "yes"),
         "answers.das_compare_with_gca: is not true or false"},
        {"pronouns", With("/answers/pronouns", "they"),
         "answers.pronouns: is neither \"he\" nor \"she\""},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.what);
        // Starts as a full case, not an empty one, so that a reader which had stored or cleared
        // even one field before refusing would show in the comparison at the end.
        Case_Record c = test::Full_Case();
        std::string problem;
        EXPECT_FALSE(Parse_Case_File(b.text, c, problem));
        EXPECT_EQ(problem.substr(0, b.message.size()), b.message) << problem;
        // The message must stay on one line, even when part of it comes from the JSON library.
        EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
        EXPECT_TRUE(c == test::Full_Case());
    }
}

// ---- Every score set through its description ---------------------------------

// Where a position of a set stands in a case file, as a JSON pointer.
std::string Pointer_Of(const Score_Set_Description& set, const List_Description& list,
                       std::string_view name) {
    // The set "wisc_iii", the list "subtests" and the name "coding" give
    // "/scores/wisc_iii/subtests/coding". Without a name the pointer stops at the list, which is
    // then itself the value, as in "/scores/mccarthy/general_cognitive".
    std::string p = "/scores/" + std::string(set.key) + "/" + std::string(list.key);
    return name.empty() ? p : p + "/" + std::string(name);
}

// Every described position set to one value: scores at one end of their
// range, texts at their full length.
void Fill_Set(const Score_Set_Description& set, Case_Record& c, bool high) {
    // The slots refer to the fields of c, so what is assigned through them below lands in the
    // case.
    const Score_Slots slots = set.slots(c);
    for (const List_Description& list : set.lists) {
        // A list without a key has no name to stand under in the file, so a value put there could
        // not be looked for after reading.
        if (list.key.empty()) continue;
        const int score = high ? list.range.high : list.range.low;
        // A list without positions is a single value, kept at index 0; it still needs one turn of
        // the loop.
        const size_t count = list.positions.empty() ? 1 : list.positions.size();
        for (size_t n = 0; n < count; ++n) {
            // Takes the index from the position itself and not from n, so the names may be listed
            // in an order other than the enum's.
            const auto at = list.positions.empty()
                                ? size_t{0}
                                : static_cast<size_t>(list.positions[n].at.index);
            switch (list.into) {
                case Into::Text:
                    // Repeats one character to the full length of the field; the two ends use
                    // different characters, as the scores use different numbers.
                    slots.texts[at].assign(list.length, high ? 'z' : '1');
                    break;
                case Into::More_Text:
                    slots.more_texts[at].assign(list.length, high ? 'z' : '1');
                    break;
                case Into::Signed:
                    slots.signed_scores[at] = static_cast<int16_t>(score);
                    break;
                default:
                    // The remaining values of Into serve directly as the index of a score array,
                    // so their numbers must agree with the order of the arrays in the slots.
                    slots.scores[static_cast<size_t>(list.into)][at] = static_cast<Score>(score);
            }
        }
    }
}

TEST(Case_File_Score_Sets, EverySetComesBackAtBothEndsOfItsRanges) {
    for (const Score_Set_Description* set : All_Score_Sets) {
        SCOPED_TRACE(set->key);
        for (const bool high : {false, true}) {
            // A new case for each set and each end: just one set is filled, so a value that comes
            // back in another set's place makes the comparison fail.
            Case_Record typed;
            Fill_Set(*set, typed, high);
            Case_Record opened;
            std::string problem;
            ASSERT_TRUE(Parse_Case_File(Case_File_Text(typed), opened, problem)) << problem;
            // Compares the whole case, so the sets that were not filled must also come back empty.
            EXPECT_TRUE(opened == typed) << (high ? "high" : "low");
        }
    }
}

// One step past the range of a score, one character past the length of a
// text, is refused at that position.
TEST(Case_File_Score_Sets, EveryPositionRefusesAValuePastWhatItsSetDescribes) {
    for (const Score_Set_Description* set : All_Score_Sets) {
        for (const List_Description& list : set->lists) {
            if (list.key.empty()) continue;
            std::vector<std::string_view> names;
            for (const Position_Name& p : list.positions) names.push_back(p.name);
            // One empty name stands for a list that is a single value, so the loop below also runs
            // once for it.
            if (names.empty()) names.push_back({});
            for (const std::string_view name : names) {
                const std::string pointer = Pointer_Of(*set, list, name);
                SCOPED_TRACE(pointer);
                // Turns the pointer into the form used in messages: without the leading slash and
                // with dots, "/scores/wisc_iii/iq/verbal" becomes "scores.wisc_iii.iq.verbal".
                std::string where = pointer.substr(1);
                std::replace(where.begin(), where.end(), '/', '.');
                std::vector<std::pair<Json, std::string>> past;
                if (list.Holds_Texts()) {
                    // For a field of 5 characters this is "111111", the shortest text that must be
                    // refused.
                    past.push_back({std::string(list.length + 1, '1'),
                                    "is longer than its field (" + std::to_string(list.length) +
                                        " characters)"});
                } else {
                    const std::string range = " is out of its range " +
                                              std::to_string(list.range.low) + ".." +
                                              std::to_string(list.range.high);
                    // A range of 20..160 is tried with 161 and 19, and -80..80 with 81 and -81.
                    // For 1..19 only 20 is tried, since one below the range is 0.
                    past.push_back(
                        {list.range.high + 1, std::to_string(list.range.high + 1) + range});
                    // 0 is a score not given, always read.
                    if (list.range.low - 1 != 0)
                        past.push_back(
                            {list.range.low - 1, std::to_string(list.range.low - 1) + range});
                }
                for (const auto& [value, message] : past) {
                    Case_Record c;
                    std::string problem;
                    // With() changes a document that is otherwise valid, so the message can only
                    // be about this position and must name it in full.
                    EXPECT_FALSE(Parse_Case_File(With(pointer, value), c, problem));
                    EXPECT_EQ(problem, where + ": " + message);
                }
            }
        }
    }
}

TEST_F(Case_File, AFileThatCannotBeReadIsNamedInTheMessage) {
    Case_Record c = test::Full_Case();
    std::string message;
    EXPECT_FALSE(Read_Case_File(dir + "/none.qmcase", c, message));
    EXPECT_EQ(message, dir + "/none.qmcase: No such file or directory");
    // The stream is a temporary that is destroyed at the end of the statement, so the file is
    // complete and closed before it is read.
    std::ofstream(dir + "/bad.qmcase") << With("/version", 2);
    EXPECT_FALSE(Read_Case_File(dir + "/bad.qmcase", c, message));
    // The 21 characters after the directory are "/bad.qmcase: version:". The reader puts the path
    // before the problem that the parser found.
    EXPECT_EQ(message.substr(0, dir.size() + 21), dir + "/bad.qmcase: version:");
    EXPECT_TRUE(c == test::Full_Case());
}

// Each bad file is met in two ways: opened directly, where it is refused, and named inside a good
// case, where only the comparison is lost.
TEST_F(Case_File, WhatIsNoCaseFileIsRefusedInOneLineWithoutWaitingOrFillingMemory) {
    for (const test::Bad_Case_File& bad : test::Make_Bad_Case_Files(dir)) {
        SCOPED_TRACE(bad.what);
        Case_Record c = test::Full_Case();
        std::string message;
        EXPECT_FALSE(Read_Case_File(bad.path, c, message));
        EXPECT_EQ(message, bad.path + ": " + bad.problem);
        EXPECT_TRUE(c == test::Full_Case());
        // Named as the previous evaluation of a good case, it is read the
        // same way: the case opens, the comparison tells the problem.
        Case_Record later;
        // Only the path is set here. The file behind it is read when the case that names it is
        // opened.
        later.previous.file = bad.path;
        Write_Case_File(dir + "/later.qmcase", later);
        Case_Record read;
        ASSERT_TRUE(Read_Case_File(dir + "/later.qmcase", read, message)) << message;
        // The same text as in the direct refusal, but kept in the case instead of making the
        // reading fail.
        EXPECT_EQ(read.previous.problem, bad.path + ": " + bad.problem);
    }
}

// ---- The seeded fuzz -------------------------------------------------------------

// Every score and text of an accepted case is one its form could have typed.
void Expect_Within_The_Forms(Case_Record& c) {
    test::For_Every_Score_Form([&](const char* name, const Score_Form& form) {
        const Score_Slots s = form.set->slots(c);
        test::For_Every_Field(form, [&](const Score_Field& f, size_t at) {
            // The result is used without a check for null, so each field of a form must have a
            // list in its set's description.
            const Score_Range r = form.set->List_At(f.into, f.at)->range;
            switch (f.into) {
                case Into::First:
                case Into::Second:
                case Into::Third: {
                    const Score v = s.scores[static_cast<size_t>(f.into)][at];
                    // 0 means that no score was given, and it is accepted although a range such as
                    // 1..19 or 40..160 does not hold it.
                    EXPECT_TRUE(v == 0 || (v >= r.low && v <= r.high)) << name << " " << int(v);
                    break;
                }
                case Into::Signed: {
                    const int16_t v = s.signed_scores[at];
                    // Has no exception for 0, unlike the scores above: an empty signed field
                    // passes only because its range includes 0, as -80..80 does.
                    EXPECT_TRUE(v >= r.low && v <= r.high) << name << " " << v;
                    break;
                }
                case Into::Text:
                case Into::More_Text:
                    // The length of the entry mask is the most the field can hold, so a longer
                    // text could not have been typed.
                    EXPECT_LE((f.into == Into::Text ? s.texts : s.more_texts)[at].size(),
                              std::strlen(f.mask))
                        << name;
                    break;
            }
        });
    });
    // The fields outside the score forms have no description to go through, so their limits are
    // checked by hand.
    for (const Notepad& pad : c.notepads)
        for (const std::string& line : pad) EXPECT_LE(line.size(), size_t{Notepad_Width});
    EXPECT_LE(c.id.first_name.size(), 15u);
    // An empty text is allowed, since the sex may not have been entered yet.
    EXPECT_TRUE(c.id.sex.empty() || c.id.sex == "M" || c.id.sex == "F");
}

Json Random_Value(std::mt19937& rng) {
    switch (rng() % 8) {
        case 0:
            // Gives -100 to 299, which falls inside and on both sides of ranges such as 40..160.
            // The cast comes before the subtraction because the generator's numbers are unsigned
            // and would wrap round below 0.
            return static_cast<int>(rng() % 400) - 100;
        case 1:
            // Up to 89 equal letters, possibly none: long enough to pass the 65 characters of a
            // notepad line.
            return std::string(rng() % 90, static_cast<char>('a' + rng() % 26));
        case 2:
            return rng() % 2 == 0;
        case 3:
            return nullptr;
        case 4:
            // Steps of one half from 0 to 199.5, so some of these numbers have a fraction and
            // others are whole but still floating-point values.
            return 0.5 * static_cast<double>(rng() % 400);
        case 5:
            // A list whose number runs from -5 to 54, around the 1..45 of the recommendations,
            // followed by an entry of the wrong type.
            return Json::array({static_cast<int>(rng() % 60) - 5, "x"});
        case 6:
            return Json::object({{"coding", rng() % 30}});
        default:
            // Mostly far beyond 32 bits, to show up a reader that narrows a number before checking
            // it. The product stays below about 4.3e15 and so fits in a long long.
            return static_cast<long long>(rng()) * 1000003LL;
    }
}

TEST(Case_File_Reader, SeededFuzzNeverCrashesNorAcceptsAValueOutOfRange) {
    // The seed is fixed, so a failing round comes back the same on the next run.
    std::mt19937 rng(15);
    const Case_Record full_case = test::Full_Case();
    const Json full = Json::parse(Case_File_Text(full_case));
    // flatten() turns the document into one object whose keys are the JSON pointers of its leaves.
    // The mutations below pick from these keys.
    const Json leaves = full.flatten();
    std::vector<std::string> pointers;
    for (auto it = leaves.begin(); it != leaves.end(); ++it) pointers.push_back(it.key());
    int accepted = 0;
    for (int round = 0; round < 1000; ++round) {
        std::string text;
        // Every third round damages the bytes, 334 of the 1000. The others change values and keep
        // the JSON well formed, so they get past the parser and reach the checks of the fields.
        if (round % 3 == 0) {
            // Bytes: flipped, cut or doubled.
            text = full.dump();
            for (int n = 1 + static_cast<int>(rng() % 4); n > 0; --n) {
                // Needs a text that is not empty, as a remainder by 0 is undefined. The cut below
                // can leave nothing when it falls at 0, and the check at the end of the loop then
                // stops the mutations.
                const size_t at = rng() % text.size();
                switch (rng() % 3) {
                    case 0:
                        text[at] = static_cast<char>(rng() % 256);
                        break;
                    case 1:
                        text.resize(at);
                        break;
                    default:
                        // Repeats up to 15 bytes at the place they came from, which can double a
                        // quote, a digit or a piece of a key.
                        text.insert(at, text.substr(at, rng() % 16));
                        break;
                }
                if (text.empty()) break;
            }
        } else {
            // Values: one to three leaves replaced or removed, or a key added.
            Json doc = full;
            for (int n = 1 + static_cast<int>(rng() % 3); n > 0; --n) {
                const Json::json_pointer p(pointers[rng() % pointers.size()]);
                // About one change in five removes a leaf, if an earlier change has not removed it
                // already. A key is erased from its object, but an entry of a list becomes null,
                // so the entries after it keep their index and their pointers.
                if (rng() % 5 == 0 && doc.contains(p)) {
                    doc[p.parent_pointer()].is_object()
                        ? static_cast<void>(doc[p.parent_pointer()].erase(p.back()))
                        : static_cast<void>(doc[p] = nullptr);
                } else {
                    // No leaf's pointer runs through another leaf, so a value replaced earlier
                    // does not stand in the way here. A key erased earlier in the round is created
                    // again.
                    doc[p] = Random_Value(rng);
                }
            }
            text = doc.dump();
        }
        Case_Record c = full_case;
        std::string problem;
        if (!Parse_Case_File(text, c, problem)) {
            EXPECT_FALSE(problem.empty());
            // A refusal must give a reason and leave the case as it was before the call, however
            // far the reader had come.
            EXPECT_TRUE(c == full_case) << problem;
            continue;
        }
        ++accepted;
        Expect_Within_The_Forms(c);
        // What was accepted is written and read back as it is.
        Case_Record again;
        // Being accepted is not enough: what was read must be a case that can be written and read
        // again without a change, or the next save would lose or alter something.
        ASSERT_TRUE(Parse_Case_File(Case_File_Text(c), again, problem)) << problem;
        EXPECT_TRUE(again == c);
    }
    // Some mutations keep a valid case (an erased key, a value in range).
    EXPECT_GT(accepted, 0);
}

}  // namespace
}  // namespace qm
