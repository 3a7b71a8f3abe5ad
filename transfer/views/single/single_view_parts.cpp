/*
 * Turns tables and values from the result windows into texts, list rows, header sections and
 * window positions. Texts are looked up at the moment of the call, so they follow the language
 * then in force. BuildHeaderSections fills a vector of section pointers, and SectionPosition finds
 * a section in such a vector by comparing pointers.
 */
#include "transfer/views/single/single_view_parts.h"

#include <algorithm>


namespace transfer {
namespace {

const common::MultiLangText kLine{"Line "};
const common::MultiLangText kL1{"L1"};
const common::MultiLangText kL2{"L2"};
const common::MultiLangText kOhm{"Ohm"};
const common::MultiLangText kList{"List", "Liste", "Перечень"};
const common::MultiLangText kLine1{"Line 1", "Paar 1", "Лини 1"};
const common::MultiLangText kLine2{"Line 2", "Paar 2", "Лини 2"};
const common::MultiLangText kObject{"Object:", "Objekt:", "Объект:"};
const common::MultiLangText kCursor{"Cursor", "Cursor", "Курсор"};

}  // namespace

const char* LineNameText(uint16_t measuredLine) { return common::GetLangText(measuredLine ? kLine2 : kLine1); }
const char* ObjectLabelText() { return common::GetLangText(kObject); }
const char* CursorLabelText() { return common::GetLangText(kCursor); }

// kLine already ends in a space, so "L1" gives " ---- Line  - L1" with two spaces before the dash.
std::string LineSuffix(const char* lineName) {
  return std::string(" ---- ") + common::GetLangText(kLine) + " - " + lineName;
}

std::string MeasuredLineSuffix(uint16_t measuredLine) {
  return LineSuffix(common::GetLangText(measuredLine ? kL2 : kL1));
}

std::string LineImpedanceSuffix(uint16_t measuredLine, const std::string& impedance) {
  return MeasuredLineSuffix(measuredLine) + ", " + impedance + " " + common::GetLangText(kOhm);
}

// An item is added even when the count clamps to 0. A null cell becomes an empty text, so the
// cells after it keep their columns.
void SingleListView::AddRow(const SingleListRow& row) {
  gui::ListItem* item = view_.AddItem();
  const int count = std::clamp(row.Count, 0, kSingleListCells);
  for (int c = 0; c < count; ++c) {
    const char* text = row.Cells[c] ? row.Cells[c] : "";
    if (c == 0) {
      item->SetCaption(text);
    } else {
      item->AddSubItem(text);
    }
  }
}

void BuildHeaderSections(gui::HeaderControl& header, const HeaderCell* cells, int count,
                         std::vector<gui::HeaderSection*>& sections) {
  header.ClearSections();
  // Emptied together with the header, so that no pointer from an earlier build stays in it.
  sections.clear();
  int width = 0;
  for (int i = 0; i < count; ++i) {
    gui::HeaderSection* s = header.AddSection();
    s->SetAlignment(gui::Alignment::Center);
    s->SetAllowClick(cells[i].Clickable);
    // Equal minimum and maximum widths keep the section from being resized.
    s->SetMinWidth(cells[i].Width);
    s->SetMaxWidth(cells[i].Width);
    s->SetWidth(cells[i].Width);
    s->SetText(common::GetLangText(*cells[i].Text));
    sections.push_back(s);
    width += cells[i].Width;
  }
  header.SetWidth(width);
}

void BuildListColumns(gui::ListView& list, const int* widths, int count, gui::Alignment alignment,
                      const std::vector<const gui::HeaderControl*>& strips) {
  list.ClearColumns();
  list.ClearItems();
  // The list's name for screen readers.
  list.SetHint(common::GetLangText(kList));
  for (int i = 0; i < count; ++i) list.AddColumn({"", widths[i], alignment});
  list.SetHeaderStrips(strips);
  // The header strips above the list name its columns; the list shows no
  // header row of its own, which would stand empty under them.
  list.SetShowColumnHeaders(false);
}

int SectionPosition(const std::vector<gui::HeaderSection*>& sections, const gui::HeaderSection* section,
                    int searched) {
  // A searched value beyond the vector is cut to its size; zero or less finds nothing and gives
  // -1.
  const int n = std::min<int>(searched, static_cast<int>(sections.size()));
  for (int i = 0; i < n; ++i) {
    if (sections[static_cast<size_t>(i)] == section) return i;
  }
  return -1;
}

void PlaceFormInMainForm(gui::Form& form, int width, int height, int topOffset) {
  int left = form.Left(), top = form.Top();
  const gui::Application* app = gui::Application::Instance();
  // Without a main window, or when the form is the main window itself, the form keeps its position
  // and takes just the new size. Otherwise a main window at left 100 with client width 800 puts a
  // 548 wide form at 100 + 252 / 2 = 226.
  if (const gui::Form* main = app ? app->MainForm() : nullptr; main && main != &form) {
    left = main->Left() + (main->ClientWidth() - width) / 2;
    top = main->Top() + (main->ClientHeight() - height) / 2 + topOffset;
  }
  form.SetBoundsCascaded(left, top, width, height);
}

}  // namespace transfer
