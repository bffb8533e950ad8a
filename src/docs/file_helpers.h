// The line-by-line file routines of the firmware update and the network tools. Each routine
// reports its own failures (ReportError: Retry repeats the step, Ignore returns false), so
// callers need no file error handling of their own.
#pragma once

#include <QFile>
#include <QString>

#include "app/ui.h"

namespace varno {

struct PathParts {
  QString FullPath;   // the trimmed input
  QString Folder;     // up to and including the last separator; empty without one
  QString FileName;   // after the last separator, or the whole input
  QString BaseName;   // FileName before its last dot; empty without a dot or a leading dot
  QString Extension;  // FileName after its last dot; empty without a dot
};

// Paths from either platform: "\" and "/" both separate folders.
PathParts SplitPath(const QString& path);

// One read file and one write file at a time, as the firmware update and the network tools
// use them. Every file a routine opened itself is closed again when it returns false.
class FileHelpers {
 public:
  explicit FileHelpers(Ui& ui) : m_ui(ui) {}
  ~FileHelpers() { CloseFiles(); }
  FileHelpers(const FileHelpers&) = delete;
  FileHelpers& operator=(const FileHelpers&) = delete;

  // True when path names an existing file (not a folder). An empty path is false at once.
  bool FileExists(const QString& path);
  // True when the file existed and was deleted.
  bool DeleteFile(const QString& path);
  // Opens path as ReadFile (closing one that was open); a missing file shows its own box.
  bool OpenFileToRead(const QString& path);
  // The next line of ReadFile without its line end (CR LF or LF); a last line without a line
  // end is still a line. False past the end or on a read error.
  bool GetRecord(QString* line);
  bool AtEndOfReadFile() const;
  // Closes ReadFile and then WriteFile; closing a file that is not open is no error.
  void CloseFiles();

  // The paths the messages name. OpenFileToRead sets ReadPath to the file it opens.
  QString ReadPath;
  QString WritePath;
  // The write file: a caller that writes line by line opens it; CloseFiles closes it.
  QFile WriteFile;

  // A line longer than this (a binary file picked by mistake) is returned in pieces instead
  // of being read whole into memory.
  static constexpr qint64 kMaxRecordBytes = 1024 * 1024;

 private:
  // Offers the error box; true when the user chose Retry.
  bool Report(const char* procedure, const QString& context, const QFileDevice& f);

  Ui& m_ui;
  QFile m_readFile;
};

}  // namespace varno
