/*
 * Splits paths into parts and implements FileHelpers, whose routines turn each QFile failure into
 * a numbered run-time error and offer it through ReportError, repeating the failed step while the
 * user picks Retry. OpenFileToRead must come before GetRecord, which reads the one m_readFile that
 * OpenFileToRead points at ReadPath; AtEndOfReadFile guards the read loop, and CloseFiles ends the
 * read file and flushes the caller's WriteFile.
 */
#include "docs/file_helpers.h"

#include <QFileInfo>

#include "app/helpers.h"
#include "app/text_codec.h"

namespace varno {

namespace {

QString Quoted(const QString& path) { return QLatin1Char('"') + path + QLatin1Char('"'); }

// The number and description the run-time gives the failure of a file operation.
RuntimeError FileError(const QFileDevice& f) {
  // Any error kind not listed below keeps this number; the description is Qt's error text, or this
  // fixed text when Qt gives none.
  int number = 75;  // Path/File access error
  switch (f.error()) {
    case QFileDevice::PermissionsError:
      number = 70;
      break;  // Permission denied
    case QFileDevice::ReadError:
    case QFileDevice::WriteError:
      number = 57;
      break;  // Device I/O error
    case QFileDevice::ResourceError:
      number = 61;
      break;  // Disk full
    default:
      break;
  }
  QString description = f.errorString();
  if (description.isEmpty()) description = QStringLiteral("Path/File access error");
  return RuntimeError{number, QString::fromLatin1(kProgramName), description, 0};
}

}  // namespace

PathParts SplitPath(const QString& path) {
  PathParts p;
  p.FullPath = path.trimmed();
  if (p.FullPath.isEmpty()) return p;
  // The later of the two separators wins, so "C:\logs/a.b.log" gives Folder "C:\logs/" and
  // FileName "a.b.log", whose last dot then gives BaseName "a.b" and Extension "log"; ".profile"
  // has its dot at 0, so it gets Extension "profile" and an empty BaseName.
  const qsizetype sep =
      std::max(p.FullPath.lastIndexOf(QLatin1Char('\\')), p.FullPath.lastIndexOf(QLatin1Char('/')));
  p.Folder = sep >= 0 ? p.FullPath.left(sep + 1) : QString();
  p.FileName = sep >= 0 ? p.FullPath.mid(sep + 1) : p.FullPath;
  const qsizetype dot = p.FileName.lastIndexOf(QLatin1Char('.'));
  if (dot >= 0) {
    p.Extension = p.FileName.mid(dot + 1);
    if (dot > 0) p.BaseName = p.FileName.left(dot);
  }
  return p;
}

bool FileHelpers::Report(const char* procedure, const QString& context, const QFileDevice& f) {
  return ReportError(m_ui, QString::fromLatin1(procedure), context, FileError(f));
}

bool FileHelpers::FileExists(const QString& path) {
  // A name the file system cannot hold (an embedded NUL) is the silent "bad file name" case.
  if (path.isEmpty() || path.contains(QChar(0))) return false;
  return QFileInfo(path).isFile();
}

bool FileHelpers::DeleteFile(const QString& path) {
  if (!FileExists(path)) return false;
  QFile f(path);
  // Each failure offers the box again; a file that vanished between attempts is named as such in
  // the message, and counts as deleted once the user retries.
  while (!f.remove()) {
    const QString context = FileExists(path) ? QStringLiteral("Error deleting file ") + Quoted(path)
                                             : QStringLiteral("Path disappeared! ") + Quoted(path);
    if (!Report("DeleteFile", context, f)) return false;
    if (!FileExists(path)) return true;  // gone meanwhile: what the caller wanted
  }
  return true;
}

bool FileHelpers::OpenFileToRead(const QString& path) {
  if (!FileExists(path)) {
    m_ui.Message(QStringLiteral("Open"),
                 QStringLiteral("File ") + Quoted(path) + QStringLiteral(" could not be found!"),
                 Icon::Error, Buttons::Ok);
    return false;
  }
  // setFileName needs a closed file, so a read file left open by an earlier call is closed first.
  if (m_readFile.isOpen()) m_readFile.close();
  ReadPath = path;
  m_readFile.setFileName(path);
  while (!m_readFile.open(QIODevice::ReadOnly)) {
    const QString context =
        QStringLiteral("Error occurred while attempting to open file to read:\r\n") + Quoted(path);
    if (!Report("OpenFileToRead", context, m_readFile)) return false;
  }
  return true;
}

// Also true when no read file is open, so a read loop guarded by it does not start.
bool FileHelpers::AtEndOfReadFile() const { return !m_readFile.isOpen() || m_readFile.atEnd(); }

bool FileHelpers::GetRecord(QString* line) {
  const QString context =
      QStringLiteral("Error occurred while attempting to read record from file:\r\n") +
      Quoted(ReadPath);
  for (;;) {
    if (!m_readFile.isOpen() || m_readFile.atEnd()) {
      // Reading past the end is the caller's mistake, reported like the run-time does.
      const RuntimeError err{62, QString::fromLatin1(kProgramName),
                             QStringLiteral("Input past end of file"), 0};
      if (!ReportError(m_ui, QStringLiteral("GetRecord"), context, err)) return false;
      continue;
    }
    QByteArray bytes = m_readFile.readLine(kMaxRecordBytes + 1);
    if (m_readFile.error() != QFileDevice::NoError) {
      const RuntimeError err = FileError(m_readFile);
      // The error is cleared before the box so that a Retry judges only the next read.
      m_readFile.unsetError();
      if (!ReportError(m_ui, QStringLiteral("GetRecord"), context, err)) return false;
      continue;
    }
    // Stripping LF and then CR handles both CR LF and LF line ends before the bytes go to
    // FromCp1252.
    if (bytes.endsWith('\n')) bytes.chop(1);
    if (bytes.endsWith('\r')) bytes.chop(1);
    *line = FromCp1252(bytes);
    return true;
  }
}

void FileHelpers::CloseFiles() {
  m_readFile.close();
  if (!WriteFile.isOpen()) return;
  while (!WriteFile.flush()) {
    const QString context =
        QStringLiteral("Error occurred while attempting to close write file:\r\n") +
        Quoted(WritePath);
    // Ignore stops the retries; the file is closed either way.
    if (!Report("CloseFiles", context, WriteFile)) break;
  }
  WriteFile.close();
}

}  // namespace varno
