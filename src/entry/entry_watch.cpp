/*
 * Holds one set of callbacks and passes each event on to its callback; where none is set, the call
 * does nothing.
 */
#include "entry/entry_watch.h"

namespace qm {

namespace {
Entry_Watch g_watch;
}  // namespace

void Set_Entry_Watch(const Entry_Watch& watch) {
    g_watch = watch;
}

void Watch_Score_Form(const Score_Form& form) {
    if (g_watch.score_form_started) g_watch.score_form_started(form);
}

void Watch_Check_List(size_t item_count, const Check_List_Result& result) {
    if (g_watch.check_list_ended) g_watch.check_list_ended(item_count, result);
}

}  // namespace qm
