/*
 * Builds a StatusLayout top to bottom. The constructor fixes one width for all sections, and each
 * Add call appends frames, texts, lamps and symbols below the previous section and advances m_y.
 * Finish then sizes the window and hands the result over. Text and Box are the only ways texts
 * enter the output, and Value blanks each value when the builder has no data. Lookups by control
 * name search the finished vectors linearly.
 */
#include "status/status_layout.h"

#include <algorithm>

namespace varno {

namespace {

constexpr double kMargin = 10, kGap = 10, kTitle = 24;
constexpr double kTopHeight = 100, kTimeWidth = 270, kPicture = 100;
constexpr double kRowHeader = 72, kMinColumn = 54, kLabelRow = 32, kColourRow = 66;
constexpr double kLampRow = 42;  // a colour row without voltage boxes
constexpr double kLamp = 30, kSymbol = 15;
constexpr double kEntryLabel = 175, kEntryBox = 82, kEntryUnit = 56, kEntryRow = 34;
// Two entry columns of label, box and unit plus 30 for padding: 2 × 313 + 30 = 656.
constexpr double kCabinetWidth = 2 * (kEntryLabel + kEntryBox + kEntryUnit) + 30;
constexpr double kLegendWidth = 270;

const char* const kColourNames[] = {"Red", "Yellow", "Green", "Walk"};
const char* const kColourControl[] = {"R", "Y", "G", "W"};

}  // namespace

const LayoutText* StatusLayout::Text(const QString& name) const {
  for (const LayoutText& t : texts)
    if (t.name == name) return &t;
  // Returns the first text with that name, or null when no text has it.
  return nullptr;
}

const LayoutFrame* StatusLayout::Frame(const QString& name) const {
  for (const LayoutFrame& f : frames)
    if (f.name == name) return &f;
  return nullptr;
}

StatusLayoutBuilder::StatusLayoutBuilder(int channelColumns, bool withData)
    : m_withData(withData), m_y(kMargin) {
  const double channelMin = kRowHeader + 20 + channelColumns * kMinColumn;
  // The widest of the three sections decides. Cabinet plus legend is 656 + 10 + 270 = 936, the top
  // row is 770, and the grid is 92 + 54 per channel, so 16 channels make 956 and win.
  m_width = std::max(
      {kCabinetWidth + kGap + kLegendWidth, channelMin, 380 + kTimeWidth + kPicture + 2 * kGap});
}

void StatusLayoutBuilder::Frame(const QRectF& r, const QString& title, const char* name) {
  m_out.frames.push_back({r, title, QString::fromLatin1(name)});
}

LayoutText& StatusLayoutBuilder::Text(const QRectF& r, const QString& text, const QString& name) {
  LayoutText t;
  t.rect = r;
  t.text = text;
  t.name = name;
  m_out.texts.push_back(t);
  // The reference points into the vector and is valid only until the next Text or Box call, which
  // may reallocate it.
  return m_out.texts.back();
}

LayoutText& StatusLayoutBuilder::Box(const QRectF& r, const QString& text, const QString& name,
                                     int fontPx) {
  LayoutText& t = Text(r, text, name);
  t.boxed = true;
  t.bold = true;
  t.fontPx = fontPx;
  t.align = Qt::AlignCenter;
  return t;
}

void StatusLayoutBuilder::AddFaultRow(const FaultRow& row) {
  const double y = m_y;
  // The fault frame takes whatever the time frame and picture leave; at width 936 it is 936 − 270
  // − 100 − 20 = 546.
  const double faultWidth = m_width - kTimeWidth - kPicture - 2 * kGap;
  const QRectF fault(kMargin, y, faultWidth, kTopHeight);
  Frame(fault, QStringLiteral("Fault Status"), "fraFault");
  Box({fault.x() + 10, y + kTitle + 2, faultWidth - 20, 34}, Value(row.fault),
      QStringLiteral("txtFault"), 20);
  const QRectF second(fault.x() + 10, y + kTitle + 42, faultWidth - 20, 28);
  if (row.faultStatusBox) {
    // Without data the box is drawn empty even when the record would hide it, so the frame keeps
    // its shape.
    if (!m_withData || row.faultStatusShown)
      Box(second, Value(row.faultStatus), QStringLiteral("txtFaultStatus"));
  } else if (m_withData && row.faultStatusShown && !row.faultStatus.isEmpty()) {
    LayoutText& label = Text(second, row.faultStatus, QStringLiteral("lblFaultStatus"));
    label.fontPx = 15;
    label.bold = true;
    label.align = Qt::AlignCenter;
  }
  if (!m_withData || row.timeShown) {
    const QRectF time(fault.right() + kGap, y, kTimeWidth, kTopHeight);
    Frame(time, Value(row.timeCaption), "frmTime");
    Box({time.x() + 10, y + kTitle + 2, kTimeWidth - 20, 34}, Value(row.time),
        QStringLiteral("txtTime"), 20);
    Box({time.x() + 10, y + kTitle + 42, kTimeWidth - 20, 28}, Value(row.date),
        QStringLiteral("txtDate"));
  }
  // The picture's right edge sits at the margin plus the full width, in line with the sections
  // below; it is painted only with data.
  m_out.picture = QRectF(kMargin + m_width - kPicture, y, kPicture, kPicture);
  m_out.pictureShown = m_withData && row.picture;
  m_y += kTopHeight + kGap;
}

void StatusLayoutBuilder::AddChannelGrid(const ChannelGrid& g) {
  const double y = m_y;
  const double rowHeight = g.voltageChannels > 0 ? kColourRow : kLampRow;
  // Example: three rows with voltage boxes give 24 + 32 + 3 × 66 + 6 = 260.
  const double gridHeight = kTitle + kLabelRow + g.rows * rowHeight + 6;
  const QRectF frame(kMargin, y, m_width, gridHeight);
  Frame(frame, g.title, "fraChannels");
  // Columns share the width left after the row headers; max keeps a zero count from dividing by
  // zero.
  const double column = (m_width - 20 - kRowHeader) / std::max(g.count, 1);
  const double x0 = frame.x() + 10 + kRowHeader;
  const double labelY = y + kTitle;
  for (int i = 0; i < g.count; ++i) {
    const ChannelStatus& ch = g.channels[i];
    const double cx = x0 + i * column;
    LayoutText& label = Text({cx + 6, labelY, column - 12, kLabelRow - 4}, QString::number(i + 1),
                             QStringLiteral("lblCh%1").arg(i + 1));
    label.bold = true;
    label.fontPx = 17;
    label.align = Qt::AlignCenter;
    label.alert = m_withData && ch.faulted;
    // Rows map to SignalColour by index, so rows must stay within the four entries of the name
    // tables.
    for (int r = 0; r < g.rows; ++r) {
      const double rowY = labelY + kLabelRow + r * rowHeight;
      const auto colour = static_cast<SignalColour>(r);
      // Without data, channels without a walk indicator still get their walk lamp, since hasWalk
      // is ignored then.
      if (colour == SignalColour::Walk && !ch.hasWalk && m_withData) continue;
      const double centre = cx + column / 2;
      const QRectF lamp(centre - kLamp / 2, rowY, kLamp, kLamp);
      m_out.lamps.push_back({lamp, colour, m_withData && ch.on[r], i + 1});
      if (m_withData && (ch.fc[r] || ch.rp[r]))
        m_out.symbols.push_back(
            {{lamp.right() + 2, rowY - 2, kSymbol, kSymbol}, ch.fc[r], ch.rp[r], i + 1, colour});
      // Voltage boxes exist with or without data and are only emptied by Value; a box name reads
      // like txtRChVolt3.
      if (i < g.voltageChannels)
        Box({cx + 4, rowY + kLamp + 4, column - 8, 24}, Value(ch.volts[r]),
            QStringLiteral("txt%1ChVolt%2").arg(QLatin1String(kColourControl[r])).arg(i + 1), 14);
    }
  }
  for (int r = 0; r < g.rows; ++r) {
    LayoutText& h = Text({frame.x() + 10, labelY + kLabelRow + r * rowHeight, kRowHeader, kLamp},
                         QString::fromLatin1(kColourNames[r]));
    h.bold = true;
    h.fontPx = 14;
  }
  Text({frame.x() + 10, labelY, kRowHeader, kLabelRow - 4}, QStringLiteral("Channel")).fontPx = 12;
  m_y += gridHeight + kGap;
}

void StatusLayoutBuilder::AddCabinet(const QString& caption,
                                     const std::vector<CabinetEntry>& entries,
                                     const QString& legendTitle,
                                     const std::vector<LegendEntry>& legend) {
  const double y = m_y;
  // Two entries per row, rounded up, so seven entries take four rows.
  const int entryRows = static_cast<int>((entries.size() + 1) / 2);
  const int legendRows = static_cast<int>(legend.size());
  // At least three rows; eight entries and a three-line legend give 24 + 4 × 34 + 8 = 168.
  const double height = kTitle + std::max({entryRows, legendRows, 3}) * kEntryRow + 8;
  // The cabinet always leaves room for the legend, even when the legend is not drawn.
  const QRectF cabinet(kMargin, y, m_width - kLegendWidth - kGap, height);
  Frame(cabinet, Value(caption), "frmCabStat");
  const double entryWidth = (cabinet.width() - 30) / 2;
  for (size_t k = 0; k < entries.size(); ++k) {
    const CabinetEntry& e = entries[k];
    if (e.label.isEmpty()) continue;
    const double ex = cabinet.x() + 10 + (k % 2) * (entryWidth + 10);
    const double ey = y + kTitle + (k / 2) * kEntryRow;
    Text({ex, ey, entryWidth - kEntryBox - kEntryUnit, kEntryRow - 6}, e.label, e.labelName)
        .fontPx = 14;
    Box({ex + entryWidth - kEntryBox - kEntryUnit, ey, kEntryBox, kEntryRow - 6}, Value(e.value),
        e.name);
    Text({ex + entryWidth - kEntryUnit + 6, ey, kEntryUnit - 6, kEntryRow - 6}, e.unit).fontPx = 14;
  }
  // The legend frame and its symbols appear only with data, leaving the reserved area blank
  // otherwise.
  if (m_withData && !legend.empty()) {
    const QRectF frame(cabinet.right() + kGap, y, kLegendWidth, height);
    Frame(frame, legendTitle, "fraLegend");
    for (int k = 0; k < legendRows; ++k) {
      const double ly = y + kTitle + k * kEntryRow + 4;
      m_out.symbols.push_back({{frame.x() + 12, ly + 3, kSymbol + 3, kSymbol + 3},
                               legend[k].cross,
                               legend[k].circle,
                               0,
                               SignalColour::Red});
      Text({frame.x() + 40, ly, kLegendWidth - 50, kEntryRow - 8}, legend[k].text).fontPx = 14;
    }
  }
  m_y += height + kGap;
}

StatusLayout StatusLayoutBuilder::Finish() {
  // The height drops the gap the last section added. m_out is moved out, so the builder is spent
  // after this call.
  m_out.size = QSizeF(m_width + 2 * kMargin, m_y - kGap + kMargin);
  return std::move(m_out);
}

}  // namespace varno
