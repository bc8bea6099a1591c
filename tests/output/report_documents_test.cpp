// The report as a document: the marks and tables the writers record, the
// document model built from them, DOCX and ODT packages read back, PDF
// read back by poppler, writing through the destination dialog, and
// LibreOffice reading every golden case.
#include "output/report_documents.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "output/xml_text.h"
#include "report/compose.h"
#include "shell/write_report.h"
#include "storage/case_file.h"
#include "support/document_package.h"
#include "support/golden_case.h"
#include "support/report_files.h"
#include "support/run_command.h"

namespace qm {
namespace {

using test::Read;
using Names = std::set<std::string>;
using K = Item_Kind;

TEST(Document_Format, TheExtensionInAnyCaseChoosesTheFormat) {
    struct Case {
        const char* path;
        std::optional<Document_Format> format;
    };
    const Case cases[] = {
        {"r.docx", Document_Format::Docx},
        {"/home/a/R.DOCX", Document_Format::Docx},
        {"smith.OdT", Document_Format::Odt},
        {"r.odt", Document_Format::Odt},
        {"r.pdf", Document_Format::Pdf},
        {"R.PDF", Document_Format::Pdf},
        {"r.doc", std::nullopt},
        {"docx", std::nullopt},
        {"r.docx.txt", std::nullopt},
        {"r.odtx", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Document_Format_Of(c.path), c.format) << c.path;
}

TEST(Document_Paper, LetterForTheTerritoriesThatUseItA4ElseWhere) {
    struct Case {
        const char* locale;
        Paper paper;
    };
    const Case cases[] = {
        {"en_US.UTF-8", Paper::Letter},
        {"fr_CA", Paper::Letter},
        {"es_MX.utf8", Paper::Letter},
        {"en_PH@x", Paper::Letter},
        {"en_GB.UTF-8", Paper::A4},
        {"de_DE@euro", Paper::A4},
        {"C", Paper::A4},
        {"POSIX", Paper::A4},
        {"", Paper::A4},
        {"en_USA", Paper::A4},
    };
    for (const Case& c : cases) EXPECT_EQ(Paper_Of_Locale_Name(c.locale), c.paper) << c.locale;
}

// The user's paper follows the locale settings in their order of weight.
TEST(Document_Paper, TheUsersPaperFollowsLcAllThenLcPaperThenLang) {
    struct Setting {
        const char* name;
        std::optional<std::string> kept;
    };
    Setting settings[] = {{"LC_ALL", {}}, {"LC_PAPER", {}}, {"LANG", {}}};
    for (Setting& s : settings)
        if (const char* v = std::getenv(s.name)) s.kept = v;
    struct Case {
        const char *all, *paper, *lang;
        Paper expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, "en_US.UTF-8", Paper::Letter},
        {nullptr, "de_DE.UTF-8", "en_US.UTF-8", Paper::A4},
        {"en_CA.UTF-8", "de_DE.UTF-8", nullptr, Paper::Letter},
        {nullptr, nullptr, nullptr, Paper::A4},
    };
    for (const Case& c : cases) {
        const char* values[] = {c.all, c.paper, c.lang};
        for (size_t i = 0; i < std::size(settings); ++i) {
            if (values[i])
                ::setenv(settings[i].name, values[i], 1);
            else
                ::unsetenv(settings[i].name);
        }
        EXPECT_EQ(User_Paper(), c.expected)
            << (c.all ? c.all : "") << " " << (c.paper ? c.paper : "");
    }
    for (const Setting& s : settings) {
        if (s.kept)
            ::setenv(s.name, s.kept->c_str(), 1);
        else
            ::unsetenv(s.name);
    }
}

TEST(Document_Text, XmlEscapeWritesTheFiveMarkupCharactersAsEntities) {
    EXPECT_EQ(Xml_Escape("a & b < c > d \" e ' f"), "a &amp; b &lt; c &gt; d &quot; e &apos; f");
    EXPECT_EQ(Xml_Escape("&amp;"), "&amp;amp;");
    EXPECT_EQ(Xml_Escape("Zo\xc3\xab"), "Zo\xc3\xab");  // UTF-8 passes as it stands
}

TEST(Document_Marks, TheRecorderKeepsTheOutermostBlocksThatWroteSomething) {
    Mark_Recorder out;
    out.Line("before~");
    {
        Aligned_Block outer(out);
        out.Line("a~");
        {
            Aligned_Block inner(out, Block_Kind::Heading);  // belongs to the outer block
            out.Line("b~");
        }
    }
    { Aligned_Block empty(out); }
    {
        Aligned_Block heading(out, Block_Kind::Heading, 1);
        out.Line("c~");
    }
    EXPECT_EQ(out.Bytes(), "before~\r\na~\r\nb~\r\nc~\r\n");
    EXPECT_EQ(out.Marks(), (std::vector<Block_Mark>{{Block_Kind::Aligned, 9, 17},
                                                    {Block_Kind::Heading, 17, 21, 1}}));
}

// A table's rows keep their cells, the lines between them are kept whole
// except the text forms' column headings; the bytes are those of the same
// lines written plainly.
TEST(Document_Marks, ATableRecordsItsColumnsRowsAndOtherLines) {
    Mark_Recorder out;
    Memory_Output plain;
    for (Text_Output* o : {static_cast<Text_Output*>(&out), static_cast<Text_Output*>(&plain)}) {
        o->Begin_Table({{"Subtest"}, {"Score", Align::Right}, {""}, {"Percentile", Align::Right}});
        o->Line("  * TITLE *~");
        o->Plain_Lines({"  Subtest     Score  Percentile~"});
        o->Row_Of({Label_Of(" Matrices ......:"), Num(55, 4), " ", Cell_Of("+"), "  Percentile: ",
                   Cell_Of("68"), "~"});
        o->Line("~");
        o->Line("  Verbal~");
        o->Begin_Row();
        o->Skip_Cells(1);
        o->Pieces({Right("12", 6), Right("  x  ", 7)});
        o->Line("~");
        o->End_Row();
        o->Line("  '+' = Strength~");
        o->End_Table();
    }
    EXPECT_EQ(out.Bytes(), plain.Bytes());
    ASSERT_EQ(out.Tables().size(), 1u);
    const Table_Record& t = out.Tables()[0];
    EXPECT_EQ(t.columns, (std::vector<Table_Column>{{"Subtest"},
                                                    {"Score", Align::Right},
                                                    {""},
                                                    {"Percentile", Align::Right}}));
    using E = Table_Entry;
    EXPECT_EQ(t.entries, (std::vector<E>{{false, {}, "  * TITLE *~"},
                                         {true, {"Matrices", "55", "+", "68"}, {}},
                                         {false, {}, "~"},
                                         {false, {}, "  Verbal~"},
                                         {true, {"", "12", "x"}, {}},
                                         {false, {}, "  '+' = Strength~"}}));
    ASSERT_EQ(out.Marks().size(), 1u);
    EXPECT_EQ(out.Marks()[0], (Block_Mark{Block_Kind::Table, 0, out.Bytes().size(), 0, 0}));
}

TEST(Document_Marks, ACellsTextIsWithoutItsPaddingAndLeader) {
    struct Case {
        Piece piece;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {Label_Of("   Verbal .................:"), "Verbal"},
        {Label_Of(" Sequential & Quantitative Reasoning.:"), "Sequential & Quantitative Reasoning"},
        {Label_Of("Name:              "), "Name"},
        {Cell_Of(" Pat Lee, M.A. "), "Pat Lee, M.A."},
        {Cell_Of("  "), ""},
        {Num(-7, 5), "-7"},
        {Right("N/A", 7), "N/A"},
        {Piece("     Percentile : "), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Cell_Text(c.piece), c.text) << c.piece.text;
}

TEST(Document_Marks, TheTextFormsIgnoreTheMarks) {
    Memory_Output plain;
    Mark_Recorder recorded;
    for (Text_Output* out :
         {static_cast<Text_Output*>(&plain), static_cast<Text_Output*>(&recorded)}) {
        Aligned_Block table(*out);
        out->Line("  a   1~");
    }
    EXPECT_EQ(plain.Bytes(), recorded.Bytes());
}

// The model: the title, headings with their levels and without their
// underlines, stars and colons, paragraphs as the word-processor form
// has them (empty ones left out), lines kept with their run, and a table
// with its caption, groups and notes.
TEST(Document_Model, TheMarkedReportBecomesTitleHeadingsParagraphsLinesAndTables) {
    Mark_Recorder out;
    {
        Aligned_Block title(out, Block_Kind::Title);
        out.Line("     Psychological Report  ~");
        out.Line("_______________~");
    }
    out.Line("~");
    out.Block_Of(Block_Kind::Heading, {"REASON FOR REFERRAL:~", "------ --- --------~"}, 1);
    out.Line("Prose that ");
    out.Line("flows on.~");
    out.Break_Line();
    out.Block_Of(Block_Kind::Aligned, {" * one~", " * two~"});
    out.Begin_Table({{"Cluster"}, {"Score", Align::Right}});
    out.Line("  * CLUSTERS *~");
    out.Line("  (Mean = 100)~");
    out.Line("   Verbal~");
    out.Row_Of({Label_Of(" Word   Reading ..:"), Num(97, 4), "~"});
    out.Line("   Spatial~");
    out.Row_Of({Label_Of(" Recall ..:"), Num(48, 4), "~"});
    out.Line("=========~");
    out.Line("  '-' = Weakness~");
    out.End_Table();
    out.Line("~After, \x82t\x82. ");  // a break first; CP437 e-acute
    const Report_Document doc = Build_Report_Document(out.Bytes(), out.All_Marks(), "N", "D");
    EXPECT_EQ(doc.items, (std::vector<Document_Item>{
                             {K::Title, "Psychological Report"},
                             {K::Heading, "REASON FOR REFERRAL", 1},
                             {K::Paragraph, "Prose that flows on."},
                             {K::Line, "* one", 0, true},
                             {K::Line, "* two"},
                             {K::Table, "", 0, false, 0},
                             {K::Paragraph, "After, \xc3\xa9t\xc3\xa9."},
                         }));
    ASSERT_EQ(doc.tables.size(), 1u);
    const Document_Table& t = doc.tables[0];
    EXPECT_EQ(t.caption, (std::vector<std::string>{"CLUSTERS", "(Mean = 100)"}));
    EXPECT_EQ(t.rows, (std::vector<Document_Row>{{{"Verbal"}, true},
                                                 {{"Word Reading", "97"}},
                                                 {{"Spatial"}, true},
                                                 {{"Recall", "48"}}}));
    EXPECT_EQ(t.notes, (std::vector<std::string>{"'-' = Weakness"}));
}

TEST(Document_Package, BothFormsHoldTheModelOnTheirPaper) {
    Report_Document doc{"Zo\xc3\xab <M\xc3\xbcller>", "3/15/84", {}, {}, {}};
    doc.items = {{K::Title, "Psychological Report"},
                 {K::Heading, "RESULTS & \"TESTS\"", 1},
                 {K::Heading, "Cognitive Assessment", 2},
                 {K::Paragraph, "Prose  with two spaces & <marks>."},
                 {K::Line, "* one", 0, true},
                 {K::Line, "* two"},
                 {K::Table, "", 0, false, 0},
                 {K::Heading, "Part", 3}};
    doc.tables = {{{{"Subtest"}, {"Score", Align::Right}},
                   {"SUBTESTS"},
                   {{{"Group"}, true}, {{"Vocabulary", "12"}}, {{"Matrices", "*"}}},
                   {"'+' = Strength"}}};
    test::Expect_Packages_Hold(doc);
    struct Case {
        Document_Format format;
        Paper paper;
        const char* page;
    };
    const Case cases[] = {
        {Document_Format::Docx, Paper::Letter, "12240x15840"},
        {Document_Format::Docx, Paper::A4, "11906x16838"},
        {Document_Format::Odt, Paper::A4, "21.001cmx29.7cm"},
        {Document_Format::Odt, Paper::Letter, "21.59cmx27.94cm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        const test::Read_Document read =
            test::Read_Document_Package(Document_Bytes(doc, c.format, c.paper), c.format);
        EXPECT_EQ(read.page_size, c.page);
        EXPECT_TRUE(read.right_aligned_numbers);
    }
}

// The packages are deflated (level 6: a little larger than level 9, much
// faster), the ODT media type stored.
TEST(Document_Package, ThePartsAreDeflated) {
    Report_Document doc{"A", "", {{K::Paragraph, std::string(4000, 'a')}}, {}, {}};
    for (const Document_Format format : {Document_Format::Docx, Document_Format::Odt}) {
        const std::string bytes = Document_Bytes(doc, format, Paper::A4);
        for (const test::Zip_Entry& e : test::Zip_Entries(bytes))
            EXPECT_EQ(e.stored, e.name == "mimetype") << e.name;
        EXPECT_LT(bytes.size(), 8000u);
    }
}

// ---- A case with the markup characters and accented letters in every
// text field, composed and written ---------------------------------------

// "Zoë" and "Müller-Ñoño" in the screen's characters (code page 437).
constexpr const char* First_Name = "Zo\x89";
constexpr const char* Last_Name = "M\x81ller&<\xa5o\xa4o>";
constexpr const char* First_Name_Utf8 = "Zo\xc3\xab";
constexpr const char* Last_Name_Utf8 = "M\xc3\xbcller&<\xc3\x91o\xc3\xb1o>";

// The document of a report composed from the case.
Report_Document Document_Of(const Mark_Recorder& out) {
    return Case_Document(Document_Case_Of(The_Case()), out.Bytes(), out.All_Marks());
}

class Document_Case : public test::Report_Files {
  protected:
    void SetUp() override {
        Report_Files::SetUp();
        Case_Record& c = The_Case();
        c.id.first_name = First_Name;
        c.id.last_name = Last_Name;
        c.id.sex = "F";
        c.id.grade = "4&'";
        c.id.age = "9-6";
        c.id.race = "\"Quoted\" & <tagged>";
        c.id.teacher = "Mrs. O'Brien & \x82mile";
        c.id.school = "<Ecole> \"St. Andr\x82\"";
        c.id.examiner = "J. D\x94rr & 'Co'";
        c.flags[Flag_Reasons_Visited] = true;
        c.referral.source_name = "A & B <C>";
        c.referral.source_position = "\"Teacher's\" aide";
        c.referral.reasons[0] = {true, "Reads < grade & writes > \"slowly\" 'often'"};
        c.flags[Flag_Background_Visited] = true;
        for (Notepad_Id pad :
             {Notepad_Id::Background, Notepad_Id::Previous_Assessment, Notepad_Id::Observations,
              Notepad_Id::Cognitive, Notepad_Id::Achievement, Notepad_Id::Behaviour,
              Notepad_Id::Visual_Motor, Notepad_Id::Summary})
            c.Pad(pad)[0] = "Notes & <remarks> for \"Zo\x89\" 'today' ";
        c.flags[Flag_WISC_III] = true;
        for (size_t i = 0; i < c.wisc3.subtests.size(); ++i) c.wisc3.subtests[i] = 10;
        c.wisc3.iq = {100, 100, 100};
    }
    void TearDown() override {
        The_Case() = Case_Record{};
        Reset_Case();
        Report_Files::TearDown();
    }
};

TEST_F(Document_Case, TheMarkupCharactersAndAccentedNamesSurviveInBothDocuments) {
    Mark_Recorder out;
    Compose_Report(The_Case(), out);
    test::Expect_Documents_Match(out.Bytes(), out.All_Marks());
    const Report_Document document = Document_Of(out);
    EXPECT_EQ(document.student_name, std::string(First_Name_Utf8) + " " + Last_Name_Utf8);
    for (const Document_Format format : {Document_Format::Docx, Document_Format::Odt}) {
        const test::Read_Document doc =
            test::Read_Document_Package(Document_Bytes(document, format, Paper::A4), format);
        EXPECT_NE(doc.header.find(document.student_name), std::string::npos);
        std::string all;
        for (const auto& b : doc.blocks) {
            all += b.text + "\n";
            for (const auto& row : b.rows)
                for (const auto& cell : row) all += cell + "\n";
        }
        for (const char* text : {"Zo\xc3\xab M\xc3\xbcller&<\xc3\x91o\xc3\xb1o>",
                                 "\"Quoted\" & <tagged>", "Mrs. O'Brien & \xc3\xa9mile",
                                 "<Ecole> \"St. Andr\xc3\xa9\"", "J. D\xc3\xb6rr & 'Co'",
                                 "A & B <C>", "Reads < grade & writes > \"slowly\" 'often'",
                                 "Notes & <remarks> for \"Zo\xc3\xab\" 'today'"})
            EXPECT_NE(all.find(text), std::string::npos) << text;
    }
}

// Every section at once (every test given, every list ticked, the other
// scores left empty so that their tables show "*"): no paragraph or heading
// of the document is a line whose columns are set with spaces, so every
// table is a table.
TEST_F(Document_Case, EverySectionWritesItsTablesAsTables) {
    Case_Record& c = The_Case();
    c.flags.fill(true);
    c.checklists.fill(true);
    c.kaufman.fill(true);
    c.recommendations.fill(true);
    c.referral.three_year = true;
    c.referral.any_intervention = true;
    c.referral.prereferral.fill(true);
    for (Referral_Reason& r : c.referral.reasons) r.ticked = true;
    Mark_Recorder out;
    Compose_Report(The_Case(), out);
    test::Expect_Documents_Match(out.Bytes(), out.All_Marks());
    const Report_Document document = Document_Of(out);
    EXPECT_GE(document.tables.size(), 50u);
    // A line of columns is short; a paragraph may hold runs of spaces.
    for (const Document_Item& item : document.items) {
        if (item.text.size() <= 80) {
            EXPECT_EQ(item.text.find("   "), std::string::npos) << item.text;
        }
    }
    for (const Document_Table& t : document.tables)
        for (const Document_Row& row : t.rows)
            EXPECT_EQ(row.cells.size(), row.group ? 1 : t.columns.size()) << row.cells.front();
}

// The report written through the destination dialog: a document name
// skips the question, and the file is the document of the case.
TEST_F(Document_Case, ADocumentNameIsWrittenInItsFormWithoutTheQuestion) {
    // "é" typed on the screen (code page 437) names the file in UTF-8.
    struct Case {
        std::string typed, file;
        Document_Format format;
    };
    const Case cases[] = {
        {"rapport-\x82.docx", "rapport-\xc3\xa9.docx", Document_Format::Docx},
        {"R.ODT", "R.ODT", Document_Format::Odt},
    };
    Mark_Recorder expected;
    Compose_Report(The_Case(), expected);
    const std::vector<test::Read_Block> blocks = test::Expected_Blocks(Document_Of(expected));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Fresh_Console();
        The_Menu_State() = Menu_State{};
        Enter_Path(Path(c.typed));
        console.Type("N");  // Write Another Report?
        console.Type("N");  // "Save the case first?": no
        Write_Report_Sequence();
        EXPECT_FALSE(Was_Shown(" Convert to Word Processing File?  Y or N "));
        EXPECT_EQ(console.Pending(), 0u);
        const test::Read_Document doc = test::Read_Document_Package(Read(Path(c.file)), c.format);
        ASSERT_TRUE(doc.valid);
        EXPECT_EQ(doc.blocks, blocks);
        EXPECT_EQ(The_Case().id.first_name, First_Name);
    }
    EXPECT_EQ(Files(), (Names{"rapport-\xc3\xa9.docx", "R.ODT"}));
}

// A disk that is full when the document is written.
ssize_t Full_Write(int, const void*, size_t) {
    errno = ENOSPC;
    return -1;
}

TEST_F(Document_Case, AFailedDocumentWriteLeavesTheEarlierFileAndTheCase) {
    test::Write(Path("r.docx"), "earlier report");
    Mark_Recorder composed;
    Compose_Report(The_Case(), composed);
    // The work file is written; the document then finds the disk full.
    static size_t room;
    room = composed.Bytes().size();
    Set_File_Write_Function([](int fd, const void* data, size_t size) -> ssize_t {
        if (room == 0) return Full_Write(fd, data, size);
        const size_t n = std::min(size, room);
        room -= n;
        return ::write(fd, data, n);
    });
    Enter_Path(Path("r.docx"));
    console.Type("Y");                 // overwrite
    console.Push(keys::Enter);         // leaves the error screen
    console.Push(keys::Right_Button);  // leaves the dialog
    Write_Report_Sequence();
    const Screen_Model* error = console.Find_Recorded(" This is a File Writing Error ! ");
    ASSERT_NE(error, nullptr);
    EXPECT_NE(error->Text(17).find(Error_Reason(ENOSPC)), std::string::npos);
    EXPECT_EQ(Read(Path("r.docx")), "earlier report");
    EXPECT_EQ(Files(), (Names{"r.docx"}));
    EXPECT_EQ(The_Case().id.first_name, First_Name);
    EXPECT_FALSE(The_Menu_State().quit_request);
}

// ---- Every golden case, read back by other programs -----------------------

// Runs a command line through the shell; its exit status.
int Run_Shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The golden cases by name, each with its composed report and document.
struct Golden_Document {
    std::string name;
    std::string work;
    Report_Marks marks;
    Report_Document document;
};

std::vector<Golden_Document> Golden_Documents() {
    std::vector<Golden_Document> cases;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(QM_SOURCE_DIR) + "/tests/report/golden")) {
        if (entry.path().extension() != ".qmcase") continue;
        Case_Record c;
        std::string message;
        EXPECT_TRUE(Read_Case_File(entry.path().string(), c, message)) << message;
        The_Case() = c;
        Mark_Recorder out;
        Compose_Report(The_Case(), out);
        cases.push_back(
            {entry.path().stem().string(), out.Bytes(), out.All_Marks(), Document_Of(out)});
    }
    std::sort(cases.begin(), cases.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    EXPECT_GE(cases.size(), 11u);
    return cases;
}

// LibreOffice opens both documents of every golden case and saves them as
// its own OpenDocument: they hold the report's tables, the texts of its
// paragraphs, every heading with its outline level, and the student's
// name in the page header.
TEST_F(Document_Case, LibreOfficeReadsEveryGoldenCaseInBothForms) {
    if (Run_Shell("command -v soffice >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    const std::vector<Golden_Document> cases = Golden_Documents();
    std::string names;
    for (const Golden_Document& g : cases) {
        test::Write(Path(g.name + "-d.docx"),
                    Document_Bytes(g.document, Document_Format::Docx, Paper::A4));
        test::Write(Path(g.name + "-o.odt"),
                    Document_Bytes(g.document, Document_Format::Odt, Paper::A4));
        names += " '" + g.name + "-d.docx' '" + g.name + "-o.odt'";
    }
    // A profile of its own, so that no user's set-up is read or changed; a
    // time limit, so that a hung conversion cannot hold the test run.
    const std::string command = "cd '" + dir + "' && timeout 300 soffice --headless --norestore " +
                                "-env:UserInstallation=file://" + dir + "/profile " +
                                "--convert-to odt --outdir read" + names + " >convert.log 2>&1";
    ASSERT_EQ(Run_Shell(command), 0) << Read(Path("convert.log"));
    for (const Golden_Document& g : cases) {
        // The texts of the paragraphs and headings and the table cells, in order.
        std::vector<std::string> texts;
        int tables = 0, images = 0;
        for (const test::Read_Block& b : test::Expected_Blocks(g.document)) {
            if (b.kind == test::Read_Block::Kind::Table) ++tables;
            if (b.kind == test::Read_Block::Kind::Image) ++images;
            if (!b.text.empty()) texts.push_back(b.text);
        }
        EXPECT_EQ(images, static_cast<int>(g.document.charts.size()));
        for (const char* form : {"-d", "-o"}) {
            SCOPED_TRACE(g.name + form);
            const test::Read_Document doc = test::Read_Document_Package(
                Read(Path("read/" + g.name + form + ".odt")), Document_Format::Odt, false);
            ASSERT_TRUE(doc.valid);
            std::vector<std::string> read;
            int read_tables = 0, read_images = 0;
            for (const test::Read_Block& b : doc.blocks) {
                if (b.kind == test::Read_Block::Kind::Table) ++read_tables;
                if (b.kind == test::Read_Block::Kind::Image) ++read_images;
                if (b.kind == test::Read_Block::Kind::Heading) {
                    EXPECT_GT(b.level, 0) << b.text;
                }
                if (!b.text.empty()) read.push_back(b.text);
            }
            EXPECT_EQ(read_tables, tables);
            EXPECT_EQ(read_images, images);
            EXPECT_EQ(read, texts);
            EXPECT_NE(doc.header.find(g.document.student_name), std::string::npos) << doc.header;
        }
    }
}

// The PDF of every golden case, read back by poppler: its text holds every
// paragraph, heading and cell in order; every font is embedded; the pages
// are the footer's "of Y"; the bookmarks are the headings.
TEST_F(Document_Case, ThePdfOfEveryGoldenCaseReadsBack) {
    if (Run_Shell("command -v pdftotext pdffonts pdfinfo pdftohtml >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "poppler-utils is not installed";
    for (const Golden_Document& g : Golden_Documents()) {
        SCOPED_TRACE(g.name);
        const std::string pdf = Path(g.name + ".pdf");
        test::Write(pdf, Document_Bytes(g.document, Document_Format::Pdf, Paper::A4));
        const std::string quoted = "'" + pdf + "'";
        // The text without the page header and footer, spaces left out.
        const std::string raw = test::Run_Command("pdftotext -raw -enc UTF-8 " + quoted + " -").out;
        std::string text;
        int pages_in_footer = 0;
        std::istringstream lines(raw);
        for (std::string line; std::getline(lines, line);) {
            std::erase(line, '\f');  // a page's end
            if (line.starts_with(g.document.student_name + " \xc2\xb7 Birth Date: ") &&
                line.ends_with(" Confidential"))
                continue;
            if (line.starts_with("Page ") && line.find(" of ") != std::string::npos) {
                pages_in_footer = std::stoi(line.substr(line.find(" of ") + 4));
                continue;
            }
            std::erase(line, ' ');
            text += line;
        }
        size_t at = 0;
        size_t chart = 0;
        for (const test::Read_Block& b : test::Expected_Blocks(g.document)) {
            // A chart drawn on the page: its title where the chart stands.
            std::vector<std::string> pieces{b.kind == test::Read_Block::Kind::Image
                                                ? g.document.charts.at(chart++).title
                                                : b.text};
            for (const auto& row : b.rows) pieces.insert(pieces.end(), row.begin(), row.end());
            for (std::string piece : pieces) {
                std::erase(piece, ' ');
                if (piece.empty()) continue;
                const size_t found = text.find(piece, at);
                ASSERT_NE(found, std::string::npos) << "not found in order: " << piece;
                at = found + piece.size();
            }
        }
        const std::string fonts = test::Run_Command("pdffonts " + quoted).out;
        std::istringstream font_lines(fonts);
        int listed = 0;
        for (std::string line; std::getline(font_lines, line);) {
            if (line.starts_with("name") || line.starts_with("----")) continue;
            ++listed;
            EXPECT_NE(line.find("TrueType"), std::string::npos) << line;
            EXPECT_NE(line.find(" yes yes "), std::string::npos) << "not embedded: " << line;
        }
        EXPECT_GT(listed, 0);
        const std::string info = test::Run_Command("pdfinfo " + quoted).out;
        const size_t pages = info.find("Pages:");
        ASSERT_NE(pages, std::string::npos);
        EXPECT_EQ(std::stoi(info.substr(pages + 6)), pages_in_footer);
        // The bookmarks, from poppler's outline.
        const std::string xml = test::Run_Command("pdftohtml -xml -i -q -stdout " + quoted).out;
        std::vector<std::string> bookmarks;
        const size_t outline = xml.find("<outline>");
        if (outline != std::string::npos) {
            std::string error;
            const auto root = test::Xml_Reader::Parse(
                xml.substr(outline, xml.rfind("</outline>") + 10 - outline), error);
            ASSERT_TRUE(root) << error;
            std::vector<const test::Xml_Node*> items;
            root->Find_All("item", items);
            for (const test::Xml_Node* item : items) bookmarks.push_back(test::detail::Text_Of(*item));
        }
        std::vector<std::string> headings;
        for (const Document_Item& item : g.document.items)
            if (item.kind == Item_Kind::Heading) headings.push_back(item.text);
        EXPECT_EQ(bookmarks, headings);
    }
}

}  // namespace
}  // namespace qm
