#include "shell/commands.h"

#include <vector>

#include "entry/achievement_forms.h"
#include "entry/behaviour_forms.h"
#include "entry/checklists.h"
#include "entry/intelligence_forms.h"
#include "entry/student_form.h"
#include "notepad/notepad.h"
#include "shell/recovery.h"
#include "storage/autosave.h"
#include "shell/case_commands.h"
#include "shell/defined_menu.h"
#include "shell/report_preview.h"
#include "terminal/services.h"
#include "shell/write_report.h"
#include "utility/file_browser.h"
#include "utility/printing.h"

namespace qm {

namespace {

// FILES / Quit.
void Quit_Sequence() {
    Paint_Backdrop();
    Error_Beep();
    bool answer = false;
    Ask_Yes_No(19, 12, " Do You Want to Quit The Program ?   Y or N ", 1, answer);
    if (answer && Ask_Save_First()) The_Menu_State().quit_request = true;
}

template <Notepad_Id N>
void Notepad_Command() {
    Edit_Notepad(N);
}

// STUDENT / Background Information NP: the notepad, then the prereferral
// check list.
void Background_Information() {
    Edit_Notepad(Notepad_Id::Background);
    Prereferral_Interventions_List();
}

// The main menu: its titles and sub picks in slot order, and the command
// each sub pick runs.  The menu definition and the dispatch are both made
// from this one table.  A title's text starts with "\\" and has no command.
// The texts set the widths of the bar and of the pull-downs.
constexpr Menu_Row Main_Menu[] = {
    {1, "\\ STUDENT ", nullptr},
    {1, " Personal Data              ", Student_Information_Form},
    {1, " Reason for Referral        ", Reason_For_Referral},
    {1, " Background Information NP  ", Background_Information},
    {1, " previous Assessment NP     ", Notepad_Command<Notepad_Id::Previous_Assessment>},
    {1, " Observations of Behavior NP", Notepad_Command<Notepad_Id::Observations>},
    {2, "\\ INTELLIGENCE ", nullptr},
    {2, "  Wisc-III     ", WISC_III_Form},
    {2, "  wAis-R       ", WAIS_R_Form},
    {2, "  wPpsi-R      ", WPPSI_R_Form},
    {2, "  wIsc-R       ", WISC_R_Form},  // then the Kaufman worksheet question
    {2, "  Sb:fe        ", SB_FE_Form},
    {2, "  DAS: Sch-Age ", DAS_Form},  // with the compare-with-GCA question
    {2, "  McCarthy     ", McCarthy_Form},
    {2, "  kBit         ", KBIT_Form},
    {2, "  dTla-2       ", DTLA_2_Form},
    {2, "  K-ABC        ", K_ABC_Form},
    {2, "  Leiter       ", Leiter_Form},
    {2, "  Cognitive NP ", Notepad_Command<Notepad_Id::Cognitive>},
    {3, "\\ ACHIEVE ", nullptr},
    {3, "  Wrat           ", WRAT_Form},
    {3, "  wRat-R         ", WRAT_R_Form},
    {3, "  Piat-R         ", PIAT_R_Form},
    {3, "  Ktea-B         ", K_TEA_Brief_Form},
    {3, "  kTea-C         ", K_TEA_Comprehensive_Form},
    {3, "  wJta-R         ", WJ_R_Form},
    {3, "  Dab            ", DAB_Form},
    {3, "  wrMt-R         ", WRMT_R_Form},
    {3, "  Towl           ", TOWL_Form},
    {3, "  tOrc           ", TORC_Form},
    {3, "  ppVt-R         ", PPVT_R_Form},
    {3, "  kEyMath-R      ", KeyMath_R_Form},
    {3, "  Achievement NP ", Notepad_Command<Notepad_Id::Achievement>},
    {4, "\\ BEHAVIOR ", nullptr},
    {4, " Checklists (9) ", Achenbach_Selection},
    {4, " Vineland       ", Vineland_Form},
    {4, " SIB            ", SIB_Form},
    {4, " BES-2   (3)    ", BES2_Selection},
    {4, " Alpern-Boll    ", DP_II_Form},
    {4, " DevA_Rs        ", Devereux_Form},
    {4, " RISA           ", RISA_Form},  // after the informant screen
    {4, " Behavior NP ", Notepad_Command<Notepad_Id::Behaviour>},
    {5, "\\ MOTOR ", nullptr},
    {5, " Bgt      ", BGT_Form},  // then the emotional-indicator question
    {5, " Vmi-3R   ", VMI_Form},
    {5, " Motor NP ", Notepad_Command<Notepad_Id::Visual_Motor>},
    {6, "\\ UTIL & SUMM ", nullptr},
    {6, " Summary NP (Notepad)  ", Notepad_Command<Notepad_Id::Summary>},
    {6, " Recommedations        ", Recommendations_List},
    {6, " Print All Recs        ", Print_All_Recommendations},
    {6, " print a DOS Text File ", Print_Text_File},
    {6, " prInt Prereferrals    ", Print_Prereferrals},
    {6, " List All Files        ", List_All_Files},
    {7, "\\ FILES ", nullptr},
    {7, " Write Report    ", Write_Report_Sequence},
    {7, " Open Case       ", Open_Case_Command},
    {7, " Save Case       ", Save_Case_Command},
    {7, " Preview Report  ", Preview_Report},
    {7, " pRint Report    ", Print_Report},
    {7, " previous Evaluation ", Previous_Evaluation_Command},
    {7, " Quit            ", Quit_Sequence},
};

// Every (main pick, sub pick) pair with its command, numbered as the menu
// engine numbers them.
std::vector<Command_Entry> Number_Commands() {
    std::vector<Command_Entry> commands;
    int main = 0, sub = 0;
    for (const Menu_Row& row : Main_Menu) {
        if (row.text.starts_with('\\')) {
            main = row.main_pick;
            sub = 0;
            continue;
        }
        commands.push_back({main, ++sub, row.run});
    }
    return commands;
}

}  // namespace

Menu_State& The_Menu_State() {
    static Menu_State state;
    return state;
}

std::span<const Menu_Row> Main_Menu_Rows() {
    return Main_Menu;
}

std::span<const Command_Entry> Command_Table() {
    static const std::vector<Command_Entry> commands = Number_Commands();
    return commands;
}

void Run_Command(int main_pick, int sub_pick) {
    for (const Command_Entry& c : Command_Table()) {
        if (c.main_pick == main_pick && c.sub_pick == sub_pick) {
            if (!c.run) return;
            Wait_For_Autosave();
            c.run();
            // Every form, check list and notepad returns here: the case
            // typed so far is kept for recovery.
            Autosave_Case();
            return;
        }
    }
    // A pair after the built-in rows of a pick: a test defined by a file.
    if (!Is_Defined_Command(The_Catalogue(), main_pick, sub_pick)) return;
    Wait_For_Autosave();
    Run_Defined_Command(The_Catalogue(), main_pick, sub_pick);
    Autosave_Case();
}

}  // namespace qm
