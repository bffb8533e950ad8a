// The sections of a CMU or ATC CMU previous fail event below its fault line: the channel grids
// in two halves of 16 channels, voltages, load currents and the cabinet inputs.
#include <functional>
#include <vector>

#include "logs/cmu_previous_fail.h"

namespace varno {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The headers of each half. The CMU grids are four wide except its voltage grids on firmware
// type 56, which show tenths and need five; the ATC CMU is five wide throughout.
struct HalfHeaders {
  const char* low;
  const char* lowPhPed;
  const char* high;
};

constexpr HalfHeaders kCmuHeaders = {
    "    Ch:  1   2   3   4   5   6   7   8   9  10  11  12  13  14  15  16",
    "    Ch:  1   2  2P   3   4  4P   5   6  6P   7   8  8P  13  14  15  16",
    "    Ch: 17  18  19  20  21  22  23  24  25  26  27  28  29  30  31  32",
};

constexpr HalfHeaders kCmuTenthsHeaders = {
    "    Ch:   1    2    3    4    5    6    7    8    9   10   11   12   13   14   15   16",
    "    Ch:   1    2   2P    3    4   4P    5    6   6P    7    8   8P   13   14   15   16",
    "    Ch:  17   18   19   20   21   22   23   24   25   26   27   28   29   30   31   32",
};

constexpr HalfHeaders kAtcCmuHeaders = {
    "    Ch:    1    2    3    4    5    6    7    8    9   10   11   12   13   14   15   16",
    "    Ch:    1    2   2P    3    4   4P    5    6   6P    7    8   8P   13   14   15   16",
    "    Ch:   17   18   19   20   21   22   23   24   25   26   27   28   29   30   31   32",
};

// How a layout draws its grids: the cell width and the indent of unlabelled rows.
struct GridStyle {
  int width;
  QString indent;
  HalfHeaders headers;
};

const GridStyle kCmuGrid{4, QStringLiteral("      "), kCmuHeaders};
const GridStyle kAtcCmuGrid{5, QStringLiteral("       "), kAtcCmuHeaders};

// Which header a half grid carries. The field check grid always shows plain channel numbers.
enum class HeaderKind { Labelled, Plain, None };

// One row of a half grid: its label (or the indent) and the text of channel k (0-31).
struct GridRow {
  QString label;
  std::function<QString(int)> cell;
};

// Channels 1-16, then an empty line and channels 17-32, each half under its header.
QString HalfGrids(const GridStyle& style, const HalfHeaders& headers, HeaderKind kind, bool phPed,
                  const std::vector<GridRow>& rows) {
  QString t;
  for (int half = 0; half < 2; ++half) {
    if (half == 1) t += kCrLf;
    if (kind != HeaderKind::None) {
      const char* h = half == 1                                 ? headers.high
                      : (kind == HeaderKind::Labelled && phPed) ? headers.lowPhPed
                                                                : headers.low;
      t += QString::fromLatin1(h) + kCrLf;
    }
    for (const GridRow& row : rows) {
      QString line = row.label.isEmpty() ? style.indent : row.label;
      for (int k = 16 * half; k < 16 * half + 16; ++k) line += row.cell(k);
      t += line + kCrLf;
    }
  }
  return t;
}

QString Section(const QString& title) { return kCrLf + title + kCrLf; }

// A cell: width - 1 spaces and the mark of channel k.
std::function<QString(int)> MaskCells(const GridStyle& style, uint32_t mask, QChar set,
                                      QChar clear) {
  const QString pad(style.width - 1, QLatin1Char(' '));
  return [pad, mask, set, clear](int k) { return pad + (((mask >> k) & 1u) ? set : clear); };
}

GridRow IndentRow(const GridStyle& style, uint32_t mask, QChar set, QChar clear) {
  return {QString(), MaskCells(style, mask, set, clear)};
}

GridRow LabelRow(const GridStyle& style, const QString& label, uint32_t mask, QChar set,
                 QChar clear) {
  return {label, MaskCells(style, mask, set, clear)};
}

// Fault (when the fault marks channels), red, yellow and green rows of a status grid.
std::vector<GridRow> StatusRows(const GridStyle& style, uint32_t faultMask, bool faultRow,
                                uint32_t red, uint32_t yellow, uint32_t green) {
  std::vector<GridRow> rows;
  if (faultRow) rows.push_back(IndentRow(style, faultMask, QLatin1Char('*'), QLatin1Char(' ')));
  rows.push_back(IndentRow(style, red, QLatin1Char('R'), QLatin1Char('.')));
  rows.push_back(IndentRow(style, yellow, QLatin1Char('Y'), QLatin1Char('.')));
  rows.push_back(IndentRow(style, green, QLatin1Char('G'), QLatin1Char('.')));
  return rows;
}

// "R:", "Y:" and "G:" rows of "*" or "." marks (field check, recurrent pulse).
std::vector<GridRow> MarkRows(const GridStyle& style, const QString& indent, uint32_t red,
                              uint32_t yellow, uint32_t green) {
  const QChar set = QLatin1Char('*'), clear = QLatin1Char('.');
  return {LabelRow(style, indent + QStringLiteral("R:"), red, set, clear),
          LabelRow(style, indent + QStringLiteral("Y:"), yellow, set, clear),
          LabelRow(style, indent + QStringLiteral("G:"), green, set, clear)};
}

std::vector<GridRow> ValueRows(const QString& indent,
                               const std::array<const std::array<uint8_t, 32>*, 3>& blocks,
                               const std::function<QString(uint8_t)>& cell) {
  static const char* const kLabels[] = {"R:", "Y:", "G:"};
  std::vector<GridRow> rows;
  for (int c = 0; c < 3; ++c) {
    const auto* block = blocks[c];
    rows.push_back(
        {indent + QLatin1String(kLabels[c]), [block, cell](int k) { return cell((*block)[k]); }});
  }
  return rows;
}

QString Padded(const QString& value, int spaces) {
  return QString(spaces, QLatin1Char(' ')) + value;
}

// The spaces in front of a value: `mostSpaces` for one digit, one fewer per further digit,
// never fewer than one (a value wider than its column pushes the row out).
int SpacesFor(int v, int mostSpaces) {
  int spaces = mostSpaces;
  for (int limit = 9; spaces > 1 && v > limit; limit = limit * 10 + 9) --spaces;
  return spaces;
}

// num / den with one decimal, rounded half away from zero. With `optionalTenth` a tenth of 0
// is left out and the decimal point stays, as the "#0.#" pattern writes it.
QString Tenths(int num, int den, bool optionalTenth = false) {
  const int tenths = (num * 20 + den) / (2 * den);
  QString t = QString::number(tenths / 10) + QLatin1Char('.');
  if (!optionalTenth || tenths % 10 != 0) t += QString::number(tenths % 10);
  return t;
}

// b / 4 to the nearest integer, halves to the even neighbour.
int QuarterRoundedEven(int b) {
  const int q = b / 4, r = b % 4;
  if (r < 2) return q;
  if (r > 2) return q + 1;
  return q % 2 == 0 ? q : q + 1;
}

QString OnOff(bool on, const char* yes, const char* no) {
  return QString::fromLatin1(on ? yes : no);
}

// The cabinet inputs both families report, under the labels of the family's column.
struct CabinetLabels {
  const char* localFlash;
  const char* breaker;
  const char* mcCoil;
  const char* mcSecondary;
  const char* ftr;
  const char* frontDoor;
  const char* rearDoor;
};

QString CabinetInputLines(uint8_t bits, const CabinetLabels& l) {
  const char* breaker = (bits & 0x40) ? "Okay" : (bits & 0x80) ? "Trip" : "n/a";
  QString t;
  t += QLatin1String(l.localFlash) + OnOff(bits & 0x80, "Auto", "Flash") + kCrLf;
  t += QLatin1String(l.breaker) + QLatin1String(breaker) + kCrLf;
  t += QLatin1String(l.mcCoil) + OnOff(bits & 0x10, "Active", "Off") + kCrLf;
  t += QLatin1String(l.mcSecondary) + OnOff(bits & 0x20, "Active", "Off") + kCrLf;
  t += QLatin1String(l.ftr) + OnOff(bits & 0x01, "Auto", "Flash") + kCrLf;
  t += QLatin1String(l.frontDoor) + OnOff(bits & 0x02, "Open", "Closed") + kCrLf;
  t += QLatin1String(l.rearDoor) + OnOff(bits & 0x08, "Open", "Closed") + kCrLf;
  return t;
}

constexpr CabinetLabels kCmuCabinet = {
    "       Local Flash Status = ", "          Circuit Breaker = ", "                  MC Coil = ",
    "             MC Secondary = ", "           FTR Coil Drive = ", "               Front Door = ",
    "                Rear Door = ",
};

constexpr CabinetLabels kAtcCmuCabinet = {
    "    Local Flash Status = ", "       Circuit Breaker = ", "               MC Coil = ",
    "          MC Secondary = ", "        FTR Coil Drive = ", "            Front Door = ",
    "             Rear Door = ",
};

QString CmuLineVolts(const CmuPreviousFailRecord& rec, const MonitorIdentity& id) {
  if (id.VoltScaleDouble)
    return QStringLiteral("                  AC Line = ") +
           QString::number(CmuScaledVolts(rec.lineVolts, id)) + QStringLiteral(" Vrms");
  if (id.DcMainSupply) {
    const QString v =
        id.FirmwareType == 56 ? Tenths(rec.lineVolts, 4, true) : QString::number(rec.lineVolts / 4);
    return QStringLiteral("                  DC Main = ") + v + QStringLiteral(" Vrms");
  }
  return QStringLiteral("                  AC Line = ") + QString::number(rec.lineVolts) +
         QStringLiteral(" Vrms");
}

QString AtcCmuLineVolts(const CmuPreviousFailRecord& rec, const MonitorIdentity& id) {
  if (id.VoltScaleDouble)
    return QStringLiteral("           CMU AC Line = ") +
           QString::number(CmuScaledVolts(rec.lineVolts, id)) + QStringLiteral(" Vrms");
  if (id.DcMainSupply)
    return QStringLiteral("           CMU DC Main = ") + Tenths(rec.lineVolts, 4) +
           QStringLiteral(" Vrms");
  return QStringLiteral("           CMU AC Line = ") + QString::number(rec.lineVolts) +
         QStringLiteral(" Vrms");
}

}  // namespace

QString CmuSections(const CmuPreviousFailRecord& rec, const CmuFault& fault,
                    const LogDecodeContext& ctx) {
  const MonitorIdentity& id = ctx.identity;
  const bool phPed = ctx.display.PhPedLabels;
  const GridStyle& g = kCmuGrid;
  QString t;

  t += Section(QStringLiteral("   Channel Status:"));
  t += HalfGrids(g, g.headers, HeaderKind::Labelled, phPed,
                 StatusRows(g, rec.faultChannels, fault.channelRow, rec.statusRed, rec.statusYellow,
                            rec.statusGreen));

  // Firmware type 56 measures to a quarter volt and shows tenths in wider columns.
  const bool tenths = id.FirmwareType == 56;
  auto voltCell = [&id, tenths](uint8_t b) {
    int v = CmuScaledVolts(b, id);
    if (id.VoltScaleQuarter) v = QuarterRoundedEven(v);
    if (tenths) return Padded(Tenths(v * 10, 10), v > 9 ? 1 : 2);
    return Padded(QString::number(v), SpacesFor(v, 3));
  };
  t += Section(QStringLiteral("   Channel RMS Voltages:"));
  t += HalfGrids(g, tenths ? kCmuTenthsHeaders : g.headers, HeaderKind::Labelled, phPed,
                 ValueRows(QStringLiteral("    "),
                           {&rec.voltsRed, &rec.voltsYellow, &rec.voltsGreen}, voltCell));

  if (rec.faultCode == 10) {
    // Load current is sensed on channels 1-28 only.
    const auto cells = MaskCells(g, rec.loadRed, QLatin1Char('I'), QLatin1Char('.'));
    QString low = g.indent, high = g.indent;
    for (int k = 0; k < 16; ++k) low += cells(k);
    for (int k = 16; k < 28; ++k) high += cells(k);
    t += Section(QStringLiteral("   Channel Load Current Status:"));
    t += QString::fromLatin1(phPed ? g.headers.lowPhPed : g.headers.low) + kCrLf + low + kCrLf;
    t += kCrLf + QString::fromLatin1(g.headers.high).left(54) + kCrLf + high + kCrLf;
  }

  if (rec.checkRed | rec.checkYellow | rec.checkGreen) {
    t += Section(QStringLiteral("   Field Check Status:"));
    t += HalfGrids(
        g, g.headers, HeaderKind::Plain, phPed,
        MarkRows(g, QStringLiteral("    "), rec.checkRed, rec.checkYellow, rec.checkGreen));
  }
  if (rec.pulseRed | rec.pulseYellow | rec.pulseGreen) {
    t += Section(QStringLiteral("   Recurrent Pulse Status:"));
    t += HalfGrids(
        g, g.headers, HeaderKind::Labelled, phPed,
        MarkRows(g, QStringLiteral("    "), rec.pulseRed, rec.pulseYellow, rec.pulseGreen));
  }

  t += Section(QStringLiteral("   Cabinet Status:"));
  t += CmuLineVolts(rec, id) + kCrLf;
  t += QStringLiteral("              24Vdc Supply= ") + Tenths(rec.supply24, 4) +
       QStringLiteral(" Vrms") + kCrLf;
  t += QStringLiteral("              12Vdc Supply= ") + Tenths(rec.supply12, 8) +
       QStringLiteral(" Vrms") + kCrLf;
  t += QStringLiteral("              Temperature = ") +
       TemperatureText(rec.temperature, ctx.display.Fahrenheit) + kCrLf;
  t += CabinetInputLines(rec.cabinetBits, kCmuCabinet);
  return t;
}

QString AtcCmuSections(const CmuPreviousFailRecord& rec, const CmuFault& fault,
                       const LogDecodeContext& ctx) {
  const MonitorIdentity& id = ctx.identity;
  const bool phPed = ctx.display.PhPedLabels;
  const GridStyle& g = kAtcCmuGrid;
  const QString indent = QStringLiteral("     ");
  QString t;

  t += Section(QStringLiteral("   Channel Status:"));
  t += HalfGrids(g, g.headers, HeaderKind::Labelled, phPed,
                 StatusRows(g, rec.faultChannels, fault.channelRow, rec.statusRed, rec.statusYellow,
                            rec.statusGreen));

  auto voltCell = [&id](uint8_t b) {
    const int v = CmuScaledVolts(b, id);
    return Padded(QString::number(v), SpacesFor(v, 4));
  };
  t += Section(QStringLiteral("   Channel RMS Voltages (Vrms):"));
  t += HalfGrids(g, g.headers, HeaderKind::Labelled, phPed,
                 ValueRows(indent, {&rec.voltsRed, &rec.voltsYellow, &rec.voltsGreen}, voltCell));

  t += Section(QStringLiteral("   Channel Load Current Status:"));
  t += HalfGrids(g, g.headers, HeaderKind::Labelled, phPed,
                 StatusRows(g, rec.faultChannels, fault.channelRow, rec.loadRed, rec.loadYellow,
                            rec.loadGreen));

  // Above the sensor's full scale the reading means nothing but "too much".
  auto currentCell = [](uint8_t b) {
    const int ma = LoadCurrentMilliamps(b);
    return Padded(ma > 2199 ? QStringLiteral(" >FS") : QString::number(ma), SpacesFor(ma, 4));
  };
  t += Section(QStringLiteral("   Output RMS Load Currents (mA):"));
  t += HalfGrids(
      g, g.headers, HeaderKind::None, phPed,
      ValueRows(indent, {&rec.currentRed, &rec.currentYellow, &rec.currentGreen}, currentCell));

  if (rec.checkRed | rec.checkYellow | rec.checkGreen) {
    t += Section(QStringLiteral("   Field Check Status:"));
    t += HalfGrids(g, g.headers, HeaderKind::Plain, phPed,
                   MarkRows(g, indent, rec.checkRed, rec.checkYellow, rec.checkGreen));
  }
  if (rec.pulseRed | rec.pulseYellow | rec.pulseGreen) {
    t += Section(QStringLiteral("   Recurrent Pulse Status:"));
    t += HalfGrids(g, g.headers, HeaderKind::Labelled, phPed,
                   MarkRows(g, indent, rec.pulseRed, rec.pulseYellow, rec.pulseGreen));
  }

  t += Section(QStringLiteral("   Cabinet Status:"));
  t += AtcCmuLineVolts(rec, id) + kCrLf;
  for (int k = 1; k <= 16; ++k) {
    t += QStringLiteral("       HDSP #") + QString::number(k) +
         (k < 10 ? QStringLiteral(" ") : QString()) + QStringLiteral(" Signal = ") +
         QString::number(CmuScaledVolts(rec.hdspVolts[k - 1], id)) + QStringLiteral(" Vrms") +
         kCrLf;
  }
  if (!id.VoltScaleQuarter && id.CommVersion > 57)
    t += QStringLiteral("          48Vdc Supply = ") + Tenths(rec.supply48, 4) +
         QStringLiteral(" Vrms") + kCrLf;
  t += QStringLiteral("          24Vdc Supply = ") + Tenths(rec.supply24, 4) +
       QStringLiteral(" Vrms") + kCrLf;
  t += QStringLiteral("          12Vdc Supply = ") + Tenths(rec.supply12, 8) +
       QStringLiteral(" Vrms") + kCrLf;
  t += QStringLiteral("           Temperature = ") +
       TemperatureText(rec.temperature, ctx.display.Fahrenheit) + kCrLf;
  t += CabinetInputLines(rec.cabinetBits, kAtcCmuCabinet);
  return t;
}

}  // namespace varno
