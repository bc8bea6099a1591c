// The report as DOCX and ODT: the marked blocks, the paragraphs and their
// styles, escaping, paper, writing through the destination dialog, and a
// conversion by LibreOffice itself.
#include "output/report_documents.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "report/compose.h"
#include "support/report_files.h"
#include "shell/write_report.h"
#include "support/document_package.h"

namespace qm {
namespace {

using test::Read;
using Names = std::set<std::string>;
using P = Paragraph_Style;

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
        Aligned_Block heading(out, Block_Kind::Heading);
        out.Line("c~");
    }
    EXPECT_EQ(out.Bytes(), "before~\r\na~\r\nb~\r\nc~\r\n");
    EXPECT_EQ(out.Marks(), (std::vector<Block_Mark>{{Block_Kind::Aligned, 9, 17},
                                                    {Block_Kind::Heading, 17, 21}}));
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

TEST(Document_Paragraphs, AParagraphTakesTheStyleOfTheBlockItStartsIn) {
    Mark_Recorder out;
    out.Line("Prose that ");
    out.Line("flows on.~");
    {
        Aligned_Block heading(out, Block_Kind::Heading);
        out.Line("TITLE:~");
        out.Line("------~");
    }
    {
        Aligned_Block table(out);
        out.Line("  a     1~");
        out.Break_Line();
        out.Line("  b    12~");
    }
    out.Line("~After, \x82t\x82. ");  // a break first; CP437 e-acute
    const std::vector<Report_Paragraph> expected = {
        {"Prose that flows on.", P::Prose},
        {"TITLE:", P::Heading},
        {"------", P::Heading},
        {"  a     1", P::Aligned},
        {"", P::Aligned},
        {"  b    12", P::Aligned_End},
        {"", P::Prose},
        {"After, \xc3\xa9t\xc3\xa9. ", P::Prose},
    };
    EXPECT_EQ(Report_Paragraphs(out.Bytes(), out.Marks()), expected);
}

TEST(Document_Package, BothFormsReadBackWithTheirStylesFontsAndPaper) {
    const std::vector<Report_Paragraph> paragraphs = {
        {"  Score   <&>   \"x\" 'y'  ", P::Aligned_End},
        {"Prose  with two spaces.", P::Prose},
        {"", P::Prose},
    };
    struct Case {
        Document_Format format;
        Paper paper;
        const char* page;
        const char* mono;
        const char* serif;
    };
    const Case cases[] = {
        {Document_Format::Docx, Paper::Letter, "12240x15840", "Courier New", "Times New Roman"},
        {Document_Format::Docx, Paper::A4, "11906x16838", "Courier New", "Times New Roman"},
        {Document_Format::Odt, Paper::A4, "21.001cmx29.7cm", "Liberation Mono", "Liberation Serif"},
        {Document_Format::Odt, Paper::Letter, "21.59cmx27.94cm", "Liberation Mono",
         "Liberation Serif"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        const test::Read_Document doc =
            test::Read_Document_Package(Document_Bytes(paragraphs, c.format, c.paper), c.format);
        ASSERT_TRUE(doc.valid);
        EXPECT_EQ(doc.page_size, c.page);
        ASSERT_EQ(doc.paragraphs.size(), paragraphs.size());
        for (size_t i = 0; i < paragraphs.size(); ++i)
            EXPECT_EQ(doc.paragraphs[i].text, paragraphs[i].text);
        EXPECT_EQ(doc.paragraphs[0].font, c.mono);
        EXPECT_TRUE(doc.paragraphs[0].monospace);
        EXPECT_EQ(doc.paragraphs[1].font, c.serif);
        EXPECT_FALSE(doc.paragraphs[1].monospace);
    }
}

// ---- A case with the markup characters and accented letters in every
// text field, composed and written ---------------------------------------

// "Zoë" and "Müller-Ñoño" in the screen's characters (code page 437).
constexpr const char* First_Name = "Zo\x89";
constexpr const char* Last_Name = "M\x81ller&<\xa5o\xa4o>";
constexpr const char* First_Name_Utf8 = "Zo\xc3\xab";
constexpr const char* Last_Name_Utf8 = "M\xc3\xbcller&<\xc3\x91o\xc3\xb1o>";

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
    test::Expect_Documents_Match(out.Bytes(), out.Marks());
    const auto paragraphs = Report_Paragraphs(out.Bytes(), out.Marks());
    for (const Document_Format format : {Document_Format::Docx, Document_Format::Odt}) {
        const test::Read_Document doc =
            test::Read_Document_Package(Document_Bytes(paragraphs, format, Paper::A4), format);
        std::string all;
        for (const auto& p : doc.paragraphs) all += p.text + "\n";
        for (const char* text : {"Name:              Zo\xc3\xab M\xc3\xbcller&<\xc3\x91o\xc3\xb1o>",
                                 "\"Quoted\" & <tagged>", "Mrs. O'Brien & \xc3\xa9mile",
                                 "<Ecole> \"St. Andr\xc3\xa9\"", "J. D\xc3\xb6rr & 'Co'",
                                 "A & B <C>", "Reads < grade & writes > \"slowly\" 'often'",
                                 "Notes & <remarks> for \"Zo\xc3\xab\" 'today' "})
            EXPECT_NE(all.find(text), std::string::npos) << text;
    }
}

// Every section at once (every test given, every list ticked, the other
// scores left empty so that their tables show "*"): every line set with
// spaces is in a marked block.
TEST_F(Document_Case, EverySectionMarksItsTables) {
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
    test::Expect_Documents_Match(out.Bytes(), out.Marks());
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
    const std::vector<std::string> wp = test::Word_Processor_Paragraphs(
        Convert_Report_Text(expected.Bytes(), Report_Form::Word_Processor));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Fresh_Console();
        The_Menu_State() = Menu_State{};
        Enter_Path(Path(c.typed));
        console.Type("N");  // Write Another Report?
        Write_Report_Sequence();
        EXPECT_FALSE(Was_Shown(" Convert to Word Processing File?  Y or N "));
        EXPECT_EQ(console.Pending(), 0u);
        const test::Read_Document doc = test::Read_Document_Package(Read(Path(c.file)), c.format);
        ASSERT_TRUE(doc.valid);
        std::vector<std::string> texts;
        for (const auto& p : doc.paragraphs) texts.push_back(p.text);
        EXPECT_EQ(texts, wp);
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

// ---- LibreOffice ---------------------------------------------------------

// Runs a command line through the shell; its exit status.
int Run_Shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The lines of a text file as LibreOffice writes it: UTF-8, perhaps with a
// byte-order mark, lines ended by LF or CR LF.
std::vector<std::string> Text_Lines(std::string text) {
    if (text.starts_with("\xef\xbb\xbf")) text.erase(0, 3);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (line.ends_with('\r')) line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// LibreOffice opens both documents and its plain-text export of them holds
// the word-processor form's paragraphs, line for line.
TEST_F(Document_Case, LibreOfficeReadsBothDocumentsAsTheWordProcessorForm) {
    if (Run_Shell("command -v soffice >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    Mark_Recorder out;
    Compose_Report(The_Case(), out);
    const auto paragraphs = Report_Paragraphs(out.Bytes(), out.Marks());
    test::Write(Path("from_docx.docx"),
                Document_Bytes(paragraphs, Document_Format::Docx, Paper::A4));
    test::Write(Path("from_odt.odt"), Document_Bytes(paragraphs, Document_Format::Odt, Paper::A4));
    // A profile of its own, so that no user's set-up is read or changed; a
    // time limit, so that a hung conversion cannot hold the test run.
    const std::string command =
        "cd '" + dir + "' && timeout 240 soffice --headless --norestore " +
        "-env:UserInstallation=file://" + dir + "/profile " +
        "--convert-to 'txt:Text (encoded):UTF8' --outdir text from_docx.docx " +
        "from_odt.odt >convert.log 2>&1";
    ASSERT_EQ(Run_Shell(command), 0) << Read(Path("convert.log"));
    const std::vector<std::string> expected = test::Word_Processor_Paragraphs(
        Convert_Report_Text(out.Bytes(), Report_Form::Word_Processor));
    for (const char* text : {"text/from_docx.txt", "text/from_odt.txt"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Text_Lines(Read(Path(text))), expected);
    }
}

}  // namespace
}  // namespace qm
