/*
 * Describes the entry forms of the achievement tests as constant data and gives each form a
 * function that runs it. A Score_Form joins titles, headings and fields to the score set that
 * takes the values, with a Counted rule and a flag. A field says which list of the set it fills
 * (its Into value) and which place in that list, so the two must be chosen together. Control goes
 * from one of the public form functions, called directly or through its pointer in Forms, to
 * Run_Score_Form with the matching description. Nothing here changes while the program runs.
 */
#include "entry/achievement_forms.h"

#include "case/case_record.h"

namespace qm {

namespace {

// Names of the lists of each score set, as the tables use them.
constexpr Into Standard = Into::First;   // standard scores, quotients, WJ-R tests
// Cluster, Quotient and Stanine are all Into::Second; the names only say what the second list
// holds in a given set. The compiler will not notice one used for another.
constexpr Into Cluster = Into::Second;   // WJ-R clusters
// The same list as Standard. The separate name marks subtest scores of one or two digits, which go
// with the "##" mask in the tables.
constexpr Into Scaled = Into::First;     // TOWL and TORC subtests
constexpr Into Quotient = Into::Second;  // TOWL and TORC quotients
constexpr Into Stanine = Into::Second;   // PPVT-R
constexpr Into Text = Into::Text;

// Both text masks are five characters long, while the masks of the number fields are one to three
// '#'.
constexpr const char* Any = "*****";  // grade ratings, percentiles, equivalents
// Fields with this mask still go to the text list, so the value is kept as text although the mask
// is made of number signs.
constexpr const char* Numeric_Text = "#####";

// The column heading of the two-column forms, over the text and the score.
constexpr Form_Heading Grade_Then_Score_Heading[] = {{" Grade Rating   Standard Score ", 37, 7}};
// From column 37 the two headings begin at 38 and 55, which puts them over fields at 42 and 58. A
// form that uses this heading has to keep its scores at 42 and its texts at 58.
constexpr Form_Heading Score_Then_Percentile_Heading[] = {{" Standard Score   Percentile ", 37, 7}};
// The words begin at column 46, over a single column of fields at 51 or 52.
constexpr Form_Heading Quotient_Heading[] = {{" Standard Score ", 45, 6}};

// ---- WRAT: grade rating, then standard score ------------------------------

using WRAT_S = WRAT_Subtest;

constexpr Form_Title WRAT_Titles[] = {{" ** Wide Range Achievement Test ** ", 3}};

// The three numbers are the label's column, the field's column and the row. A subtest takes two
// entries with the same label in the same place, so a change to a label or row must be made in
// both. The same subtest value picks the place in the text list and in the score list, which keeps
// the pair together.
constexpr Score_Field WRAT_Fields[] = {
    {" Reading:        ", 20, 42, 9, Any, Text, WRAT_S::Reading},
    {" Reading:        ", 20, 58, 9, "###", Standard, WRAT_S::Reading},
    {" Spelling:       ", 20, 42, 11, Any, Text, WRAT_S::Spelling},
    {" Spelling:       ", 20, 58, 11, "###", Standard, WRAT_S::Spelling},
    {" Arithmetic:     ", 20, 42, 13, Any, Text, WRAT_S::Arithmetic},
    {" Arithmetic:     ", 20, 58, 13, "###", Standard, WRAT_S::Arithmetic},
};

// The members are named in the order Score_Form declares them, as C++20 requires; a new one has to
// go in at its declared place.
constexpr Score_Form WRAT{
    .titles = WRAT_Titles,
    .headings = Grade_Then_Score_Heading,
    .fields = WRAT_Fields,
    .set = &WRAT_Set,
    .counted = Counted::All_Scores,
    .flag = Flag_WRAT,
};

// ---- WRAT-R: standard score, then grade equivalent -------------------------

constexpr Form_Title WRAT_R_Titles[] = {{" ** Wide Range Achievement Test-Revised ** ", 3}};

// "Grade Equivalents" begins at column 55, over the texts at 58.
constexpr Form_Heading WRAT_R_Headings[] = {{" Standard Score   Grade Equivalents", 37, 7}};

// The subtests are those of the WRAT, but the columns are the other way round: the score at 42 and
// the text at 58. A row copied from WRAT_Fields would stand under the wrong heading.
constexpr Score_Field WRAT_R_Fields[] = {
    {" Reading:        ", 20, 42, 9, "###", Standard, WRAT_S::Reading},
    {" Reading:        ", 20, 58, 9, Any, Text, WRAT_S::Reading},
    {" Spelling:       ", 20, 42, 11, "###", Standard, WRAT_S::Spelling},
    {" Spelling:       ", 20, 58, 11, Any, Text, WRAT_S::Spelling},
    {" Arithmetic:     ", 20, 42, 13, "###", Standard, WRAT_S::Arithmetic},
    {" Arithmetic:     ", 20, 58, 13, Any, Text, WRAT_S::Arithmetic},
};

// Although the fields share WRAT_Subtest with the older form, the set and the flag are this
// edition's own, which keeps the two sets of scores apart.
constexpr Score_Form WRAT_R{
    .titles = WRAT_R_Titles,
    .headings = WRAT_R_Headings,
    .fields = WRAT_R_Fields,
    .set = &WRAT_R_Set,
    .counted = Counted::All_Scores,
    .flag = Flag_WRAT_R,
};

// ---- PIAT-R: grade rating, then standard score ----------------------------

using PIAT_S = PIAT_R_Subtest;

constexpr Form_Title PIAT_R_Titles[] = {{" ** Peabody Individual Achievement Test-Revised ** ", 3}};

// Labels start at 16 because the longest, " Reading Comprehension: ", is 24 characters: it fills
// columns 16 to 39 and stays clear of the field at 42. From column 20 it would run into it.
constexpr Score_Field PIAT_R_Fields[] = {
    {" Mathematics:           ", 16, 42, 9, Any, Text, PIAT_S::Mathematics},
    {" Mathematics:           ", 16, 58, 9, "###", Standard, PIAT_S::Mathematics},
    {" Reading Recognition:   ", 16, 42, 11, Any, Text, PIAT_S::Reading_Recognition},
    {" Reading Recognition:   ", 16, 58, 11, "###", Standard, PIAT_S::Reading_Recognition},
    {" Reading Comprehension: ", 16, 42, 13, Any, Text, PIAT_S::Reading_Comprehension},
    {" Reading Comprehension: ", 16, 58, 13, "###", Standard, PIAT_S::Reading_Comprehension},
    {" Spelling:              ", 16, 42, 15, Any, Text, PIAT_S::Spelling},
    {" Spelling:              ", 16, 58, 15, "###", Standard, PIAT_S::Spelling},
    {" General Information:   ", 16, 42, 17, Any, Text, PIAT_S::General_Information},
    {" General Information:   ", 16, 58, 17, "###", Standard, PIAT_S::General_Information},
};

// Shares the WRAT's heading, so the grade ratings must stay at 42 and the standard scores at 58.
constexpr Score_Form PIAT_R{
    .titles = PIAT_R_Titles,
    .headings = Grade_Then_Score_Heading,
    .fields = PIAT_R_Fields,
    .set = &PIAT_R_Set,
    .counted = Counted::All_Scores,
    .flag = Flag_PIAT_R,
};

// ---- K-TEA Brief: standard score, then percentile -------------------------

using KB_S = K_TEA_Brief_Subtest;

constexpr Form_Title K_TEA_Brief_Titles[] = {{" **** K/TEA-B DATA INPUT **** ", 3}};

// The battery composite stands at row 16, three below Spelling rather than two, to set it apart.
// It is still a member of the subtest enumeration and goes into the same two lists as the others.
constexpr Score_Field K_TEA_Brief_Fields[] = {
    {" Mathematics:         ", 16, 42, 9, "###", Standard, KB_S::Mathematics},
    {" Mathematics:         ", 16, 58, 9, Any, Text, KB_S::Mathematics},
    {" Reading:             ", 16, 42, 11, "###", Standard, KB_S::Reading},
    {" Reading:             ", 16, 58, 11, Any, Text, KB_S::Reading},
    {" Spelling:            ", 16, 42, 13, "###", Standard, KB_S::Spelling},
    {" Spelling:            ", 16, 58, 13, Any, Text, KB_S::Spelling},
    {" Battery Composite:   ", 16, 42, 16, "###", Standard, KB_S::Battery_Composite},
    {" Battery Composite:   ", 16, 58, 16, Any, Text, KB_S::Battery_Composite},
};

// Uses the heading with the score first, the reverse of the WRAT and PIAT-R forms.
constexpr Score_Form K_TEA_Brief{
    .titles = K_TEA_Brief_Titles,
    .headings = Score_Then_Percentile_Heading,
    .fields = K_TEA_Brief_Fields,
    .set = &K_TEA_Brief_Set,
    .counted = Counted::All_Scores,
    .flag = Flag_K_TEA_Brief,
};

// ---- K-TEA Comprehensive: standard score, then percentile ------------------

using KC_S = K_TEA_Comprehensive_Subtest;

constexpr Form_Title K_TEA_Comprehensive_Titles[] = {{" **** K/TEA-C DATA INPUT **** ", 3}};

// Eight pairs do not leave room for blank rows between them, so the five subtests take rows 9 to
// 13 and the three composites rows 15 to 17, with row 14 left empty. Both the Brief and the
// Comprehensive enumerations have Mathematics, Spelling and Battery_Composite, so a row copied
// from the Brief form needs KB_S changed to KC_S.
constexpr Score_Field K_TEA_Comprehensive_Fields[] = {
    {" Mathematics:           ", 14, 42, 9, "###", Standard, KC_S::Mathematics},
    {" Mathematics:           ", 14, 58, 9, Any, Text, KC_S::Mathematics},
    {" Reading Decoding:      ", 14, 42, 10, "###", Standard, KC_S::Reading_Decoding},
    {" Reading Decoding:      ", 14, 58, 10, Any, Text, KC_S::Reading_Decoding},
    {" Spelling:              ", 14, 42, 11, "###", Standard, KC_S::Spelling},
    {" Spelling:              ", 14, 58, 11, Any, Text, KC_S::Spelling},
    {" Reading Comprehension: ", 14, 42, 12, "###", Standard, KC_S::Reading_Comprehension},
    {" Reading Comprehension: ", 14, 58, 12, Any, Text, KC_S::Reading_Comprehension},
    {" Math Computation:      ", 14, 42, 13, "###", Standard, KC_S::Math_Computation},
    {" Math Computation:      ", 14, 58, 13, Any, Text, KC_S::Math_Computation},
    {" Reading Composite:     ", 14, 42, 15, "###", Standard, KC_S::Reading_Composite},
    {" Reading Composite:     ", 14, 58, 15, Any, Text, KC_S::Reading_Composite},
    {" Math Composite:        ", 14, 42, 16, "###", Standard, KC_S::Math_Composite},
    {" Math Composite:        ", 14, 58, 16, Any, Text, KC_S::Math_Composite},
    {" Battery Composite:     ", 14, 42, 17, "###", Standard, KC_S::Battery_Composite},
    {" Battery Composite:     ", 14, 58, 17, Any, Text, KC_S::Battery_Composite},
};

// Set and flag are separate from those of the Brief form, so the two can be filled in
// independently.
constexpr Score_Form K_TEA_Comprehensive{
    .titles = K_TEA_Comprehensive_Titles,
    .headings = Score_Then_Percentile_Heading,
    .fields = K_TEA_Comprehensive_Fields,
    .set = &K_TEA_Comprehensive_Set,
    .counted = Counted::All_Scores,
    .flag = Flag_K_TEA_Comprehensive,
};

// ---- WJ-R achievement: tests on the left, clusters on the right ----------

using WJ_T = WJ_R_Test;
using WJ_C = WJ_R_Cluster;

constexpr Form_Title WJ_R_Titles[] = {{" * Woodcock-Johnson Tests of Achievement-Revised * ", 1}};

// Each heading takes two rows, the words at 4 and the dashes at 5, and the fields begin right
// below at 6. "Standard Score" begins at column 29 on the left, over the fields at 35, and at 65
// on the right, over those at 70.
constexpr Form_Heading WJ_R_Headings[] = {
    {" STANDARD BATTERY TESTS    Standard Score", 2, 4},
    {" -------- ------- -----    -------- -----", 2, 5},
    {" Standard Score ", 64, 4},
    {" -------- ----- ", 64, 5},
};

// There are no text fields here: the 17 tests on rows 6 to 22 fill the first list and the five
// clusters on rows 6 to 10 the second. A WJ_T value belongs with Standard and a WJ_C value with
// Cluster; mixed up, the value would be a place in the wrong list. The longest label on the left
// ends at column 32, before the fields at 35, and the labels on the right start at 44.
constexpr Score_Field WJ_R_Fields[] = {
    {" Letter-Word ID:               ", 2, 35, 6, "###", Standard, WJ_T::Letter_Word_ID},
    {" Passage Comprehension:        ", 2, 35, 7, "###", Standard, WJ_T::Passage_Comprehension},
    {" Calculation:                  ", 2, 35, 8, "###", Standard, WJ_T::Calculation},
    {" Applied Problems:             ", 2, 35, 9, "###", Standard, WJ_T::Applied_Problems},
    {" Dictation:                    ", 2, 35, 10, "###", Standard, WJ_T::Dictation},
    {" Writing Samples:              ", 2, 35, 11, "###", Standard, WJ_T::Writing_Samples},
    {" Science:                      ", 2, 35, 12, "###", Standard, WJ_T::Science},
    {" Social Studies:               ", 2, 35, 13, "###", Standard, WJ_T::Social_Studies},
    {" Humanities:                   ", 2, 35, 14, "###", Standard, WJ_T::Humanities},
    {" Word Attack:                  ", 2, 35, 15, "###", Standard, WJ_T::Word_Attack},
    {" Reading Vocabulary:           ", 2, 35, 16, "###", Standard, WJ_T::Reading_Vocabulary},
    {" Quantitative Concepts:        ", 2, 35, 17, "###", Standard, WJ_T::Quantitative_Concepts},
    {" Proofing:                     ", 2, 35, 18, "###", Standard, WJ_T::Proofing},
    {" Writing Fluency:              ", 2, 35, 19, "###", Standard, WJ_T::Writing_Fluency},
    {" Punctuation & Capitalization: ", 2, 35, 20, "###", Standard,
     WJ_T::Punctuation_Capitalization},
    {" Spelling:                     ", 2, 35, 21, "###", Standard, WJ_T::Spelling},
    {" Usage:                        ", 2, 35, 22, "###", Standard, WJ_T::Usage},
    {" Broad Reading:          ", 44, 70, 6, "###", Cluster, WJ_C::Broad_Reading},
    {" Broad Mathematics:      ", 44, 70, 7, "###", Cluster, WJ_C::Broad_Mathematics},
    {" Broad Written Language: ", 44, 70, 8, "###", Cluster, WJ_C::Broad_Written_Language},
    {" Broad Knowledge:        ", 44, 70, 9, "###", Cluster, WJ_C::Broad_Knowledge},
    {" Skills (E Dev):         ", 44, 70, 10, "###", Cluster, WJ_C::Skills},
};

// One set takes both tests and clusters; they are told apart by list, not by set.
constexpr Score_Form WJ_R{
    .titles = WJ_R_Titles,
    .headings = WJ_R_Headings,
    .fields = WJ_R_Fields,
    .set = &WJ_R_Set,
    .counted = Counted::All_Scores,
    .flag = Flag_WJ_R,
};

// ---- DAB ----------------------------------------------------------------

using DAB_Q = DAB_Quotient;

constexpr Form_Title DAB_Titles[] = {{" ** Diagnostic Achievement Battery ** ", 4}};

// These are quotients, yet they use Standard and not Quotient: the DAB has no subtest scores on
// its form, so its quotients fill the first list. Quotient would send them to the second.
constexpr Score_Field DAB_Fields[] = {
    {" Listening Quotient:     ", 21, 51, 8, "###", Standard, DAB_Q::Listening},
    {" Speaking Quotient:      ", 21, 51, 9, "###", Standard, DAB_Q::Speaking},
    {" Reading Quotient:       ", 21, 51, 10, "###", Standard, DAB_Q::Reading},
    {" Writing Quotient:       ", 21, 51, 11, "###", Standard, DAB_Q::Writing},
    {" Math Quotient:          ", 21, 51, 12, "###", Standard, DAB_Q::Math},
};

// Shares the one-column heading at row 6, two rows above the first field.
constexpr Score_Form DAB{
    .titles = DAB_Titles,
    .headings = Quotient_Heading,
    .fields = DAB_Fields,
    .set = &DAB_Set,
    .counted = Counted::All_Scores,
    .flag = Flag_DAB,
};

// ---- WRMT-R: grade rating, then standard score ----------------------------

using WRMT_S = WRMT_R_Subtest;

constexpr Form_Title WRMT_R_Titles[] = {{" *** Woodcock Reading Mastery Tests-Revised ** ", 3}};

// The same words and column as Grade_Then_Score_Heading, but at row 5. The shared heading stands
// at row 7, where this form already has its first pair of fields.
constexpr Form_Heading WRMT_R_Headings[] = {{" Grade Rating   Standard Score ", 37, 5}};

// Six subtests fill rows 7 to 12, and the total stands apart at row 14. The total is one more
// member of the same enumeration, so it has a grade rating and a score like the rest.
constexpr Score_Field WRMT_R_Fields[] = {
    {" Visual-Auditory Learning ", 15, 42, 7, Any, Text, WRMT_S::Visual_Auditory_Learning},
    {" Visual-Auditory Learning ", 15, 58, 7, "###", Standard, WRMT_S::Visual_Auditory_Learning},
    {" Letter Identification:   ", 15, 42, 8, Any, Text, WRMT_S::Letter_Identification},
    {" Letter Identification:   ", 15, 58, 8, "###", Standard, WRMT_S::Letter_Identification},
    {" Word Identification:     ", 15, 42, 9, Any, Text, WRMT_S::Word_Identification},
    {" Word Identification:     ", 15, 58, 9, "###", Standard, WRMT_S::Word_Identification},
    {" Word Attack:             ", 15, 42, 10, Any, Text, WRMT_S::Word_Attack},
    {" Word Attack:             ", 15, 58, 10, "###", Standard, WRMT_S::Word_Attack},
    {" Word Comprehension:      ", 15, 42, 11, Any, Text, WRMT_S::Word_Comprehension},
    {" Word Comprehension:      ", 15, 58, 11, "###", Standard, WRMT_S::Word_Comprehension},
    {" Passage Comprehension:   ", 15, 42, 12, Any, Text, WRMT_S::Passage_Comprehension},
    {" Passage Comprehension:   ", 15, 58, 12, "###", Standard, WRMT_S::Passage_Comprehension},
    {" TOTAL - FULL SCALE:    ", 15, 42, 14, Any, Text, WRMT_S::Total_Full_Scale},
    {" TOTAL - FULL SCALE:    ", 15, 58, 14, "###", Standard, WRMT_S::Total_Full_Scale},
};

constexpr Score_Form WRMT_R{
    .titles = WRMT_R_Titles,
    .headings = WRMT_R_Headings,
    .fields = WRMT_R_Fields,
    .set = &WRMT_R_Set,
    .counted = Counted::All_Scores,
    .flag = Flag_WRMT_R,
};

// ---- TOWL: six scaled scores and the quotient -------------------------------

using TOWL_S = TOWL_Subtest;

constexpr Form_Title TOWL_Titles[] = {{" ** Test of Written Langauge ** ", 4}};

// The subtests take two digits, as scaled scores go no higher than 19, while the quotient needs
// three for a value such as 100. The quotient is alone in the second list, so its place is
// Single::Value rather than a TOWL_S value.
constexpr Score_Field TOWL_Fields[] = {
    {" Vocabulary:            ", 23, 51, 8, "##", Scaled, TOWL_S::Vocabulary},
    {" Thermatic Maturity:    ", 23, 51, 9, "##", Scaled, TOWL_S::Thematic_Maturity},
    {" Spelling:              ", 23, 51, 10, "##", Scaled, TOWL_S::Spelling},
    {" Word Usage:            ", 23, 51, 11, "##", Scaled, TOWL_S::Word_Usage},
    {" Style:                 ", 23, 51, 12, "##", Scaled, TOWL_S::Style},
    {" Handwriting:           ", 23, 51, 13, "##", Scaled, TOWL_S::Handwriting},
    {" W. L. Quotient (WLQ):  ", 23, 51, 14, "###", Quotient, Single::Value},
};

constexpr Score_Form TOWL{
    .titles = TOWL_Titles,
    .headings = Quotient_Heading,
    .fields = TOWL_Fields,
    .set = &TOWL_Set,
    .counted = Counted::All_Scores,
    .flag = Flag_TOWL,
};

// ---- TORC: five scaled scores and the quotient ------------------------------

using TORC_S = TORC_Subtest;

constexpr Form_Title TORC_Titles[] = {{" ** Test of Reading Comprehension ** ", 4}};

// The longest label, " Comprehension Quotient:(RCQ) ", is 30 characters and fills columns 20 to
// 49, so the fields stand at 52. As in the TOWL form, the scaled scores fill the first list and
// the quotient is the single value of the second.
constexpr Score_Field TORC_Fields[] = {
    {" General Vocabulary:          ", 20, 52, 8, "##", Scaled, TORC_S::General_Vocabulary},
    {" Syntactic Similarities:      ", 20, 52, 9, "##", Scaled, TORC_S::Syntactic_Similarities},
    {" Paragraph Reading:           ", 20, 52, 10, "##", Scaled, TORC_S::Paragraph_Reading},
    {" (Sentence Sequencing):       ", 20, 52, 11, "##", Scaled, TORC_S::Sentence_Sequencing},
    {" Reading Directions:          ", 20, 52, 12, "##", Scaled, TORC_S::Reading_Directions},
    {" Comprehension Quotient:(RCQ) ", 20, 52, 13, "###", Quotient, Single::Value},
};

// The shared heading begins its words at column 46, which still covers fields at 52.
constexpr Score_Form TORC{
    .titles = TORC_Titles,
    .headings = Quotient_Heading,
    .fields = TORC_Fields,
    .set = &TORC_Set,
    .counted = Counted::All_Scores,
    .flag = Flag_TORC,
};

// ---- PPVT-R: the standard score equivalent is its main score -------------

constexpr Form_Title PPVT_R_Titles[] = {{" ** Peabody Picture Vocabulary Test-Revised ** ", 7}};

// Single::Value appears twice without a clash: the standard score is the one value of the first
// list and the stanine the one value of the second. A stanine runs from 1 to 9, hence the mask of
// one digit. The percentile rank and age equivalent go to the text list under places of their own.
constexpr Score_Field PPVT_R_Fields[] = {
    {" Standard Score Equivalent: ", 20, 50, 10, "###", Standard, Single::Value},
    {" Percentile Rank:           ", 20, 50, 12, Numeric_Text, Text, PPVT_R_Text::Percentile_Rank},
    {" Stanine:                   ", 20, 50, 14, "#", Stanine, Single::Value},
    {" Age Equivalent:            ", 20, 50, 16, Numeric_Text, Text, PPVT_R_Text::Age_Equivalent},
};

// Has no column heading, since each row's label says what its one field holds. Counted is
// First_List here and All_Scores in the other forms; the first list holds the standard score
// equivalent alone, so the stanine is left out of the rule.
constexpr Score_Form PPVT_R{
    .titles = PPVT_R_Titles,
    .headings = {},
    .fields = PPVT_R_Fields,
    .set = &PPVT_R_Set,
    .counted = Counted::First_List,
    .flag = Flag_PPVT_R,
};

// ---- KeyMath-R: standard score, then percentile ---------------------------

using KM_A = KeyMath_R_Area;

constexpr Form_Title KeyMath_R_Titles[] = {{" ** KeyMATH-R ** ", 3}};

// Laid out on the same rows and columns as the K-TEA Brief form, with the total at row 16 set
// apart from the three areas above it.
constexpr Score_Field KeyMath_R_Fields[] = {
    {" Basic Concepts:      ", 16, 42, 9, "###", Standard, KM_A::Basic_Concepts},
    {" Basic Concepts:      ", 16, 58, 9, Any, Text, KM_A::Basic_Concepts},
    {" Operations:          ", 16, 42, 11, "###", Standard, KM_A::Operations},
    {" Operations:          ", 16, 58, 11, Any, Text, KM_A::Operations},
    {" Applications:        ", 16, 42, 13, "###", Standard, KM_A::Applications},
    {" Applications:        ", 16, 58, 13, Any, Text, KM_A::Applications},
    {" Total Test:          ", 16, 42, 16, "###", Standard, KM_A::Total_Test},
    {" Total Test:          ", 16, 58, 16, Any, Text, KM_A::Total_Test},
};

// The shared heading puts the score first, so the areas keep their scores at 42 and percentiles at
// 58.
constexpr Score_Form KeyMath_R{
    .titles = KeyMath_R_Titles,
    .headings = Score_Then_Percentile_Heading,
    .fields = KeyMath_R_Fields,
    .set = &KeyMath_R_Set,
    .counted = Counted::All_Scores,
    .flag = Flag_KeyMath_R,
};

// A form as its menu's table lists it, by its test's name.
constexpr Achievement_Form Listed(const Score_Form& form, void (*run)()) {
    // Takes the name from the form's score set, so that it is written in one place only. Forms is
    // constexpr, so this runs while compiling, and the set's name has to be readable in a constant
    // expression.
    return {form.set->name, form, run};
}

// Each row must pair a form with the function that runs that same form. The functions all have one
// type, so a wrong pairing would compile and open another test's form under this name. A new test
// needs its description, its function and a row here.
constexpr Achievement_Form Forms[] = {
    Listed(WRAT, WRAT_Form),
    Listed(WRAT_R, WRAT_R_Form),
    Listed(PIAT_R, PIAT_R_Form),
    Listed(K_TEA_Brief, K_TEA_Brief_Form),
    Listed(K_TEA_Comprehensive, K_TEA_Comprehensive_Form),
    Listed(WJ_R, WJ_R_Form),
    Listed(DAB, DAB_Form),
    Listed(WRMT_R, WRMT_R_Form),
    Listed(TOWL, TOWL_Form),
    Listed(TORC, TORC_Form),
    Listed(PPVT_R, PPVT_R_Form),
    Listed(KeyMath_R, KeyMath_R_Form),
};

}  // namespace

// This function and those after it take no arguments, so that their addresses fit the run pointer
// in Forms; each one's form is fixed in its body.
void WRAT_Form() {
    Run_Score_Form(WRAT);
}
void WRAT_R_Form() {
    Run_Score_Form(WRAT_R);
}
void PIAT_R_Form() {
    Run_Score_Form(PIAT_R);
}
void K_TEA_Brief_Form() {
    Run_Score_Form(K_TEA_Brief);
}
void K_TEA_Comprehensive_Form() {
    Run_Score_Form(K_TEA_Comprehensive);
}
void WJ_R_Form() {
    Run_Score_Form(WJ_R);
}
void DAB_Form() {
    Run_Score_Form(DAB);
}
void WRMT_R_Form() {
    Run_Score_Form(WRMT_R);
}
void TOWL_Form() {
    Run_Score_Form(TOWL);
}
void TORC_Form() {
    Run_Score_Form(TORC);
}
void PPVT_R_Form() {
    Run_Score_Form(PPVT_R);
}
void KeyMath_R_Form() {
    Run_Score_Form(KeyMath_R);
}

// The span looks into a constant array that lasts for the whole run, so callers may keep it, and
// its length follows the number of rows in Forms.
std::span<const Achievement_Form> Achievement_Forms() {
    return Forms;
}

}  // namespace qm
