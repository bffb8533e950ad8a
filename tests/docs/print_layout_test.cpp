#include "docs/print_layout.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "docs/pdf_writer.h"
#include "pdf_words.h"

namespace varno {
namespace {

std::vector<TextRun> Runs(const std::vector<PrintedPage>& pages) {
  std::vector<TextRun> all;
  for (const PrintedPage& p : pages) all.insert(all.end(), p.runs.begin(), p.runs.end());
  return all;
}

// Ten-character words: "word00000 word00001 ...", length n.
QString Words(int n) {
  QString s;
  for (int i = 0; s.size() < n; ++i) s += QStringLiteral("word%1 ").arg(i, 5, 10, QLatin1Char('0'));
  return s.left(n);
}

TEST(PrintLayout, LinesAreBrokenAtSpacesToFitSevenAndAQuarterInches) {
  // 9 pt Courier: 0.075 in a character, so 96 characters fit 7.25 in.
  struct Case {
    QString line;
    std::vector<std::pair<double, QString>> runs;  // x and text
  };
  const QString w120 = Words(120);
  const Case cases[] = {
      {QString(72, QLatin1Char('-')), {{0.5, QString(72, QLatin1Char('-'))}}},
      {QString(96, QLatin1Char('=')), {{0.5, QString(96, QLatin1Char('='))}}},
      // Breaks before the last space that lets the piece fit; that space is dropped.
      {w120, {{0.5, w120.left(89)}, {0.8, w120.mid(90)}}},
      // A word wider than a line is cut where the line ends.
      {QString(120, QLatin1Char('x')),
       {{0.5, QString(96, QLatin1Char('x'))}, {0.8, QString(24, QLatin1Char('x'))}}},
      // Continuation pieces are broken the same way.
      {Words(250), {{0.5, Words(89)}, {0.8, Words(250).mid(90, 89)}, {0.8, Words(250).mid(180)}}},
      // A space right at the break leaves no empty continuation.
      {QString(96, QLatin1Char('y')) + QLatin1Char(' '), {{0.5, QString(96, QLatin1Char('y'))}}},
      {QStringLiteral("a\tb"), {{0.5, QStringLiteral("a       b")}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line.toStdString());
    const auto runs = Runs(PrintPage(c.line + QStringLiteral("\r\n")));
    ASSERT_EQ(runs.size(), c.runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_DOUBLE_EQ(runs[i].x, c.runs[i].first);
      EXPECT_EQ(runs[i].text, c.runs[i].second);
      EXPECT_NEAR(runs[i].y, 0.5 + i * PrintMetrics{}.lineHeight, 1e-9);
    }
  }
}

TEST(PrintLayout, EmptyLinesAdvanceAndTheLastLineEndStartsNothing) {
  const PrintMetrics m{0.1, 0.25};
  const auto pages = PrintPage(QStringLiteral("one\r\n\r\n\nfour\rfive\r\n"), m);
  ASSERT_EQ(pages.size(), 1u);
  const auto& runs = pages[0].runs;
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].text, QStringLiteral("one"));
  EXPECT_DOUBLE_EQ(runs[0].y, 0.5);
  EXPECT_EQ(runs[1].text, QStringLiteral("four"));
  EXPECT_DOUBLE_EQ(runs[1].y, 0.5 + 3 * 0.25);
  EXPECT_EQ(runs[2].text, QStringLiteral("five"));
  EXPECT_DOUBLE_EQ(runs[2].y, 0.5 + 4 * 0.25);
}

TEST(PrintLayout, NewPageOnceTheLinesAreTallerThanNineAndAHalfInches) {
  // Quarter-inch lines: after 38 lines the page holds exactly 9.5 in, still room; the 39th
  // passes the limit, so the 40th starts page 2 at the top.
  const PrintMetrics m{0.075, 0.25};
  QString text;
  for (int i = 1; i <= 80; ++i) text += QStringLiteral("line %1\r\n").arg(i);
  const auto pages = PrintPage(text, m);
  ASSERT_EQ(pages.size(), 3u);
  ASSERT_EQ(pages[0].runs.size(), 39u);
  EXPECT_EQ(pages[1].runs.front().text, QStringLiteral("line 40"));
  EXPECT_DOUBLE_EQ(pages[1].runs.front().y, 0.5);
  EXPECT_EQ(pages[2].runs.size(), 2u);

  // Exactly a page full: no blank page after it.
  QString full;
  for (int i = 1; i <= 39; ++i) full += QStringLiteral("line\r\n");
  EXPECT_EQ(PrintPage(full, m).size(), 1u);
}

TEST(PrintLayout, EmptyTextIsOneBlankPage) {
  const auto pages = PrintPage(QString());
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(pages[0].runs.empty());
}

TEST(PdfWriter, WordsLandWhereTheLayoutPutsThem) {
  if (!test::HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  QString text = Words(120) + QStringLiteral("\r\n") + QString(72, QLatin1Char('-')) +
                 QStringLiteral("\r\n(paren) back\\slash caf\u00e9\r\n");
  for (int i = 0; i < 70; ++i) text += QStringLiteral("filler\r\n");
  const auto pages = PrintPage(text);
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
  {
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(RenderPdf(pages));
  }
  const auto words = test::PdfWords(pdf);
  ASSERT_FALSE(words.empty());
  auto find = [&](const QString& t) {
    for (const auto& w : words)
      if (w.text == t) return w;
    ADD_FAILURE() << "no word " << t.toStdString();
    return test::PdfWord{};
  };
  const auto first = find(QStringLiteral("word00000"));
  const auto continued = find(QStringLiteral("word00009"));  // the first word of the 2nd piece
  const auto dashes = find(QString(72, QLatin1Char('-')));
  EXPECT_NEAR(first.xMin, 36.0, 0.5);
  EXPECT_NEAR(continued.xMin, 57.6, 0.5);
  EXPECT_NEAR(dashes.xMin, 36.0, 0.5);
  EXPECT_NEAR(continued.yMin - first.yMin, PrintMetrics{}.lineHeight * 72, 0.5);
  EXPECT_NEAR(dashes.yMin - continued.yMin, PrintMetrics{}.lineHeight * 72, 0.5);
  EXPECT_EQ(find(QStringLiteral("(paren)")).page, 0);
  find(QStringLiteral("back\\slash"));
  find(QStringLiteral("caf\u00e9"));
  EXPECT_EQ(words.back().page, 1);  // the fillers run onto a second page
}

}  // namespace
}  // namespace varno
