// Run-time modes chosen on the command line or by the program's state, read by the link and
// by every operation.
#pragma once

namespace varno {

struct RunModes {
  bool ShortBlockMode = false;
  bool ActraMode = false;
  bool ProductionMode = false;
  bool RemoteResetAllowed = false;
  bool DialMode = false;
  // Set while a status window refreshes itself; the link then keeps the normal pointer.
  bool StatusUpdateOn = false;
};

struct DisplayFlags {
  bool PhPedLabels = false;
  bool Fahrenheit = true;
  bool PrintColor = false;
};

}  // namespace varno
