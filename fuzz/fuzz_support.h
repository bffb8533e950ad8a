// What every fuzz target shares: the invariant check and the Qt application object.
#pragma once

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

namespace varno::fuzz {

// A broken invariant is a finding: say which and stop, so libFuzzer keeps the input.
inline void Require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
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
