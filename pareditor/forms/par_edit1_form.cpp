/*
 * Lets the user choose a standard system and opens the editor on its template. The groups depend
 * on each other from left to right: the DT or family choice fills GroupBox1, that choice fills the
 * rate groups in GroupBox2, and the whole choice decides the band plan. Each click handler
 * therefore saves its index where needed, rebuilds what depends on it and ends in ShowBandPlan,
 * which also sizes the window. The SavedIndex fields carry selections across the rebuilds, which
 * empty the groups. ModifyButtonClick hands the result of Choice to the editor through Chooser.
 */
#include "pareditor/forms/par_edit1_form.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/lang_text.h"
#include "pareditor/forms/band_plan_pictures.h"
#include "pareditor/forms/editor_forms.h"
#include "pareditor/forms/main_form.h"
#include "pareditor/pages/chooser_band_plan.h"
#include "pareditor/pages/chooser_groups.h"
#include "pareditor/pages/page_selection.h"
#include "pareditor/pages/par_edit2_form.h"
#include "pareditor/shell/road_state.h"

namespace pareditor {

TParEdit1Form* ParEdit1Form = nullptr;

namespace {

using common::GetLangText;

constexpr int kPictureWidth = 124;
constexpr int kPictureHeight = 50;

// Picks the current language's text out of each record, so the result has to be built again after
// a change of language.
std::vector<std::string> Texts(const std::vector<const char*>& records) {
  std::vector<std::string> texts;
  for (const char* r : records) texts.emplace_back(GetLangText(r));
  return texts;
}

// A group of the vocabulary onto a radio group: caption, items and size.
void Apply(gui::RadioGroup& group, const ChooserGroup& content) {
  group.SetCaption(GetLangText(content.caption));
  group.SetItems(Texts(content.items));
  // Wider where an item needs it (Russian rates are longer).
  group.SetWidth(std::max(content.width, group.ItemsWidth()));
  group.SetHeight(content.height);
  group.SetVisible(true);
}

constexpr int kButtonGap = 5;
constexpr int kStandardsWidth = 150;

int Bottom(const gui::Control& c) { return c.Top() + c.Height(); }
int Right(const gui::Control& c) { return c.Left() + c.Width(); }

}  // namespace

TParEdit1Form::TParEdit1Form() {
  SetBorderStyle(gui::BorderStyle::Dialog);
  SetBorderIcons(true, false, false);
  SetVisible(false);
  DTAGRadioGroup.SetBounds(10, 15, 150, 40);
  RadioGroup1.SetBounds(10, 60, kStandardsWidth, 200);
  UKRadioGroup.SetBounds(10, 264, 150, 40);
  GroupBox1.SetBounds(180, 15, 200, 100);
  RadioGroup2.SetBounds(20, 20, 160, 60);
  GroupBox2.SetBounds(400, 15, 140, 100);
  RadioGroup5.SetBounds(20, 20, 110, 80);
  RadioGroup6.SetBounds(20, 120, 110, 80);
  for (gui::Image* image : {&Image1, &Image2, &Image3, &Image4, &Image7, &Image8, &Image9, &Image10, &Image11}) {
    image->SetBounds(0, 0, kPictureWidth, kPictureHeight);
    image->SetVisible(false);
  }
  Image12.SetBounds(0, 0, 10, kPictureHeight);
  DrawBandPlanPictures(*this);
  gui::Font bandFont;
  bandFont.Name = "Courier New";
  bandFont.Size = 8;  // 11 pixels at 96 dpi
  bandFont.Bold = true;
  StaticText1.SetFont(bandFont);
  StaticText2.SetFont(bandFont);
  ModifyButton.SetBounds(10, 280, 75, 25);
  CloseButton.SetBounds(85, 280, 75, 25);
  CloseButton.SetCancel(true);
  CloseButton.SetModalResult(gui::mrCancel);

  ApplyChooserCaptions();

  OnShow = [this](gui::Component*) { FormShow(); };
  OnHide = [](gui::Component*) {
    if (MainForm) MainForm->EnableMainCommands();
  };
  RadioGroup1.OnClick = [this](gui::Component*) { RadioGroup1Click(); };
  DTAGRadioGroup.OnClick = [this](gui::Component*) { DTAGRadioGroupClick(); };
  UKRadioGroup.OnClick = [this](gui::Component*) { UKRadioGroupClick(); };
  RadioGroup2.OnClick = [this](gui::Component*) { RadioGroup2Click(); };
  RadioGroup3.OnClick = [this](gui::Component*) { RadioGroup3Click(); };
  RadioGroup4.OnClick = [this](gui::Component*) { RadioGroup4Click(); };
  RadioGroup5.OnClick = [this](gui::Component*) { RadioGroup5Click(); };
  RadioGroup6.OnClick = [this](gui::Component*) { RadioGroup6Click(); };
  ModifyButton.OnClick = [this](gui::Component*) { ModifyButtonClick(); };

  // The DT systems are chosen; the first showing treats them as new.
  DTAGRadioGroup.SetItemIndex(0);
  DTAGRadioGroup.SetVisible(true);
  UKRadioGroup.SetVisible(false);
  RadioGroup1.SetItemIndex(-1);
  // The handlers are already connected here, so these selections may run them.
  for (gui::RadioGroup* g : {&RadioGroup2, &RadioGroup3, &RadioGroup4, &RadioGroup5, &RadioGroup6}) g->SetItemIndex(0);
  // Written last, so that nothing a handler stored above remains. SavedIndex1 = 0 also matters for
  // the first showing: with the DT systems chosen the family is -1, which differs from 0, and
  // BuildStandardGroups takes its branch for a new choice.
  SavedIndex1 = SavedIndex2 = SavedIndex3 = SavedIndex4 = SavedIndex5 = SavedIndex6 = 0;
}

// The numbers 5 and 6 have no picture. ShowBandPlan takes nullptr to mean that the choice has no
// band plan to draw.
gui::Image* TParEdit1Form::BandPicture(int32_t n) {
  switch (n) {
    case 1: return &Image1;
    case 2: return &Image2;
    case 3: return &Image3;
    case 4: return &Image4;
    case 7: return &Image7;
    case 8: return &Image8;
    case 9: return &Image9;
    case 10: return &Image10;
    case 11: return &Image11;
    default: return nullptr;
  }
}

// Runs in the constructor and again before Editor.ShowChooser opens the form, so a language
// changed in between reaches the captions and items.
void TParEdit1Form::ApplyChooserCaptions() {
  SetCaption(GetLangText(ChooserTitle()));
  RadioGroup1.SetCaption(GetLangText(StandardSystemsCaption()));
  RadioGroup1.SetItems(Texts({StandardFamilyItem(0), StandardFamilyItem(1), StandardFamilyItem(2),
                              StandardFamilyItem(3), StandardFamilyItem(4), StandardFamilyItem(5),
                              StandardFamilyItem(6), StandardFamilyItem(7), StandardFamilyItem(8)}));
  DTAGRadioGroup.SetCaption("");
  DTAGRadioGroup.SetItems({GetLangText(DtSystemsItem())});
  UKRadioGroup.SetCaption("");
  UKRadioGroup.SetItems({GetLangText(UkSystemsItem())});
  ModifyButton.SetCaption(GetLangText(ModifyCaption()));
  CloseButton.SetCaption(GetLangText(CloseCaption()));
}

// An index of -1 means that nothing is selected in that group. UKRadioGroup is not part of the
// result, and the last field is always -1 here.
ChooserSelection TParEdit1Form::Choice() const {
  return ChooserSelection{DTAGRadioGroup.ItemIndex(), RadioGroup1.ItemIndex(), RadioGroup2.ItemIndex(),
                          RadioGroup3.ItemIndex(),    RadioGroup4.ItemIndex(), RadioGroup5.ItemIndex(),
                          RadioGroup6.ItemIndex(),    -1};
}

// Leaves both the DT systems and the family unselected, which BuildStandardGroups recognises as a
// set's entry and answers by keeping the saved indexes.
void TParEdit1Form::SelectSetTypeEntry(int32_t setTypeItem) {
  if (setTypeItem == kUkSetTypeItem) UKRadioGroup.SetItemIndex(0);
  DTAGRadioGroup.SetItemIndex(-1);
  RadioGroup1.SetItemIndex(-1);
  RadioGroup4.SetItemIndex(setTypeItem);
}

void TParEdit1Form::FormShow() {
  if (MainForm) MainForm->DisableMainCommands();
  SetCharset(LanguageCharset());
  // The column of standards widens where its caption or an item is longer
  // in the captions' code page ("СТАНДАРТНЫЕ СИСТЕМЫ"); its three groups
  // keep one width.
  int width = kStandardsWidth;
  for (const gui::RadioGroup* g : {&DTAGRadioGroup, &RadioGroup1, &UKRadioGroup}) width = std::max(width, g->ItemsWidth());
  for (gui::RadioGroup* g : {&DTAGRadioGroup, &RadioGroup1, &UKRadioGroup}) g->SetWidth(width);
  DTAGRadioGroup.SetTop(15);
  RadioGroup1.SetTop(60);
  // Each column starts 20 pixels right of the one before, so the order of these lines matters.
  // With the standards 150 wide, RadioGroup1 ends at 160, GroupBox1 starts at 180 and, if 200
  // wide, puts GroupBox2 at 400.
  GroupBox1.SetBounds(Right(RadioGroup1) + 20, DTAGRadioGroup.Top(), GroupBox1.Width(), GroupBox1.Height());
  RadioGroup3.SetBounds(20, 20, RadioGroup3.Width(), RadioGroup3.Height());
  RadioGroup4.SetLeft(20);
  GroupBox2.SetBounds(Right(GroupBox1) + 20, GroupBox1.Top(), GroupBox2.Width(), GroupBox2.Height());
  RadioGroup5.SetLeft(20);
  RadioGroup6.SetTop(20);
  ModifyButton.SetBounds(RadioGroup1.Left(), Bottom(RadioGroup1) + 20, ModifyButton.Width(), ModifyButton.Height());
  // Apart, so that the two frames do not touch.
  CloseButton.SetBounds(Right(ModifyButton) + kButtonGap, ModifyButton.Top(), CloseButton.Width(),
                        CloseButton.Height());
  // The groups come first, because the band plan reads their selections and the edges of their
  // boxes.
  BuildStandardGroups();
  ShowBandPlan();
}

// Refills GroupBox1 from nothing for the current DT or family choice, then selects either the
// first entries or the saved ones, and finally rebuilds the rates.
void TParEdit1Form::BuildStandardGroups() {
  for (gui::Control* c : std::initializer_list<gui::Control*>{&GroupBox1, &RadioGroup2, &RadioGroup3, &RadioGroup4,
                                                              &GroupBox2, &RadioGroup5, &RadioGroup6})
    c->SetVisible(false);
  RadioGroup2.ClearItems();
  RadioGroup3.ClearItems();
  RadioGroup4.ClearItems();
  RadioGroup2.SetHeight(60);
  const bool dt = DTAGRadioGroup.ItemIndex() >= 0;
  // The family is -1 while the DT systems are chosen, so SavedIndex1 = -1 stands for them in the
  // comparison further down.
  const int32_t family = RadioGroup1.ItemIndex();
  if (dt || family >= 0) {
    const StandardGroups g = StandardGroupsOf(dt, family);
    GroupBox1.SetCaption(GetLangText(g.boxCaption));
    int top = 20;
    int width = 0;
    int bottom = 0;
    // Stacks the shown groups with 10 pixels between them, unless a group brings a fixed top. Two
    // groups of 60 and 80 pixels without one lie at 20 and 90, the second ends at 170, and the box
    // becomes 190 high.
    for (auto [group, content] : {std::pair{&RadioGroup2, &g.variant}, std::pair{&RadioGroup3, &g.option1},
                                  std::pair{&RadioGroup4, &g.option2}}) {
      if (!content->shown) continue;
      Apply(*group, *content);
      group->SetBounds(20, content->fixedTop > 0 ? content->fixedTop : top, group->Width(), content->height);
      top = Bottom(*group) + 10;
      bottom = Bottom(*group);
      width = group->Width();
    }
    GroupBox1.SetWidth(width + 40);
    GroupBox1.SetHeight(bottom + 20);
    GroupBox1.SetVisible(true);
  }
  // Neither chosen: only a UK set's entry comes here. The saved selections
  // stay those of the last choice, so that the DT systems chosen at the
  // next opening start at their first variant and rate rather than with
  // the empty groups of this moment.
  if (!dt && family < 0) return;
  if (family != SavedIndex1) {
    SavedIndex1 = family;
    SavedIndex2 = RadioGroup2.ItemIndex();
    SavedIndex3 = RadioGroup3.ItemIndex();
    SavedIndex4 = RadioGroup4.ItemIndex();
    SavedIndex5 = RadioGroup5.ItemIndex();
    SavedIndex6 = RadioGroup6.ItemIndex();
    // A new choice starts at the first variant and the first option. RadioGroup4 stays unselected
    // because it and RadioGroup3 are alternatives: a click in one clears the other.
    RadioGroup2.SetItemIndex(0);
    RadioGroup3.SetItemIndex(0);
    RadioGroup4.SetItemIndex(-1);
    RadioGroup5.SetItemIndex(0);
    RadioGroup6.SetItemIndex(0);
  } else {
    // Each selection may run a handler that updates the later saved
    // indexes: read each just before it is used.
    RadioGroup1.SetItemIndex(SavedIndex1);
    RadioGroup2.SetItemIndex(SavedIndex2);
    RadioGroup3.SetItemIndex(SavedIndex3);
    RadioGroup4.SetItemIndex(SavedIndex4);
    RadioGroup5.SetItemIndex(SavedIndex5);
    RadioGroup6.SetItemIndex(SavedIndex6);
  }
  // Comes after the selections, since the rates are looked up from Choice.
  BuildRateGroups();
}

// Refills the rate groups for the current Choice. The groups are emptied here, so callers must
// have stored the rate selections in SavedIndex5 and SavedIndex6 beforehand if they are to
// survive.
void TParEdit1Form::BuildRateGroups() {
  RadioGroup5.ClearItems();
  RadioGroup5.SetVisible(true);
  RadioGroup6.ClearItems();
  RadioGroup6.SetVisible(false);
  const RateGroups r = RateGroupsOf(Choice());
  if (!r.shown) return;
  GroupBox2.SetCaption(GetLangText(r.boxCaption));
  Apply(RadioGroup5, r.rate);
  if (r.second.shown) Apply(RadioGroup6, r.second);
  else RadioGroup6.SetVisible(false);
  if (DTAGRadioGroup.ItemIndex() >= 0) GroupBox2.SetWidth(RadioGroup5.Width() + 40);
  // The box holds its groups whole.
  for (const gui::RadioGroup* group : {&RadioGroup5, &RadioGroup6}) {
    // This only widens the box. A 110-pixel group needs 150, so a box of 140 grows, while a wider
    // one keeps its width.
    if (group->Visible()) GroupBox2.SetWidth(std::max(GroupBox2.Width(), group->Width() + 40));
  }
  RadioGroup5.SetTop(20);
  RadioGroup6.SetTop(Bottom(RadioGroup5) + 20);
  // GroupBox1 may have changed its width since FormShow placed this box.
  GroupBox2.SetLeft(Right(GroupBox1) + 20);
  // The height follows the lowest visible group. With heights of 80 and 80 the groups end at 100
  // and 200, so the box is 220 high, or 120 with the rate group alone.
  GroupBox2.SetHeight((RadioGroup6.Visible() ? Bottom(RadioGroup6) : Bottom(RadioGroup5)) + 20);
  GroupBox2.SetVisible(true);
  RadioGroup5.SetItemIndex(SavedIndex5);
  // A second group that had no selection is saved as -1; it starts at its first entry when it is
  // filled.
  if (SavedIndex6 < 0) SavedIndex6 = 0;
  RadioGroup6.SetItemIndex(SavedIndex6);
}

// Hides every picture and text, moves them to the right of the boxes, shows those of the current
// choice and then fits the window around the result. It must run after the groups are rebuilt,
// because it uses their edges and visibility.
void TParEdit1Form::ShowBandPlan() {
  for (int32_t n : {1, 2, 3, 4, 7, 8, 9, 10, 11}) BandPicture(n)->SetVisible(false);
  Image12.SetVisible(false);
  StaticText1.SetVisible(false);
  StaticText2.SetVisible(false);
  PictureBase = GroupBox2.Visible() ? Right(GroupBox2) : Right(GroupBox1);
  const int pictureTop = GroupBox2.Top() + 10;
  // All the pictures share one place, as at most one of them is visible at a time.
  for (int32_t n : {1, 2, 3, 4, 7, 8, 9, 10, 11}) BandPicture(n)->SetBounds(PictureBase + 20, pictureTop, kPictureWidth, kPictureHeight);
  Image12.SetBounds(PictureBase + 20, pictureTop + kPictureHeight + 10, Image12.Width(), Image12.Height());
  StaticText1.SetBounds(Right(Image12) + 10, Image12.Top() + 7, StaticText1.Width(), StaticText1.Height());
  StaticText2.SetBounds(StaticText1.Left(), StaticText1.Top() + 23, StaticText2.Width(), StaticText2.Height());

  const BandPlan plan = ChooserBandPlan(Choice());
  gui::Image* picture = BandPicture(plan.picture);
  if (picture != nullptr) {
    picture->SetVisible(true);
    StaticText1.SetCaption(plan.upstream ? GetLangText(plan.upstream) : "");
    StaticText2.SetCaption(plan.downstream ? GetLangText(plan.downstream) : "");
    StaticText1.SetVisible(true);
    // A single-band plan has just the first text. The second text and Image12 stay hidden, as set
    // above.
    if (plan.picture != kSingleBandPicture) {
      StaticText2.SetVisible(true);
      Image12.SetVisible(true);
    }
  }
  // The picture starts 20 pixels right of PictureBase, and another 20 are left after it. A base of
  // 540 gives 540 + 124 + 40 = 704.
  const int width = picture != nullptr ? PictureBase + kPictureWidth + 40 : Right(GroupBox1) + 20;
  const int b = Bottom(ModifyButton);
  int height = b;
  // The buttons decide the height as long as both boxes are less high than the button's bottom
  // edge. With that edge at 305 the window is 345 high; a GroupBox1 of 320 at top 15, higher than
  // GroupBox2, makes it 335 + 40 = 375.
  if (!(GroupBox1.Height() < b && GroupBox2.Height() < b))
    height = GroupBox1.Height() > GroupBox2.Height() ? Bottom(GroupBox1) : Bottom(GroupBox2);
  height += 40;
  if (MainForm) {
    // Centred over the main window, but 20 pixels lower.
    SetBounds(MainForm->Left() + (MainForm->Width() - width) / 2, MainForm->Top() + (MainForm->Height() - height) / 2 + 20,
              width, height);
  } else {
    SetBounds(Left(), Top(), width, height);
  }
}

// The families and the DT systems exclude each other, so the other group is cleared before the
// rebuild reads both.
void TParEdit1Form::RadioGroup1Click() {
  DTAGRadioGroup.SetItemIndex(-1);
  BuildStandardGroups();
  ShowBandPlan();
}

void TParEdit1Form::DTAGRadioGroupClick() {
  RadioGroup1.SetItemIndex(-1);
  BuildStandardGroups();
  ShowBandPlan();
}

void TParEdit1Form::UKRadioGroupClick() { DTAGRadioGroupClick(); }

void TParEdit1Form::RadioGroup2Click() {
  // Saved first, because the option captions below are chosen by SavedIndex2.
  SavedIndex2 = RadioGroup2.ItemIndex();
  if (DTAGRadioGroup.ItemIndex() >= 0) {
    // The rates of the DT systems depend on the variant, so a new variant starts again at the
    // first rate.
    RadioGroup5.SetItemIndex(0);
    BuildRateGroups();
  }
  if (RadioGroup1.ItemIndex() == 0) {
    RadioGroup3.SetCaption(GetLangText(AdslOptionCaption(3, SavedIndex2)));
    RadioGroup4.SetCaption(GetLangText(AdslOptionCaption(4, SavedIndex2)));
  }
  ShowBandPlan();
}

// Must run before BuildRateGroups, which empties RadioGroup5 and RadioGroup6 and selects again
// from the saved values.
void TParEdit1Form::SaveOptionIndexes() {
  SavedIndex3 = RadioGroup3.ItemIndex();
  SavedIndex4 = RadioGroup4.ItemIndex();
  SavedIndex5 = RadioGroup5.ItemIndex();
  SavedIndex6 = RadioGroup6.ItemIndex();
}

void TParEdit1Form::RadioGroup3Click() {
  // Cleared before the indexes are saved. In the other order the old option of RadioGroup4 would
  // be stored and could come back beside the new one at the next BuildStandardGroups.
  RadioGroup4.SetItemIndex(-1);
  SaveOptionIndexes();
  BuildRateGroups();
  ShowBandPlan();
}

void TParEdit1Form::RadioGroup4Click() {
  RadioGroup3.SetItemIndex(-1);
  SaveOptionIndexes();
  BuildRateGroups();
  ShowBandPlan();
}

void TParEdit1Form::RadioGroup5Click() {
  // The rate groups are not rebuilt from here: BuildRateGroups itself selects in this group, which
  // may run this handler again.
  SavedIndex5 = RadioGroup5.ItemIndex();
  ShowBandPlan();
}

void TParEdit1Form::RadioGroup6Click() {
  SavedIndex6 = RadioGroup6.ItemIndex();
  ShowBandPlan();
}

void TParEdit1Form::ModifyButtonClick() {
  SetVisible(false);
  // Set before the template is selected, so that Chooser already holds this choice and not the one
  // of an earlier opening.
  Chooser = Choice();
  ParEdit2Form->SelectTemplate(0);
  // Cleared after the template is selected, so the editor opens with the flag at 0.
  EditorModified = 0;
  if (ParEdit2Form->ShowModal() == gui::mrOk) {
    SetModalResult(gui::mrOk);
    return;
  }
  // Leaving the editor without Ok returns to the chooser. The result is reset so that the
  // chooser's own modal run goes on.
  SetModalResult(gui::mrNone);
  SetVisible(true);
}

void CreateChooser() {
  ParEdit1Form = new TParEdit1Form;
  Editor.ShowChooser = [] {
    // After a loaded set's entry neither group has a selection. The DT systems are then chosen, so
    // the form never opens without a system.
    if (ParEdit1Form->DTAGRadioGroup.ItemIndex() < 0 && ParEdit1Form->RadioGroup1.ItemIndex() < 0)
      ParEdit1Form->DTAGRadioGroup.SetItemIndex(0);
    ParEdit1Form->ApplyChooserCaptions();
    return ParEdit1Form->ShowModal();
  };
  Editor.SelectChooserEntry = [](int32_t setTypeItem) { ParEdit1Form->SelectSetTypeEntry(setTypeItem); };
}

void DestroyChooser() {
  // The hooks are cleared before the form is deleted, since both of them use ParEdit1Form without
  // a test.
  Editor.ShowChooser = nullptr;
  Editor.SelectChooserEntry = nullptr;
  delete ParEdit1Form;
  ParEdit1Form = nullptr;
}

}  // namespace pareditor
