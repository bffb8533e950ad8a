/*
 * Tests the document file reader and writer, which come in two overloads chosen by the output
 * argument: a QString reads or writes event log text, and a QByteArray reads or writes container
 * content behind a binary prefix that DecodeContainer strips. Each test gets a fresh temporary
 * folder and a ScriptedUi. The ScriptedUi records every message box with its title, icon, buttons
 * and text, and tracks busyDepth. So a failure can be checked as exactly one warning with a given
 * text, and busyDepth is checked to be back at 0 afterwards.
 */
#include "docs/document_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>

#include "scripted_ui.h"

namespace varno {
namespace {

using test::ScriptedUi;

// Yields "<missing>" when the file cannot be opened, so a comparison against expected bytes fails
// visibly instead of passing against an empty read.
QByteArray Slurp(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A failed ASSERT here ends only this helper, not the calling test, so a test goes on with
// whatever file state it left.
void Spit(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// Every TEST_F builds a new fixture, so each test has its own empty folder and an empty box list.
class DocumentFileTest : public ::testing::Test {
 protected:
  QString Path(const char* name) const { return m_dir.filePath(QLatin1String(name)); }
  QTemporaryDir m_dir;
  ScriptedUi m_ui;
};

// The text ends without a line break; the writer adds one CRLF and the reader returns it, so a
// round trip differs from the input by exactly that "\r\n".
TEST_F(DocumentFileTest, SavedLogReopensWithOnlyTheTrailingCrLfAdded) {
  // Windows-1252 characters beyond ASCII (e, the euro sign) keep their single bytes.
  const QString text = QStringLiteral("Previous Fail Event Log\r\n\r\n  caf\u00e9 \u20ac5\r\nend");
  ASSERT_TRUE(WriteDocumentFile(m_ui, Path("a.log"), text));
  EXPECT_EQ(Slurp(Path("a.log")),
            QByteArray("Previous Fail Event Log\r\n\r\n  caf\xE9 \x80") + "5\r\nend\r\n");

  QString reopened;
  ASSERT_TRUE(ReadDocumentFile(m_ui, Path("a.log"), &reopened));
  EXPECT_EQ(reopened, text + QStringLiteral("\r\n"));
  EXPECT_TRUE(m_ui.boxes.isEmpty());
  EXPECT_EQ(m_ui.busyDepth, 0);
}

TEST_F(DocumentFileTest, ContainerIsWrittenWithTheSixBytePrefix) {
  // A NUL and a 0xFF byte are included to show that container content passes through unchanged in
  // both directions.
  const QByteArray content("\x00\x01\xFFxyz", 6);
  ASSERT_TRUE(WriteDocumentFile(m_ui, Path("c.cfg"), content));
  EXPECT_EQ(Slurp(Path("c.cfg")), QByteArray("\x03\x00\x02\x00\x00\x00", 6) + content);
  QByteArray back;
  ASSERT_TRUE(ReadDocumentFile(m_ui, Path("c.cfg"), &back));
  EXPECT_EQ(back, content);
}

// From the table: a file whose first two bytes are 03 00 loses six bytes, any other file loses
// four, and a file shorter than its prefix gives nullopt. For example, five bytes starting 03 00
// are nullopt, while four bytes starting 07 give empty content rather than nullopt.
TEST_F(DocumentFileTest, ContainerPrefixIsSixBytesAfterATagOfThreeElseFour) {
  struct Case {
    QByteArray file;
    std::optional<QByteArray> content;
  };
  const Case cases[] = {
      {QByteArray("\x03\x00\x02\x00\x00\x00"
                  "ABC",
                  9),
       QByteArray("ABC")},
      {QByteArray("\x03\x00\x02\x00\x00\x00", 6), QByteArray()},
      {QByteArray("\x02\x00\x00\x00"
                  "ABC",
                  7),
       QByteArray("ABC")},
      // A tag of 3 in the high byte only is another tag: four bytes.
      {QByteArray("\x00\x03\x02\x00"
                  "AB",
                  6),
       QByteArray("AB")},
      {QByteArray("\x07\x00\x00\x00", 4), QByteArray()},
      {QByteArray(), std::nullopt},
      {QByteArray("\x03", 1), std::nullopt},
      {QByteArray("\x03\x00\x02\x00\x00", 5), std::nullopt},
      {QByteArray("\x01\x00\x00", 3), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.toHex().toStdString());
    EXPECT_EQ(DecodeContainer(c.file), c.content);
  }
}

// Three bytes are fewer than the six the prefix needs. The read fails with a "too short" warning
// and leaves the caller's "untouched" buffer as it was, so the output is written only on success.
TEST_F(DocumentFileTest, ShortContainerFileIsRefusedWithAMessage) {
  Spit(Path("short.ssq"), QByteArray("\x03\x00\x02", 3));
  QByteArray content("untouched");
  EXPECT_FALSE(ReadDocumentFile(m_ui, Path("short.ssq"), &content));
  EXPECT_EQ(content, QByteArray("untouched"));
  ASSERT_EQ(m_ui.boxes.size(), 1);
  EXPECT_EQ(m_ui.boxes[0].title, QStringLiteral("Varno"));
  EXPECT_EQ(m_ui.boxes[0].icon, Icon::Warning);
  EXPECT_TRUE(m_ui.boxes[0].text.contains(QStringLiteral("too short")));
  EXPECT_EQ(m_ui.busyDepth, 0);
}

// A folder named like a log fails the same way as a missing file, and the message is exactly the
// prefix plus the path, with a single Ok button.
TEST_F(DocumentFileTest, LogThatCannotBeOpenedShowsTheFileName) {
  QDir(m_dir.path()).mkdir(QStringLiteral("folder.log"));
  for (const char* name : {"missing.log", "folder.log"}) {
    m_ui.boxes.clear();
    QString text;
    EXPECT_FALSE(ReadDocumentFile(m_ui, Path(name), &text));
    ASSERT_EQ(m_ui.boxes.size(), 1) << name;
    EXPECT_EQ(m_ui.boxes[0].text, QStringLiteral("Can't open file: ") + Path(name));
    EXPECT_EQ(m_ui.boxes[0].buttons, Buttons::Ok);
  }
  EXPECT_EQ(m_ui.busyDepth, 0);
}

// An empty file counts as success and replaces the earlier "x", so the output is overwritten even
// when nothing was read.
TEST_F(DocumentFileTest, EmptyLogOpensAsAnEmptyDocument) {
  Spit(Path("empty.log"), QByteArray());
  QString text = QStringLiteral("x");
  EXPECT_TRUE(ReadDocumentFile(m_ui, Path("empty.log"), &text));
  EXPECT_TRUE(text.isEmpty());
  EXPECT_TRUE(m_ui.boxes.isEmpty());
}

// Three separate refusals, each reported after "Can't open file: <path>": bytes that are not text,
// UTF-16 text, and a 300 MB file that lies above the 16 MB limit. Resizing a new file to 300 MB
// leaves it sparse, so no real data has to be written.
TEST_F(DocumentFileTest, BinaryAndOversizedFilesAreRefusedWithAClearMessage) {
  Spit(Path("binary.log"), QByteArray("MZ\x90\x00\x03\x00\x00\x00", 8));
  // UTF-16 text is no Windows-1252 text either: its NUL bytes give it away.
  Spit(Path("utf16.log"), QByteArray("\xFF\xFEL\x00o\x00g\x00", 8));
  {
    QFile big(Path("huge.log"));  // sparse: takes no disk space
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(300LL * 1024 * 1024));
  }
  struct Case {
    const char* name;
    const char* says;
  };
  const Case cases[] = {{"binary.log", "not an event log text file"},
                        {"utf16.log", "not an event log text file"},
                        {"huge.log", "documents of more than 16 MB are not opened"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_ui.boxes.clear();
    QString text;
    EXPECT_FALSE(ReadDocumentFile(m_ui, Path(c.name), &text));
    ASSERT_EQ(m_ui.boxes.size(), 1);
    EXPECT_TRUE(m_ui.boxes[0].text.startsWith(QStringLiteral("Can't open file: ") + Path(c.name)));
    EXPECT_TRUE(m_ui.boxes[0].text.contains(QLatin1String(c.says)))
        << m_ui.boxes[0].text.toStdString();
    EXPECT_EQ(m_ui.boxes[0].icon, Icon::Warning);
  }
  // The container reader refuses the huge file too, without reading it.
  m_ui.boxes.clear();
  QByteArray content;
  EXPECT_FALSE(ReadDocumentFile(m_ui, Path("huge.log"), &content));
  ASSERT_EQ(m_ui.boxes.size(), 1);
  EXPECT_TRUE(m_ui.boxes[0].text.contains(QLatin1String("are not opened")));
}

// Once the three-byte byte order mark is found, the rest is decoded as UTF-8, so C3 A9 becomes one
// é and not two Windows-1252 characters.
TEST_F(DocumentFileTest, Utf8WithByteOrderMarkIsShownAsUtf8) {
  Spit(Path("u.log"), QByteArray("\xEF\xBB\xBF"
                                 "caf\xC3\xA9\r\n"));
  QString text;
  ASSERT_TRUE(ReadDocumentFile(m_ui, Path("u.log"), &text));
  EXPECT_EQ(text, QStringLiteral("caf\u00e9\r\n"));
}

// Both a missing folder chain and a path that runs through a regular file fail with a warning, and
// the file "plain" keeps its bytes.
TEST_F(DocumentFileTest, WriteIntoAMissingFolderFailsWithAMessage) {
  Spit(Path("plain"), "a file, not a folder");
  for (const char* name : {"no/such/folder/a.log", "plain/a.log"}) {
    SCOPED_TRACE(name);
    m_ui.boxes.clear();
    EXPECT_FALSE(WriteDocumentFile(m_ui, Path(name), QStringLiteral("text")));
    ASSERT_EQ(m_ui.boxes.size(), 1);
    EXPECT_EQ(m_ui.boxes[0].title, QStringLiteral("Varno"));
    EXPECT_EQ(m_ui.boxes[0].icon, Icon::Warning);
    EXPECT_TRUE(m_ui.boxes[0].text.startsWith(QStringLiteral("Can't save file: ") + Path(name)));
  }
  EXPECT_EQ(Slurp(Path("plain")), QByteArray("a file, not a folder"));
  EXPECT_EQ(m_ui.busyDepth, 0);
}

// A write that fails half-way (here: the file size limit, which binds root too) leaves the
// file that was there before whole.
TEST_F(DocumentFileTest, WriteThatFailsHalfWayKeepsTheOldFile) {
  const QByteArray old("the log saved last month\r\n");
  Spit(Path("keep.log"), old);
  // RLIMIT_FSIZE is cut to 4096 bytes while the writer is given 100000 characters, so the write
  // fails part-way. SIGXFSZ is ignored so that the process is not killed and the write returns an
  // error instead.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool ok = WriteDocumentFile(m_ui, Path("keep.log"), QString(100000, QLatin1Char('x')));
  // The limit and the signal handler are restored before any assertion, so a failing check cannot
  // leave the test process with the lowered limit.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(ok);
  ASSERT_EQ(m_ui.boxes.size(), 1);
  EXPECT_EQ(m_ui.boxes[0].icon, Icon::Warning);
  EXPECT_EQ(Slurp(Path("keep.log")), old);
  // No temporary file is left behind either.
  EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("keep.log")});
}

}  // namespace
}  // namespace varno
