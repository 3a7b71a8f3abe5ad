/*
 * Holds the shared record; the version check compares raw bytes, so its prefix needs four readable
 * ones.
 */
#include "transfer/record/result_record.h"

#include <cstring>

namespace transfer {

ResultRecord CurrentRecord{};

void InitResultRecord() { CurrentRecord.fill(0); }

bool VersionBeginsWith(const ResultRecord& record, const char* prefix4) {
  return memcmp(&record[rec::kSoftwareVersion], prefix4, 4) == 0;
}

}  // namespace transfer
