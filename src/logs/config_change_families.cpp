// The configuration change layouts of the MMUs (M47, M64) and the small monitors (S47).
#include "logs/config_change_parts.h"

namespace varno::config_change {

namespace {

// Reads `count` words at positions 1, 3, 5, …, 2*count-1, one per channel from channel 1, so count
// 15 covers positions 1 to 29 and the next field can start at 31.
QList<uint32_t> LowFirstWords(const QByteArray& r, int count) {
  QList<uint32_t> words;
  for (int i = 1; i <= count; ++i) words.append(Le16(r, 2 * i - 1));
  return words;
}

QString Pairs(uint8_t bits, bool type16) {
  static const QStringList k9 = {QStringLiteral("1-9 "), QStringLiteral("3-10 "),
                                 QStringLiteral("5-11 "), QStringLiteral("7-12 ")};
  static const QStringList k13 = {QStringLiteral("1-13 "), QStringLiteral("3-14 "),
                                  QStringLiteral("5-15 "), QStringLiteral("7-16 ")};
  QString t;
  for (int k = 0; k < 4; ++k)
    if (bits >> k & 1) t += (type16 ? k13 : k9)[k];
  return t;
}

QString Seconds(int s) { return QString::number(s) + QStringLiteral(" seconds"); }

}  // namespace

// Fills the M47 fields in record order: permissive words from byte 1, the two 16-channel jumper
// and switch masks at 31 and 33, the option bytes 35, 36 and 38, then the check value at 46.
void DecodeM47(const QByteArray& r, const LogDecodeContext& ctx, ConfigChangeFields& f) {
  f.permissives = PermissiveLines(ClearBitPermissives(LowFirstWords(r, 15), 16));
  AddGrid(f.body, QStringLiteral("   Minimum Yellow Clearance Disable Jumpers (X=Disable):"),
          Le16(r, 31), 16);
  AddGrid(f.body, QStringLiteral("   Field Check \\ Dual Enable Switches (X=Enable):"), Le16(r, 33),
          16);
  const uint8_t b35 = Byte(r, 35), b36 = Byte(r, 36), b38 = Byte(r, 38);
  // Every option line puts its "=" at column 32 and is keyed by its label, so the text formatter
  // can compare it with the same line of the previous record.
  auto line = [&](const char* label, const QString& value) {
    f.body.append(Aligned(QString::fromLatin1(label), value, 32));
  };
  // The low nibble of byte 35 sets the flash time: values below 5 all read 6 seconds, higher ones
  // read the nibble plus 1, so 4 gives 6, 9 gives 10 and 15 gives 16.
  const int c = b35 & 0x0F;
  f.body.append(EmptyLine());
  line("Minimum Flash Time = ", Seconds(c < 5 ? 6 : c + 1));
  line("CVM Latch Enable = ", OnOff(b35 & 0x20));
  line("24V Latch Enable = ", OnOff(b35 & 0x10));
  line("24 Volt Inhibit = ", OnOff(b38 & 0x04));
  line("Port 1 Disable = ", OnOff(b38 & 0x02));
  line("Type Mode = ", b38 & 0x01 ? QStringLiteral("16") : QStringLiteral("12"));
  line("GY Enable Switch = ", OnOff(b36 & 0x80));
  line("RP Disable Switch = ", OnOff(b36 & 0x40));
  line("Watchdog Enable Switch = ", OnOff(b36 & 0x20));
  line("Walk Disable Switch = ", OnOff(b36 & 0x10));
  line("Config Fault Enable Switch = ", OnOff(b36 & 0x08));
  line("CVM Log Disable Switch = ", OnOff(b36 & 0x04));
  // The Glimra switch (bit 0x02 of byte 36) is shown only from firmware version 97 or firmware
  // type 73 on; otherwise that bit is left out.
  if (ctx.identity.FirmwareVersion >= 97 || ctx.identity.FirmwareType >= 73)
    line("Glimra Enable Switch = ", OnOff(b36 & 0x02));
  f.body.append(AlignedUnmarked(QStringLiteral("Configuration Check Value = "),
                                QString::number(Le16(r, 46)), 32));
}

// The channel count comes from the model code: 26 has 3 channels, 21, 23, 25, 31 and 33 have 6,
// and all others have 12. It sizes both the permissive words (count minus 1) and the monitor
// switch grid.
void DecodeS47(const QByteArray& r, const LogDecodeContext& ctx, ConfigChangeFields& f) {
  const int m = ctx.identity.ModelCode;
  const int fv = ctx.identity.FirmwareVersion;
  const bool six = m == 21 || m == 23 || m == 25 || m == 31 || m == 33;
  const int channels = m == 26 ? 3 : six ? 6 : 12;
  f.permissives = PermissiveLines(ClearBitPermissives(LowFirstWords(r, channels - 1), channels));
  AddGrid(f.body, QStringLiteral("   Signal Sequence Monitor Switches (X=Enable):"), Le16(r, 33),
          channels);

  const uint8_t b35 = Byte(r, 35), b36 = Byte(r, 36), b38 = Byte(r, 38);
  const bool model2425 = m == 24 || m == 25;
  // Models 24 to 26 keep the Glimra switch in bit 0x02 of byte 36, and the others in bit 0x40.
  // Before firmware 98, and on models 24 and 25, the CVM log switch is bit 0x04; otherwise it is
  // 0x02.
  const uint8_t ledBit = m >= 24 && m <= 26 ? 0x02 : 0x40;
  const uint8_t cvmLogBit = fv < 98 || model2425 ? 0x04 : 0x02;
  auto line = [&](const char* label, const QString& value) {
    f.body.append(Aligned(QString::fromLatin1(label), value, 32));
  };
  f.body.append(EmptyLine());
  line("GY Enable Switch = ", OnOff(b36 & 0x80));
  // Bit 0x40 reads as RP Disable before firmware 98 and on models 24 and 25; otherwise this line
  // shows Glimra. Models 24 and 25 list their Glimra switch further down instead.
  if (fv < 98 || model2425)
    line("RP Disable Switch = ", OnOff(b36 & 0x40));
  else
    line("Glimra Enable Switch = ", OnOff(b36 & ledBit));
  line("Watchdog Enable Switch = ", OnOff(b36 & 0x20));
  line("Walk Disable Switch = ", OnOff(b36 & 0x10));
  line("CVM Latch Enable Switch = ", OnOff(b35 & 0x20));
  line("24V Latch Enable Switch = ", OnOff(b35 & 0x10));
  line("CVM Log Disable Switch = ", OnOff(b36 & cvmLogBit));
  if (model2425) line("Glimra Enable Switch = ", OnOff(b36 & ledBit));
  const int c = b35 & 0x0F;
  // Unlike the MMU rule, a nibble below 4 reads 4 seconds and any other value is shown as it is: 2
  // gives 4 and 7 gives 7.
  line("Minimum Flash Time = ", Seconds(c < 4 ? 4 : c));
  line("24 Volt Inhibit = ", OnOff(b38 & 0x04));
  // The FYA pairs come from bit 3 up of byte 38, and bit 0x80 chooses FYAC or FYA. Example: model
  // 30 with byte 38 = 0x88 gives bits 1 and "1-9 (Mode=FYAC)".
  if (fv >= 98 && (m == 30 || m == 32 || m == 31 || m == 33)) {
    // The 6-channel models have only the first two pairs.
    const uint8_t bits = (b38 >> 3) & (m == 31 || m == 33 ? 0x03 : 0x0F);
    static const QStringList k12 = {QStringLiteral("1-9 "), QStringLiteral("3-10 "),
                                    QStringLiteral("5-11 "), QStringLiteral("7-12 ")};
    static const QStringList k6 = {QStringLiteral("1-5 "), QStringLiteral("3-6 ")};
    const QStringList& names = m == 31 || m == 33 ? k6 : k12;
    QString pairs;
    for (int k = 0; k < names.size(); ++k)
      if (bits >> k & 1) pairs += names[k];
    line("Flashing Yellow Arrow Ch = ",
         pairs.isEmpty()
             ? QStringLiteral("None")
             : pairs + (b38 & 0x80 ? QStringLiteral("(Mode=FYAC)") : QStringLiteral("(Mode=FYA)")));
  }
  f.body.append(AlignedUnmarked(QStringLiteral("Configuration Check Value = "),
                                QString::number(Le16(r, 46)), 32));
}

namespace {

// The modes of the MMU's flashing-yellow-arrow setting: the letter from the mode code (bits
// 4-7 of byte 52) and the E/F/I/J bit (0x40 of byte 53).
QChar FyaModeLetter(uint8_t code, bool efij) {
  if (efij) {
    switch (code) {
      case 0xD0:
        return QLatin1Char('E');
      case 0xF0:
        return QLatin1Char('F');
      case 0x50:
        return QLatin1Char('I');
      case 0x70:
        return QLatin1Char('J');
      default:
        return QChar();
    }
  }
  switch (code) {
    case 0x00:
      return QLatin1Char('A');
    case 0x10:
      return QLatin1Char('K');
    case 0x20:
      return QLatin1Char('B');
    case 0x30:
      return QLatin1Char('L');
    case 0x50:
      return QLatin1Char('G');
    case 0x70:
      return QLatin1Char('H');
    case 0x90:
      return QLatin1Char('C');
    case 0xB0:
      return QLatin1Char('D');
    default:
      return QChar();
  }
}

// Used for comm version 56 and later: the mode comes from the high nibble of byte 52 with bit 0x40
// of byte 53, and the pairs come from the low nibble of byte 52. Example: byte 52 = 0x25 with byte
// 53 clear gives mode B, 13-16 partners and "1-13 5-15 ".
void AddM64FyaLines(const QByteArray& r, const LogDecodeContext& ctx, QList<ConfigLine>& out) {
  const uint8_t b52 = Byte(r, 52), b53 = Byte(r, 53);
  const QChar found = FyaModeLetter(b52 & 0xF0, b53 & 0x40);
  // An unknown combination reads "<Error>" and is taken as mode A for pairs and channels.
  const QChar mode = found.isNull() ? QLatin1Char('A') : found;
  const bool pairs13 = QStringLiteral("BDFHJL").contains(mode);
  const QString pairs = Pairs(b52 & 0x0F, pairs13);
  out.append(Aligned(QStringLiteral("Flashing Yellow Arrow (FYA) = "),
                     QStringLiteral("Mode ") +
                         (found.isNull() ? QStringLiteral("<Error>") : QString(found)) +
                         QStringLiteral(", Channel Pairs: ") +
                         (pairs.isEmpty() ? QStringLiteral("<none>") : pairs),
                     33));

  QString label = QStringLiteral("FYA Red & Yellow Enable = ");
  QStringList names;
  const QStringList k1 = {"1 ", "3 ", "5 ", "7 "}, k9 = {"9 ", "10 ", "11 ", "12 "},
                    k13 = {"13 ", "14 ", "15 ", "16 "};
  if (mode == 'A' || mode == 'B') {
    names = k1;
  } else if (QStringLiteral("DFJL").contains(mode)) {
    names = k13;
  } else if (QStringLiteral("CEIK").contains(mode)) {
    names = k9;
  } else if (ctx.identity.FirmwareVersion >= 115) {  // G and H
    label = QStringLiteral("FYA Red & Green Disable = ");
    names = mode == 'G' ? k9 : k13;
  }
  QString channels;
  for (int k = 0; k < names.size(); ++k)
    if (b53 >> k & 1) channels += names[k];
  out.append(Aligned(
      label,
      QStringLiteral("Channels: ") + (channels.isEmpty() ? QStringLiteral("<none>") : channels),
      33));
  // The fixed key matches this line with the previous record's, whichever of its two labels it
  // carries, so a label change shows as changed text.
  out.last().key = QStringLiteral("FYA inputs");
  out.append(Aligned(QStringLiteral("FYA Yellow Trap Detection = "), EnabledText(b53 & 0x10), 33));
  out.append(Aligned(QStringLiteral("FYA Flash Rate Detection = "), EnabledText(b53 & 0x20), 33));
}

// Only codes 1 to 4 are named; any other code gives an empty string, and the caller then writes no
// source lines.
QString ChangeSource(uint8_t code) {
  switch (code) {
    case 1:
      return QStringLiteral("Front Panel Entry");
    case 2:
      return QStringLiteral("Varno Download");
    case 3:
      return QStringLiteral("Program Card Memory");
    case 4:
      return QStringLiteral("Front Panel 'Set Default' Entry");
    default:
      return QString();
  }
}

}  // namespace

// The M64 record adds field check, dual indication and red fail masks after the two jumper masks.
// The option bytes at 49-54 follow, then the change source at 62 and the check value at 63.
void DecodeM64(const QByteArray& r, const LogDecodeContext& ctx, ConfigChangeFields& f) {
  f.permissives = PermissiveLines(ClearBitPermissives(LowFirstWords(r, 15), 16));
  AddGrid(f.body, QStringLiteral("   Minimum Yellow Clearance Disable Jumpers (X=Disable):"),
          Le16(r, 31), 16);
  AddGrid(f.body, QStringLiteral("   Minimum Yellow+Red Clearance Disable (X=Disable):"),
          Le16(r, 33), 16);

  f.body.append(EmptyLine());
  f.body.append(Fixed(QStringLiteral("   Field Check Enable (X=ENABLE):")));
  f.body.append(Fixed(ChannelHeader(16)));
  // The rows are listed R, Y, G but read from the words at 39, 37 and 35. The "Field Check" prefix
  // in each key keeps these rows apart from the rows of the other grids.
  const struct {
    const char* name;
    int pos;
  } rows[] = {{"R:", 39}, {"Y:", 37}, {"G:", 35}};
  for (const auto& row : rows) {
    const QString name = QString::fromLatin1(row.name);
    f.body.append({QStringLiteral("Field Check ") + name, QStringLiteral("     ") + name,
                   QStringLiteral(" *>  ") + name, Cells(Le16(r, row.pos), 16)});
  }

  f.body.append(EmptyLine());
  f.body.append(Fixed(QStringLiteral("   Dual Indication Enable (X=ENABLE):")));
  const struct {
    const char* title;
    int pos;
  } duals[] = {{"    Red-Green Dual Indication Enable:", 43},
               {"    Red-Yellow Dual Indication Enable:", 41},
               {"    Green-Yellow Dual Indication Enable:", 45}};
  for (const auto& d : duals) {
    const QString title = QString::fromLatin1(d.title);
    f.body.append(Fixed(title));
    f.body.append(Fixed(QStringLiteral("  ") + ChannelHeader(16)));
    // The row is keyed by the dual title, so each of the three grids is compared on its own.
    f.body.append(Marked(title, 9, Cells(Le16(r, d.pos), 16)));
  }
  AddGrid(f.body, QStringLiteral("   Red Fail Enable (X=Enable):"), Le16(r, 47), 16);

  const uint8_t b49 = Byte(r, 49), b50 = Byte(r, 50), b51 = Byte(r, 51), b54 = Byte(r, 54);
  const int cv = ctx.identity.CommVersion;
  auto line = [&](const char* label, const QString& value) {
    f.body.append(Aligned(QString::fromLatin1(label), value, 33));
  };
  auto latch = [](bool set) { return set ? QStringLiteral("LATCH") : QStringLiteral("NON-LATCH"); };
  auto active = [](bool set) { return set ? QStringLiteral("ACTIVE") : QStringLiteral("OFF"); };
  const int c = b49 & 0x0F;
  f.body.append(EmptyLine());
  line("Minimum Flash Time = ", Seconds(c < 5 ? 6 : c + 1));
  line("CVM Latch Enable = ", latch(b49 & 0x20));
  line("24V Latch Enable = ", latch(b49 & 0x10));
  line("24 Volt Inhibit = ", active(b54 & 0x04));
  line("Port 1 Disable = ", active(b54 & 0x02));
  line("Type Mode = ", b54 & 0x01 ? QStringLiteral("16") : QStringLiteral("12"));
  // Recurrent Pulse and Log CVM Faults are stored as disable bits, so a clear bit reads ENABLED.
  line("Recurrent Pulse Monitor = ", EnabledText(!(b50 & 0x40)));
  line("External Watchdog Monitor = ", EnabledText(b50 & 0x20));
  line("Walk Disable (TS-1) = ", EnabledText(b50 & 0x10));
  line("24V-II Input Threshold = ",
       b50 & 0x01 ? QStringLiteral("12 Vdc") : QStringLiteral("24 Vdc"));
  line("Log CVM Faults = ", EnabledText(!(b50 & 0x04)));
  // Comm version 56 is also where the FYA setting moves from the byte-54 pairs to the mode layout
  // in bytes 52 and 53.
  if (cv >= 56) line("VM (CVM/24V) 3x/Day Latch = ", EnabledText(b51 & 0x01));
  line("Program Card Memory = ", EnabledText(b50 & 0x02));
  line("Glimra Thresholds = ", EnabledText(b50 & 0x80));
  line("Force Type 16 Mode = ", EnabledText(b51 & 0x02));
  line("Type 12 with SDLC Mode = ", EnabledText(b51 & 0x04));
  if (cv < 56) {
    // Pairs sees bits 3-6 of byte 54 as its low nibble, and the Type Mode bit (0x01) picks the
    // 13-16 partners. Example: 0x89 gives bits 0x11, so only pair 0, and the line reads "1-13
    // (Mode=FYAC)".
    const QString pairs = Pairs(b54 >> 3, b54 & 0x01);
    line("Flashing Yellow Arrows = ",
         pairs.isEmpty()
             ? QStringLiteral("<none>")
             : pairs + (b54 & 0x80 ? QStringLiteral("(Mode=FYAC)") : QStringLiteral("(Mode=FYA)")));
  } else {
    AddM64FyaLines(r, ctx, f.body);
  }
  // The PPLT5 pairs come from the high nibble of byte 51 and use the 13-16 partners only in type
  // 16 mode when the firmware type is not 40. Bit 0x08 switches between the ball and arrow labels,
  // and the fixed key keeps the line matched across that switch.
  const QString pplt5 = Pairs(b51 >> 4, (b54 & 0x01) && ctx.identity.FirmwareType != 40);
  f.body.append(Aligned(b51 & 0x08 ? QStringLiteral(" PPLT5 Ball Suppression = ")
                                   : QStringLiteral("PPLT5 Arrow Suppression = "),
                        pplt5.isEmpty() ? QStringLiteral("<none>") : pplt5, 33));
  f.body.last().key = QStringLiteral("PPLT5");
  f.body.append(AlignedUnmarked(QStringLiteral("Configuration Check Value = "),
                                QString::number(Le16(r, 63)), 33));
  const QString source = ChangeSource(Byte(r, 62));
  if (!source.isEmpty()) {
    f.body.append(EmptyLine());
    f.body.append(Fixed(QStringLiteral("    Configuration Change Source = ") + source));
  }
}

}  // namespace varno::config_change
