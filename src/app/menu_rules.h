// Which menu items the connected model and its versions allow. The main window applies the
// result after every identity parse; keeping the rules here lets them be checked per model
// without a window.
#pragma once

#include <optional>

#include "app/model_table.h"
#include "app/run_modes.h"

namespace varno {

struct ModelMenuState {
  bool setOptionsEnabled = false;
  // "Get Configuration Check Value" and the CRC button.
  bool checkValueEnabled = false;
  // The "Signal Sequence" menu and the Trace button.
  bool sequenceEnabled = false;
  bool bt233Visible = false;
  // "Get Load Current Status" with the separator before the BT233 item.
  bool loadCurrentVisible = false;
  bool hdspVisible = false;
  // Status item "Monitor Configuration" (a command) or its submenu twin.
  bool configItemVisible = true;
  bool configMenuVisible = false;
  // The LSU items with their separator: visible and enabled together.
  bool lsuShown = false;
  bool stopPathUdpShown = false;
  // Nothing: the firmware update item keeps its state.
  std::optional<bool> firmwareUpdateEnabled;
};

ModelMenuState ModelMenuRules(const MonitorIdentity& id, const RunModes& modes);

// "Set Monitor ID" when the Monitor ID submenu opens.
bool SetMonitorIdAllowed(int modelCode);

}  // namespace varno
