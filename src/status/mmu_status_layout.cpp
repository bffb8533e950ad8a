#include "status/mmu_status_layout.h"

#include <algorithm>

#include "app/helpers.h"
#include "status/status_text.h"

namespace varno {

namespace {

constexpr double kMargin = 10, kGap = 10, kTitle = 24;
constexpr double kTopHeight = 100, kTimeWidth = 270, kPicture = 100;
constexpr double kRowHeader = 72, kMinColumn = 54, kLabelRow = 32, kColourRow = 66;
constexpr double kLamp = 30, kSymbol = 15;
constexpr double kEntryLabel = 175, kEntryBox = 82, kEntryUnit = 56, kEntryRow = 34;
constexpr double kCabinetWidth = 2 * (kEntryLabel + kEntryBox + kEntryUnit) + 30;
constexpr double kLegendWidth = 270;

const char* const kColourNames[] = {"Red", "Yellow", "Green", "Walk"};
const char* const kColourControl[] = {"R", "Y", "G", "W"};

struct Builder {
  MmuStatusLayout& out;

  void Frame(const QRectF& r, const QString& title, const char* name) {
    out.frames.push_back({r, title, QString::fromLatin1(name)});
  }
  LayoutText& Text(const QRectF& r, const QString& text, const QString& name = {}) {
    LayoutText t;
    t.rect = r;
    t.text = text;
    t.name = name;
    out.texts.push_back(t);
    return out.texts.back();
  }
  LayoutText& Box(const QRectF& r, const QString& text, const QString& name, int fontPx = 15) {
    LayoutText& t = Text(r, text, name);
    t.boxed = true;
    t.bold = true;
    t.fontPx = fontPx;
    t.align = Qt::AlignCenter;
    return t;
  }
};

struct CabinetEntry {
  const char* label;
  QString value;
  QString unit;
  const char* name;
};

}  // namespace

const LayoutText* MmuStatusLayout::Text(const QString& name) const {
  for (const LayoutText& t : texts)
    if (t.name == name) return &t;
  return nullptr;
}

const LayoutFrame* MmuStatusLayout::Frame(const QString& name) const {
  for (const LayoutFrame& f : frames)
    if (f.name == name) return &f;
  return nullptr;
}

MmuStatusLayout LayoutMmuStatus(const MmuStatus& st, bool withData) {
  MmuStatusLayout out;
  Builder b{out};
  const auto value = [withData](const QString& v) { return withData ? v : QString(); };
  const int n = st.channelCount;
  const int rows = st.walkRowShown ? 4 : 3;

  const double channelMin = kRowHeader + 20 + n * kMinColumn;
  const double width = std::max(
      {kCabinetWidth + kGap + kLegendWidth, channelMin, 380 + kTimeWidth + kPicture + 2 * kGap});
  double y = kMargin;

  // Fault status, clock, picture.
  const double faultWidth = width - kTimeWidth - kPicture - 2 * kGap;
  const QRectF fault(kMargin, y, faultWidth, kTopHeight);
  b.Frame(fault, QStringLiteral("Fault Status"), "fraFault");
  b.Box({fault.x() + 10, y + kTitle + 2, faultWidth - 20, 34}, value(st.faultText),
        QStringLiteral("txtFault"), 20);
  b.Box({fault.x() + 10, y + kTitle + 42, faultWidth - 20, 28}, value(st.faultStatusText),
        QStringLiteral("txtFaultStatus"));
  if (!withData || st.timeShown) {
    const QRectF time(fault.right() + kGap, y, kTimeWidth, kTopHeight);
    b.Frame(time, withData ? st.timeFrameCaption : QString(), "frmTime");
    b.Box({time.x() + 10, y + kTitle + 2, kTimeWidth - 20, 34},
          withData ? LongTimeText(st.time) : QString(), QStringLiteral("txtTime"), 20);
    b.Box({time.x() + 10, y + kTitle + 42, kTimeWidth - 20, 28},
          withData ? DateText(st.date) : QString(), QStringLiteral("txtDate"));
  }
  out.picture = QRectF(kMargin + width - kPicture, y, kPicture, kPicture);
  out.pictureShown = withData && st.faultActive;
  y += kTopHeight + kGap;

  // The channel grid: one column per channel, one row of lamps and voltage boxes per colour.
  const double gridHeight = kTitle + kLabelRow + rows * kColourRow + 6;
  const QRectF grid(kMargin, y, width, gridHeight);
  b.Frame(grid, QStringLiteral("Channel Status and RMS Voltage"), "fraChannels");
  const double column = (width - 20 - kRowHeader) / n;
  const double x0 = grid.x() + 10 + kRowHeader;
  const double labelY = y + kTitle;
  for (int i = 0; i < n; ++i) {
    const MmuChannelStatus& ch = st.channels[i];
    const double cx = x0 + i * column;
    LayoutText& label = b.Text({cx + 6, labelY, column - 12, kLabelRow - 4}, QString::number(i + 1),
                               QStringLiteral("lblCh%1").arg(i + 1));
    label.bold = true;
    label.fontPx = 17;
    label.align = Qt::AlignCenter;
    label.alert = withData && ch.faulted;
    for (int r = 0; r < rows; ++r) {
      const double rowY = labelY + kLabelRow + r * kColourRow;
      const auto colour = static_cast<SignalColour>(r);
      if (colour == SignalColour::Walk && !ch.hasWalk && withData) continue;
      const double centre = cx + column / 2;
      const QRectF lamp(centre - kLamp / 2, rowY, kLamp, kLamp);
      out.lamps.push_back({lamp, colour, withData && ch.on[r], i + 1});
      if (withData && (ch.fc[r] || ch.rp[r]))
        out.symbols.push_back(
            {{lamp.right() + 2, rowY - 2, kSymbol, kSymbol}, ch.fc[r], ch.rp[r], i + 1, colour});
      b.Box({cx + 4, rowY + kLamp + 4, column - 8, 24}, value(ch.volts[r]),
            QStringLiteral("txt%1ChVolt%2").arg(QLatin1String(kColourControl[r])).arg(i + 1), 14);
    }
  }
  for (int r = 0; r < rows; ++r) {
    LayoutText& h = b.Text({grid.x() + 10, labelY + kLabelRow + r * kColourRow, kRowHeader, kLamp},
                           QString::fromLatin1(kColourNames[r]));
    h.bold = true;
    h.fontPx = 14;
  }
  b.Text({grid.x() + 10, labelY, kRowHeader, kLabelRow - 4}, QStringLiteral("Channel")).fontPx = 12;
  y += gridHeight + kGap;

  // Cabinet values in two columns, and the legend beside them.
  std::vector<CabinetEntry> entries = {
      {"AC Line", st.acLine.trimmed(), QStringLiteral("Vrms"), "txtACLine"},
      {"Frequency", QString::number(st.frequency), QStringLiteral("Hz"), "txtFrequency"},
      {"Temperature", QString::number(st.temperature), value(st.temperatureUnit), "txtTemperature"},
      {"Red Enable", st.redEnable, {}, "txtRedEnable"},
      {"Red Fail Monitor", st.redFailMonitor, {}, "txtRedFailMonitor"},
      {"Red Enable Voltage", st.redEnableVolts, QStringLiteral("Vrms"), "txtRedEnableVolt"},
  };
  if (st.cuLoadSwitchFlashShown)
    entries.push_back({"CU Load Switch Flash", st.cuLoadSwitchFlash, {}, "txtCULoadSwitchFlash"});
  if (st.dc48Shown)
    entries.push_back({"48 Vdc Supply", st.dc48Supply, QStringLiteral("Vdc"), "txt48VdcSupply"});
  const int entryRows = static_cast<int>((entries.size() + 1) / 2);
  const double cabinetHeight = kTitle + std::max(entryRows, 3) * kEntryRow + 8;
  const QRectF cabinet(kMargin, y, width - kLegendWidth - kGap, cabinetHeight);
  b.Frame(cabinet, withData ? st.cabinetFrameCaption : QString(), "frmCabStat");
  const double entryWidth = (cabinet.width() - 30) / 2;
  for (size_t k = 0; k < entries.size(); ++k) {
    const CabinetEntry& e = entries[k];
    const double ex = cabinet.x() + 10 + (k % 2) * (entryWidth + 10);
    const double ey = y + kTitle + (k / 2) * kEntryRow;
    b.Text({ex, ey, entryWidth - kEntryBox - kEntryUnit, kEntryRow - 6},
           QString::fromLatin1(e.label))
        .fontPx = 14;
    b.Box({ex + entryWidth - kEntryBox - kEntryUnit, ey, kEntryBox, kEntryRow - 6}, value(e.value),
          QString::fromLatin1(e.name));
    b.Text({ex + entryWidth - kEntryUnit + 6, ey, kEntryUnit - 6, kEntryRow - 6}, e.unit).fontPx =
        14;
  }
  if (withData && st.legendShown) {
    const QRectF legend(cabinet.right() + kGap, y, kLegendWidth, cabinetHeight);
    b.Frame(legend, QStringLiteral("Fault Symbol Legend"), "fraLegend");
    const char* const kLegend[] = {"Field Check Error (FC)", "Recurrent Pulse Error (RP)",
                                   "FC and RP Error"};
    for (int k = 0; k < 3; ++k) {
      const double ly = y + kTitle + k * kEntryRow + 4;
      out.symbols.push_back({{legend.x() + 12, ly + 3, kSymbol + 3, kSymbol + 3},
                             k != 1,
                             k != 0,
                             0,
                             SignalColour::Red});
      b.Text({legend.x() + 40, ly, kLegendWidth - 50, kEntryRow - 8},
             QString::fromLatin1(kLegend[k]))
          .fontPx = 14;
    }
  }
  y += cabinetHeight + kMargin;
  out.size = QSizeF(width + 2 * kMargin, y);
  return out;
}

}  // namespace varno
