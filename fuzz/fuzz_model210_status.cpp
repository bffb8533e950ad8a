// libFuzzer target for the Model 210 style status decoder (79 or 85 bytes): see
// conflict_status_fuzz.h.
#include "conflict_status_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return varno::fuzz::FuzzConflictStatus(data, size, varno::ConflictStatusStyle::Model210);
}
