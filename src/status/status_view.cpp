/*
 * Paints a StatusLayout: titled frames, text boxes, signal lamps, red symbols and an optional
 * flashing fault picture. They are drawn in that order, so later items cover earlier ones. The
 * layout's own coordinate size is scaled uniformly to fit the widget and centred, and the same
 * size drives the size hints. SetLayout and SetFlashRed repaint only when needed. The flash phase
 * is flipped from outside, by the owning window's timer.
 */
#include "status/status_view.h"

#include <QPainter>
#include <QPainterPath>

namespace varno {

namespace {

const QColor kFrameLine(120, 120, 120);
const QColor kBoxFill(255, 255, 255);
const QColor kAlert(200, 0, 0);
const QColor kSymbol(210, 0, 0);

// Lamp colours: lit, and the dark glass of an unlit lamp.
QColor LitColour(SignalColour c) {
  switch (c) {
    case SignalColour::Red:
      return QColor(235, 30, 30);
    case SignalColour::Yellow:
      return QColor(255, 200, 0);
    case SignalColour::Green:
      return QColor(20, 190, 70);
    case SignalColour::Walk:
      return QColor(235, 240, 250);
  }
  return Qt::white;
}

QColor UnlitColour(SignalColour c) {
  switch (c) {
    case SignalColour::Red:
      return QColor(95, 45, 45);
    case SignalColour::Yellow:
      return QColor(100, 85, 35);
    case SignalColour::Green:
      return QColor(40, 80, 50);
    case SignalColour::Walk:
      return QColor(80, 80, 90);
  }
  return Qt::darkGray;
}

// Indexed by the SignalColour value cast to int when a lit lamp draws its letter.
const char kLetters[] = {'R', 'Y', 'G', 'W'};

void DrawSymbol(QPainter& p, const LayoutSymbol& s) {
  p.setPen(QPen(kSymbol, 2.2));
  p.setBrush(Qt::NoBrush);
  // The rect is inset by one unit on each side, so the thick pen stays close to the symbol's rect.
  const QRectF r = s.rect.adjusted(1, 1, -1, -1);
  if (s.circle) p.drawEllipse(r);
  if (s.cross) {
    // The cross is inset 18% on each side; e.g. an 18-unit rect gives a cross about 11.5 units
    // across.
    const QRectF x =
        r.adjusted(r.width() * 0.18, r.height() * 0.18, -r.width() * 0.18, -r.height() * 0.18);
    p.drawLine(x.topLeft(), x.bottomRight());
    p.drawLine(x.topRight(), x.bottomLeft());
  }
}

// The fault picture: a warning triangle on a disc that alternates red and yellow.
void DrawPicture(QPainter& p, const QRectF& r, bool red) {
  p.setPen(QPen(Qt::black, 2));
  p.setBrush(red ? QColor(230, 25, 25) : QColor(255, 205, 0));
  p.drawEllipse(r.adjusted(4, 4, -4, -4));
  QPainterPath tri;
  // The triangle sits in the picture rect, inset 24 on the sides, 22 at the top and 30 at the
  // bottom.
  const QRectF t = r.adjusted(24, 22, -24, -30);
  tri.moveTo(t.center().x(), t.top());
  tri.lineTo(t.right(), t.bottom());
  tri.lineTo(t.left(), t.bottom());
  tri.closeSubpath();
  p.setBrush(Qt::white);
  p.drawPath(tri);
  QFont f = p.font();
  f.setPixelSize(26);
  f.setBold(true);
  p.setFont(f);
  p.drawText(t.adjusted(0, 8, 0, 4), Qt::AlignCenter, QStringLiteral("!"));
}

}  // namespace

StatusView::StatusView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("picStatus"));
  // With this attribute Qt does not erase the background, so paintEvent fills the whole rect
  // itself before drawing.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void StatusView::SetLayout(StatusLayout layout) {
  // The sizes are compared before the move; only a size change needs updateGeometry, so a refresh
  // with the same size just repaints.
  const bool resized = layout.size != m_layout.size;
  m_layout = std::move(layout);
  if (resized) updateGeometry();
  update();
}

void StatusView::SetFlashRed(bool red) {
  // An unchanged phase, or a layout without the picture, needs no repaint.
  if (m_flashRed == red) return;
  m_flashRed = red;
  if (m_layout.pictureShown) update();
}

QSize StatusView::sizeHint() const { return m_layout.size.toSize(); }

QSize StatusView::minimumSizeHint() const { return (m_layout.size * 0.6).toSize(); }

void StatusView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  // An empty layout size leaves just the background, which also keeps the scale below from
  // dividing by zero.
  if (m_layout.size.isEmpty()) return;
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  // One factor for both axes keeps proportions; e.g. a 400x300 layout in an 800x450 widget scales
  // by 1.5 and is shifted 100 to the right.
  const double scale = std::min(width() / m_layout.size.width(), height() / m_layout.size.height());
  p.translate((width() - m_layout.size.width() * scale) / 2,
              (height() - m_layout.size.height() * scale) / 2);
  p.scale(scale, scale);
  QFont base = font();

  for (const LayoutFrame& f : m_layout.frames) {
    p.setPen(QPen(kFrameLine, 1));
    p.setBrush(Qt::NoBrush);
    // The border starts 8 units down, so the title drawn on the frame's top edge sits across the
    // line.
    p.drawRoundedRect(f.rect.adjusted(0, 8, 0, 0), 4, 4);
    if (f.title.isEmpty()) continue;
    QFont tf = base;
    tf.setPixelSize(13);
    tf.setBold(true);
    p.setFont(tf);
    const QRectF title(f.rect.x() + 10, f.rect.y(), p.fontMetrics().horizontalAdvance(f.title) + 10,
                       17);
    // Filling the title rect with the window colour hides the frame line behind the title.
    p.fillRect(title, palette().window());
    p.setPen(palette().windowText().color());
    p.drawText(title, Qt::AlignCenter, f.title);
  }

  for (const LayoutText& t : m_layout.texts) {
    QFont tf = base;
    tf.setPixelSize(t.fontPx);
    tf.setBold(t.bold);
    p.setFont(tf);
    if (t.boxed) {
      p.setPen(QPen(kFrameLine, 1));
      p.setBrush(kBoxFill);
      p.drawRect(t.rect);
    } else if (t.alert) {
      // Unboxed alert text still gets a white background behind its red letters.
      p.fillRect(t.rect, Qt::white);
    }
    p.setPen(t.alert ? kAlert : palette().windowText().color());
    // Text is inset 3 units on each side and kept to one line.
    p.drawText(t.rect.adjusted(3, 0, -3, 0), int(t.align) | Qt::TextSingleLine, t.text);
  }

  for (const LayoutLamp& l : m_layout.lamps) {
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(l.on ? LitColour(l.colour) : UnlitColour(l.colour));
    p.drawEllipse(l.rect);
    // Unlit lamps show the dark glass only, with no letter.
    if (!l.on) continue;
    QFont lf = base;
    lf.setPixelSize(15);
    lf.setBold(true);
    p.setFont(lf);
    // A white letter on red and a black one on the lighter colours keep the letter readable.
    p.setPen(l.colour == SignalColour::Red ? Qt::white : Qt::black);
    p.drawText(l.rect, Qt::AlignCenter, QString(QLatin1Char(kLetters[int(l.colour)])));
  }

  for (const LayoutSymbol& s : m_layout.symbols) DrawSymbol(p, s);
  if (m_layout.pictureShown) DrawPicture(p, m_layout.picture, m_flashRed);
}

}  // namespace varno
