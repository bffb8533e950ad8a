// The sections of a previous fail event below its fault line: channel grids, voltages and the
// supply and cabinet inputs, in the layout each format's monitors have always printed.
#include <QStringList>

#include "logs/previous_fail_formats.h"

namespace varno {

namespace {

// Every line written here ends in CR LF, as the section writers' results are declared to.
const QString kCrLf = QStringLiteral("\r\n");
// Six spaces, the width of labels such as "    R:", so unlabelled status rows line up with the
// labelled voltage and pulse rows.
const QString kRowIndent = QStringLiteral("      ");

// The four-wide header of 18 channels; the 16, 12 and 6-channel headers are its beginning.
const QString kHeader18 = QStringLiteral(
    "    Ch:  1   2   3   4   5   6   7   8   9  10  11  12  13  14  15  16  17  18");
// The F18 writer uses this narrower three-wide header over 16 channels, matched by MaskRow cells
// of width 3.
const QString kHeaderF18 = QStringLiteral("   Ch:  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16");

// The text up to channel 1 is 10 characters and each further channel adds 4, so 16 channels keep
// 70 characters and 12 keep 54; more than 18 channels just returns the whole header.
QString Header(int channels) { return kHeader18.left(10 + 4 * (channels - 1)) + kCrLf; }

// Channel n is bit n-1, so a mask of 0x0005 marks channels 1 and 3.
bool Bit(uint32_t mask, int index) { return ((mask >> index) & 1u) != 0; }

// One grid row: the indent or label, then a cell per channel of `width` characters.
QString MaskRow(const QString& label, uint32_t mask, int channels, QChar set, QChar clear,
                int width = 4) {
  QString row = label;
  const QString pad(width - 1, QLatin1Char(' '));
  // Each cell is width-1 spaces then one character, so with width 4 the mark sits under the last
  // digit of the channel number in Header; bits above `channels` are ignored.
  for (int k = 1; k <= channels; ++k) row += pad + (Bit(mask, k - 1) ? set : clear);
  return row + kCrLf;
}

// The walk row of a 16-channel MMU with walk inputs: only channels 2, 4, 6 and 8 have one.
QString EvenWalkRow(const QString& label, uint32_t mask, QChar set) {
  QString row = label;
  // Eight cells of four characters: odd channels stay blank and channels 2, 4, 6 and 8 take bits
  // 1, 3, 5 and 7 of the mask, so channels 9-16 get no cell.
  for (int k = 1; k <= 8; ++k) {
    if (k % 2 == 0)
      row += QStringLiteral("   ") + (Bit(mask, k - 1) ? set : QLatin1Char('.'));
    else
      row += QStringLiteral("    ");
  }
  return row + kCrLf;
}

// Right-aligned in four characters, the column width Header uses.
QString Value4(int v) { return QStringLiteral("%1").arg(v, 4); }

// Field, Red Enable, Special Function and signal bus voltages.
int ScaledVolts(uint8_t v, const MonitorIdentity& id) {
  // Doubling comes before the quarter and the division truncates: with both flags 201 becomes
  // 402/4 = 100, with only the quarter it becomes 50.
  int x = v;
  if (id.VoltScaleDouble) x *= 2;
  if (id.VoltScaleQuarter) x /= 4;
  return x;
}

QString VoltRow(const QString& label, const std::array<uint8_t, 18>& volts, int channels,
                const MonitorIdentity& id) {
  QString row = label;
  for (int k = 1; k <= channels; ++k) row += Value4(ScaledVolts(volts[k - 1], id));
  return row + kCrLf;
}

// The line voltage is only ever doubled; the "@" is followed by a space unless it was.
QString AcLineLine(uint8_t volts, uint8_t hz, const MonitorIdentity& id) {
  // Only the volts are doubled, so 60 reads "120 Vrms @60Hz" doubled and "60 Vrms @ 60Hz"
  // otherwise; the frequency byte is printed as stored.
  return QStringLiteral("               AC Line = ") +
         QString::number(id.VoltScaleDouble ? 2 * volts : volts) +
         (id.VoltScaleDouble ? QStringLiteral(" Vrms @") : QStringLiteral(" Vrms @ ")) +
         QString::number(hz) + QStringLiteral("Hz") + kCrLf;
}

QString OnOff(bool on, const char* onText, const char* offText) {
  return QString::fromLatin1(on ? onText : offText);
}

// A value over `den` with `decimals` decimals, halves rounded up, as the monitor's tools format
// the 24 V input readings.
QString FixedText(int value, int den, int decimals) {
  int scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  // units is value times 10^decimals over den, rounded half up in integers: level 195 over 8 with
  // 1 decimal gives (3900+8)/16 = 244, shown "24.4"; ripple 5 over 32 with 2 decimals gives
  // 1032/64 = 16, shown "0.16" as the remainder is zero-padded.
  const int units = (2 * value * scale + den) / (2 * den);
  return QString::number(units / scale) + QLatin1Char('.') +
         QStringLiteral("%1").arg(units % scale, decimals, 10, QLatin1Char('0'));
}

QString JoinSections(const QStringList& sections) {
  QString text;
  // Each section gets a leading CR LF and already ends with one, so the text starts with a line
  // break and an empty line separates sections; an empty list yields an empty string.
  for (const QString& s : sections) text += kCrLf + s;
  return text;
}

}  // namespace

// Serves more than F97 records: the f97 flag limits the Next Conflicting Channels section and the
// 24VDC line to F97, while the grid, voltages, optional pulse section and inputs are written for
// every record passed in. The channel count comes from the record.
QString PreviousFailSectionsF97(const PreviousFailRecord& rec, const PreviousFailFault& fault,
                                const LogDecodeContext& ctx) {
  const MonitorIdentity& id = ctx.identity;
  const int ch = rec.channels;
  const bool f97 = rec.format == PreviousFailFormat::F97;
  QStringList sections;

  QString status = QStringLiteral("   Channel Status:") + kCrLf + Header(ch);
  // The fault channel row appears only when the fault line kept it, so faults whose value is not a
  // channel mask print no marks.
  if (fault.channelRow) status += MaskRow(kRowIndent, rec.faultValue, ch, '*', ' ');
  status += MaskRow(kRowIndent, rec.statusRed, ch, 'R', '.');
  status += MaskRow(kRowIndent, rec.statusYellow, ch, 'Y', '.');
  status += MaskRow(kRowIndent, rec.statusGreen, ch, 'G', '.');
  sections << status;

  constexpr int kMinimumClearanceFault = 22;
  // In F97 records fault code 22 stores the next conflicting channels in nextConflict, printed as
  // its own section after the status grid.
  if (f97 && rec.faultCode == kMinimumClearanceFault) {
    sections << QStringLiteral("   Next Conflicting Channels:") + kCrLf + Header(ch) +
                    MaskRow(kRowIndent, rec.nextConflict, ch, '*', ' ');
  }

  // Unlike the status grid this section has no channel header; each row is a colour label followed
  // by ScaledVolts values.
  sections << QStringLiteral("   Channel RMS Voltages:") + kCrLf +
                  VoltRow(QStringLiteral("    R:"), rec.voltsRed, ch, id) +
                  VoltRow(QStringLiteral("    Y:"), rec.voltsYellow, ch, id) +
                  VoltRow(QStringLiteral("    G:"), rec.voltsGreen, ch, id);

  // Printed only if a red, yellow or green pulse mask is nonzero; walk pulses are neither tested
  // nor printed here.
  if (rec.pulseRed || rec.pulseYellow || rec.pulseGreen) {
    sections << QStringLiteral("   Recurrent Pulse Status:") + kCrLf + Header(ch) +
                    MaskRow(QStringLiteral("    R:"), rec.pulseRed, ch, '*', '.') +
                    MaskRow(QStringLiteral("    Y:"), rec.pulseYellow, ch, '*', '.') +
                    MaskRow(QStringLiteral("    G:"), rec.pulseGreen, ch, '*', '.');
  }

  // Here bit 0 is Red Enable, bits 1 and 2 the special functions, bit 3 the MC coil flash and bit
  // 7 the watchdog; F18 records place them differently.
  const uint8_t bits = rec.statusBits;
  QString inputs = AcLineLine(rec.acVolts, rec.acHz, id);
  inputs += QStringLiteral("           Temperature = ") +
            TemperatureText(rec.temperature, ctx.display.Fahrenheit) + kCrLf;
  const QString redEnable = QString::number(ScaledVolts(rec.redEnableVolts, id));
  if (id.VoltScaleQuarter) {
    // On 48 V DC monitors the byte holds the signal bus, not Red Enable.
    inputs +=
        QStringLiteral("      48Vdc Signal Bus = ") + redEnable + QStringLiteral(" Vrms") + kCrLf;
  } else {
    // The off texts are padded to six characters like "Active" and "Flash ", so the parenthesised
    // voltages line up.
    inputs += QStringLiteral("            Red Enable = ") + OnOff(bits & 0x01, "Active", "Off   ") +
              QStringLiteral(" (") + redEnable + QStringLiteral(" Vrms)") + kCrLf;
  }
  // The MC coil voltage is printed raw, without ScaledVolts.
  inputs += QStringLiteral("          MC Coil (EE) = ") + OnOff(bits & 0x08, "Flash ", "Auto  ") +
            QStringLiteral(" (") + QString::number(rec.mcCoilVolts) + QStringLiteral(" Vrms)") +
            kCrLf;
  inputs += QStringLiteral("   Special Function #1 = ") + OnOff(bits & 0x02, "Active", "Off   ") +
            QStringLiteral(" (") + QString::number(ScaledVolts(rec.function1Volts, id)) +
            QStringLiteral(" Vrms)") + kCrLf;
  inputs += QStringLiteral("   Special Function #2 = ") + OnOff(bits & 0x04, "Active", "Off   ") +
            QStringLiteral(" (") + QString::number(ScaledVolts(rec.function2Volts, id)) +
            QStringLiteral(" Vrms)") + kCrLf;
  inputs +=
      QStringLiteral("           WDT Monitor = ") + OnOff(bits & 0x80, "Active", "Off") + kCrLf;
  // Only F97 records from monitors with CommVersion above 53 print the 24 V readings, the level in
  // eighths and the ripple in thirty-seconds of a volt, e.g. level 195 prints 24.4 Vrms.
  if (f97 && id.CommVersion > 53) {
    inputs += QStringLiteral("           24VDC Input = ") + FixedText(rec.dcInputLevel, 8, 1) +
              QStringLiteral(" Vrms, ") + FixedText(rec.dcInputRipple, 32, 2) +
              QStringLiteral(" Vac") + kCrLf;
  }
  sections << inputs;
  return JoinSections(sections);
}

// Always prints 16 three-wide cells under kHeaderF18 whatever rec.channels holds, with no voltage,
// pulse or frequency output.
QString PreviousFailSectionsF18(const PreviousFailRecord& rec, const PreviousFailFault& fault,
                                const LogDecodeContext& ctx) {
  const MonitorIdentity& id = ctx.identity;
  QStringList sections;

  QString grid = kHeaderF18 + kCrLf;
  if (fault.channelRow) grid += MaskRow(kRowIndent, rec.faultValue, 16, '*', ' ', 3);
  grid += MaskRow(kRowIndent, rec.statusRed, 16, 'R', '.', 3);
  grid += MaskRow(kRowIndent, rec.statusYellow, 16, 'Y', '.', 3);
  grid += MaskRow(kRowIndent, rec.statusGreen, 16, 'G', '.', 3);
  sections << grid;

  // The line voltage bytes 80 and 135 are the ends of the measuring range.
  QString inputs = QStringLiteral("               AC Line = ");
  // The marks go before the number and test the stored byte, so 80 prints "<80 Vrms", or "<160
  // Vrms" when volts are doubled.
  if (rec.acVolts == 80) inputs += QLatin1Char('<');
  if (rec.acVolts == 135) inputs += QLatin1Char('>');
  inputs += QString::number(id.VoltScaleDouble ? 2 * rec.acVolts : rec.acVolts) +
            QStringLiteral(" Vrms") + kCrLf;

  // The byte is signed Celsius; Fahrenheit is (9C + 160)/5, i.e. 9C/5 + 32, so 25 gives 385/5 = 77
  // and -40 gives -40.
  const int celsius = static_cast<int8_t>(rec.temperature);
  const bool f = ctx.display.Fahrenheit;
  const int shown = f ? FloorDiv(celsius * 9 + 160, 5) : celsius;
  // The unit word depends on the sign of the Celsius reading, not of the value shown.
  QString unit = celsius < 0 ? QStringLiteral(" degress ") : QStringLiteral(" degrees ");
  unit += f ? QLatin1Char('F') : QLatin1Char('C');
  inputs += QStringLiteral("           Temperature = ") + QString::number(shown) + unit + kCrLf;

  // The bit layout differs from the F97 writer: bit 1 is the MC coil, shown Active or Off rather
  // than Flash or Auto, bit 3 is Special Function #1 and bit 2 is #2.
  const uint8_t bits = rec.statusBits;
  inputs +=
      QStringLiteral("            Red Enable = ") + OnOff(bits & 0x01, "Active", "Off") + kCrLf;
  inputs +=
      QStringLiteral("          MC Coil (EE) = ") + OnOff(bits & 0x02, "Active", "Off") + kCrLf;
  inputs +=
      QStringLiteral("           WDT Monitor = ") + OnOff(bits & 0x80, "Active", "Off") + kCrLf;
  inputs +=
      QStringLiteral("   Special Function #1 = ") + OnOff(bits & 0x08, "Active", "Off") + kCrLf;
  inputs +=
      QStringLiteral("   Special Function #2 = ") + OnOff(bits & 0x04, "Active", "Off") + kCrLf;
  sections << inputs;
  return JoinSections(sections);
}

// Writes the 16, 12 and 6-channel layouts, adding walk rows where the channel count or model has
// walk channels, and a field check section the other writers lack.
QString PreviousFailSectionsF92(const PreviousFailRecord& rec, const PreviousFailFault& fault,
                                const LogDecodeContext& ctx) {
  const MonitorIdentity& id = ctx.identity;
  const int ch = rec.channels;
  // Walk channels exist on the 12 and 6-channel monitors, and as channels 2, 4, 6 and 8 on the
  // 16-channel Vigon MMU with extended features.
  const bool walkRow = ch < 16;
  // Model code 13 with 16 channels selects the even-channel walk rows; other 16-channel models
  // print no walk row.
  const bool evenWalkRow = ch == 16 && id.ModelCode == 13;
  QStringList sections;

  QString status = QStringLiteral("   Channel Status:") + kCrLf + Header(ch);
  if (fault.channelRow) status += MaskRow(kRowIndent, rec.faultValue, ch, '*', ' ');
  status += MaskRow(kRowIndent, rec.statusRed, ch, 'R', '.');
  status += MaskRow(kRowIndent, rec.statusYellow, ch, 'Y', '.');
  status += MaskRow(kRowIndent, rec.statusGreen, ch, 'G', '.');
  if (walkRow) status += MaskRow(kRowIndent, rec.statusWalk, ch, 'W', '.');
  if (evenWalkRow) status += EvenWalkRow(kRowIndent, rec.statusWalk, 'W');
  sections << status;

  constexpr int kYellowRedClearanceFault = 64;
  // Fault 64 adds the next conflicting channels; the header is 16 wide for 16 channels and 12 wide
  // otherwise, while the row spans rec.channels cells.
  if (rec.faultCode == kYellowRedClearanceFault) {
    sections << QStringLiteral("   Next Conflicting Channels:") + kCrLf +
                    Header(ch == 16 ? 16 : 12) +
                    MaskRow(kRowIndent, rec.nextConflict, ch, '*', ' ');
  }

  QString volts = QStringLiteral("   Channel RMS Voltages:") + kCrLf + Header(ch) +
                  VoltRow(QStringLiteral("    R:"), rec.voltsRed, ch, id) +
                  VoltRow(QStringLiteral("    Y:"), rec.voltsYellow, ch, id) +
                  VoltRow(QStringLiteral("    G:"), rec.voltsGreen, ch, id);
  if (walkRow) {
    // Walk voltages of channels 1-4 sit in the green slots of channels 13-16, those of 5-8 in
    // the yellow slots, those of 9-12 in bytes 92 down to 89.
    QList<uint8_t> walk = {rec.voltsGreen[12], rec.voltsGreen[13],  rec.voltsGreen[14],
                           rec.voltsGreen[15], rec.voltsYellow[12], rec.voltsYellow[13]};
    // A 6-channel record prints only the six values above; a 12-channel record adds yellow slots
    // 15 and 16, then voltsWalk from index 3 down to 0, so channel 9 shows byte 92 and channel 12
    // byte 89.
    if (ch == 12) {
      walk << rec.voltsYellow[14] << rec.voltsYellow[15] << rec.voltsWalk[3] << rec.voltsWalk[2]
           << rec.voltsWalk[1] << rec.voltsWalk[0];
    }
    volts += QStringLiteral("    W:");
    for (uint8_t v : walk) volts += Value4(ScaledVolts(v, id));
    volts += kCrLf;
  } else if (evenWalkRow) {
    volts += QStringLiteral("    W:");
    // Channels 2, 4, 6 and 8 take voltsWalk[3] down to [0]; each value follows a blank
    // four-character cell for the odd channel before it.
    for (int i = 3; i >= 0; --i)
      volts += QStringLiteral("    ") + Value4(ScaledVolts(rec.voltsWalk[i], id));
    volts += kCrLf;
  }
  sections << volts;

  if (rec.checkRed || rec.checkYellow || rec.checkGreen || rec.checkWalk) {
    // When the green mask carried walk bits the grid is 12 channels with a W row, otherwise 16
    // channels, independent of rec.channels.
    const int checkChannels = rec.checkHasWalk ? 12 : 16;
    QString check = QStringLiteral("   Field Check Status:") + kCrLf + Header(checkChannels) +
                    MaskRow(QStringLiteral("    R:"), rec.checkRed, checkChannels, '*', '.') +
                    MaskRow(QStringLiteral("    Y:"), rec.checkYellow, checkChannels, '*', '.') +
                    MaskRow(QStringLiteral("    G:"), rec.checkGreen, checkChannels, '*', '.');
    if (rec.checkHasWalk) check += MaskRow(QStringLiteral("    W:"), rec.checkWalk, 12, '*', '.');
    sections << check;
  }

  // Unlike the F97 writer, a nonzero walk pulse mask alone is enough to show this section.
  if (rec.pulseRed || rec.pulseYellow || rec.pulseGreen || rec.pulseWalk) {
    QString pulse = QStringLiteral("   Recurrent Pulse Status:") + kCrLf + Header(ch) +
                    MaskRow(QStringLiteral("    R:"), rec.pulseRed, ch, '*', '.') +
                    MaskRow(QStringLiteral("    Y:"), rec.pulseYellow, ch, '*', '.') +
                    MaskRow(QStringLiteral("    G:"), rec.pulseGreen, ch, '*', '.');
    if (walkRow) pulse += MaskRow(QStringLiteral("    W:"), rec.pulseWalk, ch, '*', '.');
    if (evenWalkRow) pulse += EvenWalkRow(QStringLiteral("    W:"), rec.pulseWalk, '*');
    sections << pulse;
  }

  const uint8_t bits = rec.statusBits;
  QString inputs = AcLineLine(rec.acVolts, rec.acHz, id);
  // In this format Red Enable is bit 7 and the LS flash bit is bit 6, the latter printed only for
  // 16 channels.
  inputs += QStringLiteral("            Red Enable = ") + OnOff(bits & 0x80, "Active", "Off") +
            QStringLiteral(" (") + QString::number(ScaledVolts(rec.redEnableVolts, id)) +
            QStringLiteral(" Vrms)") + kCrLf;
  if (ch == 16)
    inputs +=
        QStringLiteral("          LS Flash bit = ") + OnOff(bits & 0x40, "Set", "Clear") + kCrLf;
  inputs += QStringLiteral("           Temperature = ") +
            TemperatureText(rec.temperature, ctx.display.Fahrenheit) + kCrLf;
  // On quarter-scale monitors the supply byte is divided by 4 directly, truncating, rather than
  // through ScaledVolts.
  if (id.VoltScaleQuarter)
    inputs += QStringLiteral("    48Vdc Power Supply = ") + QString::number(rec.dcSupply / 4) +
              QStringLiteral(" Vdc") + kCrLf;
  sections << inputs;
  return JoinSections(sections);
}

}  // namespace varno
