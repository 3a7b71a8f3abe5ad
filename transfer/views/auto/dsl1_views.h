// The fillers of the DSL one-pair and voice views: they copy the slot's
// ready texts into the result window's verdict, summary and list and into
// the system and cable parameter dialogs, and colour a failed capacity red.
// The openers create the result windows; the show functions run the
// dialogs. Both types share the fillers; the report uses them too.
#pragma once

#include "transfer/decode/dsl1_result.h"
#include "transfer/store/shell_hooks.h"
#include "transfer/views/auto/res_dsl1_form.h"
#include "transfer/views/result_view_hooks.h"

namespace transfer {

class TSysParamForm;
class TCabParamForm;

// What the two-pair views share: the verdict edit, the summary and the list
// rows of a line, the system parameters and the one-pair columns of the
// cable table (null: labels only), and a dialog shown modally between
// DisableCommands and UpdateCommands after its filler.
void ShowDslVerdict(TAutoResultForm& form, uint32_t verdict);
void FillDslLineSummary(TResDslLineForm& form, const DslLine& line);
void FillDslLineList(gui::ListView& list, const DslSystem& system, const DslLine& line);
void FillDslSysForm(TSysParamForm& form, const DslSystem* system);
void FillDslCabForm(TCabParamForm& form, const DslSystem* system);
template <typename Form>
void ShowDslParamView(Form* form, void (*fill)(Form&)) {
  if (!form) return;
  ViewDisableCommands();
  fill(*form);
  form->ShowModal();
  ShellUpdateCommands();
}

// The window of either type, for the line of its page (0 or 1).
void ShowDsl1Verdict(TResDslOnePairForm& form, const Dsl1ResultArea& a);
void FillDsl1Summary(TResDslOnePairForm& form, const Dsl1ResultArea& a);
void FillDsl1ResultList(TResDslOnePairForm& form, const Dsl1ResultArea& a, int line);

// The dialogs, from the current one-pair or voice slot.
void FillSysDsl1Form(TSysParamForm& form);
void FillCabDsl1Form(TCabParamForm& form);
void ShowSysDsl1Form();
void ShowCabDsl1Form();
void ShowSysVoiceForm();
void ShowCabVoiceForm();

// Create the window of the current slot and show its page (error 24 and
// the slot freed when it cannot be created).
bool OpenDsl1ResultForm();
bool OpenVoiceResultForm();

// Registers the decoders of types 1 and 8 with the dispatcher and creates
// the dialogs the windows share; part of the program's initialisation.
void InitDsl1Views();

}  // namespace transfer
