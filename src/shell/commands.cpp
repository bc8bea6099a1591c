#include "shell/commands.h"

#include "entry/checklists.h"
#include "entry/intelligence_forms.h"
#include "entry/student_form.h"
#include "shell/screen/services.h"
#include "shell/write_report.h"

namespace qm {

namespace {

// FILES / Quit.
void Quit_Sequence() {
    Fill_Area(1, 1, 80, 25, Light_Grey, Black, 177);
    Error_Beep();
    bool answer = false;
    Ask_Yes_No(19, 12, " Do You Want to Quit The Program ?   Y or N ", 1, answer);
    if (answer) The_Menu_State().quit_request = true;
}

// Every pair of the main menu.  A null command is a screen not built yet;
// choosing it returns to the menu.
constexpr Command_Entry Commands[] = {
    // STUDENT
    {1, 1, Student_Information_Form},
    {1, 2, Reason_For_Referral},
    // Background information: the notepad comes first once it exists.
    {1, 3, Prereferral_Interventions_List},
    {1, 4, nullptr},  // previous assessment notepad
    {1, 5, nullptr},  // observations of behaviour notepad
    // INTELLIGENCE
    {2, 1, WISC_III_Form},
    {2, 2, WAIS_R_Form},
    {2, 3, WPPSI_R_Form},
    {2, 4, WISC_R_Form},  // then the Kaufman worksheet question
    {2, 5, SB_FE_Form},
    {2, 6, DAS_Form},  // with the compare-with-GCA question
    {2, 7, McCarthy_Form},
    {2, 8, KBIT_Form},
    {2, 9, DTLA_2_Form},
    {2, 10, K_ABC_Form},
    {2, 11, Leiter_Form},
    {2, 12, nullptr},  // cognitive notepad
    // ACHIEVE
    {3, 1, nullptr},   // WRAT
    {3, 2, nullptr},   // WRAT-R
    {3, 3, nullptr},   // PIAT-R
    {3, 4, nullptr},   // K-TEA Brief
    {3, 5, nullptr},   // K-TEA Comprehensive
    {3, 6, nullptr},   // WJ-R achievement
    {3, 7, nullptr},   // DAB
    {3, 8, nullptr},   // WRMT-R
    {3, 9, nullptr},   // TOWL
    {3, 10, nullptr},  // TORC
    {3, 11, nullptr},  // PPVT-R
    {3, 12, nullptr},  // KeyMath-R
    {3, 13, nullptr},  // achievement notepad
    // BEHAVIOR
    {4, 1, Achenbach_Selection},
    {4, 2, nullptr},  // Vineland
    {4, 3, nullptr},  // SIB
    {4, 4, BES2_Selection},
    {4, 5, nullptr},  // DP-II
    {4, 6, nullptr},  // Devereux
    {4, 7, nullptr},  // RISA
    {4, 8, nullptr},  // behaviour notepad
    // MOTOR
    {5, 1, nullptr},  // BGT
    {5, 2, nullptr},  // VMI
    {5, 3, nullptr},  // visual-motor notepad
    // UTIL & SUMM
    {6, 1, nullptr},  // summary notepad
    {6, 2, Recommendations_List},
    {6, 3, nullptr},  // print all recommendations
    {6, 4, nullptr},  // print a text file
    {6, 5, nullptr},  // print the prereferral list
    {6, 6, nullptr},  // directory browser
    // FILES
    {7, 1, Write_Report_Sequence},
    {7, 2, Quit_Sequence},
};

}  // namespace

Menu_State& The_Menu_State() {
    static Menu_State state;
    return state;
}

std::span<const Command_Entry> Command_Table() {
    return Commands;
}

void Run_Command(int main_pick, int sub_pick) {
    for (const Command_Entry& c : Command_Table()) {
        if (c.main_pick == main_pick && c.sub_pick == sub_pick) {
            if (c.run) c.run();
            return;
        }
    }
}

}  // namespace qm
