// The configuration change layouts of the cabinet monitor units (C187, A256): the data key
// configuration in force after the change.
#include "app/helpers.h"
#include "logs/config_change_parts.h"

namespace varno::config_change {

namespace {

// There are 32 channels in three columns each after "Ch:", so `left(87)` keeps exactly channels 1
// to 28 (3 + 28 × 3 = 87).
const QString kCmuHeader = QStringLiteral(
    "Ch:  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 "
    "30 31 32");
const QString kCmuLabelHeader = QStringLiteral(
    "Ch:  1  2 2P  3  4 4P  5  6 6P  7  8 8P 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 "
    "30 31 32");

// Holds references only, so it must not outlive the record, the context or the list it appends to.
// `out` is `f.body`.
struct Cmu {
  const QByteArray& r;
  const LogDecodeContext& ctx;
  bool atc;  // A256
  QList<ConfigLine>& out;

  QString Label(int channel) const {
    return ChannelLabel(channel, ctx.display.PhPedLabels, ctx.identity.ModelCode);
  }
  // A channel number with a leading blank when it is 9 or less, or its label.
  QString Channel2(int channel) const {
    if (ctx.display.PhPedLabels) return Label(channel);
    // Numbers are right-aligned in two columns, so 7 gives " 7".
    return QStringLiteral("%1").arg(channel, 2);
  }
  // Both headers start with "Ch:", and 28 channels cut them after the 28th column.
  QString Header(int channels) const {
    const QString& h = ctx.display.PhPedLabels ? kCmuLabelHeader : kCmuHeader;
    return channels == 28 ? h.left(87) : h;
  }
  // Title, header and row; `indent` is the header's indent, the row's is three more.
  void Grid(const QString& title, uint32_t mask, int channels, int indent) {
    out.append(Fixed(title));
    out.append(Fixed(Spaces(indent) + Header(channels)));
    // The row indent is three more than the header's so the cells clear "Ch:" and fall under the
    // numbers.
    out.append(Marked(title, indent + 3, Cells(mask, channels)));
  }
  // The heading and its empty line are unkeyed and never marked.
  void Heading(const QString& text) {
    out.append(EmptyLine());
    out.append(Fixed(text));
  }
  // The line is keyed by label with a five-column indent, like the K85 unit lines.
  void UnitLine(const QString& label, const QString& value) {
    out.append(Marked(label, 5, label + value));
  }
};

QString EnabledCmu(bool on) { return on ? QStringLiteral("Enabled") : QStringLiteral("Disabled"); }

QString WithHex(uint32_t v) {
  return QString::number(v) + QStringLiteral(" (0x") + Hex(v) + QStringLiteral(")");
}

// Bits 0 to 4 give the channel and bits 5 to 6 give the colour. Bit 7 is not read. A colour index
// of 0 maps to the empty entry, so no colour word is added. For example, 0x45 gives "= Channel "
// plus the label of channel 5, then " Yellow".
QString SourceText(uint8_t v, const Cmu& c) {
  if (v == 0) return QStringLiteral("= None");
  static const char* const kColours[] = {"", "Red", "Yellow", "Green"};
  const QString colour = QString::fromLatin1(kColours[(v & 0x60) >> 5]);
  // A source without colour bits ends after the channel.
  return QStringLiteral("= Channel ") + c.Label(v & 0x1F) +
         (colour.isEmpty() ? QString() : QStringLiteral(" ") + colour);
}

// A no-load threshold in mA: bytes above 120 count 16 mA steps from 120 mA up.
int NoLoadMilliamps(uint8_t b) { return b > 120 ? b * 16 - 1800 : b; }

// `t` gets one blank for each of under 1000, under 100 and under 10, plus one more at zero. So 136
// gets one blank and 5 gets three.
QString NoLoadCell(bool enabled, int t) {
  QString cell = enabled ? QStringLiteral("       X") : QStringLiteral("       .");
  cell += Spaces((t < 1000) + (t < 100) + (t < 10) + (t == 0));
  return cell + QStringLiteral("    ") + QString::number(t) + QStringLiteral(" mA");
}

// `scale` must be 0 to 3, which the caller's mask ensures. The threshold is `t` percent times the
// step: scale 2 with t = 40 shows "40%" and "0.200A".
QString CurrentSenseRow(const Cmu& c, int channel, int scale, int t) {
  static const char* const kScales[] = {"   0.25A   ", "   0.33A   ", "   0.50A   ", "    1.0A   "};
  static const double kSteps[] = {0.0025, 0.0033, 0.005, 0.01};
  return c.Channel2(channel) + QString::fromLatin1(kScales[scale]) +
         (t <= 9 ? QStringLiteral(" ") : QString()) + QString::number(t) +
         QStringLiteral("%     ") + QString::number(t * kSteps[scale], 'f', 3) +
         QStringLiteral("A");
}

// Flashing-yellow-arrow pairs: where the OLP, LT and OPP bytes begin and how many pairs.
struct PairLayout {
  // A count of 0 means the record has no pair section.
  int olp = 0, lt = 0, opp = 0, count = 0;
};

// C187 needs firmware 34 or later for six pairs at 188, 194 and 200. A256 firmware 32 and later
// holds eight pairs per byte group.
PairLayout Pairs(bool atc, int firmwareVersion) {
  if (!atc) return firmwareVersion >= 34 ? PairLayout{188, 194, 200, 6} : PairLayout{};
  if (firmwareVersion >= 32) return {257, 265, 273, 8};
  // 21 to 31: the record has room for six pairs only, so six are shown.
  if (firmwareVersion >= 21) return {257, 263, 269, 6};
  return {};
}

// A channel of 0 shows as "--".
QString PairChannel(int ch) {
  return ch == 0 ? QStringLiteral("--") : QStringLiteral("%1").arg(ch, 2);
}

// Pair j's three bytes sit at offset j−1 in each byte group. Each line has its own key, so the
// enable, OLP, LT and OPP lines are marked separately.
void AddPairs(Cmu& c, const PairLayout& p) {
  c.out.append(Fixed(QStringLiteral("     FYA Channel Configuration:")));
  for (int j = 1; j <= p.count; ++j) {
    const uint8_t olp = Byte(c.r, p.olp + j - 1), lt = Byte(c.r, p.lt + j - 1),
                  opp = Byte(c.r, p.opp + j - 1);
    const QString pair = QStringLiteral("FYA Pair #%1 ").arg(j);
    c.out.append({pair, QStringLiteral("       "), QStringLiteral("*>     "),
                  QStringLiteral("FYA Pair #%1  ").arg(j) + EnabledCmu(olp & 0x20)});
    // The OLP channel is stored one lower than shown and masked to five bits. The LT and OPP
    // channels use six bits, shown as stored.
    c.out.append({pair + QStringLiteral("OLP"), Spaces(8), QStringLiteral("*>      "),
                  QStringLiteral("OLP Channel = ") + PairChannel((olp & 0x1F) + 1) +
                      QStringLiteral("    Flash Rate Detect = ") + EnabledCmu(olp & 0x40)});
    c.out.append({pair + QStringLiteral("LT"), Spaces(8), QStringLiteral("*>      "),
                  QStringLiteral("LT  Channel = ") + PairChannel(lt & 0x3F) +
                      QStringLiteral("            R&Y Input = ") + EnabledCmu(lt & 0x40)});
    c.out.append({pair + QStringLiteral("OPP"), Spaces(8), QStringLiteral("*>      "),
                  QStringLiteral("OPP Channel = ") + PairChannel(opp & 0x3F) +
                      QStringLiteral("   Yellow Trap Detect = ") + EnabledCmu(opp & 0x40)});
    c.out.append(EmptyLine());
  }
}

}  // namespace

// For A256, the unit data bytes sit 69 positions later than in C187. The grids up to byte 107 are
// shared.
void DecodeCmu(const QByteArray& r, const LogDecodeContext& ctx, ConfigChangeFields& f) {
  const bool atc = f.family == ConfigChangeFamily::A256;
  const int base = atc ? 69 : 0;  // where the A256 layout lies beyond the shared part

  const uint8_t version = Byte(r, 1);
  // Versions below 10 get a leading zero, so 7 shows as "07".
  f.preamble.append(
      {QStringLiteral("Data Key Version"), QStringLiteral("   "), QStringLiteral(" *>"),
       QStringLiteral("Data Key Version: ") + (version < 10 ? QStringLiteral("0") : QString()) +
           QString::number(version)});
  f.preamble.append({QStringLiteral("Datakey Check Value"), QStringLiteral("   "),
                     QStringLiteral(" *>"),
                     QStringLiteral("Datakey Check Value = ") + WithHex(Le16(r, atc ? 247 : 178))});
  f.preamble.append(EmptyLine());

  Cmu c{r, ctx, atc, f.body};
  // Permissives: rows 1 to 31, one bit per partner above the row, packed without gaps.
  int bit = 0;
  for (int row = 1; row <= 31; ++row) {
    QStringList partners;
    for (int p = row + 1; p <= 32; ++p, ++bit)
      if (Byte(r, 2 + bit / 8) >> (bit % 8) & 1) partners << c.Channel2(p);
    const QString ch = (ctx.display.PhPedLabels
                            ? c.Label(row)
                            : QString::number(row) + (row < 10 ? QStringLiteral(" ") : QString())) +
                       QStringLiteral(" with: ");
    f.permissives.append(
        {QStringLiteral("perm %1").arg(row), QStringLiteral("    Ch ") + ch,
         QStringLiteral(" *> Ch ") + ch,
         partners.isEmpty() ? QStringLiteral("no channels") : partners.join(QStringLiteral(", "))});
  }

  c.Heading(QStringLiteral("   Lack of Signal Enable (X=Enable):"));
  // The four-blank header indent plus "Ch:" matches the row indent of 7.
  f.body.append(Fixed(Spaces(4) + c.Header(32)));
  f.body.append(Marked(QStringLiteral("Lack of Signal"), 7, Cells(Le32(r, 64), 32)));

  c.Heading(QStringLiteral("   Dark Channel Maps (X=ON):"));
  // The four maps lie at bytes 68, 72, 76 and 80, just before the multiple-enable words at 84.
  for (int m = 1; m <= 4; ++m)
    c.Grid(QStringLiteral("     Map #%1").arg(m), Le32(r, 68 + 4 * (m - 1)), 32, 6);

  c.Heading(QStringLiteral("   Multiple Enables (X=Enable):"));
  c.Grid(QStringLiteral("     Green-Yellow Multiple Enable:"), Le32(r, 84), 32, 6);
  c.Grid(QStringLiteral("     Yellow-Red Multiple Enable:"), Le32(r, 88), 32, 6);
  c.Grid(QStringLiteral("     Green-Red Multiple Enable:"), Le32(r, 92), 32, 6);

  c.Heading(QStringLiteral("   Clearance Enables (X=Enable):"));
  c.Grid(QStringLiteral("     Minimum Yellow Clearance Enable:"), Le32(r, 96), 32, 6);
  c.Grid(QStringLiteral("     Minimum Yellow Plus Red Clearance Enable:"), Le32(r, 100), 32, 6);

  c.Heading(QStringLiteral("   Yellow Disable (X=Disable):"));
  // C187 shows 28 yellow-disable cells and A256 shows all 32.
  const int yellowCells = atc ? 32 : 28;
  f.body.append(Fixed(Spaces(4) + c.Header(yellowCells)));
  f.body.append(Marked(QStringLiteral("Yellow Disable"), 7, Cells(Le32(r, 104), yellowCells)));

  const int fieldCheck = atc ? 216 : 147;
  c.Heading(QStringLiteral("   Field Check Enable (X=Enable):"));
  f.body.append(Fixed(Spaces(4) + c.Header(32)));
  const char* const kRows[] = {"R:", "Y:", "G:"};
  for (int k = 0; k < 3; ++k) {
    const QString name = QString::fromLatin1(kRows[k]);
    // Each indent is seven characters wide, matching the header, and each row is keyed by its
    // colour letter.
    f.body.append({QStringLiteral("Field Check ") + name, QStringLiteral("     ") + name,
                   QStringLiteral(" *>  ") + name, Cells(Le32(r, fieldCheck + 4 * k), 32)});
  }

  if (!atc) {
    c.Heading(QStringLiteral("   Load Current Sense Unit:"));
    c.Grid(QStringLiteral("     Load Current Sense Enable (X=Enable):"), Le32(r, 108), 28, 6);
    f.body.append(EmptyLine());
    f.body.append(Fixed(QStringLiteral("      Ch   Scale  Value  Threshold")));
    for (int ch = 1; ch <= 28; ++ch) {
      // Scales are packed two bits per channel, four per byte from byte 112. Channel 5 is in byte
      // 113, bits 0 to 1, and channel 28 is in byte 118, bits 6 to 7. The thresholds follow at 119
      // to 146.
      const int scale = Byte(r, 112 + (ch - 1) / 4) >> (2 * ((ch - 1) % 4)) & 0x03;
      f.body.append(Marked(QStringLiteral("Current Sense %1").arg(ch), 6,
                           CurrentSenseRow(c, ch, scale, Byte(r, 118 + ch))));
    }
  } else {
    c.Heading(QStringLiteral("   Output No-Load Current Enable (X=Enable) & Thresholds:"));
    f.body.append(
        Fixed(QStringLiteral("                   RED               YELLOW             GREEN")));
    f.body.append(Fixed(
        QStringLiteral("    Channel  Enabled-Threshold  Enabled-Threshold  Enabled-Threshold")));
    // The thresholds for red, yellow and green channel `ch` lie at 119, 151 and 183 plus `ch`.
    // That covers bytes 120 to 215, just before the field check words at 216.
    const uint32_t red = Le32(r, 108), yellow = Le32(r, 112), green = Le32(r, 116);
    for (int ch = 1; ch <= 32; ++ch) {
      const QString row = QStringLiteral("%1").arg(ch, 3) +
                          NoLoadCell(Bit(red, ch), NoLoadMilliamps(Byte(r, 119 + ch))) +
                          NoLoadCell(Bit(yellow, ch), NoLoadMilliamps(Byte(r, 151 + ch))) +
                          NoLoadCell(Bit(green, ch), NoLoadMilliamps(Byte(r, 183 + ch)));
      f.body.append(Marked(QStringLiteral("No-Load %1").arg(ch), 6, row));
    }
  }

  c.Heading(QStringLiteral("   Virtual Channel Assignments:"));
  const int virtualAt = atc ? 230 : 161;
  const char* const kSources[] = {"Red Source    ", "Yellow Source ", "Green Source  "};
  // Virtual channels 29 to 32 each take three source bytes: red, yellow, green. That is 12 bytes,
  // from 161 for C187 or 230 for A256.
  for (int v = 0; v < 4; ++v) {
    f.body.append(Fixed(QStringLiteral("     Channel %1:").arg(29 + v)));
    for (int k = 0; k < 3; ++k) {
      const QString label = QString::fromLatin1(kSources[k]);
      f.body.append(Marked(QStringLiteral("Virtual %1 ").arg(29 + v) + label, 6,
                           label + SourceText(Byte(r, virtualAt + 3 * v + k), c)));
    }
  }

  f.body.append(Fixed(QStringLiteral("   Unit Data:")));
  if (!atc) {
    f.body.append(Fixed(QStringLiteral("     AMU Configuration:")));
    for (int a = 1; a <= 4; ++a) {
      const uint8_t count = Byte(r, 172 + a);
      // A count other than 0, 6 or 14 leaves the text empty, so the line reads only "AMU #n: ".
      const QString text = count == 0    ? QStringLiteral("Disabled")
                           : count == 6  ? QStringLiteral("6 Channel")
                           : count == 14 ? QStringLiteral("14 Channel")
                                         : QString();
      f.body.append({QStringLiteral("AMU %1").arg(a), QStringLiteral("      "),
                     QStringLiteral(" *>   "), QStringLiteral("AMU #%1: ").arg(a) + text});
    }
  } else {
    c.Grid(QStringLiteral("     HDSP Channel Configuration (X=Enable):"), Le32(r, 242), 32, 6);
  }

  const PairLayout pairs = Pairs(atc, ctx.identity.FirmwareVersion);
  if (pairs.count > 0) AddPairs(c, pairs);

  const uint8_t supply = Byte(r, 160 + base);
  c.UnitLine(QStringLiteral("Minimum Flash = "),
             QString::number(Byte(r, 159 + base)) + QStringLiteral(" seconds"));
  c.UnitLine(QStringLiteral("12Vdc Supply Monitor = "), EnabledCmu(supply & 0x01));
  if (atc) {
    c.UnitLine(QStringLiteral("48Vdc Supply Monitor = "), EnabledCmu(supply & 0x04));
    c.UnitLine(QStringLiteral("HDFU #2 = "), EnabledCmu(supply & 0x02));
  }
  const uint8_t bus = Byte(r, 177 + base);
  // Bits 1 to 2 of the bus byte add to 15, giving addresses 15 to 18.
  c.UnitLine(QStringLiteral("CMU Serial Bus #1 Address = "), WithHex(15 + ((bus >> 1) & 0x03)));
  c.UnitLine(QStringLiteral("SEL1 Jumper = "), bus & 0x01 ? QStringLiteral("RP Detect Disabled")
                                                          : QStringLiteral("RP Detect Enabled"));
  f.body.append(EmptyLine());
  // This check value is marked when it changes, unlike the K44 and K85 check values.
  c.UnitLine(QStringLiteral("Kelt Configuration Check Value = "),
             WithHex(Le16(r, atc ? 255 : 186)));
}

}  // namespace varno::config_change
