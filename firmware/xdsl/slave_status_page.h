// The far-end unit page that F1 of STATUS & OPTIONS opens: whether the far
// end answers over the master-slave link, and what it says of itself.
#pragma once

namespace firmware {

void ShowSlaveStatus();

}  // namespace firmware
