/*
 * Builds the About text, a signal-head logo drawn with QPainter, and a dialog that shows both and
 * closes on any mouse press. The press may land on the dialog itself or on either label, which the
 * event filter catches. ShowAboutBox makes the dialog modal, has it delete itself on close, and
 * returns without waiting for it.
 */
#include "app/about_box.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/helpers.h"

namespace varno {

QString AboutVarnoText() {
  // The text mixes "\n" and "\r\n" line ends. frmAbout passes it through ToLf before it is shown.
  return QStringLiteral("Varno Version ") + ProgramVersionText() + QStringLiteral("\n") +
         QChar(0x00A9) + QLatin1Char(' ') + QLatin1String(kCopyrightLine) + QStringLiteral("\n\n") +
         QLatin1String(kMakerName) + QStringLiteral("\n") + QLatin1String(kMakerContact) +
         QStringLiteral("\r\n\r\n") +
         QStringLiteral("Visit our web site for free Varno software updates.");
}

QPixmap VarnoLogo(int size) {
  QPixmap pm(size, size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // A signal head: dark housing with red, amber and green lamps.
  const qreal w = size * 0.42, x = (size - w) / 2;
  p.setBrush(QColor(40, 40, 40));
  p.setPen(Qt::NoPen);
  p.drawRoundedRect(QRectF(x, size * 0.04, w, size * 0.92), w * 0.2, w * 0.2);
  const QColor lamps[] = {QColor(220, 40, 30), QColor(240, 170, 20), QColor(40, 190, 80)};
  // The lamps step down by 0.29 of the size from 0.1 of the size, each 0.7 of the housing width
  // across. For size 72 the lamp tops are at 7.2, 28.08 and 48.96, with a diameter of about 21.2.
  const qreal d = w * 0.7;
  for (int i = 0; i < 3; ++i) {
    p.setBrush(lamps[i]);
    p.drawEllipse(QRectF((size - d) / 2, size * 0.1 + i * size * 0.29, d, d));
  }
  return pm;
}

frmAbout::frmAbout(const QString& caption, const QString& text, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(caption);
  auto* layout = new QVBoxLayout(this);
  auto* logo = new QLabel(this);
  logo->setObjectName(QStringLiteral("imgLogo"));
  logo->setPixmap(VarnoLogo(72));
  logo->setAlignment(Qt::AlignHCenter);
  m_text = new QLabel(ToLf(text), this);
  m_text->setObjectName(QStringLiteral("lblText"));
  m_text->setTextFormat(Qt::PlainText);
  layout->addWidget(logo);
  layout->addWidget(m_text, 1);
  // Presses on a label go to that label, not to mousePressEvent, so both labels are filtered.
  // eventFilter closes the dialog and returns true to swallow the press.
  for (QWidget* w : {static_cast<QWidget*>(logo), static_cast<QWidget*>(m_text)})
    w->installEventFilter(this);
}

QString frmAbout::Text() const { return m_text->text(); }

void frmAbout::mousePressEvent(QMouseEvent* event) {
  (void)event;
  close();
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    close();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

frmAbout* ShowAboutBox(QWidget* parent, const QString& caption, const QString& text) {
  auto* box = new frmAbout(caption, text, parent);
  // The box frees itself on close, so the returned pointer must not be used after the box has
  // closed. show() rather than exec() leaves the caller running.
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setModal(true);
  box->show();
  return box;
}

}  // namespace varno
