// The choice of the configuration change layout, the shared building blocks, and the conflict
// monitor layouts (K26, K44, K85).
#include "logs/config_change.h"

#include "logs/config_change_parts.h"

namespace varno {

namespace config_change {

// Builds the header row that `Cells` rows line up under: each channel number is right-aligned in
// three columns. For example, 3 channels give "    Ch:  1  2  3".
QString ChannelHeader(int channels) {
  QString t = QStringLiteral("    Ch:");
  for (int c = 1; c <= channels; ++c) t += QStringLiteral("%1").arg(c, 3);
  return t;
}

// Gives one three-column cell per channel, from 1 to `channels`, so each X or dot falls under the
// last digit of the `ChannelHeader` number above it.
QString Cells(uint32_t mask, int channels) {
  QString t;
  for (int c = 1; c <= channels; ++c)
    t += Bit(mask, c) ? QStringLiteral("  X") : QStringLiteral("  .");
  return t;
}

// Puts two spaces after a one-digit channel and one after the rest, so columns line up from row to
// row. The trailing space stays: {2, 11} gives "2  11 ".
QString PermissiveList(const QList<int>& channels) {
  if (channels.isEmpty()) return QStringLiteral("no channels");
  QString t;
  for (int j : channels)
    t += QString::number(j) + (j < 10 ? QStringLiteral("  ") : QStringLiteral(" "));
  return t;
}

// Row k of `lists` becomes channel k+1. The row's key "perm i" is what the marking compares. The
// indent and the marked indent are both seven characters, so a marked row only swaps leading
// blanks for " *>". One-digit rows get an extra blank so that "with:" lines up; row 3 reads "
// Ch 3  with: ".
QList<ConfigLine> PermissiveLines(const QList<QList<int>>& lists) {
  QList<ConfigLine> out;
  for (qsizetype k = 0; k < lists.size(); ++k) {
    const int i = static_cast<int>(k + 1);
    const QString ch =
        QString::number(i) + (i < 10 ? QStringLiteral(" ") : QString()) + QStringLiteral(" with: ");
    out.append({QStringLiteral("perm %1").arg(i), QStringLiteral("    Ch ") + ch,
                QStringLiteral(" *> Ch ") + ch, PermissiveList(lists[k])});
  }
  return out;
}

// Word k holds the partners of row k+1, so only channels k+2 to `channels` are looked at. A clear
// bit means the pair is permitted, which is the opposite of the K26 and cabinet monitor unit
// layouts. Row 1 of 16 channels checks channels 2 to 16.
QList<QList<int>> ClearBitPermissives(const QList<uint32_t>& words, int channels) {
  QList<QList<int>> lists;
  for (qsizetype k = 0; k < words.size(); ++k) {
    QList<int> list;
    for (int j = static_cast<int>(k + 2); j <= channels; ++j)
      if (!Bit(words[k], j)) list.append(j);
    lists.append(list);
  }
  return lists;
}

// Has no key, so the comparison never marks it.
ConfigLine Fixed(const QString& text) { return {QString(), QString(), QString(), text}; }

// When `width` is at least 3, both indents are the same length, so the text starts in the same
// column whether it is marked or not.
ConfigLine Marked(const QString& key, int width, const QString& text) {
  return {key, Spaces(width), QStringLiteral(" *>") + Spaces(width - 3), text};
}

namespace {
// Counts the blanks that put the label's '=' in the given 1-based column. "BND Disable Switch = "
// has '=' at index 19, so column 33 gives 33 - 1 - 19 = 13 blanks. Without an '=', indexOf returns
// -1 and the result is `column`.
int IndentFor(const QString& label, int column) {
  // Labels wider than the column still leave room for the mark.
  return std::max(3, column - 1 - static_cast<int>(label.indexOf(QLatin1Char('='))));
}
}  // namespace

// The line is keyed by its label, so a change of value marks it.
ConfigLine Aligned(const QString& label, const QString& value, int column) {
  return Marked(label, IndentFor(label, column), label + value);
}

// Uses the same alignment as `Aligned` but keeps the `Fixed` empty key and marked indent, so the
// line is never marked.
ConfigLine AlignedUnmarked(const QString& label, const QString& value, int column) {
  ConfigLine l = Fixed(label + value);
  l.indent = Spaces(IndentFor(label, column));
  return l;
}

// The row is keyed by the title. Its indent of 7 matches the width of "    Ch:", which puts the
// cells under the header numbers.
void AddSubGrid(QList<ConfigLine>& out, const QString& title, uint32_t mask, int channels) {
  out.append(Fixed(title));
  out.append(Fixed(ChannelHeader(channels)));
  out.append(Marked(title, 7, Cells(mask, channels)));
}

// Puts an empty line in front of the grid.
void AddGrid(QList<ConfigLine>& out, const QString& title, uint32_t mask, int channels) {
  out.append(EmptyLine());
  AddSubGrid(out, title, mask, channels);
}

namespace {

// Starts at 2.7 seconds and adds 0.2 per step: code 0 gives "2.7 seconds", and code 7, the largest
// three-bit value, gives "4.1 seconds".
QString SequenceYellow(int code) {
  return QString::number(code * 0.2 + 2.7, 'f', 1) + QStringLiteral(" seconds");
}

// The pairs a flashing-yellow-arrow byte names, from the lowest of its four bits on, or
// `none` when none is set.
QString Pairs(uint8_t bits, const QStringList& names, const QString& none) {
  // Only the four low bits are read, and `names` must hold at least four entries. Bits 0b0101 give
  // "1-9 5-11 ", with the trailing blank kept.
  QString t;
  for (int k = 0; k < 4; ++k)
    if (bits >> k & 1) t += names[k];
  return t.isEmpty() ? none : t;
}

// These are the default pair names. `kPairs13` below is used for the K85 FYAC Mode-H setting and
// for firmware type 67 with the FYAC bit set.
const QStringList kPairs9 = {QStringLiteral("1-9 "), QStringLiteral("3-10 "),
                             QStringLiteral("5-11 "), QStringLiteral("7-12 ")};
const QStringList kPairs13 = {QStringLiteral("1-13 "), QStringLiteral("3-14 "),
                              QStringLiteral("5-15 "), QStringLiteral("7-16 ")};

}  // namespace

// Record positions used: 1 to 15 hold the permissives, 16 and 18 the two little-endian grids, 20
// the switch byte, and 21 onward the time stamp.
void DecodeK26(const QByteArray& r, const LogDecodeContext&, ConfigChangeFields& f) {
  // One bit per channel pair, (1,2) to (1,16), then (2,3) and on; a set bit permits.
  QList<QList<int>> lists(15);
  // Row 1 has 15 pairs (bits 0 to 14), so pair (2,3) is bit 15, which is the top bit of byte 2.
  // The 120 pairs fill bytes 1 to 15.
  int bit = 0;
  for (int i = 1; i <= 15; ++i)
    for (int j = i + 1; j <= 16; ++j, ++bit)
      if (Byte(r, 1 + bit / 8) >> (bit % 8) & 1) lists[i - 1].append(j);
  f.permissives = PermissiveLines(lists);
  AddGrid(f.body, QStringLiteral("   Yellow Disable Jumpers (X=Disable):"), Le16(r, 16), 16);
  AddGrid(f.body, QStringLiteral("   SSM Switches (X=Enable):"), Le16(r, 18), 16);
  const uint8_t b = Byte(r, 20);
  f.body.append(EmptyLine());
  f.body.append(Aligned(QStringLiteral("BND Disable Switch = "), OnOff(b & 0x04), 33));
  f.body.append(Aligned(QStringLiteral("GY Enable Switch = "), OnOff(b & 0x08), 33));
  f.body.append(Aligned(QStringLiteral("SF Polarity Switch = "), OnOff(b & 0x10), 33));
  f.body.append(Aligned(QStringLiteral("Watchdog Enable Switch = "), OnOff(b & 0x02), 33));
  f.body.append(Aligned(QStringLiteral("Watchdog Fault Timing = "),
                        b & 0x01 ? QStringLiteral("1.5 seconds") : QStringLiteral("1.0 seconds"),
                        33));
  // The top three bits of the switch byte choose a timing from 2.7 to 4.1 seconds.
  f.body.append(Aligned(QStringLiteral("Sequence Yellow Timing = "), SequenceYellow(b >> 5), 33));
}

// The 15 big-endian permissive words lie at odd positions 1 to 29. Grids follow at 31 and 33,
// switch bytes at 35 and 36, the time stamp at 37 to 42, and the check value at 43.
void DecodeK44(const QByteArray& r, const LogDecodeContext& ctx, ConfigChangeFields& f) {
  QList<uint32_t> words;
  for (int i = 1; i <= 15; ++i) words.append(Be16(r, 2 * i - 1));
  f.permissives = PermissiveLines(ClearBitPermissives(words, 16));
  AddGrid(f.body, QStringLiteral("   Yellow Disable Jumpers (X=Disable):"), Be16(r, 31), 16);
  AddGrid(f.body, QStringLiteral("   SSM Switches (X=Enable):"), Be16(r, 33), 16);
  const uint8_t a = Byte(r, 35), b = Byte(r, 36);
  // For firmware types 66 and 68, the top bits of the first switch byte are read as
  // flashing-yellow-arrow pairs. So the SF polarity line is dropped, sequence yellow is fixed at
  // 2.7 seconds, and a pairs line is added.
  const bool fyaType = ctx.identity.FirmwareType == 66 || ctx.identity.FirmwareType == 68;
  auto line = [&](const char* label, const QString& value) {
    f.body.append(Aligned(QString::fromLatin1(label), value, 33));
  };
  f.body.append(EmptyLine());
  line("RF Tesk Switch = ", OnOff(a & 0x01));
  line("RP Disable Switch = ", OnOff(a & 0x02));
  line("GY Enable Switch = ", OnOff(a & 0x08));
  if (!fyaType) line("SF Polarity Switch = ", OnOff(a & 0x10));
  line("Watchdog Enable Switch = ", OnOff(b & 0x01));
  line("Watchdog Latch Enable = ", OnOff(b & 0x04));
  // The bit sense here is the reverse of K26: a set 0x04 means 1.0 seconds.
  line("Watchdog Fault Timing = ",
       a & 0x04 ? QStringLiteral("1.0 seconds") : QStringLiteral("1.5 seconds"));
  line("Sequence Yellow Timing = ", fyaType ? SequenceYellow(0) : SequenceYellow(a >> 5));
  line("Minimum Flash Enable = ", OnOff(b & 0x02));
  line("Configuration Fault Enable = ", OnOff(b & 0x08));
  line("Red Cable Fault Enable = ", OnOff(b & 0x10));
  const bool high = b & 0x20;
  // `VoltScaleDouble` selects the doubled voltage pair; bit 0x20 selects the higher pair of either
  // scale.
  line("AC Dropout/Restore Select = ",
       ctx.identity.VoltScaleDouble
           ? (high ? QStringLiteral("196V / 206V") : QStringLiteral("184V / 196V"))
           : (high ? QStringLiteral("98V / 103V") : QStringLiteral("92V / 98V")));
  if (fyaType)
    line("Flashing Yellow Arrow Enable = ", Pairs(a >> 4, kPairs9, QStringLiteral("None")));
  // The check value is left unmarked because it changes with every configuration.
  f.body.append(AlignedUnmarked(QStringLiteral("Configuration Check Value = "),
                                QString::number(Be16(r, 43)), 33));
}

namespace {

// The option lines of the K85 layout, in the order they are written; a line not set is left out.
struct K85Lines {
  // An empty member means the line is left out. `DecodeK85`'s line helper skips empty values.
  // `clearOnPuLabel` is the only member that holds a label rather than a value.
  QString redFailTiming, recurrentPulse, watchdogTiming, watchdogEnable, gyEnable, sfPolarity,
      glimra, redFailBySsm, dualTiming, clearOnPu, clearOnPuLabel, minimumFlash, configFault,
      redCable, brownout, pinEe, fya, fyaFlashRate;
};

QString Invert(bool set) { return set ? QStringLiteral("INVERT") : QStringLiteral("NORMAL"); }
QString FyaMode(bool fyac) {
  return fyac ? QStringLiteral("(Mode=FYAC)") : QStringLiteral("(Mode=FYA)");
}

// This is for models 7 and 8. Options come from bytes 74 and 75, minimum flash from 73, and
// flashing yellow arrows from 86. The bit meanings differ from `K85Newer`: watchdog timing is bit
// 0x01 here and 0x04 there.
K85Lines K85Orval(const QByteArray& r, const MonitorIdentity& id) {
  K85Lines k;
  const uint8_t b73 = Byte(r, 73), b74 = Byte(r, 74), b75 = Byte(r, 75), b86 = Byte(r, 86);
  k.watchdogTiming = b74 & 0x01 ? QStringLiteral("1.0 second") : QStringLiteral("1.5 second");
  k.clearOnPuLabel = QStringLiteral("Watchdog Clear on PU = ");
  k.clearOnPu = EnabledText(b74 & 0x02);
  k.redCable = EnabledText(b74 & 0x04);
  k.recurrentPulse = EnabledText(!(b74 & 0x08));
  // The SF#1 polarity line is only set below firmware version 89, or on model 8 at any version.
  if (id.FirmwareVersion < 89 || id.ModelCode == 8) k.sfPolarity = Invert(b74 & 0x10);
  k.redFailTiming = b74 & 0x20 ? QStringLiteral("700-1000 ms") : QStringLiteral("1200-1500 ms");
  k.glimra = EnabledText(b74 & 0x40);
  k.dualTiming = b74 & 0x80 ? QStringLiteral("700-1000 ms") : QStringLiteral("350-500 ms");
  k.brownout = b75 & 0x01 ? QStringLiteral("92 +/- 2 Vrms") : QStringLiteral("98 +/- 2 Vrms");
  k.pinEe = Invert(b75 & 0x02);
  k.configFault = EnabledText(b75 & 0x04);
  // Byte 73 is a count of seconds here, with 0 shown as OFF. `K85Newer` reads a single enable bit
  // instead.
  k.minimumFlash =
      b73 == 0 ? QStringLiteral("OFF") : QString::number(b73) + QStringLiteral(" seconds");
  // With no pair bits set, `fyaFlashRate` stays empty, so its line is left out.
  if ((b86 & 0x0F) == 0) {
    k.fya = QStringLiteral("<none>");
  } else {
    // Mode-H needs both 0x10 and 0x80 set. It then switches to the 1-13 pair names. Since the low
    // nibble is not zero, the `none` text passed to `Pairs` is never used.
    const bool modeH = (b86 & 0x10) && (b86 & 0x80);
    k.fya = Pairs(b86 & 0x0F, modeH ? kPairs13 : kPairs9, QString()) +
            (modeH ? QStringLiteral("(Mode=FYAC Mode-H)") : FyaMode(b86 & 0x80));
    k.fyaFlashRate = EnabledText(!(b86 & 0x40));
  }
  return k;
}

// This is for K85 models other than 7 and 8. Options are spread over bytes 73 to 77. Unlike
// `K85Orval`, the flash rate line is always set, even when there are no pairs.
K85Lines K85Newer(const QByteArray& r, const MonitorIdentity& id) {
  K85Lines k;
  const uint8_t b73 = Byte(r, 73), b74 = Byte(r, 74), b75 = Byte(r, 75), b76 = Byte(r, 76),
                b77 = Byte(r, 77);
  k.redFailTiming = b74 & 0x01 ? QStringLiteral("1200-1500 ms") : QStringLiteral("700-1000 ms");
  k.recurrentPulse = EnabledText(!(b74 & 0x02));
  k.watchdogTiming = b74 & 0x04 ? QStringLiteral("1 second") : QStringLiteral("1.5 seconds");
  k.watchdogEnable = EnabledText(b73 & 0x01);
  k.gyEnable = EnabledText(b74 & 0x08);
  if (id.FirmwareVersion < 89) k.sfPolarity = Invert(b74 & 0x10);
  k.glimra = EnabledText(b74 & 0x20);
  k.redFailBySsm = EnabledText(b74 & 0x40);
  k.dualTiming = b77 & 0x02 ? QStringLiteral("700-1000 ms") : QStringLiteral("350-500 ms");
  k.clearOnPuLabel = QStringLiteral("WDT Error Clear on PU = ");
  // A clear bit 0x01 means enabled, as with recurrent pulse and the flash rate fault.
  k.clearOnPu = EnabledText(!(b76 & 0x01));
  k.minimumFlash = EnabledText(b76 & 0x02);
  k.configFault = EnabledText(b76 & 0x04);
  k.redCable = EnabledText(b76 & 0x08);
  k.brownout = b76 & 0x10 ? QStringLiteral("98 +/- 2 Vrms") : QStringLiteral("92 +/- 2 Vrms");
  k.pinEe = Invert(b77 & 0x01);
  const bool fyac = b74 & 0x80;
  if ((b75 & 0x0F) == 0) {
    k.fya = QStringLiteral("<none>");
  } else if (id.FirmwareType == 67) {
    const QStringList fyaPairs = {QStringLiteral("1-13 "), QStringLiteral("2-14 "),
                                  QStringLiteral("3-15 "), QStringLiteral("4-16 ")};
    k.fya = Pairs(b75 & 0x0F, fyac ? kPairs13 : fyaPairs, QString()) + FyaMode(fyac);
  } else {
    k.fya = Pairs(b75 & 0x0F, kPairs9, QString()) + FyaMode(fyac);
  }
  k.fyaFlashRate = EnabledText(!(b77 & 0x40));
  return k;
}

}  // namespace

// Model codes 7 and 8 use the Orval option layout. Model 7 and above have 18 channels, the rest
// 16. Three-byte big-endian words fill positions 1 to 51 for 18 channels, and the grids start at
// 52.
void DecodeK85(const QByteArray& r, const LogDecodeContext& ctx, ConfigChangeFields& f) {
  const int m = ctx.identity.ModelCode;
  const bool orval = m == 7 || m == 8;
  const int channels = m >= 7 ? 18 : 16;
  QList<uint32_t> words;
  // There is one word per channel but the last, at positions 1, 4, 7 and on, so 17 words for 18
  // channels.
  for (int i = 1; i < channels; ++i) words.append(Be24(r, 3 * i - 2));
  f.permissives = PermissiveLines(ClearBitPermissives(words, channels));

  AddGrid(f.body, QStringLiteral("   Red Fail Enable (X=Enable):"), Be24(r, 52), channels);
  f.body.append(EmptyLine());
  f.body.append(Fixed(QStringLiteral("   Dual Indication Enables (X=Enable):")));
  AddSubGrid(f.body, QStringLiteral("     Green-Yellow Dual Enable:"), Be24(r, 55), channels);
  AddSubGrid(f.body, QStringLiteral("     Yellow-Red Dual Enable:"), Be24(r, 58), channels);
  AddSubGrid(f.body, QStringLiteral("     Green-Red Dual Enable:"), Be24(r, 61), channels);
  // Orval models get both clearance grids. Other models from code 2 up get only the minimum yellow
  // grid, and below 2 neither is shown.
  if (orval) {
    f.body.append(EmptyLine());
    f.body.append(Fixed(QStringLiteral("   Clearance Enables (X=Enable):")));
    AddSubGrid(f.body, QStringLiteral("     Minimum Yellow Clearance Enable:"), Be24(r, 64),
               channels);
    AddSubGrid(f.body, QStringLiteral("     Minimum Yellow Plus Red Clearance Enable:"),
               Be24(r, 67), channels);
  } else if (m >= 2) {
    AddGrid(f.body, QStringLiteral("   Minimum Yellow Clearance Enable:"), Be24(r, 64), channels);
  }
  AddGrid(f.body, QStringLiteral("   Yellow Disable (X=Disable):"), Be24(r, 70), channels);

  f.body.append(EmptyLine());
  f.body.append(Fixed(QStringLiteral("   Unit Data:")));
  const K85Lines k = orval ? K85Orval(r, ctx.identity) : K85Newer(r, ctx.identity);
  // Values are indented 5 and keyed by label. An empty value is left out, so each member
  // `K85Orval` or `K85Newer` does not set drops its line.
  auto line = [&](const QString& label, const QString& value) {
    if (!value.isEmpty()) f.body.append(Marked(label, 5, label + value));
  };
  line(QStringLiteral("Red Fail Fault Timing = "), k.redFailTiming);
  line(QStringLiteral("Recurrent Pulse = "), k.recurrentPulse);
  line(QStringLiteral("Watchdog Timing = "), k.watchdogTiming);
  line(QStringLiteral("Watchdog Enable Switch = "), k.watchdogEnable);
  line(QStringLiteral("GY Enable = "), k.gyEnable);
  line(QStringLiteral("SF#1 Polarity = "), k.sfPolarity);
  line(QStringLiteral("Glimra Thresholds = "), k.glimra);
  line(QStringLiteral("Red Fail Enabled by SSM = "), k.redFailBySsm);
  line(QStringLiteral("Dual Indication Fault Timing = "), k.dualTiming);
  line(k.clearOnPuLabel, k.clearOnPu);
  line(QStringLiteral("Minimum Flash = "), k.minimumFlash);
  line(QStringLiteral("Config Change Fault = "), k.configFault);
  line(QStringLiteral("Red Cable Fault = "), k.redCable);
  line(QStringLiteral("AC Line Brownout = "), k.brownout);
  line(QStringLiteral("Pin EE Polarity = "), k.pinEe);
  line(QStringLiteral("Flashing Yellow Arrows = "), k.fya);
  line(QStringLiteral("FYA Flash Rate Fault = "), k.fyaFlashRate);
  // The time stamp takes bytes 78 to 83, so the check value follows at 84. It is shown in decimal
  // and hex and is never marked.
  const uint32_t check = Be16(r, 84);
  ConfigLine c = Fixed(QStringLiteral("Configuration Check Value = ") + QString::number(check) +
                       QStringLiteral(" (0x") + Hex(check) + QStringLiteral(")"));
  c.indent = Spaces(5);
  f.body.append(c);
}

}  // namespace config_change

using namespace config_change;

// The tests run in order and the first match wins. The comm version test comes before any model
// test.
ConfigChangeFamily ChooseConfigChangeFamily(const MonitorIdentity& id) {
  const int m = id.ModelCode;
  // The old command (below comm version 37) always answers with 26-byte records.
  if (id.CommVersion < 37) return m >= 0 ? ConfigChangeFamily::K26 : ConfigChangeFamily::None;
  // Conflict monitors switch to the 85-byte layout from firmware version 80.
  if (ConflictMonitorFamily(m))
    return id.FirmwareVersion >= 80 ? ConfigChangeFamily::K85 : ConfigChangeFamily::K44;
  if (m == 10 || m == 12) return ConfigChangeFamily::M47;
  if (m == 11 || m == 13) return ConfigChangeFamily::M64;
  if (SmallMonitorFamily(m)) return ConfigChangeFamily::S47;
  if (CmuFamily(m)) return ConfigChangeFamily::C187;
  if (Cmu2Family(m)) return ConfigChangeFamily::A256;
  return ConfigChangeFamily::None;
}

namespace {

// The 1-based position of the six time stamp bytes; 0 for no layout.
int TimePosition(ConfigChangeFamily family) {
  // Each K layout's time stamp follows its last option byte: K26 at 21, after byte 20; K44 at 37;
  // K85 at 78.
  switch (family) {
    case ConfigChangeFamily::K26:
      return 21;
    case ConfigChangeFamily::K44:
      return 37;
    case ConfigChangeFamily::K85:
      return 78;
    case ConfigChangeFamily::M47:
    case ConfigChangeFamily::S47:
      return 40;
    case ConfigChangeFamily::M64:
      return 56;
    case ConfigChangeFamily::C187:
      return 180;
    case ConfigChangeFamily::A256:
      return 249;
    case ConfigChangeFamily::None:
      break;
  }
  return 0;
}

}  // namespace

// The family must be set in `f` before decoding, because `DecodeCmu` reads it to tell C187 from
// A256.
ConfigChangeFields DecodeConfigChange(const QByteArray& record, const LogDecodeContext& ctx) {
  ConfigChangeFields f;
  f.family = ChooseConfigChangeFamily(ctx.identity);
  const int t = TimePosition(f.family);
  // An unknown layout returns with no lines and `timeValid` false.
  if (t == 0) return f;
  const auto when =
      DecodeEventTime(ctx.identity, Byte(record, t), Byte(record, t + 1), Byte(record, t + 2),
                      Byte(record, t + 3), Byte(record, t + 4), Byte(record, t + 5));
  // The lines are still decoded when the time is invalid. Only `timeValid` tells the caller to
  // leave the record out.
  f.timeValid = when.has_value();
  if (when) f.when = *when;
  switch (f.family) {
    case ConfigChangeFamily::K26:
      DecodeK26(record, ctx, f);
      break;
    case ConfigChangeFamily::K44:
      DecodeK44(record, ctx, f);
      break;
    case ConfigChangeFamily::K85:
      DecodeK85(record, ctx, f);
      break;
    case ConfigChangeFamily::M47:
      DecodeM47(record, ctx, f);
      break;
    case ConfigChangeFamily::S47:
      DecodeS47(record, ctx, f);
      break;
    case ConfigChangeFamily::M64:
      DecodeM64(record, ctx, f);
      break;
    case ConfigChangeFamily::C187:
    case ConfigChangeFamily::A256:
      DecodeCmu(record, ctx, f);
      break;
    case ConfigChangeFamily::None:
      break;
  }
  return f;
}

}  // namespace varno
