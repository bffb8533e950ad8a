/*
 * Turns a ConflictStatus record into a StatusLayout by feeding one StatusLayoutBuilder in a fixed
 * order: the fault row, then the channel grid, then the cabinet frame with its symbol legend. The
 * short style gets one column of six cabinet entries. The other styles pair each state with its
 * voltage and may add two 24 Vdc rows. BlankConflictStatusLayout builds a default record for a
 * style and lays it out with withData false, so a window can start with frames and empty boxes.
 */
#include "status/conflict_status_layout.h"

#include "app/helpers.h"
#include "status/status_text.h"

namespace varno {

namespace {

// The six entries every style shares are built once, so the short list and the paired list reuse
// them; the caller passes the temperature unit through the builder first.
std::vector<CabinetEntry> CabinetEntries(const ConflictStatus& st, const QString& unit) {
  const CabinetEntry acLine = {"AC Line", st.acLine.trimmed(), "Vrms", "txtACLine"};
  const CabinetEntry temperature = {"Temperature", QString::number(st.temperature), unit,
                                    "txtTemperature"};
  const CabinetEntry redEnable = {
      st.redEnableLabel, st.redEnable, {}, "txtRedEnable", "lblRedEnable"};
  const CabinetEntry mcCoil = {"MC Coil (EE)", st.mcCoil, {}, "txtMCCoil"};
  const CabinetEntry sf1 = {"Special Function #1", st.specialFunction1, {}, "txtSpecialFunction1"};
  const CabinetEntry sf2 = {"Special Function #2", st.specialFunction2, {}, "txtSpecialFunction2"};
  // The short status has no frequency or voltage boxes, so its six entries go out with no
  // partners.
  if (st.style == ConflictStatusStyle::Short)
    return {acLine, temperature, redEnable, mcCoil, sf1, sf2};

  // Two columns: each state beside its voltage, which the row names.
  std::vector<CabinetEntry> entries = {
      acLine,      {"Frequency", QString::number(st.frequency), "Hz", "txtFrequency"},
      temperature, {},
      redEnable,   {"Voltage", st.redEnableVolts, "Vrms", "txtRedEnableVolt"},
      mcCoil,      {"Voltage", st.mcCoilVolts, "Vrms", "txtMCCoilVolt"},
      sf1,         {"Voltage", st.specialFunction1Volts, "Vrms", "txtSpecialFunction1Volt"},
      sf2,         {"Voltage", st.specialFunction2Volts, "Vrms", "txtSpecialFunction2Volt"},
  };
  // The two 24 Vdc rows are appended after the six paired rows, so they always come last in the
  // frame.
  if (st.dc24Shown) {
    entries.push_back({"24VDC ", st.dc24Supply, "Vdc", "txt24VDC"});
    entries.push_back({"24VDC Ripple", st.dc24Ripple, "Vac", "txt24VDCRipple"});
  }
  return entries;
}

}  // namespace

StatusLayout LayoutConflictStatus(const ConflictStatus& st, bool withData) {
  const bool shortStatus = st.style == ConflictStatusStyle::Short;
  // Time and date text is made only when data is shown and the clock was read. Otherwise both
  // boxes get empty strings, which is how monitors without event times show nothing.
  const bool clock = withData && st.clockRead;
  StatusLayoutBuilder b(st.channelCount, withData);
  // The short-status window has no separate second fault box (faultStatusBox false), but its WDT
  // label still travels in faultStatus.
  b.AddFaultRow({.fault = st.faultText,
                 .faultStatus = st.faultStatusText,
                 .faultStatusBox = !shortStatus,
                 .faultStatusShown = st.faultStatusShown,
                 .timeShown = st.timeShown,
                 .timeCaption = st.timeFrameCaption,
                 .time = clock ? LongTimeText(st.time) : QString(),
                 .date = clock ? DateText(st.date) : QString(),
                 .picture = st.pictureShown});
  // Each channel column has three rows. voltageChannels limits which columns get voltage boxes:
  // for example 0 for the short status, or 16 of 18 on the Orval window of an older model.
  b.AddChannelGrid({.title = shortStatus ? QStringLiteral("Channel Status")
                                         : QStringLiteral("Channel Status and RMS Voltage"),
                    .channels = st.channels.data(),
                    .count = st.channelCount,
                    .rows = 3,
                    .voltageChannels = st.voltageChannels});
  std::vector<LegendEntry> legend;
  // The only legend symbol here is the recurrent pulse mark. The frame is still added with its
  // caption when the list is empty.
  if (st.legendShown) legend = {{false, true, QStringLiteral("Recurrent Pulse Error (RP)")}};
  b.AddCabinet(st.cabinetFrameCaption, CabinetEntries(st, b.Value(st.temperatureUnit)),
               QStringLiteral("Symbol Legend"), legend);
  return b.Finish();
}

// The default record has the Model 210 shape: 16 channels and all boxes. Orval widens it to 18
// channels with voltages, and Short turns off the voltage boxes, frequency, cabinet volts and RP
// circles.
StatusLayout BlankConflictStatusLayout(ConflictStatusStyle style) {
  ConflictStatus st;
  st.style = style;
  // With no response there is no firmware to choose the 48Vdc label, so the blank window names the
  // row Red Enable.
  st.redEnableLabel = QStringLiteral("Red Enable");
  if (style == ConflictStatusStyle::Orval) st.channelCount = st.voltageChannels = 18;
  if (style == ConflictStatusStyle::Short) {
    st.voltageChannels = 0;
    st.frequencyShown = st.cabinetVoltsShown = st.rpShown = false;
  }
  return LayoutConflictStatus(st, false);
}

}  // namespace varno
