// The readers of document files on arbitrary bytes: the byte-file container of .cfg and .ssq
// files, the event-log text of .log files, and the page layout of whatever text they give.
//
// Input: a flags byte (bit 0: lay out with a random character width and line height taken
// from the next two bytes, else the 9 pt defaults), then the file's bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "docs/document_file.h"
#include "docs/pdf_writer.h"
#include "docs/print_layout.h"
#include "fuzz_support.h"

using varno::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace varno;
  if (size == 0) return 0;
  const uint8_t flags = data[0];
  PrintMetrics metrics;
  size_t at = 1;
  if ((flags & 1) && size >= 3) {
    metrics.charWidth = (data[1] + 1) / 100.0;  // 0.01 to 2.56 in: from tiny to wider than a line
    metrics.lineHeight = (data[2] + 1) / 50.0;
    at = 3;
  }
  const QByteArray file(reinterpret_cast<const char*>(data + at),
                        static_cast<qsizetype>(size - at));

  // Container: 6 bytes skipped after a tag of 3, else 4; never more than the file holds.
  const auto content = DecodeContainer(file);
  if (content) {
    const bool six = file.size() >= 2 && file[0] == 3 && file[1] == 0;
    Require(content->size() == file.size() - (six ? 6 : 4), "the wrong prefix was skipped");
    Require(file.endsWith(*content), "the content is not the file's tail");
    Require(DecodeContainer(EncodeContainer(*content)) == content, "container round trip");
  } else {
    Require(file.size() < 6, "a file long enough for any prefix was refused");
  }

  // Event-log text: refused only for NUL bytes; otherwise Windows-1252 survives a save.
  const auto text = DecodeLogFile(file);
  Require(text.has_value() == !file.contains('\0'), "refused for the wrong reason");
  if (!text) return 0;
  if (!file.startsWith("\xEF\xBB\xBF"))
    Require(EncodeLogFile(*text) == file + "\r\n", "a saved log differs by more than CR LF");

  // Layout: always progresses, every piece fits the line (a word is cut where it must be),
  // and every run sits where lines may start.
  const auto pages = PrintPage(*text, metrics);
  Require(!pages.empty(), "no page");
  const double fit = std::max(1.0, kPrintLineWidth / metrics.charWidth + 1e-9);
  for (const PrintedPage& page : pages) {
    for (const TextRun& run : page.runs) {
      Require(run.x == kPrintLeft || run.x == kPrintContinuationLeft, "a run off the margins");
      Require(run.text.size() <= static_cast<qsizetype>(fit), "a run wider than the line");
      Require(run.y >= kPrintTop && run.y <= kPrintTop + kPrintPageBody + metrics.lineHeight,
              "a run below the page body");
      Require(!run.text.contains(QLatin1Char('\n')) && !run.text.contains(QLatin1Char('\r')),
              "a line end inside a run");
    }
  }
  const QByteArray pdf = RenderPdf(pages);
  Require(pdf.startsWith("%PDF-") && pdf.endsWith("%%EOF\n"), "a truncated PDF");
  return 0;
}
