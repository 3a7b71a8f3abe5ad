// The GUI layer: forms, controls, timers, posted messages, canvas, printer
// and dialogs with the class library's vocabulary, on Qt Widgets. No Qt type
// appears in these headers.
//
// Writing a form. Derive from gui::Form, hold the controls as members
// (each created with its parent: the form, a panel or a group box) and bind
// the handlers in the constructor:
//
//   class TAboutForm : public gui::Form {
//    public:
//     TAboutForm() {
//       SetCaption("About");
//       SetBounds(0, 0, 300, 200);
//       OkButton.SetBounds(110, 130, 75, 25);
//       OkButton.SetCaption("Ok");
//       OkButton.SetModalResult(gui::mrOk);
//       OkButton.SetDefault(true);
//       Tick.OnTimer = [this](gui::Component*) { TickTimer(); };
//     }
//     gui::Label VersionLabel{this};
//     gui::Button OkButton{this};
//     gui::Timer Tick{1000};
//    private:
//     void TickTimer();
//   };
//
// Properties are the source of truth: what the program sets (8-bit texts in
// the form's code page, 0x00BBGGRR colours, outer-frame bounds) is what it
// reads back; the Qt widget only mirrors them and feeds the user's input
// back as events. A program makes one gui::Application, creates its forms
// (Application::CreateForm for forms freed on close, such as MDI children),
// shows the main form and calls Run().
//
// Driving a form in a test. The test binary makes one Application (Qt runs
// on its offscreen platform), then each test calls gui::test::Begin(): the
// program's time stands still until gui::Clock::Advance(ms) fires the due
// timers in order, and dialogs take scripted answers instead of waiting for
// a person:
//
//   gui::test::Begin();
//   gui::test::AnswerFile("out/result.csv");             // next file dialog
//   gui::test::AnswerMessageBox(gui::IDYES);             // next question
//   gui::test::AnswerModal([](gui::Form& f) {            // next modal run
//     gui::Clock::Advance(3000);
//     f.SetModalResult(gui::mrOk);
//   });
//   form.SomeButton.Click();                             // as the user would
//   gui::DeliverPostedMessages();                        // posted messages now
//   EXPECT_EQ(gui::test::Log().size(), 2u);              // what was asked
#pragma once

#include "gui/application.h"
#include "gui/bars.h"
#include "gui/bitmap.h"
#include "gui/bitmap_pixels.h"
#include "gui/canvas.h"
#include "gui/clock.h"
#include "gui/control.h"
#include "gui/dialogs.h"
#include "gui/form.h"
#include "gui/header_control.h"
#include "gui/key_strokes.h"
#include "gui/list_view.h"
#include "gui/menus.h"
#include "gui/message_images.h"
#include "gui/messages.h"
#include "gui/paint_box.h"
#include "gui/picture_button.h"
#include "gui/printer.h"
#include "gui/std_controls.h"
#include "gui/system.h"
#include "gui/test_seam.h"
#include "gui/timer.h"
#include "gui/toolkit_language.h"
#include "gui/types.h"
#include "gui/up_down.h"
