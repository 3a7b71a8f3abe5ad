/*
 * Creates the start-up forms, owns them in one vector and publishes each through a global pointer.
 * The globals own nothing: they are valid from the form's creation until DestroyStartupForms. The
 * directory forms are created after all others and destroyed before them.
 */
#include "transfer/forms/startup_forms.h"

#include <memory>
#include <vector>

#include "transfer/forms/about_form.h"
#include "transfer/forms/color_form.h"
#include "transfer/forms/com_form.h"
#include "transfer/forms/comment_form.h"
#include "transfer/forms/dir_forms.h"
#include "transfer/forms/display_form.h"
#include "transfer/forms/empty_form.h"
#include "transfer/forms/error_form.h"
#include "transfer/forms/info_form.h"
#include "transfer/forms/main_form.h"
#include "transfer/forms/mbox_form.h"
#include "transfer/forms/open_form.h"
#include "transfer/forms/waiting_banners.h"
#include "transfer/report/print_form.h"

namespace transfer {

TMainForm* MainForm;
TAboutForm* AboutForm;
TCheckForm* CheckForm;
TColorForm* ColorForm;
TComForm* ComForm;
TCommentForm* CommentForm;
TDisplayForm* DisplayForm;
TEmptyForm* EmptyForm;
TErrorForm* ErrorForm;
TInfoForm* InfoForm;
TMBoxForm* MBoxForm;
TOpenForm* OpenForm;
TPWaitForm* PWaitForm;

namespace {

// In creation order; DestroyStartupForms pops from the back, because a vector's own clean-up
// promises no order.
std::vector<std::unique_ptr<gui::Form>> forms;

// The global is set only after the constructor has returned, so a form's constructor still finds
// its own pointer null.
template <typename T>
T* Create(T*& global) {
  auto form = std::make_unique<T>();
  global = form.get();
  forms.push_back(std::move(form));
  return global;
}

}  // namespace

void CreateStartupForms() {
  Create(MainForm);
  // Done before the other forms are created, so the application knows its main form from the
  // start.
  if (gui::Application* app = gui::Application::Instance()) app->SetMainForm(MainForm);
  Create(AboutForm);
  Create(CheckForm);
  Create(ColorForm);
  Create(ComForm);
  Create(CommentForm);
  Create(DisplayForm);
  Create(EmptyForm);
  Create(ErrorForm);
  Create(InfoForm);
  Create(MBoxForm);
  // The splash starts the start-up countdown.
  Create(OpenForm);
  Create(PrintForm);
  Create(PWaitForm);
  CreateDirectoryForms();
}

void DestroyStartupForms() {
  DestroyDirectoryForms();
  while (!forms.empty()) forms.pop_back();
  // The pointers are cleared only after the loop above. A form's destructor must therefore not use
  // the pointer of a form created after it, which is already destroyed.
  MainForm = nullptr;
  AboutForm = nullptr;
  CheckForm = nullptr;
  ColorForm = nullptr;
  ComForm = nullptr;
  CommentForm = nullptr;
  DisplayForm = nullptr;
  EmptyForm = nullptr;
  ErrorForm = nullptr;
  InfoForm = nullptr;
  MBoxForm = nullptr;
  OpenForm = nullptr;
  PrintForm = nullptr;
  PWaitForm = nullptr;
  if (gui::Application* app = gui::Application::Instance()) app->SetMainForm(nullptr);
}

}  // namespace transfer
