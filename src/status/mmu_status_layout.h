// Where everything of the MMU status window goes: a pure function from the record to a list of
// frames, labels, boxes, lamps and error symbols in logical pixels. The window only paints it.
#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

#include "status/mmu_status.h"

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

struct MmuStatusLayout {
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

// `withData` false: the frames and empty boxes of a window that has nothing to show yet (or
// whose data belonged to another monitor).
MmuStatusLayout LayoutMmuStatus(const MmuStatus& st, bool withData = true);

}  // namespace varno
