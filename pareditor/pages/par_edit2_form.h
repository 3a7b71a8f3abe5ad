// The modal editor of one parameter set: every page box of every family,
// the choice of the page for a set or a template, the captions in the
// current language, the raster line and the check before a set is saved.
// The families fill, read and check their pages' edits.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/lang_text.h"
#include "gui/gui.h"
#include "pareditor/pages/field_checks.h"
#include "pareditor/shell/template_sources.h"

namespace pareditor {

// The UK filters, in the current language by index.
inline constexpr int kFilterNameCount = 11;
extern const common::MultiLangText FilterNames[kFilterNameCount];

// A caption, an edit and its unit on one line.
struct LabeledEdit {
  LabeledEdit(gui::Control* box, int top, int editLeft, int editWidth);
  gui::Label Caption;
  gui::Edit Edit;
  gui::Label Unit;
};

template <size_t N>
using EditColumn = std::array<std::unique_ptr<gui::Edit>, N>;

inline constexpr size_t kUkPageRows[2] = {12, 11};

// The six edits of a UK table row: frequency, loss maximum, impedance
// minimum and maximum, return loss and balance minimum.
using UkRow = std::array<std::unique_ptr<gui::Edit>, 6>;

class TParEdit2Form : public gui::Form {
 public:
  // mainWindow: the window the editor centres over; getCommandEnabled:
  // whether its "Get data from instrument" command is enabled.
  TParEdit2Form(gui::Form* mainWindow, std::function<bool()> getCommandEnabled);

  void ApplyEditorCaptions();
  void FillImpedanceItems();
  void SelectTemplate(int32_t keepName);
  // 1 when the page, its frequency column and the name pass; else 0 after
  // the first fault was reported, the focus on its edit.
  int32_t ValidatePage(int32_t pageKind);
  // The raster line, band and step from "Freq. max" (DSL and voice pages).
  void CheckValue();
  int CheckFrequencyColumn(int32_t pageKind);

  // The commands.
  // The working copy brought up to date from the page (arranged first).
  void ReadBackPage(int32_t pageKind);
  void SaveToInstrButtonClick(gui::Component* sender);
  void SaveToDiscButtonClick(gui::Component* sender);
  void ArrangeButtonClick(gui::Component* sender);
  void CloseButtonClick(gui::Component* sender);
  // 1: the editor stays open (unsaved changes and the user said No).
  int32_t QueryUnsavedData();
  void FormClose(gui::Component* sender, gui::CloseAction& action);
  void ParChange(gui::Component* sender);
  // After a failed save to the instrument: the editor again on the set.
  void ReturnToEditor();
  void PrevButtonClick(gui::Component* sender);
  void NextButtonClick(gui::Component* sender);

  // The tone level line of the ADSL page: caption, both edits and unit.
  void ShowTonesLevelRow(bool shown);
  bool TonesLevelRowShown() const;

  // The range of an edit as its hint, shown as its tool tip (none while
  // the range is empty), and the widest value the range lets in as the
  // longest text the edit must show whole.
  void SetRangeHint(gui::Edit* edit, const std::string& range, const std::string& widest);
  // After a language change: the names and hints of the page in the new
  // language and its code page.
  void LanguageChanged();

  // The window off the screen while a check's message shows; it comes
  // back as it was (no show or hide handler runs), the focus where the
  // check left it.
  class HiddenForCheck {
   public:
    explicit HiddenForCheck(TParEdit2Form& form);
    ~HiddenForCheck();
    HiddenForCheck(const HiddenForCheck&) = delete;
    HiddenForCheck& operator=(const HiddenForCheck&) = delete;

   private:
    TParEdit2Form& form_;
    bool wasVisible_;
  };

  uint32_t RasterStep = 0;
  gui::Edit* CurrentEdit = nullptr;
  char HintText1[50] = {};
  char HintText2[50] = {};
  char HintText3[20] = {};
  int32_t ClosedByButton = 0;
  int32_t AskBeforeDiscard = 0;
  int32_t KeepName = 0;
  int32_t PageKind = 0;
  uint32_t SystemCode = 0;
  uint32_t SystemSubCode = 0;
  uint32_t DtSystemCode = 0;

  gui::GroupBox SysParGroupBox{this};
  gui::GroupBox AdslSysParGroupBox{this};
  gui::GroupBox CableGroupBox1{this};
  gui::GroupBox CableGroupBox2{this};
  gui::GroupBox AdslCableGroupBox{this};
  gui::GroupBox CRWGroupBox{this};
  gui::GroupBox UkSysparGroupBox{this};
  gui::GroupBox UkCableParGroupBox1{this};
  gui::GroupBox UkCableParGroupBox2{this};
  gui::GroupBox UkCableParGroupBox3{this};
  gui::GroupBox SystemGroupBox{this};
  gui::Panel RasterPanel{this};
  gui::Label RasterText{&RasterPanel};
  gui::Edit Edit300{&SystemGroupBox};

  // System parameters of the DSL and voice pages: Freq. min, Freq. max,
  // System level, Bitrates, Noise margin, Coding gain.
  enum SysRow { kFreqMinRow, kFreqMaxRow, kSystemLevelRow, kBitrateRow, kNoiseMarginRow, kCodingGainRow, kSysRows };
  std::array<std::unique_ptr<LabeledEdit>, kSysRows> SysRows;
  gui::Label ZLineLabel{&SysParGroupBox};
  gui::RadioGroup RadioGroup1{&SysParGroupBox};

  // ADSL system parameters, downstream and upstream edit per row: tones
  // from, its frequency (read-only), tones to, its frequency, tones level,
  // bitrate, noise margin, maximum bitload, coding gain.
  enum AdslRow { kToneMinRow, kToneMinFreqRow, kToneMaxRow, kToneMaxFreqRow, kTonesLevelRow, kAdslBitrateRow,
                 kAdslNoiseMarginRow, kMaxBitloadRow, kAdslCodingGainRow, kAdslRows };
  std::array<std::unique_ptr<gui::Edit>, kAdslRows> AdslDown;
  std::array<std::unique_ptr<gui::Edit>, kAdslRows> AdslUp;
  gui::RadioGroup RadioGroup3{&AdslSysParGroupBox};

  // The DSL and voice cable table: frequencies of rows 1 to 11, then per
  // row loss max, impedance min and max, balance min, return loss min.
  enum CableColumn { kLossCell, kImpedanceMinCell, kImpedanceMaxCell, kBalanceCell, kReturnLossCell, kCableColumns };
  EditColumn<kFrequencyCells> CableFreq;
  std::array<EditColumn<kCableColumns>, kCableRows> CableCells;
  // NEXT and FEXT minimum beside each row (DSL 2 pair).
  std::array<EditColumn<2>, kCableRows> CrosstalkCells;
  // The ADSL cable table: tone numbers and their frequencies (read-only)
  // of rows 1 to 11, and the value columns as above.
  EditColumn<kFrequencyCells> AdslTone;
  EditColumn<kFrequencyCells> AdslToneFreq;
  std::array<EditColumn<kCableColumns>, kCableRows> AdslCableCells;
  // Loop resistance maximum and insulation minimum.
  gui::Edit LoopResEdit{&CRWGroupBox};
  gui::Edit InsResEdit{&CRWGroupBox};

  std::unique_ptr<LabeledEdit> RWireMax;
  std::unique_ptr<LabeledEdit> RLoadingCoil;
  gui::Label LineImpedanceLabel{&UkSysparGroupBox};
  gui::RadioGroup LineImpedanceRadioGroup{&UkSysparGroupBox};
  gui::Label FilterLabel{&UkSysparGroupBox};
  gui::RadioGroup FilterRadioGroup{&UkSysparGroupBox};
  // Rows 1 to 12 on the first UK table page, 13 to 23 on the second.
  std::array<std::vector<UkRow>, 2> UkRows;
  gui::Button PrevButton1{&UkCableParGroupBox1};
  gui::Button NextButton1{&UkCableParGroupBox1};
  gui::Button PrevButton2{&UkCableParGroupBox2};
  gui::Button NextButton2{&UkCableParGroupBox2};
  gui::Edit NoiseLevelEdit{&UkCableParGroupBox3};

  gui::Button SaveToInstrButton{this};
  gui::Button SaveToDiscButton{this};
  gui::Button ArrangeButton{this};
  gui::Button CloseButton{this};

  // The frequency unit over the DSL and voice table.
  const gui::Label& CableFrequencyUnit() const { return *cableFreqUnit_; }
  // The eleven frequency cells of the DSL and voice table.
  gui::Edit* const (&FrequencyCells() const)[kFrequencyCells] { return freqCells_; }

 private:
  void FormShow();
  int BelowMainBars() const;
  void ConnectCommands();
  void LayOutPages();
  void PlaceButtons();
  gui::Label* AddLabel(gui::Control* box, int left, int top, const common::MultiLangText& text);
  std::unique_ptr<gui::Edit> AddCell(gui::Control* box, int left, int top, int width);
  void BuildSystemBoxes();
  void BuildCableBoxes();
  void BuildUkBoxes();
  void NameCells();
  void SetTabs();
  void SetBoxes(uint16_t visible);
  uint16_t VisibleBoxes();
  gui::GroupBox* BoxOf(int bit);

  gui::Form* mainWindow_;
  std::function<bool()> getCommandEnabled_;
  std::vector<std::unique_ptr<gui::Label>> labels_;
  std::vector<std::pair<gui::Label*, const common::MultiLangText*>> captions_;
  gui::Edit* freqCells_[kFrequencyCells] = {};
  gui::Label* freqMinUnit_ = nullptr;
  gui::Label* freqMaxUnit_ = nullptr;
  gui::Label* bitrateUnit_ = nullptr;
  gui::Label* cableFreqUnit_ = nullptr;
  gui::Label* tonesLevelCaption_ = nullptr;
  gui::Label* tonesLevelUnit_ = nullptr;
};

extern TParEdit2Form* ParEdit2Form;

}  // namespace pareditor
