/*
 * Holds the shared service table, which starts with every member null.
 */
#include "transfer/shell/neighbour_services.h"

namespace transfer {

NeighbourServices Services{};

void ResetNeighbourServices() { Services = NeighbourServices{}; }

}  // namespace transfer
