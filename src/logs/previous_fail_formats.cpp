// Byte layouts and fault tables of the previous fail records.
#include "logs/previous_fail_formats.h"

#include "link/frame.h"

namespace varno {

namespace {

// High byte first: bytes 0x01 and 0x2C give 300. F81 reads its 16-bit fields this way.
uint32_t Be16(const QByteArray& r, int pos) {
  return (uint32_t{Byte(r, pos)} << 8) | Byte(r, pos + 1);
}

// Three bytes, high first, for the wider F97 fields: 0x00 0x01 0x00 gives 256.
uint32_t Be24(const QByteArray& r, int pos) {
  return (uint32_t{Byte(r, pos)} << 16) | (uint32_t{Byte(r, pos + 1)} << 8) | Byte(r, pos + 2);
}

// The 16-bit fields of F18 and F92 go through Word instead of the big-endian readers.
uint32_t Le16(const QByteArray& r, int pos) { return Word(r, pos); }

void ReadClock(const QByteArray& r, int pos, PreviousFailRecord& rec) {
  for (int i = 0; i < 6; ++i) rec.clock[i] = Byte(r, pos + i);
}

// Field voltages stored last channel first: channel k of a block lies at `end` - k.
void ReadVoltBlock(const QByteArray& r, int end, int channels, std::array<uint8_t, 18>& out) {
  // For example, end 44 with 16 channels puts channel 1 at byte 43 and channel 16 at byte 28.
  for (int k = 1; k <= channels; ++k) out[k - 1] = Byte(r, end - k);
}

struct FaultEntry {
  int code;
  const char* text;
  // channelRow is passed on as fault.channelRow for the section writers.
  bool channelRow;
};

// The conflict monitors of the newer generation; the older one shares codes 1-18.
constexpr FaultEntry kF97Faults[] = {
    {1, "+24VDC Low Fault", false},
    {2, "CU Watchdog Fault", false},
    {3, "Conflict Fault", true},
    {4, "Dual Indication Fault", true},
    {5, "Red Fail Fault", true},
    {6, "Clearance (Skipped Yellow) Fault", true},
    {7, "BND Fault", true},
    {8, "Diagnostic Fault", false},
    {9, "Program Card Ajar Fault", false},
    {12, "Red Cable Fault", true},
    {13, "Configuration Change Fault", false},
    {14, "Clearance (Short Yellow) Fault", true},
    {15, "Recurrent Pulse Conflict", true},
    {16, "Recurrent Pulse Dual Indication", true},
    {17, "Recurrent Pulse Red Fail", true},
    {18, "+48VDC Fault", true},
    {19, "Data Key Absent", false},
    {20, "Data Key FCS Error", false},
    {21, "Data Key Invalid Parameter Error", false},
    {22, "Minimum Yellow + Red Clearance Fault", true},
    {23, "+24VDC High Fault", false},
    {24, "+24VDC Ripple Fault", false},
    {25, "Program Card Fault (Program Card is not 18 Channel)", false},
    {27, "FYA Flash Rate Fault", true},
};

constexpr FaultEntry kF18Faults[] = {
    {1, "+24VDC Fault", false},
    {2, "CU Watchdog Fault", false},
    {3, "Conflict Fault", true},
    {4, "Dual Indication Fault", true},
    {5, "Red Fail Fault", true},
    {6, "Clearance Fault", true},
    {7, "BND Fault", true},
    {8, "Diagnostic Fault", false},
    {9, "Program Card Ajar Fault", false},
    {12, "Red Cable Fault", true},
    {13, "Configuration Change Fault", false},
};

// Codes 1 to 7 combine three flags, CVM 1, 24V-2 2 and 24V-1 4, so 3 is CVM & 24V-2 and 7 is all
// three. The higher codes are multiples of 8.
constexpr FaultEntry kF92Faults[] = {
    {1, "CVM Fault", false},
    {2, "24V-2 Fault", false},
    {3, "CVM & 24V-2 Fault", false},
    {4, "24V-1 Fault", false},
    {5, "CVM & 24V-1 Fault", false},
    {6, "24V-1 & 24V-2 Fault", false},
    {7, "CVM & 24V-1 & 24V-2 Fault", false},
    {8, "External Watchdog Fault", false},
    {24, "Program Card Ajar Fault", false},
    {32, "Conflict Fault", true},
    {40, "Red Fail Fault", true},
    {48, "Clearance (Short Yellow) Fault", true},
    {56, "Clearance (Skipped Yellow) Fault", true},
    {64, "Clearance (Yellow + Red) Fault", true},
    {72, "Port 1 Fault", false},
    {80, "Diagnostic Fault", false},
    {88, "Dual Indication Fault", true},
    {96, "Field Check Fault", true},
    {104, "Type Fault", false},
    {112, "Local Flash Active", false},
    {120, "Configuration Change Fault", false},
    {136, "Recurrent Pulse Conflict Fault", true},
    {144, "Recurrent Pulse Red Fail Fault", true},
    {152, "Recurrent Pulse Dual Indication Fault", true},
    {160, "48 Vdc Power Supply Fault", true},
    {168, "FYA Flash Rate Fault", true},
    {176, "Conflict Fault, FYA Yellow Trap", true},
    {184, "Recurrent Pulse Conflict Fault, FYA Yellow Trap", true},
};

struct DiagnosticEntry {
  uint32_t value;
  const char* text;
};

// Looked up by the fault value of a Diagnostic Fault; a value not listed adds no text.
constexpr DiagnosticEntry kConflictMonitorDiagnostics[] = {
    {1430, " (Mesra A/D error)"},    {1670, " (Mesra comm error)"},
    {2000, " (EEprom error)"},       {2500, " (program card serial path)"},
    {3300, " (switch serial path)"}, {5000, " (display serial path)"},
    {10000, " (logic serial path)"},
};

// The same lookup, used for code 80 of the F92 and F98 layouts.
constexpr DiagnosticEntry kMmuDiagnostics[] = {
    {1, " (Program Card memory not found)"},
    {2, " (Program Card memory data error)"},
    {3, " (Program Card memory match error)"},
    {25, " (24V logic serial path)"},
    {29, " (Switch serial path)"},
    {33, " (Mesra A/D error)"},
    {40, " (Mesra comm error)"},
    {50, " (EEprom error)"},
    {200, " (Program Card serial path)"},
};

template <size_t N>
const FaultEntry* FindFault(const FaultEntry (&table)[N], int code) {
  for (const FaultEntry& f : table)
    if (f.code == code) return &f;
  return nullptr;
}

template <size_t N>
QString DiagnosticText(const DiagnosticEntry (&table)[N], uint32_t value) {
  for (const DiagnosticEntry& d : table)
    if (d.value == value) return QString::fromLatin1(d.text);
  return {};
}

// Each constant is a code from the tables above: 2 CU Watchdog, 8 Diagnostic and 13 Configuration
// Change in the conflict monitor tables, and 80 Diagnostic and 120 Configuration Change in the F92
// table.
constexpr int kCuWatchdogFault = 2;
constexpr int kDiagnosticFault = 8;
constexpr int kCheckValueFault = 13;
constexpr int kMmuDiagnosticFault = 80;
constexpr int kMmuCheckValueFault = 120;

}  // namespace

PreviousFailRecord ReadF18(const QByteArray& r) {
  PreviousFailRecord rec;
  rec.format = PreviousFailFormat::F18;
  rec.channels = 16;
  // The low four bits hold the fault code, so an F18 code never exceeds 15, and bit 0x40 flags a
  // pending watchdog fault.
  rec.faultCode = Byte(r, 1) & 0x0F;
  rec.watchdogPending = (Byte(r, 1) & 0x40) != 0;
  rec.acVolts = Byte(r, 2);
  rec.faultValue = Le16(r, 3);
  rec.statusGreen = Le16(r, 5);
  rec.statusYellow = Le16(r, 7);
  rec.statusRed = Le16(r, 9);
  ReadClock(r, 11, rec);
  rec.temperature = Byte(r, 17);  // degrees Celsius, signed
  rec.statusBits = Byte(r, 18);
  return rec;
}

PreviousFailRecord ReadF81(const QByteArray& r, const MonitorIdentity& id) {
  PreviousFailRecord rec;
  rec.format = PreviousFailFormat::F81;
  rec.channels = 16;
  // Seven bits of fault code; here the watchdog flag comes from the status byte instead.
  rec.faultCode = Byte(r, 1) & 0x7F;
  rec.faultValue = Be16(r, 2);
  rec.statusGreen = Be16(r, 4);
  rec.statusYellow = Be16(r, 6);
  rec.statusRed = Be16(r, 8);
  rec.statusBits = Byte(r, 10);
  rec.watchdogPending = (rec.statusBits & 0x40) != 0;
  rec.acVolts = Byte(r, 11);
  rec.acHz = Byte(r, 12);
  ReadClock(r, 13, rec);
  rec.temperature = Byte(r, 19);
  rec.mcCoilVolts = Byte(r, 24);
  rec.function2Volts = Byte(r, 25);
  rec.function1Volts = Byte(r, 26);
  rec.redEnableVolts = Byte(r, 27);
  // The red, yellow and green blocks end at 44, 60 and 76, so their channel 1 bytes are 43, 59 and
  // 75.
  ReadVoltBlock(r, 44, 16, rec.voltsRed);
  ReadVoltBlock(r, 60, 16, rec.voltsYellow);
  ReadVoltBlock(r, 76, 16, rec.voltsGreen);
  // The 75-byte records of older comm versions end before the recurrent pulse masks.
  if (id.CommVersion > 38) {
    rec.pulseRed = Be16(r, 76);
    rec.pulseYellow = Be16(r, 78);
    rec.pulseGreen = Be16(r, 80);
  }
  return rec;
}

PreviousFailRecord ReadF97(const QByteArray& r, const MonitorIdentity& id) {
  PreviousFailRecord rec;
  rec.format = PreviousFailFormat::F97;
  // Models 7 to 9 have 18 channels; the others have 16.
  rec.channels = (id.ModelCode >= 7 && id.ModelCode <= 9) ? 18 : 16;
  rec.faultCode = Byte(r, 1) & 0x7F;
  rec.faultValue = Be24(r, 2);
  rec.statusGreen = Be24(r, 5);
  rec.statusYellow = Be24(r, 8);
  rec.statusRed = Be24(r, 11);
  rec.statusBits = Byte(r, 14);
  rec.watchdogPending = (rec.statusBits & 0x40) != 0;
  rec.acVolts = Byte(r, 15);
  rec.acHz = Byte(r, 16);
  ReadClock(r, 17, rec);
  rec.temperature = Byte(r, 23);
  rec.dcInputLevel = Byte(r, 26);
  rec.dcInputRipple = Byte(r, 27);
  rec.mcCoilVolts = Byte(r, 28);
  rec.function2Volts = Byte(r, 29);
  rec.function1Volts = Byte(r, 30);
  rec.redEnableVolts = Byte(r, 31);
  // The blocks always hold 18 channels; a 16-channel monitor uses their top part.
  ReadVoltBlock(r, 50, 18, rec.voltsRed);
  ReadVoltBlock(r, 68, 18, rec.voltsYellow);
  ReadVoltBlock(r, 86, 18, rec.voltsGreen);
  // The red pulse mask starts at 86, right after the green block, which spans 68 to 85.
  rec.pulseRed = Be24(r, 86);
  rec.pulseYellow = Be24(r, 89);
  rec.pulseGreen = Be24(r, 92);
  rec.nextConflict = Be24(r, 95);
  return rec;
}

// F92 and F98 share this reader; only the format tag passed in differs.
PreviousFailRecord ReadF92(const QByteArray& r, const MonitorIdentity& id, PreviousFailFormat f) {
  PreviousFailRecord rec;
  rec.format = f;
  // The full byte is the fault code here, matching the F92 table's codes up to 184.
  rec.faultCode = Byte(r, 1);
  rec.faultValue = Le16(r, 2);
  rec.checkGreen = Le16(r, 4);
  rec.checkYellow = Le16(r, 6);
  rec.checkRed = Le16(r, 8);
  rec.pulseGreen = Le16(r, 10);
  rec.pulseYellow = Le16(r, 12);
  rec.pulseRed = Le16(r, 14);
  rec.pulseWalk = Le16(r, 16);
  rec.nextConflict = Le16(r, 18);
  rec.statusGreen = Le16(r, 20);
  rec.statusYellow = Le16(r, 22);
  rec.statusRed = Le16(r, 24);
  rec.statusWalk = Le16(r, 26);
  rec.statusBits = Byte(r, 28);
  rec.acHz = Byte(r, 29);
  rec.acVolts = Byte(r, 31);
  rec.temperature = Byte(r, 32);
  ReadClock(r, 33, rec);
  rec.dcSupply = Byte(r, 39);
  rec.redEnableVolts = Byte(r, 40);
  ReadVoltBlock(r, 57, 16, rec.voltsGreen);
  ReadVoltBlock(r, 73, 16, rec.voltsYellow);
  ReadVoltBlock(r, 89, 16, rec.voltsRed);
  // The four walk voltages follow at 89 to 92, after the red block that ends at 88.
  for (int i = 0; i < 4; ++i) rec.voltsWalk[i] = Byte(r, 89 + i);

  const int m = id.ModelCode;
  // Status bit 0x02 selects 16 channels. Otherwise models 21, 23, 25, 31 and 33 have 6, and every
  // other model has 12.
  if (rec.statusBits & 0x02)
    rec.channels = 16;
  else if (m == 21 || m == 23 || m == 25 || m == 31 || m == 33)
    rec.channels = 6;
  else
    rec.channels = 12;

  // In walk mode the top four bits of the green field check mask are the walk channels
  // 8, 6, 4 and 2, not green channels 13-16.
  if (rec.statusBits & 0x04) {
    rec.checkHasWalk = true;
    // For example, a green mask of 0xA123 gives top 0xA, so walk bits 3 and 7 (channels 4 and 8)
    // are set and the green mask becomes 0x0123.
    const uint32_t top = (rec.checkGreen >> 12) & 0x0F;
    rec.checkGreen &= 0x0FFF;
    // Walk channel 2 is bit 1, 4 bit 3, 6 bit 5, 8 bit 7.
    if (top & 0x1) rec.checkWalk |= 1u << 1;  // bit 12: channel 2
    if (top & 0x2) rec.checkWalk |= 1u << 3;  // bit 13: channel 4
    if (top & 0x4) rec.checkWalk |= 1u << 5;  // bit 14: channel 6
    if (top & 0x8) rec.checkWalk |= 1u << 7;  // bit 15: channel 8
  }
  return rec;
}

// Builds the fault line in two steps: first the table text for the format, then at most one value
// suffix plus possibly the watchdog suffix.
PreviousFailFault PreviousFailFaultOf(const PreviousFailRecord& rec, const MonitorIdentity& id) {
  PreviousFailFault fault;
  const FaultEntry* entry = nullptr;
  switch (rec.format) {
    case PreviousFailFormat::F18:
      entry = FindFault(kF18Faults, rec.faultCode);
      break;
    case PreviousFailFormat::F81:
      entry = FindFault(kF97Faults, rec.faultCode);
      if (rec.faultCode > 18) entry = nullptr;  // the older generation knows codes 1-18 only
      break;
    case PreviousFailFormat::F97:
      entry = FindFault(kF97Faults, rec.faultCode);
      break;
    case PreviousFailFormat::F92:
    case PreviousFailFormat::F98:
      entry = FindFault(kF92Faults, rec.faultCode);
      break;
    default:
      break;
  }
  // Without an entry the fault stays undefined with empty text, and the suffixes below may still
  // be appended to that empty text.
  if (entry) {
    fault.defined = true;
    fault.channelRow = entry->channelRow;
    fault.text = QString::fromLatin1(entry->text);
  }

  const bool mmu = rec.format == PreviousFailFormat::F92 || rec.format == PreviousFailFormat::F98;
  // F81 code 1 reads "+24VDC Fault", not the newer table's "+24VDC Low Fault".
  if (rec.format == PreviousFailFormat::F81 && rec.faultCode == 1) {
    fault.text = QStringLiteral("+24VDC Fault");
  } else if (mmu && rec.faultCode == kMmuDiagnosticFault) {
    fault.text += DiagnosticText(kMmuDiagnostics, rec.faultValue);
  } else if (mmu && rec.faultCode == kMmuCheckValueFault && id.CommVersion > 49) {
    fault.text += QStringLiteral(" (") + QString::number(rec.faultValue) + QStringLiteral(")");
  } else if (!mmu && rec.format != PreviousFailFormat::F18) {
    if (rec.faultCode == kDiagnosticFault)
      fault.text += DiagnosticText(kConflictMonitorDiagnostics, rec.faultValue);
    else if (rec.faultCode == kCheckValueFault && id.CommVersion > 47)
      fault.text += QStringLiteral(" (Check Value = ") + QString::number(rec.faultValue) +
                    QStringLiteral(")");
  }

  // A watchdog fault is the pending watchdog fault itself, so it never gets the suffix.
  if (!mmu && rec.watchdogPending && rec.faultCode != kCuWatchdogFault)
    fault.text += QStringLiteral(" with previous Watchdog Fault Status");
  return fault;
}

}  // namespace varno
