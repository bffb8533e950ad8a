#include "docs/page_painter.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "pdf_words.h"
#include "scripted_ui.h"

namespace varno {
namespace {

TEST(PagePainter, PrintFontIsFixedPitchNinePoint) {
  const QFont f = PrintFont();
  EXPECT_TRUE(QFontInfo(f).fixedPitch()) << QFontInfo(f).family().toStdString();
  EXPECT_DOUBLE_EQ(f.pointSizeF(), 9.0);
}

TEST(PagePainter, LongLineContinuesAtPointEightInchAndDashesStayOnOneLine) {
  if (!test::HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
  QString line120;
  for (int i = 0; line120.size() < 120; ++i)
    line120 += QStringLiteral("w%1 ").arg(i, 3, 10, QLatin1Char('0'));
  line120 = line120.left(120);
  test::ScriptedUi ui;
  {
    QPdfWriter writer(pdf);
    ASSERT_TRUE(PrintText(
        ui, &writer,
        line120 + QStringLiteral("\r\n") + QString(72, QLatin1Char('-')) + QStringLiteral("\r\n")));
  }
  EXPECT_TRUE(ui.boxes.isEmpty());
  const auto words = test::PdfWords(pdf);
  ASSERT_FALSE(words.empty());
  // 36 pt is 0.5 in, 57.6 pt is 0.8 in from the paper's left edge.
  std::vector<double> lineStarts;  // xMin of the first word of each line, top to bottom
  double lastY = -1;
  for (const auto& w : words) {
    if (w.yMin > lastY + 1) lineStarts.push_back(w.xMin);
    lastY = w.yMin;
  }
  ASSERT_EQ(lineStarts.size(), 3u);
  EXPECT_NEAR(lineStarts[0], 36.0, 0.6);
  EXPECT_NEAR(lineStarts[1], 57.6, 0.6);
  EXPECT_NEAR(lineStarts[2], 36.0, 0.6);
  EXPECT_EQ(words.back().text, QString(72, QLatin1Char('-')));
  EXPECT_NEAR(words.front().yMin, 36.0, 3.0);  // the first line starts 0.5 in from the top
}

}  // namespace
}  // namespace varno
