// What the DSL windows show, page by page, as one text to compare a
// fetched window with its reloaded copy.
#pragma once

#include <initializer_list>
#include <string>

#include "transfer/views/auto/res_dsl_line_form.h"

namespace transfer {

// Everything a page shows: caption, header and summary edits (and the
// window's further edits) with their colours, the header cells, the list
// rows with their marks.
inline std::string DslPageTexts(TResDslLineForm& form, std::initializer_list<gui::Edit*> further = {}) {
  std::string s = form.Caption() + "\n";
  auto edit = [&s](const gui::Edit* e) { s += e->Text() + "/" + std::to_string(e->GetFont().Color) + "|"; };
  for (gui::Edit* e : {&form.Edit1, &form.Edit2, &form.Edit3, &form.Edit4, &form.Edit5, &form.Edit6, &form.Edit7,
                       &form.Edit8, &form.Edit9, &form.Edit10, &form.Edit11, &form.Edit12, &form.Edit13,
                       &form.Edit14, &form.Edit15, &form.Edit16}) {
    edit(e);
  }
  for (gui::Edit* e : further) edit(e);
  for (int r = 0; r < 4; ++r) {
    s += "\n";
    for (int c = 0; c < form.HeaderRow(r).SectionCount(); ++c) s += form.HeaderRow(r).Section(c)->Text() + "|";
  }
  for (int i = 0; i < form.ListView.ItemCount(); ++i) {
    const gui::ListItem* item = form.ListView.Item(i);
    s += "\n" + item->Caption();
    for (size_t k = 0; k < item->SubItems().size(); ++k) {
      s += "," + item->SubItems()[k] + "/" + std::to_string(item->SubItemImage(static_cast<int>(k)));
    }
  }
  return s;
}

// The pages from the first to the last the Next button reaches, back on
// the first page at the end.
template <typename Form>
std::string DslShownPages(Form& form, std::string (*page)(Form&)) {
  std::string s = page(form);
  int pages = 1;
  for (; form.NextButton.Enabled(); ++pages) {
    form.NextButtonClick();
    s += "\n--\n" + page(form);
  }
  while (--pages > 0) form.PrevButtonClick();
  return s;
}

}  // namespace transfer
