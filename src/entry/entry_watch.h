// A watcher of the entry screens, for the fuzz harness and the random key
// tests: it learns every score form that runs and every check list that
// ends, so that it can check the case against their rules whichever
// screens the program has.  Nothing watches in the program itself.
#pragma once

#include <cstddef>

namespace qm {

struct Score_Form;
struct Check_List_Result;

struct Entry_Watch {
    void (*score_form_started)(const Score_Form& form) = nullptr;
    void (*check_list_ended)(size_t item_count, const Check_List_Result& result) = nullptr;
};

// Replaces the watcher; an empty one stops watching.
void Set_Entry_Watch(const Entry_Watch& watch);

void Watch_Score_Form(const Score_Form& form);
void Watch_Check_List(size_t item_count, const Check_List_Result& result);

}  // namespace qm
