/*
 * Decodes the MMU status response into an MmuStatus record in a fixed order: the fault first, then
 * the clock. Only when the clock is valid does it go on to indicators and errors, cabinet values
 * and channel voltages. Every read goes through Byte and Word at fixed offsets, so a short
 * response yields zeros instead of failing. One fault table maps each type code to its text and to
 * whether the fault's channel bitmap is kept. MmuFaultText and MmuFaultMarksChannels share that
 * table with the decoder.
 */
#include "status/mmu_status.h"

#include "app/helpers.h"
#include "link/frame.h"

namespace varno {

namespace {

// marksChannels decides whether the channel bitmap read at offset 9 survives decoding; for every
// other code the bitmap is cleared.
struct FaultType {
  int code;
  const char* text;
  bool marksChannels;
};

// FindFault searches this table in order. From code 8 upward the codes step by 8. The texts
// Conflict Fault and Recurrent Pulse Conflict Fault each appear under two codes, and 176 and 184
// also get the FYA second line.
constexpr FaultType kFaultTypes[] = {
    {1, "CVM Fault", false},
    {2, "24V-2 Fault", false},
    {3, "CVM & 24V-2 Fault", false},
    {4, "24V-1 Fault", false},
    {5, "CVM & 24V-1 Fault", false},
    {6, "24V-1 & 24V-2 Fault", false},
    {7, "CVM & 24V-1 & 24V-2 Fault", false},
    {8, "External Watchdog Fault", false},
    {16, "reserved", true},
    {24, "Program Card Ajar", false},
    {32, "Conflict Fault", true},
    {40, "Red Fail Fault", true},
    {48, "Clearance (Short Yellow) Fault", true},
    {56, "Clearance (Skipped Yellow) Fault", true},
    {64, "Red + Yellow Clearance Fault", true},
    {72, "Port 1 Fail", false},
    {80, "Diagnostic Fault", false},
    {88, "Dual Indication Fault", true},
    {96, "Field Check Fault", true},
    {104, "Type Change Fault", false},
    {112, "Local Flash Active", false},
    {120, "Configuration Change Fault", false},
    {128, "AC Line Low Voltage", false},
    {136, "Recurrent Pulse Conflict Fault", true},
    {144, "Recurrent Pulse Red Fail Fault", true},
    {152, "Recurrent Pulse Dual Indication Fault", true},
    {160, "48 Vdc Power Supply Fault", true},
    {168, "FYA Flash Rate Fault", true},
    {176, "Conflict Fault", true},
    {184, "Recurrent Pulse Conflict Fault", true},
};

constexpr int kDiagnosticFault = 80;
constexpr int kConfigurationChangeFault = 120;

// Returns the first entry with the code, or nullptr, which the callers treat as an undefined fault
// type.
const FaultType* FindFault(int code) {
  for (const FaultType& f : kFaultTypes)
    if (f.code == code) return &f;
  return nullptr;
}

// Index 0 is channel 1 throughout. For example, Bit(0x0005, 2) is true.
bool Bit(uint32_t bitmap, int index) { return ((bitmap >> index) & 1u) != 0; }

// The small monitors that carry six channels.
bool SixChannelModel(int m) { return m == 21 || m == 23 || m == 25 || m == 31 || m == 33; }

// Bytes 40 to 45 go to DecodeBcdClock. A false result there is what clears clockValid, and that
// stops DecodeMmuStatus before the remaining steps.
void DecodeClock(const QByteArray& rx, const MonitorIdentity& id, MmuStatus& st) {
  if (id.NoEventTimes) {
    // These monitors keep no clock; their times read as the start of 2000 everywhere.
    st.time = QTime(0, 0, 0);
    st.date = QDate(2000, 1, 1);
    return;
  }
  st.clockValid = DecodeBcdClock(Byte(rx, 40), Byte(rx, 41), Byte(rx, 42), Byte(rx, 43),
                                 Byte(rx, 44), Byte(rx, 45), &st.time, &st.date);
}

void DecodeFault(const QByteArray& rx, const MonitorIdentity& id, MmuStatus& st) {
  st.faultCode = Byte(rx, 8);
  st.faultChannels = Word(rx, 9);
  // Code 0 means no fault: both captions read Current, and any channel bits sent are dropped.
  if (st.faultCode == 0) {
    st.timeFrameCaption = st.cabinetFrameCaption = QStringLiteral("Current");
    st.faultText = QStringLiteral("No Fault");
    st.faultChannels = 0;
    return;
  }
  st.faultActive = true;
  st.timeFrameCaption = QStringLiteral("Fault at");
  st.cabinetFrameCaption = QStringLiteral("At Fault");
  const FaultType* f = FindFault(st.faultCode);
  // An undefined code keeps the fault captions but leaves faultText empty and the channel bitmap
  // cleared.
  if (!f) {
    st.faultTypeKnown = false;
    st.faultChannels = 0;
    return;
  }
  st.faultText = QString::fromLatin1(f->text);
  // The raw word is kept before clearing, because the diagnostic and configuration-change faults
  // use it as a code or a check value rather than as channels.
  const uint16_t value = st.faultChannels;
  if (!f->marksChannels) st.faultChannels = 0;
  if (st.faultCode == kDiagnosticFault) {
    // The diagnostic fault hides the time frame. For example, a value of 50 gives "(EEprom
    // error)".
    st.timeShown = false;
    st.faultStatusText = MmuDiagnosticText(value);
  } else if (st.faultCode == kConfigurationChangeFault && id.CommVersion > 49) {
    st.faultStatusText = QStringLiteral("Check Value =") + SignedNumberText(value);
  } else if (st.faultCode == 176 || st.faultCode == 184) {
    st.faultStatusText = QStringLiteral("FYA Yellow Trap");
  }
}

// Each colour array has green at index 2 and the walk at index 3. The walk has no field check word
// of its own, so fc[3] starts at 0.
void DecodeIndicatorsAndErrors(const QByteArray& rx, MmuStatus& st) {
  const uint8_t flags = Byte(rx, 35);
  const uint16_t onBitmaps[kSignalColours] = {Word(rx, 31), Word(rx, 29), Word(rx, 27),
                                              Word(rx, 33)};
  uint16_t fc[kSignalColours] = {Word(rx, 15), Word(rx, 13), Word(rx, 11), 0};
  const uint16_t rp[kSignalColours] = {Word(rx, 21), Word(rx, 19), Word(rx, 17),
                                       static_cast<uint16_t>(Word(rx, 23) & 0x0FFF)};
  // Byte 35 bit 2 moves green field check bits 15 to 12 into walk bits 7, 5, 3 and 1. For example,
  // green 0x8003 becomes walk 0x80 (channel 8) and green 0x0003.
  if (flags & 0x04) {
    // The top four green field check bits belong to the walks of channels 8, 6, 4 and 2.
    const uint16_t g = fc[2];
    fc[3] = static_cast<uint16_t>((Bit(g, 15) << 7) | (Bit(g, 14) << 5) | (Bit(g, 13) << 3) |
                                  (Bit(g, 12) << 1));
    fc[2] = g & 0x0FFF;
  }

  // Model 13 in 16-channel mode has walks only on channels 2, 4, 6 and 8, which are the set bits
  // of 0xAA.
  const bool model13Walks = st.sixteenChannelDisplay && st.ModelCode == 13;
  for (int i = 0; i < kMmuChannels; ++i) {
    ChannelStatus& ch = st.channels[i];
    for (int c = 0; c < kSignalColours; ++c) {
      ch.fc[c] = Bit(fc[c], i);
      ch.rp[c] = Bit(rp[c], i);
    }
    // Field check and RP marks are set for all 16 channels; only the indicators, walks and fault
    // marks stop at channelCount.
    if (i >= st.channelCount) continue;
    for (int c = 0; c < 3; ++c) ch.on[c] = Bit(onBitmaps[c], i);
    if (!st.sixteenChannelDisplay) {
      ch.hasWalk = true;
      ch.on[3] = Bit(onBitmaps[3], i);
    } else if (model13Walks && (0xAA >> i) & 1) {
      ch.hasWalk = true;
      ch.on[3] = Bit(onBitmaps[3] & 0xAA, i);
    }
    ch.faulted = Bit(st.faultChannels, i);
  }

  const bool anyFc = fc[0] || fc[1] || fc[2] || fc[3];
  // The RP test uses the whole walk word, so the four top bits masked off above still count toward
  // the legend.
  const bool anyRp = rp[0] || rp[1] || rp[2] || Word(rx, 23) != 0;
  if (anyFc) {
    st.legendShown = true;
    // This runs after DecodeFault, so when FC or RP bits are present this text replaces any second
    // line set there.
    st.faultStatusText =
        anyRp ? QStringLiteral("with FC & RP Status") : QStringLiteral("with FC Status");
  } else if (anyRp) {
    st.legendShown = true;
    st.faultStatusText = QStringLiteral("with RP Status");
  }
}

// Byte 35 holds the flags: bit 7 is red enable and bit 6 is the CU load-switch flash. The red fail
// monitor reads Active only when bit 7 is set and bit 6 is clear.
void DecodeCabinet(const QByteArray& rx, const MonitorIdentity& id, const DisplayFlags& flags,
                   MmuStatus& st) {
  const uint8_t f = Byte(rx, 35);
  st.acLine = DoubledVoltText(Byte(rx, 38), id) + u' ';
  st.frequency = Byte(rx, 36);
  const Temperature t = DecodeTemperature(Byte(rx, 39), flags);
  st.temperature = t.value;
  st.temperatureUnit = t.unit;
  // Integer division drops the remainder; for example, a raw 194 shows as 48.
  st.dc48Supply = QString::number(Byte(rx, 46) / 4);
  st.redEnable = (f & 0x80) ? QStringLiteral("Active") : QStringLiteral("Off");
  // This is filled only in 16-channel mode; in walk-row mode the string stays empty.
  if (st.cuLoadSwitchFlashShown)
    st.cuLoadSwitchFlash = (f & 0x40) ? QStringLiteral("Set") : QStringLiteral("Clear");
  st.redFailMonitor = (f & 0xC0) == 0x80 ? QStringLiteral("Active") : QStringLiteral("Off");
  st.redEnableVolts = DoubledVoltText(Byte(rx, 47), id);
}

// Channel n reads colours 0 to 2 from offsets 96-n, 80-n and 64-n, so channel 1 uses 95, 79 and
// 63, and channel 16 uses 80, 64 and 48. Walk voltages come from a per-model offset table, where a
// 0 entry leaves the box empty.
void DecodeVoltages(const QByteArray& rx, const MonitorIdentity& id, MmuStatus& st) {
  const int m = st.ModelCode;
  int channels = 16;
  // Walk voltage byte of walk 1..12; 0 where the box stays empty.
  std::array<int, kMmuWalks> walkByte{};
  if (st.sixteenChannelDisplay) {
    // Walks 2, 4, 6 and 8 read bytes 99 to 96, except on a doubled or quarter voltage scale, where
    // they stay empty.
    if (m == 13 && !id.VoltScaleDouble && !id.VoltScaleQuarter) {
      walkByte[1] = 99;
      walkByte[3] = 98;
      walkByte[5] = 97;
      walkByte[7] = 96;
    }
  } else if (SixChannelModel(m)) {
    channels = 6;
    walkByte = {51, 50, 49, 48, 67, 66};
  } else if (m == 26) {
    channels = 3;
    walkByte = {51, 50, 49};
  } else {
    channels = 12;
    walkByte = {51, 50, 49, 48, 67, 66, 65, 64, 99, 98, 97, 96};
  }
  for (int n = 1; n <= kMmuChannels; ++n) {
    ChannelStatus& ch = st.channels[n - 1];
    if (n <= channels) {
      ch.volts[0] = VoltText(Byte(rx, 96 - n), id);
      ch.volts[1] = VoltText(Byte(rx, 80 - n), id);
      ch.volts[2] = VoltText(Byte(rx, 64 - n), id);
    }
    // The walk table ends at 12, so channels 13 to 16 never get a walk voltage.
    if (n <= kMmuWalks && walkByte[n - 1] != 0)
      ch.volts[3] = VoltText(Byte(rx, walkByte[n - 1]), id);
  }
}

}  // namespace

// Any code in the table yields its text; any other code gives an empty string.
QString MmuFaultText(int code) {
  const FaultType* f = FindFault(code);
  return f ? QString::fromLatin1(f->text) : QString();
}

bool MmuFaultMarksChannels(int code) {
  const FaultType* f = FindFault(code);
  return f && f->marksChannels;
}

// A code not listed returns empty, so that diagnostic fault's second line stays blank.
QString MmuDiagnosticText(int code) {
  switch (code) {
    case 1:
      return QStringLiteral("(program card memory not found)");
    case 2:
      return QStringLiteral("(program card memory data error)");
    case 3:
      return QStringLiteral("(program card memory match error)");
    case 22:
      return QStringLiteral("(trap error)");
    case 25:
      return QStringLiteral("(24V logic serial path)");
    case 29:
      return QStringLiteral("(Switch serial path)");
    case 33:
      return QStringLiteral("(Mesra data error)");
    case 40:
      return QStringLiteral("(Mesra comm error)");
    case 50:
      return QStringLiteral("(EEprom error)");
    case 200:
      return QStringLiteral("(Program card serial path error)");
    default:
      return QString();
  }
}

MmuStatus DecodeMmuStatus(const QByteArray& rx, const MonitorIdentity& id,
                          const DisplayFlags& flags) {
  MmuStatus st;
  st.ModelCode = id.ModelCode;
  st.MonitorId = id.MonitorId;
  // The display mode is set before any step runs, because the indicator, cabinet and voltage steps
  // read these fields.
  st.sixteenChannelDisplay = (Byte(rx, 35) & 0x02) != 0;
  st.channelCount = st.sixteenChannelDisplay ? 16 : 12;
  st.walkRowShown = !st.sixteenChannelDisplay || id.ModelCode == 13;
  st.cuLoadSwitchFlashShown = st.sixteenChannelDisplay;
  st.dc48Shown = id.VoltScaleQuarter;

  DecodeFault(rx, id, st);
  DecodeClock(rx, id, st);
  // With an invalid clock the fault fields are already decoded, but channels and cabinet values
  // stay at their defaults.
  if (!st.clockValid) return st;
  DecodeIndicatorsAndErrors(rx, st);
  DecodeCabinet(rx, id, flags, st);
  DecodeVoltages(rx, id, st);
  return st;
}

}  // namespace varno
