// The comment dialog: the comment (up to 1024 characters) and the three
// auxiliary lines (customer name, location, object under test; 80 each)
// that the PC adds to the active result.
#pragma once

#include <cstdint>

#include "gui/gui.h"

namespace transfer {

class TCommentForm : public gui::Form {
 public:
  TCommentForm();
  // Texts in the current language and the fields of CurrentRecord.
  void Prepare();
  // The controls' texts into CurrentRecord, each cut to its field.
  void Store();
  // True when the four texts are empty.
  bool AllEmpty() const;

  gui::Button OkButton{this};
  gui::Button CancelButton{this};
  gui::Button ClearCommentButton{this};
  gui::Button ClearAllButton{this};
  gui::Memo Memo{this};
  gui::Edit CustomerNameEdit{this};
  gui::Edit LocationEdit{this};
  gui::Edit ObjectEdit{this};
  gui::Label CustomerNameLabel{this};
  gui::Label LocationLabel{this};
  gui::Label ObjectLabel{this};
  gui::Label CommentLabel{this};

 private:
  void PlaceButtons();
  void LoadFields();
  void MemoChange();
  void FormShow();
  bool loading_ = false;
  uint32_t modifiedBefore_ = 0;
};

// The comment command: the dialog for CurrentRecord; on Ok the texts go
// into CurrentRecord and into the active slot of its family.
void EditResultComment();

}  // namespace transfer
