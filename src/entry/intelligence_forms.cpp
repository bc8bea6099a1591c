/*
 * Describes the entry screens of eleven ability tests as constant tables and hands each one to
 * Run_Score_Form. A Score_Form joins a test's titles, headings, field rows, score set and flag;
 * each row gives a label, its place, a mask, and the list and index that take the score. Row order
 * matters, because fields are numbered from 1 in table order and K_ABC_Changes refers to them by
 * number. Two tests add a yes/no question: DAS through its after_input hook, WISC-R after its form
 * has returned. Forms pairs every table with its public runner, and Intelligence_Forms hands that
 * list out. The tables are constant, so nothing typed by the user is kept in them.
 */
#include "entry/intelligence_forms.h"

#include "case/case_record.h"
#include "entry/checklists.h"
#include "terminal/services.h"

namespace qm {

namespace {

// Names of the lists of each score set, as the tables use them.
constexpr Into Subtest = Into::First;   // Wechsler scales, SB:FE, DAS, DTLA-2
// Several of these names stand for the same list: IQ, Area, Cluster, Index and SS all equal
// Into::Second. The compiler therefore accepts any of them in any table; the names tell the reader
// what the second list holds for that test.
constexpr Into IQ = Into::Second;       // Wechsler scales
constexpr Into Area = Into::Second;     // SB:FE areas and composite
constexpr Into Cluster = Into::Second;  // DAS clusters, composites, achievement
// The McCarthy names are the only ones here to reach a third list: Raw, Index and General spread
// one test's numbers over First, Second and Third.
constexpr Into Raw = Into::First;       // McCarthy raw scores
constexpr Into Index = Into::Second;    // McCarthy scale indexes
constexpr Into General = Into::Third;   // McCarthy general cognitive index
constexpr Into Standard = Into::First;  // KBIT
// K-ABC keeps its two score kinds apart: Scaled rows use two-digit masks and SS rows three-digit
// ones, and each kind has its own index enumeration.
constexpr Into Scaled = Into::First;    // K-ABC scaled scores
constexpr Into SS = Into::Second;       // K-ABC standard scores
constexpr Into Main = Into::First;      // Leiter IQ
// Selects text storage instead of a list of numbers. KBIT uses it for percentile ranks and Leiter
// for the mental age.
constexpr Into Text = Into::Text;

// ---- WISC-III -------------------------------------------------------------

constexpr Form_Title WISC_III_Titles[] = {{" **** WISC-III DATA INPUT **** ", 2}};

// Each row reads: label, label column, field column, screen row, mask, list, index. The labels are
// padded to 23 characters, so one starting at column 25 ends at 47 and leaves two blank columns
// before the field at 50. The mask limits the width: "##" takes at most two characters, "###"
// three. The rows hold no minimum or maximum. Screen rows 10 and 18 stay blank to part the verbal,
// performance and IQ groups.
constexpr Score_Field WISC_III_Fields[] = {
    {" Information:          ", 25, 50, 4, "##", Subtest, WISC_III_Subtest::Information},
    {" Similarities:         ", 25, 50, 5, "##", Subtest, WISC_III_Subtest::Similarities},
    {" Arithmetic:           ", 25, 50, 6, "##", Subtest, WISC_III_Subtest::Arithmetic},
    {" Vocabulary:           ", 25, 50, 7, "##", Subtest, WISC_III_Subtest::Vocabulary},
    {" Comprehension:        ", 25, 50, 8, "##", Subtest, WISC_III_Subtest::Comprehension},
    {" (Digit Span):         ", 25, 50, 9, "##", Subtest, WISC_III_Subtest::Digit_Span},
    {" Picture Completion:   ", 25, 50, 11, "##", Subtest, WISC_III_Subtest::Picture_Completion},
    {" Coding:               ", 25, 50, 12, "##", Subtest, WISC_III_Subtest::Coding},
    {" Picture Arrangement:  ", 25, 50, 13, "##", Subtest, WISC_III_Subtest::Picture_Arrangement},
    {" Block Design:         ", 25, 50, 14, "##", Subtest, WISC_III_Subtest::Block_Design},
    {" Object Assembly:      ", 25, 50, 15, "##", Subtest, WISC_III_Subtest::Object_Assembly},
    {" (Symbol Search):      ", 25, 50, 16, "##", Subtest, WISC_III_Subtest::Symbol_Search},
    {" (Mazes):              ", 25, 50, 17, "##", Subtest, WISC_III_Subtest::Mazes},
    {" Verbal Score:         ", 25, 50, 19, "###", IQ, Wechsler_IQ::Verbal},
    {" Performance Score:    ", 25, 50, 20, "###", IQ, Wechsler_IQ::Performance},
    {" Full Scale Score:     ", 25, 50, 21, "###", IQ, Wechsler_IQ::Full_Scale},
};

// The set's address is a constant expression, so WISC_III_Set must have static storage duration.
// Members not named here, such as hint_row, after_input and changes, keep their defaults.
// Designated initialisers must follow the declaration order of Score_Form, so a new member goes in
// its declared place, not simply at the end.
constexpr Score_Form WISC_III{
    .titles = WISC_III_Titles,
    .headings = {},
    .fields = WISC_III_Fields,
    .set = &WISC_III_Set,
    .counted = Counted::All_Scores,
    .flag = Flag_WISC_III,
};

// ---- WAIS-R ---------------------------------------------------------------

constexpr Form_Title WAIS_R_Titles[] = {{" **** WAIS-R DATA INPUT **** ", 3}};

// The subtests run in a different order from the WISC-III table, and the blank rows are 11 and 17.
// Each row names its own index, so rows can be moved on the screen without changing where a score
// is stored.
constexpr Score_Field WAIS_R_Fields[] = {
    {" Information:          ", 25, 50, 5, "##", Subtest, WAIS_R_Subtest::Information},
    {" Digit Span:           ", 25, 50, 6, "##", Subtest, WAIS_R_Subtest::Digit_Span},
    {" Vocabulary:           ", 25, 50, 7, "##", Subtest, WAIS_R_Subtest::Vocabulary},
    {" Arithmetic:           ", 25, 50, 8, "##", Subtest, WAIS_R_Subtest::Arithmetic},
    {" Comprehension:        ", 25, 50, 9, "##", Subtest, WAIS_R_Subtest::Comprehension},
    {" Similarities:         ", 25, 50, 10, "##", Subtest, WAIS_R_Subtest::Similarities},
    {" Picture Completion:   ", 25, 50, 12, "##", Subtest, WAIS_R_Subtest::Picture_Completion},
    {" Picture Arrangement:  ", 25, 50, 13, "##", Subtest, WAIS_R_Subtest::Picture_Arrangement},
    {" Block Design:         ", 25, 50, 14, "##", Subtest, WAIS_R_Subtest::Block_Design},
    {" Object Assembly:      ", 25, 50, 15, "##", Subtest, WAIS_R_Subtest::Object_Assembly},
    {" Digit Symbol:         ", 25, 50, 16, "##", Subtest, WAIS_R_Subtest::Digit_Symbol},
    {" Verbal Score:         ", 25, 50, 18, "###", IQ, Wechsler_IQ::Verbal},
    {" Performance Score:    ", 25, 50, 19, "###", IQ, Wechsler_IQ::Performance},
    {" Full Scale Score:     ", 25, 50, 20, "###", IQ, Wechsler_IQ::Full_Scale},
};

// Counted::All_Scores makes the three IQ rows count as well as the eleven subtests, unlike SB_FE,
// where the second list is left out.
constexpr Score_Form WAIS_R{
    .titles = WAIS_R_Titles,
    .headings = {},
    .fields = WAIS_R_Fields,
    .set = &WAIS_R_Set,
    .counted = Counted::All_Scores,
    .flag = Flag_WAIS_R,
};

// ---- WPPSI-R: performance first; the scores stored by name -------------

constexpr Form_Title WPPSI_R_Titles[] = {{" **** WPPSI-R DATA INPUT **** ", 3}};

// The Performance score comes before the Verbal score, the reverse of the other Wechsler tables.
// Storage is not affected, because each row picks its Wechsler_IQ index by name; swapping the
// labels without the indexes would exchange the two results.
constexpr Score_Field WPPSI_R_Fields[] = {
    {" Object Assembly:      ", 25, 50, 5, "##", Subtest, WPPSI_R_Subtest::Object_Assembly},
    {" Geometric Designs:    ", 25, 50, 6, "##", Subtest, WPPSI_R_Subtest::Geometric_Design},
    {" Block Design:         ", 25, 50, 7, "##", Subtest, WPPSI_R_Subtest::Block_Design},
    {" Mazes:                ", 25, 50, 8, "##", Subtest, WPPSI_R_Subtest::Mazes},
    {" Picture Completion:   ", 25, 50, 9, "##", Subtest, WPPSI_R_Subtest::Picture_Completion},
    {" (Animal Pegs):        ", 25, 50, 10, "##", Subtest, WPPSI_R_Subtest::Animal_Pegs},
    {" Information:          ", 25, 50, 12, "##", Subtest, WPPSI_R_Subtest::Information},
    {" Comprehension:        ", 25, 50, 13, "##", Subtest, WPPSI_R_Subtest::Comprehension},
    {" Arithmetic:           ", 25, 50, 14, "##", Subtest, WPPSI_R_Subtest::Arithmetic},
    {" Vocabulary:           ", 25, 50, 15, "##", Subtest, WPPSI_R_Subtest::Vocabulary},
    {" Similarities:         ", 25, 50, 16, "##", Subtest, WPPSI_R_Subtest::Similarities},
    {" (Sentences):          ", 25, 50, 17, "##", Subtest, WPPSI_R_Subtest::Sentences},
    {" Performance Score:    ", 25, 50, 19, "###", IQ, Wechsler_IQ::Performance},
    {" Verbal Score:         ", 25, 50, 20, "###", IQ, Wechsler_IQ::Verbal},
    {" Full Scale Score:     ", 25, 50, 21, "###", IQ, Wechsler_IQ::Full_Scale},
};

// Table, set and flag must all belong to the same test. They are separate members, and nothing in
// this initialiser ties one to another, so a form copied from a neighbour needs all of them
// changed.
constexpr Score_Form WPPSI_R{
    .titles = WPPSI_R_Titles,
    .headings = {},
    .fields = WPPSI_R_Fields,
    .set = &WPPSI_R_Set,
    .counted = Counted::All_Scores,
    .flag = Flag_WPPSI_R,
};

// ---- WISC-R ---------------------------------------------------------------

constexpr Form_Title WISC_R_Titles[] = {{" **** WISC-R DATA INPUT **** ", 3}};

// Many labels match the WISC-III table, but the indexes come from WISC_R_Subtest. A row copied
// between the two needs its enumeration changed too, since equal names such as Coding need not
// have equal positions. Here Coding follows Object Assembly, while in WISC-III it comes second in
// the performance group.
constexpr Score_Field WISC_R_Fields[] = {
    {" Information:          ", 25, 50, 5, "##", Subtest, WISC_R_Subtest::Information},
    {" Similarities:         ", 25, 50, 6, "##", Subtest, WISC_R_Subtest::Similarities},
    {" Arithmetic:           ", 25, 50, 7, "##", Subtest, WISC_R_Subtest::Arithmetic},
    {" Vocabulary:           ", 25, 50, 8, "##", Subtest, WISC_R_Subtest::Vocabulary},
    {" Comprehension:        ", 25, 50, 9, "##", Subtest, WISC_R_Subtest::Comprehension},
    {" (Digit Span):         ", 25, 50, 10, "##", Subtest, WISC_R_Subtest::Digit_Span},
    {" Picture Completion:   ", 25, 50, 12, "##", Subtest, WISC_R_Subtest::Picture_Completion},
    {" Picture Arrangement:  ", 25, 50, 13, "##", Subtest, WISC_R_Subtest::Picture_Arrangement},
    {" Block Design:         ", 25, 50, 14, "##", Subtest, WISC_R_Subtest::Block_Design},
    {" Object Assembly:      ", 25, 50, 15, "##", Subtest, WISC_R_Subtest::Object_Assembly},
    {" Coding:               ", 25, 50, 16, "##", Subtest, WISC_R_Subtest::Coding},
    {" (Mazes):              ", 25, 50, 17, "##", Subtest, WISC_R_Subtest::Mazes},
    {" Verbal Score:         ", 25, 50, 19, "###", IQ, Wechsler_IQ::Verbal},
    {" Performance Score:    ", 25, 50, 20, "###", IQ, Wechsler_IQ::Performance},
    {" Full Scale Score:     ", 25, 50, 21, "###", IQ, Wechsler_IQ::Full_Scale},
};

// This form has no after_input hook; its follow-up question is asked by WISC_R_Form once
// Run_Score_Form has returned.
constexpr Score_Form WISC_R{
    .titles = WISC_R_Titles,
    .headings = {},
    .fields = WISC_R_Fields,
    .set = &WISC_R_Set,
    .counted = Counted::All_Scores,
    .flag = Flag_WISC_R,
};

// ---- SB:FE: subtests counted, area scores and the composite not ----------

constexpr Form_Title SB_FE_Titles[] = {{" ** Stanford-Binet: Fourth Edition ** ", 2}};

// The four headings split the screen into quarters, with columns 2 and 42 matching the label
// columns of the rows below them. When a group of fields is moved, its heading has to move with
// it.
constexpr Form_Heading SB_FE_Headings[] = {
    {" Verbal Reasoning ", 2, 5},
    {" Abstract/Visual Reasoning ", 2, 14},
    {" Quantitative Reasoning ", 42, 5},
    {" Short-Term Memory ", 42, 13},
};

// Rows are grouped by reasoning area, not by the test numbers in the labels, so the first group
// runs 1, 6, 7, 14. The left half gives fields 1 to 10 and the right half 11 to 20. Left labels
// are 29 characters wide and fill columns 2 to 30, with the field at 32; right labels are 25 wide
// and fill 42 to 66, with the field at 68. A longer label would run into its field.
constexpr Score_Field SB_FE_Fields[] = {
    {" 1 Vocabulary:               ", 2, 32, 7, "##", Subtest, SBFE_Subtest::Vocabulary},
    {" 6 Comprehension:            ", 2, 32, 8, "##", Subtest, SBFE_Subtest::Comprehension},
    {" 7 Absurdities:              ", 2, 32, 9, "##", Subtest, SBFE_Subtest::Absurdities},
    {"14 Verbal Relations:         ", 2, 32, 10, "##", Subtest, SBFE_Subtest::Verbal_Relations},
    {" Verbal Reasoning SAS:       ", 2, 32, 12, "###", Area, SBFE_Area::Verbal_Reasoning},
    {" 5 Pattern Analysis:         ", 2, 32, 16, "##", Subtest, SBFE_Subtest::Pattern_Analysis},
    {" 9 Copying:                  ", 2, 32, 17, "##", Subtest, SBFE_Subtest::Copying},
    {"11 Matrices:                 ", 2, 32, 18, "##", Subtest, SBFE_Subtest::Matrices},
    {"13 Paper Folding & Cutting:  ", 2, 32, 19, "##", Subtest,
     SBFE_Subtest::Paper_Folding_Cutting},
    {" Verbal/Abstracting SAS:     ", 2, 32, 21, "###", Area, SBFE_Area::Abstract_Visual_Reasoning},
    {" 3 Quantitative:         ", 42, 68, 7, "##", Subtest, SBFE_Subtest::Quantitative},
    {"12 Number Series:        ", 42, 68, 8, "##", Subtest, SBFE_Subtest::Number_Series},
    {"15 Equation Building:    ", 42, 68, 9, "##", Subtest, SBFE_Subtest::Equation_Building},
    {" Quantitative Reasoning  ", 42, 68, 11, "###", Area, SBFE_Area::Quantitative_Reasoning},
    {" 2 Bead Memory:          ", 42, 68, 15, "##", Subtest, SBFE_Subtest::Bead_Memory},
    {" 4 Memory for Sentences: ", 42, 68, 16, "##", Subtest, SBFE_Subtest::Memory_For_Sentences},
    {" 8 Memory for Digits:    ", 42, 68, 17, "##", Subtest, SBFE_Subtest::Memory_For_Digits},
    {"10 Memory for Objects:   ", 42, 68, 18, "##", Subtest, SBFE_Subtest::Memory_For_Objects},
    {"Short-Term Memory SAS:   ", 42, 68, 20, "###", Area, SBFE_Area::Short_Term_Memory},
    {" Test Composite:         ", 42, 68, 22, "###", Area, SBFE_Area::Test_Composite},
};

// First_List counts the fifteen Subtest rows and leaves out the five Area rows. A form holding
// nothing but a Test Composite of 100 therefore adds nothing to the count.
constexpr Score_Form SB_FE{
    .titles = SB_FE_Titles,
    .headings = SB_FE_Headings,
    .fields = SB_FE_Fields,
    .set = &SB_FE_Set,
    .counted = Counted::First_List,
    .flag = Flag_SB_FE,
};

// ---- DAS school-age -------------------------------------------------------

constexpr Form_Title DAS_Titles[] = {
    {" * DIFFERENTIAL ABILITIES SCALES * ", 2},
    {"    * School-Age Record Form *     ", 3},
};

// The headings come in pairs on adjacent rows, the second line being a rule or a rule with a
// caption. Both lines of a pair are padded to one width, for example 23 characters for the core
// subtests, so that they form an even block.
constexpr Form_Heading DAS_Headings[] = {
    {"   * CORE SUBTESTS *   ", 4, 5},
    {"    --- T Scores --    ", 4, 6},
    {" * STANDARD SCORES * ", 4, 15},
    {"   -------- ------   ", 4, 16},
    {"      * DIAGNOSTIC SUBTESTS *     ", 38, 5},
    {"        ------ T Scores ---       ", 38, 6},
    {" * ACHIEVEMENT TESTS * ", 38, 15},
    {"   ----------- -----   ", 38, 16},
};

// Field numbers run down the left half first: core subtests 1 to 6, clusters 7 to 11, then
// diagnostic subtests 12 to 15 and achievement tests 16 to 18 on the right. Core and diagnostic
// subtests share the first list, and clusters and achievement share the second, so the screen
// groups do not match the storage groups.
constexpr Score_Field DAS_Fields[] = {
    {" Recall of Designs:    ", 4, 28, 8, "##", Subtest, DAS_Subtest::Recall_Of_Designs},
    {" Word Definitions:     ", 4, 28, 9, "##", Subtest, DAS_Subtest::Word_Definitions},
    {" Pattern Construction: ", 4, 28, 10, "##", Subtest, DAS_Subtest::Pattern_Construction},
    {" Matrices:             ", 4, 28, 11, "##", Subtest, DAS_Subtest::Matrices},
    {" Similarities:         ", 4, 28, 12, "##", Subtest, DAS_Subtest::Similarities},
    {" S. & Q. Reasoning:    ", 4, 28, 13, "##", Subtest, DAS_Subtest::SQ_Reasoning},
    {" Verbal:             ", 4, 26, 18, "###", Cluster, DAS_Cluster::Verbal},
    {" Nonverbal:          ", 4, 26, 19, "###", Cluster, DAS_Cluster::Nonverbal},
    {" Spatial:            ", 4, 26, 20, "###", Cluster, DAS_Cluster::Spatial},
    {" * GCA * :           ", 4, 26, 21, "###", Cluster, DAS_Cluster::GCA},
    {" Sp. NonVerb. Comp.: ", 4, 26, 22, "###", Cluster, DAS_Cluster::Special_Nonverbal},
    {" Recall of Digits:                ", 38, 73, 8, "##", Subtest, DAS_Subtest::Recall_Of_Digits},
    {" Recall of Objects-Immediate.:    ", 38, 73, 9, "##", Subtest,
     DAS_Subtest::Recall_Of_Objects_Immediate},
    {"                  -Delayed:       ", 38, 73, 10, "##", Subtest,
     DAS_Subtest::Recall_Of_Objects_Delayed},
    {" Speed of Information Processing: ", 38, 73, 11, "##", Subtest,
     DAS_Subtest::Speed_Of_Information_Processing},
    {" Basic Number Skills:  ", 38, 62, 18, "###", Cluster, DAS_Cluster::Basic_Number_Skills},
    {" Spelling:             ", 38, 62, 19, "###", Cluster, DAS_Cluster::Spelling},
    {" Word Reading:         ", 38, 62, 20, "###", Cluster, DAS_Cluster::Word_Reading},
};

// The answer is asked afresh, Y pre-set, every time the form is left.
void Ask_Compare_With_GCA() {
    // A reference into the case record, so the answer is written straight to the case and needs no
    // copying back afterwards.
    bool& compare = The_Case().das.compare_with_gca;
    // The variable is both the pre-set answer and the place for the result. An N stored on an
    // earlier visit is overwritten here, before the question appears.
    compare = true;
    // Painted before the question so that it stands on a fresh backdrop and not over the fields of
    // the form just left.
    Paint_Backdrop();
    Ask_Yes_No(11, 12, " Compare Cluster & Achievement Standard Scores with GCA ? ", 1, compare);
}

// The hook takes no arguments and finds its data through The_Case(), so the case being edited must
// still be the current one when it runs. The question belongs to the table, so every run of this
// form through Run_Score_Form brings it along.
constexpr Score_Form DAS{
    .titles = DAS_Titles,
    .headings = DAS_Headings,
    .fields = DAS_Fields,
    .set = &DAS_Set,
    .counted = Counted::All_Scores,
    .flag = Flag_DAS,
    .after_input = Ask_Compare_With_GCA,
};

// ---- McCarthy -------------------------------------------------------------

constexpr Form_Title McCarthy_Titles[] = {{" ** McCarthy Scales of Children's Ability ** ", 1}};

// " Raw Score " covers columns 25 to 35, above the two-digit fields at 28, and " Standard Score "
// covers 62 to 77, above the three-digit fields at 70.
constexpr Form_Heading McCarthy_Headings[] = {
    {" Raw Score ", 25, 3},
    {" Standard Score ", 62, 4},
};

// Twenty raw scores fill rows 4 to 23 without a gap, followed by six scale scores on the right, 26
// fields in all. Left labels are 26 characters wide and end at column 27, directly before the
// field at 28, so one more character would overlap it. General Cognitive stands among the Index
// rows but is stored in the third list, where Single::Value is its index.
constexpr Score_Field McCarthy_Fields[] = {
    {" Block Building:          ", 2, 28, 4, "##", Raw, McCarthy_Subtest::Block_Building},
    {" Puzzle Solving:          ", 2, 28, 5, "##", Raw, McCarthy_Subtest::Puzzle_Solving},
    {" Pictorial Memory:        ", 2, 28, 6, "##", Raw, McCarthy_Subtest::Pictorial_Memory},
    {" Word Knowledge:          ", 2, 28, 7, "##", Raw, McCarthy_Subtest::Word_Knowledge},
    {" Number Questions:        ", 2, 28, 8, "##", Raw, McCarthy_Subtest::Number_Questions},
    {" Tapping Sequence:        ", 2, 28, 9, "##", Raw, McCarthy_Subtest::Tapping_Sequence},
    {" Verbal Memory I:         ", 2, 28, 10, "##", Raw, McCarthy_Subtest::Verbal_Memory_I},
    {" Verbal Memory II:        ", 2, 28, 11, "##", Raw, McCarthy_Subtest::Verbal_Memory_II},
    {" Right-Left Orientation:  ", 2, 28, 12, "##", Raw, McCarthy_Subtest::Right_Left_Orientation},
    {" Leg Coordination:        ", 2, 28, 13, "##", Raw, McCarthy_Subtest::Leg_Coordination},
    {" Arm Coordination:        ", 2, 28, 14, "##", Raw, McCarthy_Subtest::Arm_Coordination},
    {" Imitative Action:        ", 2, 28, 15, "##", Raw, McCarthy_Subtest::Imitative_Action},
    {" Draw A Design:           ", 2, 28, 16, "##", Raw, McCarthy_Subtest::Draw_A_Design},
    {" Draw A Child:            ", 2, 28, 17, "##", Raw, McCarthy_Subtest::Draw_A_Child},
    {" Numeral Memory I:        ", 2, 28, 18, "##", Raw, McCarthy_Subtest::Numeral_Memory_I},
    {" Numeral Memory II:       ", 2, 28, 19, "##", Raw, McCarthy_Subtest::Numeral_Memory_II},
    {" Verbal Fluency:          ", 2, 28, 20, "##", Raw, McCarthy_Subtest::Verbal_Fluency},
    {" Counting & Sorting:      ", 2, 28, 21, "##", Raw, McCarthy_Subtest::Counting_Sorting},
    {" Opposite Analogies:      ", 2, 28, 22, "##", Raw, McCarthy_Subtest::Opposite_Analogies},
    {" Conceptual Grouping:     ", 2, 28, 23, "##", Raw, McCarthy_Subtest::Conceptual_Grouping},
    {" Verbal (V):                 ", 40, 70, 6, "###", Index, McCarthy_Index::Verbal},
    {" Perceptual Performance (P): ", 40, 70, 7, "###", Index,
     McCarthy_Index::Perceptual_Performance},
    {" Quantitative (Q):           ", 40, 70, 8, "###", Index, McCarthy_Index::Quantitative},
    {" General Cognitive:          ", 40, 70, 9, "###", General, Single::Value},
    {" Memory (Mem):               ", 40, 70, 10, "###", Index, McCarthy_Index::Memory},
    {" Motor (Mot):                ", 40, 70, 11, "###", Index, McCarthy_Index::Motor},
};

// The fields reach down to row 23, so the hint line is placed on row 25, clear of them. K_ABC does
// the same for the same reason.
constexpr Score_Form McCarthy{
    .titles = McCarthy_Titles,
    .headings = McCarthy_Headings,
    .fields = McCarthy_Fields,
    .set = &McCarthy_Set,
    .counted = Counted::All_Scores,
    .flag = Flag_McCarthy,
    .hint_row = 25,
};

// ---- KBIT: the standard scores count, the percentile texts do not --------

constexpr Form_Title KBIT_Titles[] = {{" ** Kaufman Brief Intelligence Test ** ", 3}};

// These two captions head the paired columns: standard scores at column 42 and percentile ranks at
// column 58.
constexpr Form_Heading KBIT_Headings[] = {
    {" Standard Score", 35, 7},
    {" National % Rank", 52, 7},
};

// Each score takes two rows of the table on one screen line: a number at column 42 and a text at
// column 58. Both carry the same label at the same place, so a changed label must be changed in
// both. They also share a KBIT_Score index, which keeps a percentile beside its score though they
// go to different lists. The mask "*****" admits any printable characters, so a rank such as ">99"
// can be entered.
constexpr Score_Field KBIT_Fields[] = {
    {" Vocabulary:        ", 20, 42, 9, "###", Standard, KBIT_Score::Vocabulary},
    {" Vocabulary:        ", 20, 58, 9, "*****", Text, KBIT_Score::Vocabulary},
    {" Matrices:          ", 20, 42, 11, "###", Standard, KBIT_Score::Matrices},
    {" Matrices:          ", 20, 58, 11, "*****", Text, KBIT_Score::Matrices},
    {" KBIT IQ Composite: ", 20, 42, 14, "###", Standard, KBIT_Score::Composite},
    {" KBIT IQ Composite: ", 20, 58, 14, "*****", Text, KBIT_Score::Composite},
};

// All_Scores covers the numeric lists; rows stored through Text stay out of the count, so a
// percentile typed without its standard score does not add to it.
constexpr Score_Form KBIT{
    .titles = KBIT_Titles,
    .headings = KBIT_Headings,
    .fields = KBIT_Fields,
    .set = &KBIT_Set,
    .counted = Counted::All_Scores,
    .flag = Flag_KBIT,
};

// ---- DTLA-2 ---------------------------------------------------------------

constexpr Form_Title DTLA_2_Titles[] = {{" **** DTLA-2 DATA INPUT **** ", 4}};

// Eleven subtests on consecutive rows 7 to 17, all in the first list. There are no composite rows,
// so no second-list name appears.
constexpr Score_Field DTLA_2_Fields[] = {
    {" Word Opposites:       ", 25, 50, 7, "##", Subtest, DTLA_2_Subtest::Word_Opposites},
    {" Sentence Imitation:   ", 25, 50, 8, "##", Subtest, DTLA_2_Subtest::Sentence_Imitation},
    {" Oral Directions:      ", 25, 50, 9, "##", Subtest, DTLA_2_Subtest::Oral_Directions},
    {" Word Sentences:       ", 25, 50, 10, "##", Subtest, DTLA_2_Subtest::Word_Sequences},
    {" Story Construction:   ", 25, 50, 11, "##", Subtest, DTLA_2_Subtest::Story_Construction},
    {" Design Reproduction:  ", 25, 50, 12, "##", Subtest, DTLA_2_Subtest::Design_Reproduction},
    {" Object Sequences:     ", 25, 50, 13, "##", Subtest, DTLA_2_Subtest::Object_Sequences},
    {" Symbolic Relations:   ", 25, 50, 14, "##", Subtest, DTLA_2_Subtest::Symbolic_Relations},
    {" Conceptual Matching:  ", 25, 50, 15, "##", Subtest, DTLA_2_Subtest::Conceptual_Matching},
    {" Word Fragments:       ", 25, 50, 16, "##", Subtest, DTLA_2_Subtest::Word_Fragments},
    {" Letter Sequences:     ", 25, 50, 17, "##", Subtest, DTLA_2_Subtest::Letter_Sequences},
};

// With every row in the first list, All_Scores and First_List would count the same fields here;
// the choice would begin to matter if a composite row were added.
constexpr Score_Form DTLA_2{
    .titles = DTLA_2_Titles,
    .headings = {},
    .fields = DTLA_2_Fields,
    .set = &DTLA_2_Set,
    .counted = Counted::All_Scores,
    .flag = Flag_DTLA_2,
};

// ---- K-ABC: headings in yellow on blue; Left from field 1 goes to the
// global scales' first field ------------------------------------------------

constexpr Form_Title K_ABC_Titles[] = {{" * Kaufman Assessment Battery for Children * ", 1}};

// The last two values are foreground and background; the heading tables of the other forms omit
// them and get the defaults. The " SS " captions include a leading blank, so the one at column 34
// puts its letters on 35 and 36, exactly over the two-digit fields at 35.
constexpr Form_Heading K_ABC_Headings[] = {
    {" * Mental Processing * ", 8, 3, Yellow, Blue},
    {" * Achievement * ", 8, 16, Yellow, Blue},
    {" * Global Scales * ", 50, 6, Yellow, Blue},
    {" SS ", 34, 3, Yellow, Blue},
    {" SS ", 35, 16, Yellow, Blue},
    {" SS ", 74, 6, Yellow, Blue},
};

// Fields 1 to 10 are scaled scores, 11 to 16 achievement scores and 17 to 21 global scales. The
// last two groups share the SS list, while the first uses its own list and enumeration. Inserting
// or removing a row ahead of the global scales shifts their numbers and requires a matching change
// in K_ABC_Changes.
constexpr Score_Field K_ABC_Fields[] = {
    {" 1. Magic Window:          ", 7, 35, 5, "##", Scaled, K_ABC_Scaled::Magic_Window},
    {" 7. Face Recognition:      ", 7, 35, 6, "##", Scaled, K_ABC_Scaled::Face_Recognition},
    {" 3. Hand Movements:        ", 7, 35, 7, "##", Scaled, K_ABC_Scaled::Hand_Movements},
    {" 4. Gestalt Closure:       ", 7, 35, 8, "##", Scaled, K_ABC_Scaled::Gestalt_Closure},
    {" 5. Number Recall:         ", 7, 35, 9, "##", Scaled, K_ABC_Scaled::Number_Recall},
    {" 6. Triangles:             ", 7, 35, 10, "##", Scaled, K_ABC_Scaled::Triangles},
    {" 7. Word Order:            ", 7, 35, 11, "##", Scaled, K_ABC_Scaled::Word_Order},
    {" 8. Matrix Analogies:      ", 7, 35, 12, "##", Scaled, K_ABC_Scaled::Matrix_Analogies},
    {" 9. Spatial Memory:        ", 7, 35, 13, "##", Scaled, K_ABC_Scaled::Spatial_Memory},
    {"10. Photo Series:          ", 7, 35, 14, "##", Scaled, K_ABC_Scaled::Photo_Series},
    {"11. Expressive Vocabulary: ", 7, 35, 18, "###", SS, K_ABC_Standard::Expressive_Vocabulary},
    {"12. Faces & Places:        ", 7, 35, 19, "###", SS, K_ABC_Standard::Faces_Places},
    {"13. Arithmetic:            ", 7, 35, 20, "###", SS, K_ABC_Standard::Arithmetic},
    {"14. Riddles:               ", 7, 35, 21, "###", SS, K_ABC_Standard::Riddles},
    {"15. Reading/Decoding:      ", 7, 35, 22, "###", SS, K_ABC_Standard::Reading_Decoding},
    {"16. Reading/Understanding: ", 7, 35, 23, "###", SS, K_ABC_Standard::Reading_Understanding},
    {" Sequential Processing:      ", 45, 75, 8, "###", SS, K_ABC_Standard::Sequential},
    {" Simultaneous Processing:    ", 45, 75, 9, "###", SS, K_ABC_Standard::Simultaneous},
    {" Mental Processing Composite ", 45, 75, 10, "###", SS,
     K_ABC_Standard::Mental_Processing_Composite},
    {" Achievement:                ", 45, 75, 11, "###", SS, K_ABC_Standard::Achievement},
    {" Nonverbal:                  ", 45, 75, 12, "###", SS, K_ABC_Standard::Nonverbal},
};

// Reads as field, direction, destination. The 17 is the position of Sequential Processing: ten
// scaled rows plus six achievement rows come before it. The entry works one way; it does not set
// where any key leads from field 17.
constexpr Neighbour_Change K_ABC_Changes[] = {{1, Move::Left, 17}};

// The changes member replaces single neighbours and leaves the rest of the cursor order alone. It
// stands after hint_row because designated initialisers must keep the declared order.
constexpr Score_Form K_ABC{
    .titles = K_ABC_Titles,
    .headings = K_ABC_Headings,
    .fields = K_ABC_Fields,
    .set = &K_ABC_Set,
    .counted = Counted::All_Scores,
    .flag = Flag_K_ABC,
    .hint_row = 25,
    .changes = K_ABC_Changes,
};

// ---- Leiter: the IQ is its main score -------------------------------------

constexpr Form_Title Leiter_Titles[] = {{" ** Leiter International Performance Scale ** ", 7}};

// The mental age is stored as text but uses a digit mask, which admits digits, minus, point and
// the letter E. An entry such as "10-6" fits its five positions, while words are refused.
constexpr Score_Field Leiter_Fields[] = {
    {" IQ Score:     ", 20, 45, 10, "###", Main, Leiter_Score::IQ},
    {" Mental Age:   ", 20, 45, 12, "#####", Text, Single::Value},
};

// First_List counts the IQ alone. A mental age entered without an IQ does not add to the count.
constexpr Score_Form Leiter{
    .titles = Leiter_Titles,
    .headings = {},
    .fields = Leiter_Fields,
    .set = &Leiter_Set,
    .counted = Counted::First_List,
    .flag = Flag_Leiter,
};

// A form as its menu's table lists it, by its test's name.
constexpr Intelligence_Form Listed(const Score_Form& form, void (*run)()) {
    // The name is taken from the set so that the menu and the score set cannot disagree. Because
    // Forms is constexpr, this read happens at compile time: each set's name must be a constant
    // visible here, and a mere extern declaration of the set would not compile.
    return {form.set->name, form, run};
}

// Callers of Intelligence_Forms see the tests in this order. Each entry must pair a table with the
// runner of the same test, as the compiler accepts any combination. The runners are defined
// further down and are known here from their declarations in the header.
constexpr Intelligence_Form Forms[] = {
    Listed(WISC_III, WISC_III_Form), Listed(WAIS_R, WAIS_R_Form), Listed(WPPSI_R, WPPSI_R_Form),
    Listed(WISC_R, WISC_R_Form),     Listed(SB_FE, SB_FE_Form),   Listed(DAS, DAS_Form),
    Listed(McCarthy, McCarthy_Form), Listed(KBIT, KBIT_Form),     Listed(DTLA_2, DTLA_2_Form),
    Listed(K_ABC, K_ABC_Form),       Listed(Leiter, Leiter_Form),
};

}  // namespace

// The runners take no arguments and return nothing, so that each fits the plain function pointer
// kept in Forms; the choice of table is fixed inside.
void WISC_III_Form() {
    Run_Score_Form(WISC_III);
}
void WAIS_R_Form() {
    Run_Score_Form(WAIS_R);
}
void WPPSI_R_Form() {
    Run_Score_Form(WPPSI_R);
}
// The worksheet question follows on every run, whatever was entered, since no result of the form
// is tested. It must come second because it paints over the screen.
void WISC_R_Form() {
    Run_Score_Form(WISC_R);
    Kaufman_Worksheet_Question();
}
void SB_FE_Form() {
    Run_Score_Form(SB_FE);
}
// The GCA question is not called here; it comes through the after_input hook of the DAS table.
void DAS_Form() {
    Run_Score_Form(DAS);
}
void McCarthy_Form() {
    Run_Score_Form(McCarthy);
}
void KBIT_Form() {
    Run_Score_Form(KBIT);
}
void DTLA_2_Form() {
    Run_Score_Form(DTLA_2);
}
void K_ABC_Form() {
    Run_Score_Form(K_ABC);
}
void Leiter_Form() {
    Run_Score_Form(Leiter);
}

// Starts from No and keeps the answer in a local variable, so unlike the DAS comparison it is not
// stored in the case and is forgotten on return. A Yes opens the worksheet list at once, and
// control comes back here when that ends.
void Kaufman_Worksheet_Question() {
    Paint_Backdrop();
    bool answer = false;
    Ask_Yes_No(15, 12, " Use Kaufman's WISC-R Interpretation Worksheet ? ", 1, answer);
    if (answer) Kaufman_Worksheet_List();
}

// The span refers to a constant array with static storage, so it stays valid for the whole run;
// callers neither free it nor change its entries.
std::span<const Intelligence_Form> Intelligence_Forms() {
    return Forms;
}

}  // namespace qm
