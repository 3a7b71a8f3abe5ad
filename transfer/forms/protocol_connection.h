// The transfer protocol and its dialogs plugged into the shell: the reply
// pump's two steps, the get and put commands' first requests, the version
// check of loaded results, the result-type dialog, and what the protocol
// asks of the shell (banners, questions, the start of a get or a put).
#pragma once

namespace transfer {

void ConnectTransferProtocol();

}  // namespace transfer
