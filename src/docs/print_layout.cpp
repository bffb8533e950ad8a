#include "docs/print_layout.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace varno {

namespace {

QStringList SplitLines(const QString& text) {
  QString t = text;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList lines = t.split(QLatin1Char('\n'));
  // The line end of the last line does not start another one.
  if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

QString ExpandTabs(const QString& line) {
  if (!line.contains(QLatin1Char('\t'))) return line;
  QString out;
  for (QChar c : line) {
    if (c == QLatin1Char('\t')) {
      do out += QLatin1Char(' ');
      while (out.size() % 8 != 0);
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::vector<PrintedPage> PrintPage(const QString& text, const PrintMetrics& metrics) {
  // Characters that fit the line width; a small tolerance keeps an exact fit from being lost
  // to rounding. At least one, so that every piece makes progress.
  const qsizetype fit = std::max<qsizetype>(
      1, static_cast<qsizetype>(std::floor(kPrintLineWidth / metrics.charWidth + 1e-9)));

  std::vector<PrintedPage> pages(1);
  double y = kPrintTop;
  bool pageFull = false;
  auto emitLine = [&](double x, const QString& piece) {
    if (pageFull) {
      pages.emplace_back();
      y = kPrintTop;
      pageFull = false;
    }
    if (!piece.isEmpty()) pages.back().runs.push_back({x, y, piece});
    y += metrics.lineHeight;
    if (y - kPrintTop > kPrintPageBody + 1e-9) pageFull = true;
  };

  for (const QString& raw : SplitLines(text)) {
    QString rest = ExpandTabs(raw);
    double x = kPrintLeft;
    while (rest.size() > fit) {
      // The longest run of whole words that fits ends before the last space at or before
      // position fit; the space itself is where the line breaks.
      const qsizetype space = rest.lastIndexOf(QLatin1Char(' '), fit);
      QString piece;
      if (space > 0) {
        piece = rest.left(space);
        rest = rest.mid(space + 1);
      } else {
        piece = rest.left(fit);
        rest = rest.mid(fit);
      }
      emitLine(x, piece);
      x = kPrintContinuationLeft;
      if (rest.isEmpty()) break;
    }
    if (x == kPrintLeft || !rest.isEmpty()) emitLine(x, rest);
  }
  return pages;
}

}  // namespace varno
