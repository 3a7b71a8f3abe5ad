// The forms vkt_transfer creates at start-up, in their creation order, each
// behind its global pointer, all living until the program ends. The main
// window comes first and stays hidden until the splash has counted down.
#pragma once

namespace transfer {

class TMainForm;
class TAboutForm;
class TCheckForm;
class TColorForm;
class TComForm;
class TCommentForm;
class TDisplayForm;
class TEmptyForm;
class TErrorForm;
class TInfoForm;
class TMBoxForm;
class TOpenForm;
class TPWaitForm;

extern TMainForm* MainForm;
extern TAboutForm* AboutForm;
extern TCheckForm* CheckForm;
extern TColorForm* ColorForm;
extern TComForm* ComForm;
extern TCommentForm* CommentForm;
extern TDisplayForm* DisplayForm;
extern TEmptyForm* EmptyForm;
extern TErrorForm* ErrorForm;
extern TInfoForm* InfoForm;
extern TMBoxForm* MBoxForm;
extern TOpenForm* OpenForm;
extern TPWaitForm* PWaitForm;

// Creates the forms in order (the splash starts the start-up countdown)
// and makes the main window the application's main form.
void CreateStartupForms();
// Destroys them in reverse order; every pointer becomes null.
void DestroyStartupForms();

}  // namespace transfer
