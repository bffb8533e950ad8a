// Page layout of a printed document: where each piece of text goes, in inches from the top
// left corner of the paper. Pure: the printer painter and the PDF writer draw what it returns.
#pragma once

#include <QString>
#include <vector>

namespace varno {

// A fixed-pitch font: every character is one cell wide. The defaults are those of a 9 pt
// Courier (600/1000 em wide; ascent plus descent 1.133 em).
struct PrintMetrics {
  double charWidth = 9.0 * 0.6 / 72.0;
  double lineHeight = 9.0 * 1.133 / 72.0;
};

constexpr double kPrintTop = 0.5;               // each page starts here
constexpr double kPrintLeft = 0.5;              // a line, or the first piece of a long line
constexpr double kPrintContinuationLeft = 0.8;  // the further pieces of a long line
constexpr double kPrintLineWidth = 7.25;        // wider lines are broken at spaces
constexpr double kPrintPageBody = 9.5;          // lines taller than this together: new page

struct TextRun {
  double x = 0;  // inches from the left edge
  double y = 0;  // inches from the top edge to the top of the line
  QString text;
};

struct PrintedPage {
  std::vector<TextRun> runs;
};

// Lays text out line by line (lines end with CR LF; a lone LF or CR is taken as one too).
// An empty line advances one line. A line wider than the line width is broken at the last
// space that lets the piece fit; a word wider than a whole line is cut where the line ends.
// A tab advances to the next multiple of eight cells. Always at least one page.
std::vector<PrintedPage> PrintPage(const QString& text, const PrintMetrics& metrics = {});

}  // namespace varno
