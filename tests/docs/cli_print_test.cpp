// varno-cli print: a saved log to PDF, headless.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "pdf_words.h"

namespace varno {
namespace {

// A code of -1 means the process did not end by a normal exit, so it can never match the expected
// codes 0, 1 or 2.
struct CliRun {
  int code = -1;
  QString out;
  QString err;
};

// Starts the binary at VARNO_CLI_PATH with the display variables removed, so the command has to
// work without a windowing system. It waits at most 30 seconds.
CliRun Cli(const QStringList& args) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("DISPLAY"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  env.remove(QStringLiteral("QT_QPA_PLATFORM"));
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(VARNO_CLI_PATH), args);
  p.waitForFinished(30000);
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
          QString::fromUtf8(p.readAllStandardOutput()),
          QString::fromUtf8(p.readAllStandardError())};
}

TEST(CliPrint, PrintsASavedLogToPdfWithoutADisplay) {
  if (!test::HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  QTemporaryDir dir;
  const QString log = dir.filePath(QStringLiteral("pf.LOG"));
  const QString pdf = dir.filePath(QStringLiteral("pf.pdf"));
  // The log has a header, a blank line, twelve words segment10 to segment21 joined by single
  // spaces, and a rule of 72 dashes, each line ending in CRLF. chop drops the last space. The word
  // line is 12 × 9 + 11 = 119 characters; nine words take 89, and a tenth would make 99, over 96.
  QByteArray text = "Previous Fail Event Log #1\r\n\r\n";
  for (int i = 0; i < 12; ++i) text += "segment" + QByteArray::number(i + 10) + " ";
  text.chop(1);
  text += "\r\n" + QByteArray(72, '-') + "\r\n";
  {
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  const CliRun r = Cli({QStringLiteral("print"), log, QStringLiteral("--pdf"), pdf});
  EXPECT_EQ(r.code, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, QStringLiteral("1 page written to ") + pdf + QLatin1Char('\n'));
  EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();

  const auto words = test::PdfWords(pdf);
  // Returns the left x of the first word with exactly this text. If there is none, it records a
  // failure and returns -1, so the nearness check fails as well.
  auto x = [&](const QString& t) {
    for (const auto& w : words)
      if (w.text == t) return w.xMin;
    ADD_FAILURE() << "no word " << t.toStdString();
    return -1.0;
  };
  // 36 points is half an inch at 72 points per inch; 57.6 is 0.8 × 72.
  EXPECT_NEAR(x(QStringLiteral("Previous")), 36.0, 0.5);
  EXPECT_NEAR(x(QStringLiteral("segment10")), 36.0, 0.5);
  // 96 characters fit a line: nine words, then the continuation at 0.8 in.
  EXPECT_NEAR(x(QStringLiteral("segment19")), 57.6, 0.5);
  EXPECT_NEAR(x(QString(72, QLatin1Char('-'))), 36.0, 0.5);
}

// The cases are a missing input, an output inside a missing folder, and no --pdf. Exit code 1 is
// for file errors and 2 for usage; stdout stays empty and stderr starts with the given text.
TEST(CliPrint, UnreadableInputAndUnwritableOutputEndWithoutResult) {
  QTemporaryDir dir;
  const QString log = dir.filePath(QStringLiteral("a.log"));
  {
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x\r\n");
  }
  struct Case {
    QStringList args;
    int code;
    const char* err;
  };
  const Case cases[] = {
      {{QStringLiteral("print"), dir.filePath(QStringLiteral("none.log")), QStringLiteral("--pdf"),
        dir.filePath(QStringLiteral("o.pdf"))},
       1,
       "[Varno] Can't open file: "},
      {{QStringLiteral("print"), log, QStringLiteral("--pdf"),
        dir.filePath(QStringLiteral("no/such/o.pdf"))},
       1,
       "[Varno] Can't save file: "},
      {{QStringLiteral("print"), log}, 2, "varno-cli: print needs FILE and --pdf OUT.pdf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const CliRun r = Cli(c.args);
    EXPECT_EQ(r.code, c.code);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.err.startsWith(QLatin1String(c.err))) << r.err.toStdString();
  }
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("o.pdf"))));
}

}  // namespace
}  // namespace varno
