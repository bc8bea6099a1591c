/*
 * Turns a string of arbitrary bytes into a filled case record, and checks the bytes of a finished
 * report. Case_From_Bytes passes one Byte_Reader through the whole record, so adding, removing or
 * moving a read changes what later fields receive from the same input. The intelligence and
 * achievement scores are placed by their forms' field lists, the rest by ranges written here.
 * Report_Bytes_Fault works on its own and describes the first byte it can't accept.
 */
#include "support/case_from_bytes.h"

#include <set>
#include <vector>

#include "entry/achievement_forms.h"
#include "entry/intelligence_forms.h"
#include "entry/score_form.h"
#include "text/cp437.h"

namespace qm::test {

namespace {

class Byte_Reader {
  public:
    // The reader keeps a view, not a copy, so the bytes must outlive it.
    explicit Byte_Reader(std::span<const uint8_t> data) : data_(data) {}
    // Past the end it goes on giving 0, so input of any length will do: flags then come out false
    // and texts empty.
    uint8_t Next() { return i_ < data_.size() ? data_[i_++] : 0; }
    bool Flag() { return Next() & 1; }
    // 0 (not given) for one byte in four, else a value of the range.
    int In_Range(int min, int max) {
        // The two low bits decide whether a value is given and the other six choose it. For
        // 50..99, byte 8 gives 0, byte 9 gives 50 + 2 = 52, and byte 203 wraps round to 50. The
        // range must not be empty, or the remainder would divide by zero.
        const uint8_t b = Next();
        if (b % 4 == 0) return 0;
        return min + (b / 4) % (max - min + 1);
    }
    // Printable characters of the screen's set, as the screens let them in.
    std::string Text(size_t longest) {
        // The first byte sets the length, from 0 to longest inclusive: with longest 5, byte 13
        // gives one character. Each character then takes one more byte.
        std::string text(Next() % (longest + 1), ' ');
        for (char& ch : text) {
            const uint8_t b = Next();
            // Control codes below 32 are moved up by 32, so 10 becomes 42, '*'.
            ch = static_cast<char>(b < 32 ? b + 32 : b);
        }
        return text;
    }
    uint16_t Word() { return static_cast<uint16_t>(Next() | Next() << 8); }

  private:
    std::span<const uint8_t> data_;
    size_t i_ = 0;
};

// Any list of scores.
template <typename Scores>
void Fill(Byte_Reader& in, Scores& scores, int min, int max) {
    // An entry may be 0 even where min is higher, since In_Range uses 0 for "not given".
    for (Score& s : scores) s = static_cast<Score>(in.In_Range(min, max));
}

// The intelligence and achievement tests through their forms' own fields
// and ranges.
void Fill_Form(Byte_Reader& in, const Score_Form& form, Case_Record& c) {
    const Score_Slots slots = form.set->slots(c);
    for (const Score_Field& f : form.fields) {
        if (f.into == Into::Text) {
            const auto at = static_cast<size_t>(f.at.index);
            // An index outside the list is skipped before anything is read, so it uses up no
            // input.
            if (at < slots.texts.size()) slots.texts[at] = in.Text(5);
            continue;
        }
        // The enum value serves as the index into slots.scores below, so other kinds of field must
        // be gone before the cast.
        if (f.into != Into::First && f.into != Into::Second && f.into != Into::Third) continue;
        const auto list = static_cast<size_t>(f.into);
        const auto at = static_cast<size_t>(f.at.index);
        if (at >= slots.scores[list].size()) continue;
        const Score_Range r = form.set->List_At(f.into, f.at)->range;
        // A range of 0 to 0 counts as no range, and the score is then a whole byte, 0 to 255.
        const bool ranged = !(r.low == 0 && r.high == 0);
        slots.scores[list][at] =
            static_cast<Score>(ranged ? in.In_Range(r.low, r.high) : in.Next());
    }
}

const Pronoun_Set She{"She", "she", "Her", "her", "Her", "her", "herself"};

}  // namespace

// Expects a fresh record: pronouns, reason texts, the informant and notepad lines are written only
// on some inputs, and otherwise keep what c already held.
void Case_From_Bytes(std::span<const uint8_t> data, Case_Record& c) {
    Byte_Reader in(data);
    for (bool& f : c.flags) f = in.Flag();

    Identification& id = c.id;
    id.first_name = in.Text(15);
    id.last_name = in.Text(15);
    const uint8_t sex = in.Next() % 3;
    id.sex = sex == 0 ? "" : sex == 1 ? "M" : "F";
    if (sex == 2) c.pronouns = She;
    id.grade = in.Text(5);
    // Dates and ages are drawn separately, so they need not agree with each other.
    id.birth_date = in.Word();
    id.test_date = in.Word();
    id.age = in.Text(6);
    id.age_years = in.Next() % 100;
    id.race = in.Text(25);
    id.teacher = in.Text(25);
    id.school = in.Text(25);
    id.examiner = in.Text(25);

    Referral& r = c.referral;
    r.three_year = in.Flag();
    r.source_name = in.Text(20);
    r.source_position = in.Text(20);
    for (Referral_Reason& reason : r.reasons) {
        reason.ticked = in.Flag();
        // The text is drawn apart from the tick, for one byte value in eight, so a reason can have
        // either without the other.
        if (in.Next() % 8 == 0) reason.text = in.Text(60);
    }
    for (size_t i = 0; i < r.prereferral.size(); ++i) {
        r.prereferral[i] = in.Flag();
        if (in.Next() % 8 == 0) r.prereferral_texts[i] = in.Text(60);
    }
    r.any_intervention = in.Flag();

    for (const Intelligence_Form& f : Intelligence_Forms()) Fill_Form(in, f.form, c);
    c.leiter.mental_age = in.Text(5);

    for (const Achievement_Form& f : Achievement_Forms()) Fill_Form(in, f.form, c);

    Fill(in, c.vineland, 20, 160);
    for (std::string& t : c.sib.age_scores) t = in.Text(5);
    for (std::string& t : c.sib.instructional_ranges) t = in.Text(14);
    for (BES2_Scores& b : c.bes2) {
        Fill(in, b.subscales, 0, 20);
        b.quotient = static_cast<Score>(in.In_Range(50, 150));
    }
    for (int16_t& s : c.dp2.scores)
        s = static_cast<int16_t>(static_cast<int>(in.Next() % 161) - 80);
    for (std::string& t : c.dp2.texts) t = in.Text(5);
    Fill(in, c.devereux, 1, 40);
    for (std::string& t : c.risa.percentiles) t = in.Text(5);
    Fill(in, c.risa.scores, 40, 160);
    if (in.Flag()) c.risa.informant = in.Text(80);
    for (Achenbach_Scores& a : c.achenbach) Fill(in, a.t_scores, 50, 99);
    c.bgt.errors = static_cast<Score>(in.In_Range(0, 25));
    c.bgt.minutes = static_cast<Score>(in.In_Range(0, 60));
    c.bgt.seconds = static_cast<Score>(in.In_Range(0, 60));
    for (bool& b : c.bgt.indicators) b = in.Flag();
    c.vmi.raw = static_cast<Score>(in.In_Range(0, 50));
    c.vmi.age_equivalent = in.Text(5);
    c.vmi.standard = static_cast<Score>(in.In_Range(55, 145));

    for (bool& b : c.checklists) b = in.Flag();
    for (bool& b : c.kaufman) b = in.Flag();
    for (bool& b : c.recommendations) b = in.Flag();
    for (Notepad& pad : c.notepads) {
        // Three byte values in four leave the pad alone; otherwise a second byte picks how many
        // lines to fill from the top, up to all of them.
        const int lines = in.Next() % 4 == 0 ? in.Next() % (Notepad_Lines + 1) : 0;
        for (int i = 0; i < lines; ++i) pad[static_cast<size_t>(i)] = in.Text(Notepad_Width);
    }
}

// An empty result means no fault was found.
std::string Report_Bytes_Fault(std::string_view report, Report_Form form) {
    // Built on the first call and kept: the UTF-8 form of each letter in the upper half of the
    // code page.
    static const std::set<std::string> letters = [] {
        std::set<std::string> s;
        for (int b = 128; b < 256; ++b)
            if (Cp437_Is_Letter(static_cast<uint8_t>(b)))
                s.insert(Utf8_Encode(Cp437_To_Unicode(static_cast<uint8_t>(b))));
        return s;
    }();
    for (size_t i = 0; i < report.size(); ++i) {
        const auto byte = static_cast<uint8_t>(report[i]);
        // The plain range stops at '}', so '~' is reported as a fault, as is a tab.
        if (byte >= ' ' && byte <= '}') continue;
        if (byte == '\r' || byte == '\n') {
            // Each half of the pair checks for the other, so "a\n" fails at byte 1 while "\r\n"
            // passes twice. Other forms accept either character alone.
            if (form == Report_Form::Word_Processor &&
                (byte == '\r' ? i + 1 >= report.size() || report[i + 1] != '\n'
                              : i == 0 || report[i - 1] != '\r'))
                return "a line end other than CR LF at byte " + std::to_string(i);
            continue;
        }
        bool known = false;
        for (size_t n = 2; n <= 3 && !known; ++n)
            if (i + n <= report.size() && letters.count(std::string(report.substr(i, n)))) {
                // The loop adds the last step itself: a two-byte letter at 4 moves i to 5, and
                // reading resumes at 6.
                i += n - 1;
                known = true;
            }
        if (!known) return "byte " + std::to_string(byte) + " at " + std::to_string(i);
    }
    return {};
}

}  // namespace qm::test
