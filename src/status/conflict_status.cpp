/*
 * Turns a monitor status frame into a ConflictStatus in one of three styles: the Model210 and
 * Orval styles share DecodeLongStyle, driven by a Positions table of byte offsets, while the short
 * style reads fixed offsets. Each decoder calls BeginRecord, reads the watchdog flag, then
 * ApplyFault, which looks the code up in kFaultTypes and sets captions, fault text and status
 * line; the watchdog suffix is added after it. If the BCD clock is read and invalid, decoding
 * stops there, leaving channels and inputs unset. ConflictFaultText and ConflictDiagnosticText
 * supply the wording to ApplyFault and are public.
 */
#include "status/conflict_status.h"

#include "app/helpers.h"
#include "link/frame.h"

namespace varno {

namespace {

// One bit per style so a table row can list several: kAll is 7 and kLong is 3, the two long
// styles.
constexpr int kModel210 = 1, kOrval = 2, kShort = 4, kAll = kModel210 | kOrval | kShort;
constexpr int kLong = kModel210 | kOrval;

int StyleBit(ConflictStatusStyle style) {
  switch (style) {
    case ConflictStatusStyle::Model210:
      return kModel210;
    case ConflictStatusStyle::Orval:
      return kOrval;
    case ConflictStatusStyle::Short:
      return kShort;
  }
  // Reached only for a value outside the three enumerators; 0 makes FindFault treat every code as
  // undefined.
  return 0;
}

struct FaultType {
  int code;
  const char* text;
  // The styles that define the code, and those whose fault channel bitmap names channels (in
  // the others it is cleared before the labels are coloured).
  int styles;
  // A style bit here and not in marksChannels, e.g. configuration change in the long styles, keeps
  // the fault line but leaves faultChannels unassigned.
  int marksChannels;
  const char* orvalText = nullptr;  // where the Orval style words it differently
  const char* shortText = nullptr;  // likewise for the short status
};

// The diagnostic fault carries a diagnostic code where the channel bitmap would be; none of
// the styles marks channels with it.
constexpr FaultType kFaultTypes[] = {
    {1, "+24VDC Fault (VDC Fail)", kAll, 0, "+24VDC Low Fault (VDC Fail)"},
    {2, "CU Watchdog Fault (WDT Error)", kAll, 0},
    {3, "Conflict Fault", kAll, kAll},
    {4, "Dual Indication Fault", kAll, kAll},
    {5, "Red Fail Fault", kAll, kAll},
    {6, "Clearance (Skipped Yellow) Fault", kAll, kAll, nullptr, "Clearance Fault"},
    {7, "BND Fault", kAll, kAll},
    {8, "Diagnostic Fault", kAll, 0},
    {9, "Program Card Ajar Fault", kAll, 0},
    {10, "AC Line Low Voltage", kAll, 0},
    {12, "Red Cable Fault", kAll, kAll},
    {13, "Configuration Change Fault", kAll, kShort},
    {14, "Clearance (Short Yellow) Fault", kLong, kLong},
    {15, "Recurrent Pulse Conflict", kLong, kLong},
    {16, "Recurrent Pulse Dual Indication", kLong, kLong},
    {17, "Recurrent Pulse Red Fail", kLong, kLong},
    {18, "+48VDC Fault (VDC Fail)", kLong, 0},
    {19, "Data Key Absent", kOrval, 0},
    {20, "Data Key FCS Error", kOrval, 0},
    {21, "Data Key Invalid Parameter Error", kOrval, 0},
    {22, "Minimum Yellow + Red Clearance Fault", kOrval, kOrval},
    {23, "+24VDC High Fault", kOrval, 0},
    {24, "+24VDC Ripple Fault", kOrval, 0},
    {25, "Program Card Fault", kOrval, 0},
    {26, "AC Line Frequency Fault", kOrval, 0},
    {27, "FYA Flash Rate Fault", kOrval, kOrval},
};

constexpr int kWatchdogFault = 2;
constexpr int kDiagnosticFault = 8;
constexpr int kConfigurationChangeFault = 13;
constexpr int kProgramCardFault = 25;

// Codes are unique, so the first row with the code decides: code 19 in the Model210 style finds
// its row but returns nullptr, as do absent codes such as 11.
const FaultType* FindFault(int code, ConflictStatusStyle style) {
  for (const FaultType& f : kFaultTypes)
    if (f.code == code) return (f.styles & StyleBit(style)) ? &f : nullptr;
  return nullptr;
}

// Codes 15-17 are the recurrent pulse faults, which show the legend.
bool RecurrentPulseFault(int code) { return code >= 15 && code <= 17; }

// Where the two long styles keep their fields. Channel n's voltage of a colour is at the
// colour's base minus n.
struct Positions {
  int channels;
  int bitmapBytes;  // big-endian bitmaps of 2 or 3 bytes
  int faultMap, greenOn, yellowOn, redOn;
  int clock;  // seconds; minutes, hours, day, month and year follow
  int temperature, flags, mcCoilVolts, sf2Volts, sf1Volts, redEnableVolts;
  // Model210 red voltages run from byte 46 for channel 1 down to 31 for channel 16; each colour's
  // base equals the byte after its lowest channel, which is why greenBase equals rpRed.
  int redBase, yellowBase, greenBase;
  int rpRed, rpYellow, rpGreen;
};

// Positional initialisers follow the member order of Positions, so reordering those members would
// silently shift every offset.
constexpr Positions kModel210Positions = {16, 2,  11, 13, 15, 17, 19, 25, 26, 27,
                                          28, 29, 30, 47, 63, 79, 79, 81, 83};
constexpr Positions kOrvalPositions = {18, 3,  11, 14, 17, 20, 23, 29, 30, 31,
                                       32, 33, 34, 53, 71, 89, 89, 92, 95};

uint32_t BigEndian(const QByteArray& rx, int pos, int bytes) {
  uint32_t v = 0;
  // The first byte is most significant, so with 2 bytes channel 1 is bit 0 of the second byte and
  // channel 9 bit 0 of the first.
  for (int k = 0; k < bytes; ++k) v = (v << 8) | Byte(rx, pos + k);
  return v;
}

bool Bit(uint32_t bitmap, int index) { return ((bitmap >> index) & 1u) != 0; }

QString ActiveOff(bool on) { return on ? QStringLiteral("Active") : QStringLiteral("Off"); }

void BeginRecord(ConflictStatus& st, ConflictStatusStyle style, const MonitorIdentity& id) {
  // Must run before ApplyFault, which reads the style and CommVersion set here.
  st.style = style;
  st.ModelCode = id.ModelCode;
  st.MonitorId = id.MonitorId;
  st.CommVersion = id.CommVersion;
  st.redEnableLabel = QStringLiteral("Red Enable");
}

// The fault line, the frame captions and the picture. `value` is the fault channel bitmap,
// the diagnostic code or the check value.
void ApplyFault(ConflictStatus& st, int code, uint32_t value) {
  st.faultCode = code;
  // Code 0 leaves faultActive and the picture off and writes no fault channels.
  if (code == 0) {
    st.timeFrameCaption = st.cabinetFrameCaption = QStringLiteral("Current");
    st.faultText = QStringLiteral("No Fault");
    return;
  }
  st.faultActive = st.pictureShown = true;
  st.timeFrameCaption = QStringLiteral("Fault at");
  st.cabinetFrameCaption = QStringLiteral("At Fault");
  const FaultType* f = FindFault(code, st.style);
  // An undefined code still shows the fault captions and picture but leaves the fault text empty.
  if (!f) {
    st.faultTypeKnown = false;
    return;
  }
  st.faultText = ConflictFaultText(code, st.style);
  if (f->marksChannels & StyleBit(st.style)) st.faultChannels = value;
  // Callers set previousWatchdog before this call, so a watchdog fault clears it and gets no
  // "previous WDT" suffix.
  if (code == kWatchdogFault) st.previousWatchdog = false;
  // The short style stops here, with no legend or status line from the fault.
  if (st.style == ConflictStatusStyle::Short) return;

  st.legendShown = RecurrentPulseFault(code);
  if (code == kDiagnosticFault) {
    st.timeShown = false;
    st.faultStatusText = ConflictDiagnosticText(static_cast<int>(value));
    st.faultStatusShown = true;
  } else if (code == kConfigurationChangeFault && st.CommVersion > 47) {
    st.faultStatusText = QStringLiteral("Check Value =") + SignedNumberText(value);
    st.faultStatusShown = true;
  } else if (code == kProgramCardFault) {
    // Code 25 exists only in the Orval style, which always shows the status line, so no shown flag
    // is set here.
    st.faultStatusText = QStringLiteral("(Program Card is not 18 Channel)");
  }
}

void SetChannels(ConflictStatus& st, const std::array<uint32_t, 3>& onMaps) {
  // 16 channels give 0xFFFF and 18 give 0x3FFFF, trimming fault bits beyond the channel count.
  const uint32_t mask = (1u << st.channelCount) - 1;
  st.faultChannels &= mask;
  for (int i = 0; i < st.channelCount; ++i) {
    ChannelStatus& ch = st.channels[i];
    // onMaps is red, yellow, green, so on[0] is red.
    for (int c = 0; c < 3; ++c) ch.on[c] = Bit(onMaps[c], i);
    ch.faulted = Bit(st.faultChannels, i);
  }
}

// 24 Vdc in eighths of a volt as "#0.0", and its ripple in 32nds as "#0.00", rounded half up.
QString Tenths(int eighths) {
  // Tenths of a volt rounded half up: 195 eighths gives (975+2)/4 = 244, i.e. "24.4".
  const int t = (eighths * 5 + 2) / 4;
  return QStringLiteral("%1.%2").arg(t / 10).arg(t % 10);
}
QString Hundredths(int thirtySeconds) {
  // Hundredths rounded half up: 5 thirty-seconds gives (125+4)/8 = 16, i.e. "0.16".
  const int h = (thirtySeconds * 25 + 4) / 8;
  return QStringLiteral("%1.%2").arg(h / 100).arg(h % 100, 2, 10, QLatin1Char('0'));
}

ConflictStatus DecodeLongStyle(const QByteArray& rx, const MonitorIdentity& id,
                               const DisplayFlags& flags, ConflictStatusStyle style,
                               const Positions& p) {
  ConflictStatus st;
  BeginRecord(st, style, id);
  const bool orval = style == ConflictStatusStyle::Orval;
  st.channelCount = p.channels;
  // The 18-channel models (7-9) have the wide channel frame with boxes for 17 and 18.
  st.voltageChannels = orval && id.ModelCode >= 7 && id.ModelCode <= 9 ? 18 : 16;
  const uint8_t f = Byte(rx, p.flags);
  // Flag bit 6 must be read before ApplyFault, which may clear it.
  st.previousWatchdog = (f & 0x40) != 0;

  ApplyFault(st, Byte(rx, 8), BigEndian(rx, p.faultMap, p.bitmapBytes));
  // Replaces any check value or program card text ApplyFault set; diagnostic faults keep their
  // diagnostic text.
  if (st.faultCode != kDiagnosticFault && st.previousWatchdog) {
    st.faultStatusText = QStringLiteral("  with previous WDT Error status");
    st.faultStatusShown = true;
  }
  if (orval) st.faultStatusShown = true;

  // Models without event times skip the clock and go on decoding; a bad clock stops decoding
  // before the channels.
  if (!id.NoEventTimes) {
    st.clockRead = true;
    const int c = p.clock;
    st.clockValid = DecodeBcdClock(Byte(rx, c), Byte(rx, c + 1), Byte(rx, c + 2), Byte(rx, c + 3),
                                   Byte(rx, c + 4), Byte(rx, c + 5), &st.time, &st.date);
    if (!st.clockValid) return st;
  }

  SetChannels(st, {BigEndian(rx, p.redOn, p.bitmapBytes), BigEndian(rx, p.yellowOn, p.bitmapBytes),
                   BigEndian(rx, p.greenOn, p.bitmapBytes)});
  // The 79-byte form of the Model 210 style ends before the recurrent pulse bitmaps.
  const bool rpPresent = orval || rx.size() >= kModel210RpStatusLength;
  const std::array<uint32_t, 3> rp = {rpPresent ? BigEndian(rx, p.rpRed, p.bitmapBytes) : 0,
                                      rpPresent ? BigEndian(rx, p.rpYellow, p.bitmapBytes) : 0,
                                      rpPresent ? BigEndian(rx, p.rpGreen, p.bitmapBytes) : 0};
  const int bases[3] = {p.redBase, p.yellowBase, p.greenBase};
  for (int i = 0; i < st.channelCount; ++i) {
    ChannelStatus& ch = st.channels[i];
    for (int c = 0; c < 3; ++c) {
      ch.rp[c] = Bit(rp[c], i);
      // Channels at or above voltageChannels keep their default voltage text.
      if (i < st.voltageChannels) ch.volts[c] = VoltText(Byte(rx, bases[c] - (i + 1)), id);
    }
  }

  // The trailing space fills the column where the short style puts its "<" or ">" range mark.
  st.acLine = DoubledVoltText(Byte(rx, 9), id) + u' ';
  st.frequency = Byte(rx, 10);
  const Temperature t = DecodeTemperature(Byte(rx, p.temperature), flags);
  st.temperature = t.value;
  st.temperatureUnit = t.unit;

  // On quarter-scale monitors the byte is shown under the signal bus label and redEnable is not
  // set.
  if (id.VoltScaleQuarter)
    st.redEnableLabel = QStringLiteral("48Vdc Signal Bus");
  else
    st.redEnable = ActiveOff(f & 0x01);
  const bool coilFlash = (f & 0x08) != 0;
  st.mcCoil = coilFlash ? QStringLiteral("Flash") : QStringLiteral("Auto");
  // A flashing coil shows the picture even with no fault.
  if (coilFlash) st.pictureShown = true;
  st.specialFunction2 = ActiveOff(f & 0x04);
  st.specialFunction1 = ActiveOff(f & 0x02);
  st.redEnableVolts = VoltText(Byte(rx, p.redEnableVolts), id);
  st.mcCoilVolts = DoubledVoltText(Byte(rx, p.mcCoilVolts), id);
  st.specialFunction1Volts = VoltText(Byte(rx, p.sf1Volts), id);
  st.specialFunction2Volts = VoltText(Byte(rx, p.sf2Volts), id);

  // Orval frames from CommVersion 54 carry the 24 V level and ripple at bytes 101 and 102, outside
  // Positions.
  if (orval && id.CommVersion >= 54) {
    st.dc24Shown = true;
    st.dc24Supply = Tenths(Byte(rx, 101));
    st.dc24Ripple = Hundredths(Byte(rx, 102));
  }
  return st;
}

}  // namespace

QString ConflictFaultText(int code, ConflictStatusStyle style) {
  const FaultType* f = FindFault(code, style);
  if (!f) return {};
  // Alternate wording wins only for its own style, e.g. code 6 in the short style reads "Clearance
  // Fault".
  if (style == ConflictStatusStyle::Orval && f->orvalText) return QString::fromLatin1(f->orvalText);
  if (style == ConflictStatusStyle::Short && f->shortText) return QString::fromLatin1(f->shortText);
  return QString::fromLatin1(f->text);
}

QString ConflictDiagnosticText(int code) {
  switch (code) {
    case 1430:
      return QStringLiteral("(Mesra A/D error)");
    case 1670:
      return QStringLiteral("(Mesra comm error)");
    case 2000:
      return QStringLiteral("(EEprom error)");
    case 2500:
      return QStringLiteral("(program card serial path)");
    case 3330:
      return QStringLiteral("(switch serial path)");
    case 5000:
      return QStringLiteral("(display serial path)");
    case 10000:
      return QStringLiteral("(logic serial path)");
    default:
      // Any other code gives an empty string.
      return QString();
  }
}

ConflictStatus DecodeModel210Status(const QByteArray& rx, const MonitorIdentity& id,
                                    const DisplayFlags& flags) {
  return DecodeLongStyle(rx, id, flags, ConflictStatusStyle::Model210, kModel210Positions);
}

ConflictStatus DecodeOrvalStatus(const QByteArray& rx, const MonitorIdentity& id,
                                 const DisplayFlags& flags) {
  return DecodeLongStyle(rx, id, flags, ConflictStatusStyle::Orval, kOrvalPositions);
}

ConflictStatus DecodeShortStatus(const QByteArray& rx, const MonitorIdentity& id) {
  ConflictStatus st;
  BeginRecord(st, ConflictStatusStyle::Short, id);
  st.voltageChannels = 0;
  st.rpShown = false;
  st.frequencyShown = false;
  st.cabinetVoltsShown = false;

  const uint8_t b8 = Byte(rx, 8);
  st.previousWatchdog = (b8 & 0x40) != 0;
  // The fault code is the low nibble of byte 8 and bit 6 is the previous watchdog flag.
  ApplyFault(st, b8 & 0x0F, Word(rx, 10));
  if (st.previousWatchdog) {
    st.faultStatusText = QStringLiteral("with previous WDT Error Status");
    st.faultStatusShown = true;
  }

  // This generation always reports its clock, whatever the model.
  st.clockRead = true;
  st.clockValid = DecodeBcdClock(Byte(rx, 18), Byte(rx, 19), Byte(rx, 20), Byte(rx, 21),
                                 Byte(rx, 22), Byte(rx, 23), &st.time, &st.date);
  if (!st.clockValid) return st;

  // Red, yellow and green on-maps are 16-bit words at 16, 14 and 12.
  SetChannels(st, {Word(rx, 16), Word(rx, 14), Word(rx, 12)});

  // The line voltage reads 135 and 80 at the ends of the monitor's range: ">" and "<" say
  // that the real value lies beyond.
  const uint8_t ac = Byte(rx, 9);
  // The range mark follows the number and tests the stored byte, so 80 reads with "<" after it.
  st.acLine = DoubledVoltText(ac, id) + (ac == 135 ? u'>' : ac == 80 ? u'<' : u' ');
  // Degrees Celsius in a signed byte, always shown in Fahrenheit; integer arithmetic keeps
  // the integer part exact.
  const int celsius = static_cast<int8_t>(Byte(rx, 24));
  const int tenths = celsius * 18 + 320;
  // Tenths of a degree are floored to whole degrees: 25 C gives 770 and 77 F; -21 C gives -58 and
  // -((58+9)/10) = -6 F.
  st.temperature = tenths >= 0 ? tenths / 10 : -((-tenths + 9) / 10);
  st.temperatureUnit = QStringLiteral("F");

  // Here bit 3 is Special Function #1 and bit 1 the MC coil, shown Active or Off rather than Flash
  // or Auto.
  const uint8_t f = Byte(rx, 25);
  st.redEnable = ActiveOff(f & 0x01);
  st.mcCoil = ActiveOff(f & 0x02);
  if (f & 0x02) st.pictureShown = true;
  st.specialFunction2 = ActiveOff(f & 0x04);
  st.specialFunction1 = ActiveOff(f & 0x08);
  return st;
}

}  // namespace varno
