// What a status window draws, as a pure description: frames, labels, boxes, lamps and error
// symbols in logical pixels. Each family's layout function builds one from its record with the
// sections below; StatusView only paints it.
#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

#include "status/status_fields.h"

namespace varno {

struct LayoutFrame {
  QRectF rect;
  QString title;
  QString name;  // fraFault, frmTime, fraChannels, frmCabStat, fraLegend
};

struct LayoutText {
  QRectF rect;
  QString text;
  QString name;  // the control's name where the window has one (txtFault, lblCh3 ...)
  int fontPx = 13;
  bool bold = false;
  bool boxed = false;  // a sunken value box
  bool alert = false;  // red on white (a channel the fault names)
  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
};

struct LayoutLamp {
  QRectF rect;
  SignalColour colour = SignalColour::Red;
  bool on = false;
  int channel = 0;  // 1-based
};

// A field check error is a cross, a recurrent pulse error a circle; both together a crossed
// circle.
struct LayoutSymbol {
  QRectF rect;
  bool cross = false;
  bool circle = false;
  int channel = 0;  // 1-based; 0 for the legend
  SignalColour colour = SignalColour::Red;
};

struct StatusLayout {
  QSizeF size;
  std::vector<LayoutFrame> frames;
  std::vector<LayoutText> texts;
  std::vector<LayoutLamp> lamps;
  std::vector<LayoutSymbol> symbols;
  QRectF picture;  // imgMain, the flashing fault picture
  bool pictureShown = false;

  const LayoutText* Text(const QString& name) const;
  const LayoutFrame* Frame(const QString& name) const;
};

// The fault frame, the time frame and the picture along the top.
struct FaultRow {
  QString fault;
  QString faultStatus;
  // The second line is a value box (txtFaultStatus); false: a plain label, shown only when
  // faultStatus is not empty.
  bool faultStatusBox = true;
  bool faultStatusShown = true;
  bool timeShown = true;
  QString timeCaption;
  QString time;
  QString date;
  bool picture = false;
};

// The channel frame: one column per channel, one row per colour with its lamp, its error
// symbol and, on channels 1 to voltageChannels, its voltage box.
struct ChannelGrid {
  QString title;
  const ChannelStatus* channels = nullptr;
  int count = 0;
  int rows = 3;  // red, yellow, green, and walk when 4
  int voltageChannels = 0;
};

// One value of the cabinet frame: label, value box and unit, filled in two columns. An entry
// without a label leaves its cell empty.
struct CabinetEntry {
  CabinetEntry() = default;
  CabinetEntry(QString label, QString value, QString unit, QString name, QString labelName = {})
      : label(std::move(label)),
        value(std::move(value)),
        unit(std::move(unit)),
        name(std::move(name)),
        labelName(std::move(labelName)) {}

  QString label;
  QString value;
  QString unit;
  QString name;       // the value box
  QString labelName;  // the label, where the window names it (lblRedEnable)
};

struct LegendEntry {
  bool cross = false;
  bool circle = false;
  QString text;
};

// Builds a layout section by section, top to bottom, over the whole window width. Without
// data (`withData` false: nothing to show yet, or the data belonged to another monitor) every
// box, lamp and symbol stays empty.
class StatusLayoutBuilder {
 public:
  StatusLayoutBuilder(int channelColumns, bool withData);

  void AddFaultRow(const FaultRow& row);
  void AddChannelGrid(const ChannelGrid& grid);
  // The cabinet frame with the legend beside it (no legend when `legend` is empty).
  void AddCabinet(const QString& caption, const std::vector<CabinetEntry>& entries,
                  const QString& legendTitle, const std::vector<LegendEntry>& legend);
  StatusLayout Finish();

  // The value as shown: empty without data.
  QString Value(const QString& v) const { return m_withData ? v : QString(); }

 private:
  void Frame(const QRectF& r, const QString& title, const char* name);
  LayoutText& Text(const QRectF& r, const QString& text, const QString& name = {});
  LayoutText& Box(const QRectF& r, const QString& text, const QString& name, int fontPx = 15);

  StatusLayout m_out;
  bool m_withData;
  double m_width;
  double m_y;
};

}  // namespace varno
