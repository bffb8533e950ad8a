/*
 * Turns one MmuStatus record into the MMU window's StatusLayout. It feeds a StatusLayoutBuilder
 * three sections in order: the fault row, the channel grid, and the cabinet frame with its legend.
 * With withData false the builder blanks every value, and the time and date are not even
 * formatted.
 */
#include "status/mmu_status_layout.h"

#include "app/helpers.h"
#include "status/status_text.h"

namespace varno {

StatusLayout LayoutMmuStatus(const MmuStatus& st, bool withData) {
  StatusLayoutBuilder b(st.channelCount, withData);
  b.AddFaultRow({.fault = st.faultText,
                 .faultStatus = st.faultStatusText,
                 .timeShown = st.timeShown,
                 .timeCaption = st.timeFrameCaption,
                 .time = withData ? LongTimeText(st.time) : QString(),
                 .date = withData ? DateText(st.date) : QString(),
                 .picture = st.faultActive});
  // Every channel gets voltage boxes, since voltageChannels equals the channel count. A fourth,
  // walk row is added only when the record shows it.
  b.AddChannelGrid({.title = QStringLiteral("Channel Status and RMS Voltage"),
                    .channels = st.channels.data(),
                    .count = st.channelCount,
                    .rows = st.walkRowShown ? 4 : 3,
                    .voltageChannels = st.channelCount});

  std::vector<CabinetEntry> entries = {
      {"AC Line", st.acLine.trimmed(), "Vrms", "txtACLine"},
      {"Frequency", QString::number(st.frequency), "Hz", "txtFrequency"},
      {"Temperature", QString::number(st.temperature), b.Value(st.temperatureUnit),
       "txtTemperature"},
      {"Red Enable", st.redEnable, {}, "txtRedEnable"},
      {"Red Fail Monitor", st.redFailMonitor, {}, "txtRedFailMonitor"},
      {"Red Enable Voltage", st.redEnableVolts, "Vrms", "txtRedEnableVolt"},
  };
  // Optional entries go after the six fixed ones, so with both shown there are eight entries in
  // four rows of two.
  if (st.cuLoadSwitchFlashShown)
    entries.push_back({"CU Load Switch Flash", st.cuLoadSwitchFlash, {}, "txtCULoadSwitchFlash"});
  if (st.dc48Shown) entries.push_back({"48 Vdc Supply", st.dc48Supply, "Vdc", "txt48VdcSupply"});
  std::vector<LegendEntry> legend;
  if (st.legendShown)
    legend = {{true, false, QStringLiteral("Field Check Error (FC)")},
              {false, true, QStringLiteral("Recurrent Pulse Error (RP)")},
              {true, true, QStringLiteral("FC and RP Error")}};
  b.AddCabinet(st.cabinetFrameCaption, entries, QStringLiteral("Fault Symbol Legend"), legend);
  return b.Finish();
}

}  // namespace varno
