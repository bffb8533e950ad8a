/*
 * Draws laid-out text on a paged device: PrintText measures PrintFont on the device, converts its
 * character width and line height to inches for PrintPage, and paints each returned run, starting
 * a new page between pages.
 */
#include "docs/page_painter.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>

#include "app/helpers.h"
#include "docs/print_layout.h"

namespace varno {

namespace {

bool ReportPrintError(Ui& ui, const QString& description) {
  const RuntimeError err{482, QString::fromLatin1(kProgramName), description, 0};
  return ReportError(ui, QStringLiteral("PrintPage"), QStringLiteral("Printer Formatting Error."),
                     err);
}

}  // namespace

QFont PrintFont() {
  QFont font(QStringLiteral("Courier New"));
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  // Falls back to the system fixed font when the face matched for Courier New is not fixed-pitch.
  if (!QFontInfo(font).fixedPitch()) font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSizeF(9.0);
  return font;
}

bool PrintText(Ui& ui, QPagedPaintDevice* device, const QString& text) {
  // Positions are measured from the paper's edge, not from the printer's margins.
  if (auto* printer = dynamic_cast<QPrinter*>(device))
    printer->setFullPage(true);
  else
    device->setPageMargins(QMarginsF(0, 0, 0, 0));

  QPainter painter;
  while (!painter.begin(device)) {
    if (!ReportPrintError(ui, QStringLiteral("The printer could not start the document."))) {
      return false;
    }
  }
  painter.setFont(PrintFont());
  const QFontMetricsF fm = painter.fontMetrics();
  const double dpiX = device->logicalDpiX();
  const double dpiY = device->logicalDpiY();
  PrintMetrics metrics;
  // Font metrics come in device pixels and are divided by the dpi to give inches: an "M" 60 px
  // wide at 600 dpi gives 0.1 in. With a zero width or height the PrintMetrics defaults stay.
  if (fm.horizontalAdvance(QLatin1Char('M')) > 0 && fm.height() > 0) {
    metrics.charWidth = fm.horizontalAdvance(QLatin1Char('M')) / dpiX;
    metrics.lineHeight = fm.height() / dpiY;
  }

  const std::vector<PrintedPage> pages = PrintPage(text, metrics);
  for (size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) {
      while (!device->newPage()) {
        if (!ReportPrintError(ui, QStringLiteral("The printer could not start a new page."))) {
          painter.end();
          return false;
        }
      }
    }
    // Run positions are inches from the paper's top left; drawText takes a baseline, so the ascent
    // is added to the line top.
    for (const TextRun& run : pages[i].runs)
      painter.drawText(QPointF(run.x * dpiX, run.y * dpiY + fm.ascent()), run.text);
  }
  // A failed end is reported once, without a retry.
  if (!painter.end()) {
    ReportPrintError(ui, QStringLiteral("The printer could not finish the document."));
    return false;
  }
  return true;
}

}  // namespace varno
