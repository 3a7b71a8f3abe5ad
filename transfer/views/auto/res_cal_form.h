// The window of a yearly calibration result: the header, a one-row head
// over the transmit and receive columns and the list of calibration items,
// with the mode in the caption. One page, no graphs.
#pragma once

#include <cstdint>

#include "transfer/views/auto/auto_result_form.h"

namespace transfer {

class TResCalForm : public TAutoResultForm {
 public:
  TResCalForm();

  void ShowResultPage() override;
  void ShowResultPage(uint16_t mode);
  void Edit3Change();

  // The names the report reads the table by.
  gui::HeaderControl& HeaderControl = HeaderControl1;

 protected:
  const ResultPageLayout* Page(int page) const override;
  HeaderCell* Cells() override;
  void FillResultList() override;

 private:
  void SetHeaderLabels();
  void BuildCalResultList();
  void PlaceCloseButton();
};

}  // namespace transfer
