// What every fuzz target shares: the invariant check and the Qt application object.
#pragma once

#include <QCoreApplication>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "app/model_table.h"

namespace varno::fuzz {

// A broken invariant is a finding: say which and stop, so libFuzzer keeps the input.
inline void Require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

// Input byte i, or 0 past the end.
inline uint8_t At(const uint8_t* data, size_t size, size_t i) { return i < size ? data[i] : 0; }

// The identity a decoder target reads from its first four input bytes: comm version, model
// code (mod 64, so the families come up often), firmware type, firmware version.
inline MonitorIdentity IdentityFromInput(const uint8_t* data, size_t size) {
  MonitorIdentity id;
  id.CommVersion = At(data, size, 0);
  id.ModelCode = At(data, size, 1) % 64;
  id.FirmwareType = At(data, size, 2);
  id.FirmwareVersion = At(data, size, 3);
  DeriveFlags(id);
  return id;
}

}  // namespace varno::fuzz

// Event loops, timers and sockets need one QCoreApplication for the whole run.
#define VARNO_FUZZ_QT_APPLICATION(target_name)                       \
  extern "C" int LLVMFuzzerInitialize(int*, char***) {               \
    static int argc = 1;                                             \
    static char name[] = target_name;                                \
    static char* argv[] = {name, nullptr};                           \
    static QCoreApplication* app = new QCoreApplication(argc, argv); \
    (void)app;                                                       \
    return 0;                                                        \
  }
