/*
 * Maps a monitor identity and the run modes to a ModelMenuState. Each flag is a direct test of the
 * model code, comm version, firmware type or mode, and no state is kept between calls.
 */
#include "app/menu_rules.h"

namespace varno {

ModelMenuState ModelMenuRules(const MonitorIdentity& id, const RunModes& modes) {
  const int m = id.ModelCode;
  ModelMenuState st;
  st.setOptionsEnabled = id.CommVersion > 34;
  // The check value and sequence items both turn off while StatusUpdateOn is set, whatever the
  // comm version.
  st.checkValueEnabled = id.CommVersion > 35 && !modes.StatusUpdateOn;
  st.sequenceEnabled = id.CommVersion > 36 && !modes.StatusUpdateOn;
  st.bt233Visible = m <= 9;
  st.loadCurrentVisible = CmuFamily(m) || Cmu2WithoutVeryHigh(m);
  st.hdspVisible = Cmu2WithoutVeryHigh(m) && modes.ProductionMode;
  st.configItemVisible = !(m == 11 || m == 13);
  st.configMenuVisible = m == 11 || m == 13;
  st.lsuShown = m == 10 && (id.FirmwareType == 84 || id.FirmwareType == 85);
  st.stopPathUdpShown = id.FirmwareType == 83;
  // Codes 0-13, 24, 25, 30-34 and 40-45 need comm version 55 or more, and CMU2 codes other than 54
  // are always enabled. Any other code, such as 20 or 54, leaves the optional empty.
  if ((m >= 0 && m <= 13) || m == 24 || m == 25 || (m >= 30 && m <= 34) || CmuFamily(m))
    st.firmwareUpdateEnabled = id.CommVersion > 54;
  else if (Cmu2WithoutVeryHigh(m))
    st.firmwareUpdateEnabled = true;
  return st;
}

bool SetMonitorIdAllowed(int modelCode) {
  return !(modelCode == 7 || modelCode == 8 || CmuFamily(modelCode) ||
           Cmu2WithoutVeryHigh(modelCode));
}

}  // namespace varno
