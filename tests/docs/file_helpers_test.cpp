/*
 * Tests SplitPath and FileHelpers, whose file checks, deletes and line-by-line reads report
 * trouble through a UI that ScriptedUi records and answers. Each box shown lands in m_ui.boxes,
 * and m_ui.answers is consumed in order as the user's clicks, so a test that expects no trouble
 * checks that the list stayed empty. Reads follow one order: OpenFileToRead, then GetRecord until
 * AtEndOfReadFile, then CloseFiles. Each fixture test gets its own QTemporaryDir, so files written
 * by Write never leak between tests.
 */
#include "docs/file_helpers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "scripted_ui.h"

namespace varno {
namespace {

using test::ScriptedUi;

// The folder keeps its trailing separator, and the last '\' or '/' wins, so the dot in "v1.2" is
// never taken for the extension. The extension is what follows the last dot of the file name. A
// name with no dot, such as "image", gets an empty BaseName as well as an empty extension.
TEST(SplitPath, SplitsAtTheLastSeparatorAndTheLastDot) {
  struct Case {
    const char* path;
    const char* folder;
    const char* fileName;
    const char* baseName;
    const char* extension;
  };
  const Case cases[] = {
      {"C:\\fw\\image.hex", "C:\\fw\\", "image.hex", "image", "hex"},
      {".hex", "", ".hex", "", "hex"},
      {"image", "", "image", "", ""},
      {"a/b/c.hex", "a/b/", "c.hex", "c", "hex"},
      {"C:\\fw/v1.2\\image.tar.hex", "C:\\fw/v1.2\\", "image.tar.hex", "image.tar", "hex"},
      {"C:\\fw\\", "C:\\fw\\", "", "", ""},
      {"image.", "", "image.", "image", ""},
      {"   ", "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const PathParts p = SplitPath(QString::fromLatin1(c.path));
    // FullPath is the input trimmed, which is why the whitespace-only case gives five empty parts.
    EXPECT_EQ(p.FullPath, QString::fromLatin1(c.path).trimmed());
    EXPECT_EQ(p.Folder, QLatin1String(c.folder));
    EXPECT_EQ(p.FileName, QLatin1String(c.fileName));
    EXPECT_EQ(p.BaseName, QLatin1String(c.baseName));
    EXPECT_EQ(p.Extension, QLatin1String(c.extension));
  }
  // Trimming removes spaces on both ends before any splitting.
  EXPECT_EQ(SplitPath(QStringLiteral("  C:\\fw\\image.hex ")).FullPath,
            QStringLiteral("C:\\fw\\image.hex"));
}

class FileHelpersTest : public ::testing::Test {
 protected:
  // Creates or truncates the named file in the temporary directory. A failed open is only a
  // non-fatal expectation, so the path is returned either way.
  QString Write(const char* name, const QByteArray& bytes) {
    const QString path = m_dir.filePath(QLatin1String(name));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  QTemporaryDir m_dir;
  ScriptedUi m_ui;
  // m_ui is declared before m_files, so it is already built when m_files is constructed from it.
  FileHelpers m_files{m_ui};
};

// Each false case is a different way of not being a plain file: no path, a directory, a missing
// name, and a real file's path with a NUL and more text after it. That last case shows the NUL
// does not cut the name back to the existing file. None of them raises a box.
TEST_F(FileHelpersTest, FileExistsOnlyForFiles) {
  const QString file = Write("a.hex", "x");
  EXPECT_TRUE(m_files.FileExists(file));
  EXPECT_FALSE(m_files.FileExists(QString()));
  EXPECT_FALSE(m_files.FileExists(m_dir.path()));
  EXPECT_FALSE(m_files.FileExists(m_dir.filePath(QStringLiteral("none.hex"))));
  EXPECT_FALSE(m_files.FileExists(file + QChar(0) + QStringLiteral("x")));
  EXPECT_TRUE(m_ui.boxes.isEmpty());
}

// Deleting a file that is already gone returns false without telling the user.
TEST_F(FileHelpersTest, DeleteFileDeletesOnlyWhatExists) {
  const QString file = Write("out.txt", "x");
  EXPECT_TRUE(m_files.DeleteFile(file));
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_FALSE(m_files.DeleteFile(file));
  EXPECT_TRUE(m_ui.boxes.isEmpty());
}

// A missing file gives exactly one Error box titled "Open", offering only Ok, with the path quoted
// in the text.
TEST_F(FileHelpersTest, OpenFileToReadOfAMissingFileSaysSoOnce) {
  const QString path = m_dir.filePath(QStringLiteral("gone.hex"));
  EXPECT_FALSE(m_files.OpenFileToRead(path));
  ASSERT_EQ(m_ui.boxes.size(), 1);
  EXPECT_EQ(m_ui.boxes[0].title, QStringLiteral("Open"));
  EXPECT_EQ(m_ui.boxes[0].text,
            QStringLiteral("File \"") + path + QStringLiteral("\" could not be found!"));
  EXPECT_EQ(m_ui.boxes[0].icon, Icon::Error);
  EXPECT_EQ(m_ui.boxes[0].buttons, Buttons::Ok);
}

TEST_F(FileHelpersTest, GetRecordReadsLinesWithAnyLineEndAndAnUnendedLastLine) {
  // The four records end differently: CRLF, bare LF, an empty line ended by CRLF, and a last line
  // with no line end at all. The 16 bytes are counted out exactly.
  const QString path = Write("image.hex", QByteArray(":10\r\n:20\n\r\n\x80\x81\xFF\tz", 16));
  ASSERT_TRUE(m_files.OpenFileToRead(path));
  EXPECT_EQ(m_files.ReadPath, path);
  QStringList lines;
  QString line;
  // The loop is driven by AtEndOfReadFile alone, so an unended last line must still count as a
  // record for the test to see four.
  while (!m_files.AtEndOfReadFile()) {
    ASSERT_TRUE(m_files.GetRecord(&line));
    lines << line;
  }
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines[0], QStringLiteral(":10"));
  EXPECT_EQ(lines[1], QStringLiteral(":20"));
  EXPECT_EQ(lines[2], QString());
  // One byte per character: the high bytes come through, the undefined 0x81 included.
  EXPECT_EQ(lines[3], QString(QChar(0x20AC)) + QChar(0x81) + QChar(0xFF) + QStringLiteral("\tz"));
  m_files.CloseFiles();
  // After CloseFiles the read side reports end, so a loop on AtEndOfReadFile stops.
  EXPECT_TRUE(m_files.AtEndOfReadFile());
  EXPECT_TRUE(m_ui.boxes.isEmpty());
}

TEST_F(FileHelpersTest, GetRecordPastTheEndReportsTheError) {
  const QString path = Write("one.hex", ":00\r\n");
  ASSERT_TRUE(m_files.OpenFileToRead(path));
  QString line;
  ASSERT_TRUE(m_files.GetRecord(&line));
  // The first answer, Retry, makes GetRecord try the read again and show a second box. The second
  // answer, Ignore, ends the call with false.
  m_ui.answers = {Answer::Retry, Answer::Ignore};
  EXPECT_FALSE(m_files.GetRecord(&line));
  ASSERT_EQ(m_ui.boxes.size(), 2);  // Retry asked again, Ignore gave up
  EXPECT_EQ(m_ui.boxes[0].title, QStringLiteral("Varno"));
  EXPECT_EQ(m_ui.boxes[0].buttons, Buttons::AbortRetryIgnore);
  EXPECT_TRUE(m_ui.boxes[0].text.contains(
      QStringLiteral("Error occurred while attempting to read record from file:\r\n\"") + path +
      "\""))
      << m_ui.boxes[0].text.toStdString();
  // The text also names GetRecord as the place of failure and is matched with this exact spelling.
  EXPECT_TRUE(m_ui.boxes[0].text.contains(QStringLiteral("occured in GetRecord")));
}

TEST_F(FileHelpersTest, AnEndlessLineComesInBoundedPieces) {
  // The file holds three times kMaxRecordBytes with no line end. Each record is at most
  // kMaxRecordBytes + 1 characters, so three or four records cover it, depending on where the
  // pieces are cut. The cap of 10 stops a reader that never reaches the end.
  const QString path = Write("blob.bin", QByteArray(3 * FileHelpers::kMaxRecordBytes, 'x'));
  ASSERT_TRUE(m_files.OpenFileToRead(path));
  QString line;
  int records = 0;
  while (!m_files.AtEndOfReadFile() && records < 10) {
    ASSERT_TRUE(m_files.GetRecord(&line));
    EXPECT_LE(line.size(), FileHelpers::kMaxRecordBytes + 1);
    ++records;
  }
  EXPECT_GE(records, 3);
  EXPECT_LE(records, 4);
}

TEST_F(FileHelpersTest, CloseFilesFlushesAndClosesTheWriteFile) {
  // WritePath and WriteFile are public fields, so the test opens the write file itself before
  // handing it to CloseFiles.
  m_files.WritePath = m_dir.filePath(QStringLiteral("w.txt"));
  m_files.WriteFile.setFileName(m_files.WritePath);
  ASSERT_TRUE(m_files.WriteFile.open(QIODevice::WriteOnly));
  m_files.WriteFile.write("line\r\n");
  m_files.CloseFiles();
  EXPECT_FALSE(m_files.WriteFile.isOpen());
  QFile f(m_files.WritePath);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("line\r\n"));
  // A second CloseFiles with nothing open must raise no box.
  m_files.CloseFiles();  // nothing open: no error
  EXPECT_TRUE(m_ui.boxes.isEmpty());
}

}  // namespace
}  // namespace varno
