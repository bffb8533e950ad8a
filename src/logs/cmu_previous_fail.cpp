// Byte layouts, fault texts and the event frame of the CMU and ATC CMU previous fail records.
#include "logs/cmu_previous_fail.h"

#include <optional>

#include "link/frame.h"
#include "logs/previous_fail.h"

namespace varno {

namespace {

// CR LF ends every line of the event text that DecodeEvent builds.
const QString kCrLf = QStringLiteral("\r\n");

// Two 16-bit halves, low byte first: channels 1-16 at `pos`, 17-32 at `pos` + 2.
uint32_t Mask32(const QByteArray& r, int pos) {
  // Word(r, 2) = 0x0003 and Word(r, 4) = 0x8000, for example, give 0x80000003, which marks
  // channels 1, 2 and 32.
  return uint32_t{Word(r, pos)} | (uint32_t{Word(r, pos + 2)} << 16);
}

// Channel k of a 32-byte block lies at `first` + k - 1.
void ReadBlock(const QByteArray& r, int first, std::array<uint8_t, 32>& out) {
  // out[0] holds channel 1, so the grids can index the block by channel minus one.
  for (int k = 0; k < 32; ++k) out[k] = Byte(r, first + k);
}

// A fixed fault text; channelRow is copied into CmuFault and decides whether the channel status
// grid shows the '*' fault row.
struct FaultEntry {
  int code;
  const char* text;
  bool channelRow;
};

// Codes whose text is fixed; the codes built from the fault value are handled in CmuFaultOf.
constexpr FaultEntry kCmuFaults[] = {
    {2, "12Vdc Fault", false},
    {3, "Conflict Fault", true},
    {4, "Serial Bus #1 Error", false},
    {6, "CU Frame-62 Latched Flash (LFSA)", false},
    {7, "CU Frame-62 Non-Latched Flash (NFSA)", false},
    {9, "Multiple Indication Fault", true},
    {10, "Lack of Signal Fault", true},
    {11, "Clearance (Short Yellow) Fault", true},
    {12, "Clearance (Skipped Yellow) Fault", true},
    {13, "Yellow + Red Clearance Fault", true},
    {14, "Field Output Check Fault", true},
    {15, "Data Key Absent", false},
    {16, "Data Key FCS Error", false},
    {17, "Data Key Invalid Parameter Error", false},
    {18, "Local Flash", false},
    {19, "Circuit Breaker Trip", false},
    {23, "FYA Flash Rate Fault", true},
    {129, "Recurrent Pulse Conflict Fault", true},
    {130, "Recurrent Pulse Lack of Signal Fault", true},
    {131, "Recurrent Pulse Multiple Fault", true},
    {133, "48Vdc Fault", false},
    {134, "CU Watchdog Fault", false},
    {135, "Conflict Fault, FYA Yellow Trap", true},
};

// A diagnostic text for one exact faultValue; the text brings its own two leading spaces, so it
// can be appended straight after "Diagnostic Fault".
struct DiagnosticEntry {
  int value;
  const char* text;
};

// The values are distinct, so the order of the entries does not change the result.
constexpr DiagnosticEntry kCmuDiagnostics[] = {
    {369, "  (Logic Data error)"},
    {100, "  (Datalog EEprom error)"},
    {80, "  (Logic Comm error)"},
    {67, "  (trap error)"},
};

// The ATC CMU's logic numbers its diagnostics differently.
constexpr DiagnosticEntry kAtcCmuDiagnostics[] = {
    {737, "  (Logic Data error)"},
    {184, "  (Datalog EEprom error)"},
    {147, "  (Logic Comm error)"},
    {122, "  (trap error)"},
};

template <size_t N>
QString DiagnosticText(const DiagnosticEntry (&table)[N], int value, const char* otherwise) {
  // This is a linear scan where the first equal value wins; if nothing matches, the CMU passes ""
  // and its fault reads just "Diagnostic Fault".
  for (const auto& d : table)
    if (d.value == value) return QString::fromLatin1(d.text);
  return QString::fromLatin1(otherwise);
}

// The auxiliary monitor units behind bits 1-4 of the fault value; bit 0 is the CMU itself.
QString AmuText(uint16_t v) {
  QString t;
  // Bits above 4 are ignored, and v = 0x0A gives " AMU #1, AMU #3,".
  for (int amu = 1; amu <= 4; ++amu)
    if (v & (1u << amu)) t += QStringLiteral(" AMU #") + QString::number(amu) + QLatin1Char(',');
  return t;
}

// The texts are built with a separator after every item; the last character goes, which also
// takes the colon of a heading that ended up with no items.
QString WithoutLastCharacter(QString t) {
  // On "24Vdc Fault:" with no items the colon goes and "24Vdc Fault" remains.
  t.chop(1);
  return t;
}

// The empty undefinedMessage marks the code as defined, so DecodeEvent attaches no notice.
CmuFault Defined(const QString& text, bool channelRow) { return {text, channelRow, {}}; }

// The codes the ATC CMU reads differently; nothing for the codes it shares with the CMU.
std::optional<CmuFault> AtcCmuOnlyFault(const CmuPreviousFailRecord& rec) {
  const uint16_t v = rec.faultValue;
  // This is built before the switch even though only cases 1, 5 and 22 use it; faultValue = 0x0004
  // gives " HDSP:2,".
  const QString hdsp = QStringLiteral(" HDSP:") + HdspListText(v, rec.secondValue);
  // These cases are tried before the shared table, so codes 1, 5, 8 and 17 override the CMU
  // meanings on this layout.
  switch (rec.faultCode) {
    case 1:
      if (v == 0 && rec.secondValue == 0) return Defined(QStringLiteral("24Vdc Fault: CMU"), false);
      // For example, "24Vdc Fault: HDSP:2,", whose trailing comma is dropped by
      // WithoutLastCharacter.
      return Defined(WithoutLastCharacter(QStringLiteral("24Vdc Fault:") + hdsp), false);
    case 5:
      return Defined(WithoutLastCharacter(QStringLiteral("Serial Bus #3 Error - ") + hdsp), true);
    case 8:
      return Defined(QStringLiteral("Diagnostic Fault") +
                         DiagnosticText(kAtcCmuDiagnostics, v, "  (not specified)"),
                     false);
    case 17:
      // The format is printed in upper-case hex, so v = 26 gives "0x1A".
      return Defined(QStringLiteral("Data Key Invalid Parameter Error (Data Key Format 0x") +
                         QString::number(v, 16).toUpper() + QLatin1Char(')'),
                     false);
    case 22:
      return Defined(WithoutLastCharacter(QStringLiteral("HDSP Diagnostic Error - ") + hdsp), true);
    case 24:
      return Defined(QStringLiteral("48Vdc Fault"), false);
    default:
      return std::nullopt;
  }
}

// Codes whose text depends on the value are handled in the switch first; every other code falls
// through to the fixed table.
std::optional<CmuFault> CmuTableFault(const CmuPreviousFailRecord& rec) {
  const uint16_t v = rec.faultValue;
  switch (rec.faultCode) {
    case 1: {
      // Bit 0 is the CMU itself, so v = 3 yields "24Vdc Fault: CMU, AMU #1".
      const QString cmu = (v & 1u) ? QStringLiteral(" CMU,") : QString();
      return Defined(WithoutLastCharacter(QStringLiteral("24Vdc Fault:") + cmu + AmuText(v)),
                     false);
    }
    case 5:
      return Defined(WithoutLastCharacter(QStringLiteral("Serial Bus #3 Error:") + AmuText(v)),
                     false);
    case 8:
      return Defined(QStringLiteral("Diagnostic Fault") + DiagnosticText(kCmuDiagnostics, v, ""),
                     false);
    case 132:
      return Defined(QStringLiteral("Configuration Change Fault (Check Value = ") +
                         QString::number(v) + QLatin1Char(')'),
                     false);
    default:
      break;
  }
  // Codes absent from both the switch and kCmuFaults yield nullopt, which CmuFaultOf turns into an
  // undefined fault.
  for (const auto& f : kCmuFaults)
    if (f.code == rec.faultCode) return Defined(QString::fromLatin1(f.text), f.channelRow);
  return std::nullopt;
}

QString EventHead(int n, const QDateTime& when, const QLocale& locale) {
  return EventHeading(QStringLiteral("PREVIOUS FAIL EVENT #"), n, when, locale);
}

// The bytes are read per layout and the time stamp is decoded first; after that the heading and
// fault line are built, then the family's sections.
DecodedEvent DecodeEvent(const QByteArray& record, int n, const LogDecodeContext& ctx,
                         CmuRecordLayout layout) {
  DecodedEvent e;
  const CmuPreviousFailRecord rec = ReadCmuPreviousFail(record, layout);
  const auto& c = rec.clock;
  const auto when = DecodeEventTime(ctx.identity, c[0], c[1], c[2], c[3], c[4], c[5]);
  // An undecodable clock stops decoding: only the error title and text are set, and no fault or
  // section text is built.
  if (!when) {
    e.errorTitle = QStringLiteral("Previous Fail Event Log");
    e.errorText = PreviousFailBadDataMessage();
    return e;
  }
  const CmuFault fault = CmuFaultOf(rec);
  QString text =
      EventHead(n, *when, ctx.locale) + QStringLiteral("   Fault = ") + fault.text + kCrLf;
  text += layout == CmuRecordLayout::Cmu ? CmuSections(rec, fault, ctx)
                                         : AtcCmuSections(rec, fault, ctx);
  // These families follow each event with two line ends where the others have one: the
  // retrieval adds one after `text`, the chronological log takes both with the event.
  e.ok = true;
  e.text = text + kCrLf;
  e.chronoText = text + kCrLf + kCrLf;
  e.when = *when;
  // An undefined fault code still produces the full event and only adds the notice.
  if (!fault.undefinedMessage.isEmpty()) {
    e.noticeTitle = QStringLiteral("Data Error");
    e.noticeText = fault.undefinedMessage;
  }
  return e;
}

}  // namespace

// Byte 0 is not read; bytes 2-5 are read twice, as faultValue/secondValue and as the 32-bit
// faultChannels. Fields the layout lacks keep their zero defaults.
CmuPreviousFailRecord ReadCmuPreviousFail(const QByteArray& r, CmuRecordLayout layout) {
  CmuPreviousFailRecord rec;
  rec.layout = layout;
  rec.faultCode = Byte(r, 1);
  rec.faultValue = Word(r, 2);
  rec.secondValue = Word(r, 4);
  rec.faultChannels = Mask32(r, 2);
  rec.statusRed = Mask32(r, 6);
  rec.statusYellow = Mask32(r, 10);
  rec.statusGreen = Mask32(r, 14);
  rec.checkRed = Mask32(r, 18);
  rec.checkYellow = Mask32(r, 22);
  rec.checkGreen = Mask32(r, 26);
  rec.cabinetBits = Byte(r, 30);
  rec.lineVolts = Byte(r, 32);
  // The layouts agree up to lineVolts at byte 32; the CMU's voltage blocks start at 37, while the
  // ATC CMU first stores 16 HDSP bytes at 33.
  if (layout == CmuRecordLayout::Cmu) {
    ReadBlock(r, 37, rec.voltsRed);
    ReadBlock(r, 69, rec.voltsYellow);
    ReadBlock(r, 101, rec.voltsGreen);
    for (int i = 0; i < 6; ++i) rec.clock[i] = Byte(r, 161 + i);
    rec.supply24 = Byte(r, 167);
    rec.supply12 = Byte(r, 168);
    rec.temperature = Byte(r, 169);
    // Channels 1-16, then 17-28: the CMU senses load current on 28 channels.
    rec.loadRed = uint32_t{Word(r, 170)} | (uint32_t{Word(r, 172)} << 16);
    rec.pulseRed = Mask32(r, 174);
    rec.pulseYellow = Mask32(r, 178);
    rec.pulseGreen = Mask32(r, 182);
  } else {
    // hdspVolts[k] is HDSP k + 1.
    for (int k = 0; k < 16; ++k) rec.hdspVolts[k] = Byte(r, 33 + k);
    ReadBlock(r, 49, rec.voltsRed);
    ReadBlock(r, 81, rec.voltsYellow);
    ReadBlock(r, 113, rec.voltsGreen);
    ReadBlock(r, 145, rec.currentRed);
    ReadBlock(r, 177, rec.currentYellow);
    ReadBlock(r, 209, rec.currentGreen);
    for (int i = 0; i < 6; ++i) rec.clock[i] = Byte(r, 241 + i);
    rec.supply24 = Byte(r, 247);
    rec.supply12 = Byte(r, 248);
    rec.temperature = Byte(r, 249);
    rec.loadRed = Mask32(r, 250);
    rec.loadYellow = Mask32(r, 254);
    rec.loadGreen = Mask32(r, 258);
    rec.pulseRed = Mask32(r, 262);
    rec.pulseYellow = Mask32(r, 266);
    rec.pulseGreen = Mask32(r, 270);
    rec.supply48 = Byte(r, 274);
  }
  return rec;
}

QString HdspListText(uint16_t low, uint16_t high) {
  QString t;
  // Each HDSP has two bits, so HDSP k is at bits 2(k - 1) to 2(k - 1) + 1 of its half; low =
  // 0x0030 has both bits of HDSP 3 set and gives "3,".
  for (int k = 1; k <= 16; ++k) {
    const uint16_t v = k <= 8 ? low : high;
    const int shift = 2 * ((k - 1) % 8);
    if ((v >> shift) & 3u) t += QString::number(k) + QLatin1Char(',');
  }
  return t;
}

// The two pieces meet at 120 (16 * 120 - 1800 = 120); b = 121 gives 136 mA and b = 255 gives 2280
// mA, which AtcCmuSections shows as ">FS".
int LoadCurrentMilliamps(uint8_t b) { return b <= 120 ? b : 16 * b - 1800; }

int CmuScaledVolts(uint8_t b, const MonitorIdentity& id) {
  // The scale is continuous at 240: b = 250 gives 260, while b = 240 stays 240.
  return id.VoltScaleDouble && b > 240 ? 2 * b - 240 : b;
}

CmuFault CmuFaultOf(const CmuPreviousFailRecord& rec) {
  // The ATC CMU tries its own readings first and then the shared table; an unknown code gets "?"
  // and a message naming the code.
  if (rec.layout == CmuRecordLayout::AtcCmu) {
    if (auto f = AtcCmuOnlyFault(rec)) return *f;
    if (auto f = CmuTableFault(rec)) return *f;
    return {QStringLiteral("?"), true,
            QStringLiteral("Undefined Fault Type Error (") + QString::number(rec.faultCode) +
                QLatin1Char(')')};
  }
  if (auto f = CmuTableFault(rec)) return *f;
  // An unknown CMU code leaves the fault text empty, and its notice carries no code.
  return {QString(), true, QStringLiteral("Undefined Fault Type Error")};
}

DecodedEvent DecodeCmuPreviousFail(const QByteArray& record, int n, const LogDecodeContext& ctx) {
  // This and DecodeAtcCmuPreviousFail differ only in the layout they pass to DecodeEvent.
  return DecodeEvent(record, n, ctx, CmuRecordLayout::Cmu);
}

DecodedEvent DecodeAtcCmuPreviousFail(const QByteArray& record, int n,
                                      const LogDecodeContext& ctx) {
  return DecodeEvent(record, n, ctx, CmuRecordLayout::AtcCmu);
}

}  // namespace varno
