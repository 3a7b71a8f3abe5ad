// The qualification post-processing of the UK40 window: whether the
// desktop has a spreadsheet program for the workbook, and the run that
// writes a new labelled workbook and opens it there. The run returns as soon
// as the program is started; the user goes on in the spreadsheet while
// this program keeps running.
#pragma once

namespace transfer {

// 1 when the desktop has a default handler for .xlsx files, else 0.
int CheckExcelPresent();
// Writes the workbook into a private directory of its own and opens it
// with the desktop's handler; any failure removes what was written and
// reports error 31.
void RunExcelPostprocessing();

}  // namespace transfer
