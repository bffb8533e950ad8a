/*
 * Builds a complete PDF in memory: each page becomes a content stream of positioned text runs,
 * objects are numbered in the order they are appended, and their byte offsets are kept for the
 * cross-reference table written last.
 */
#include "docs/pdf_writer.h"

#include <vector>

#include "app/text_codec.h"

namespace varno {

namespace {

constexpr double kPointsPerInch = 72.0;
// 792 pt, the height of the 612 by 792 MediaBox; PDF measures y up from the bottom of the page.
constexpr double kPageHeightPt = 11.0 * kPointsPerInch;
constexpr double kFontSizePt = 9.0;
// From the top of a line to its baseline, as a fraction of the font size.
constexpr double kAscent = 0.8325;

QByteArray Number(double v) { return QByteArray::number(v, 'f', 2); }

// A PDF literal string: backslash, parentheses and control bytes escaped.
QByteArray LiteralString(const QString& text) {
  QByteArray out = "(";
  for (char c : ToCp1252(text)) {
    const auto b = static_cast<uint8_t>(c);
    if (c == '(' || c == ')' || c == '\\') {
      out += '\\';
      out += c;
    } else if (b < 0x20 || b == 0x7F) {
      out += '\\';
      // Control bytes become three-digit octal escapes: a tab, byte 9, is written \011.
      out += QByteArray::number(b, 8).rightJustified(3, '0');
    } else {
      out += c;
    }
  }
  out += ')';
  return out;
}

QByteArray PageContent(const PrintedPage& page) {
  QByteArray s = "BT\n/F1 " + Number(kFontSizePt) + " Tf\n";
  for (const TextRun& run : page.runs) {
    const double x = run.x * kPointsPerInch;
    // Layout y is the line top in inches from the paper's top; for y 0.5 the baseline is 792 - 36
    // - 7.4925 = 748.51 pt. Each Tm sets an absolute position, so runs do not depend on one
    // another.
    const double baseline = kPageHeightPt - run.y * kPointsPerInch - kAscent * kFontSizePt;
    s += "1 0 0 1 " + Number(x) + ' ' + Number(baseline) + " Tm " + LiteralString(run.text) +
         " Tj\n";
  }
  s += "ET\n";
  return s;
}

}  // namespace

QByteArray RenderPdf(const std::vector<PrintedPage>& pages) {
  QByteArray pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  std::vector<qsizetype> offsets;  // of objects 1..n
  auto object = [&](const QByteArray& body) {
    // The object number is the count after the push, so the first object is 1 and offsets[k]
    // belongs to object k + 1.
    offsets.push_back(pdf.size());
    pdf += QByteArray::number(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
  };

  // Objects: 1 catalog, 2 page tree, 3 font, then a page and its content per page.
  QByteArray kids;
  // Page i is object 4 + 2i and its content 5 + 2i: two pages give kids 4 and 6.
  for (size_t i = 0; i < pages.size(); ++i) kids += QByteArray::number(4 + 2 * i) + " 0 R ";
  object("<< /Type /Catalog /Pages 2 0 R >>");
  object("<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages.size()) + " >>");
  object("<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >>");
  for (size_t i = 0; i < pages.size(); ++i) {
    object(
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 "
        "0 R >> >> /Contents " +
        QByteArray::number(5 + 2 * i) + " 0 R >>");
    const QByteArray content = PageContent(pages[i]);
    object("<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content +
           "endstream");
  }

  const qsizetype xref = pdf.size();
  // Entry 0 is the free head of the table, so Size is one more than the number of objects.
  pdf += "xref\n0 " + QByteArray::number(offsets.size() + 1) + "\n0000000000 65535 f \n";
  for (qsizetype off : offsets)
    pdf += QByteArray::number(off).rightJustified(10, '0') + " 00000 n \n";
  pdf += "trailer\n<< /Size " + QByteArray::number(offsets.size() + 1) +
         " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
  return pdf;
}

}  // namespace varno
