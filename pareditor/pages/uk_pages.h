// The UK page of the editor window: its family operations on the window's
// edits.
#pragma once

namespace pareditor {

// The UK member into Families[].
void ConnectUkPage();

}  // namespace pareditor
