/*
 * Moves documents between memory and disk in one piece. Reading checks that the path is a file and
 * how big it is, then decodes either log text (Windows-1252, or UTF-8 with a byte-order mark) or
 * the byte-file container. Writing encodes the content and replaces the file through QSaveFile.
 * Each public read and write holds a BusyPointer for its whole length and reports its own failure
 * through Ui::Message, so callers only act on the returned bool.
 */
#include "docs/document_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include "app/helpers.h"
#include "app/text_codec.h"

namespace varno {

namespace {

// The hourglass for the length of one file operation, also on early returns.
class BusyPointer {
 public:
  // SetBusy(true) is paired with SetBusy(false) on every return path. Copying is deleted so that
  // no two objects end the same hourglass.
  explicit BusyPointer(Ui& ui) : m_ui(ui) { m_ui.SetBusy(true); }
  ~BusyPointer() { m_ui.SetBusy(false); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;

 private:
  Ui& m_ui;
};

QString ProgramTitle() { return QString::fromLatin1(kProgramName); }

QString SizeText(qint64 bytes) { return QString::number(bytes) + QStringLiteral(" bytes"); }

// Reads a whole regular file of at most kMaxDocumentFileBytes. Never blocks on a pipe or a
// device and never reads more than one byte past the limit. On failure, why says so.
std::optional<QByteArray> ReadSmallFile(const QString& path, QString* why, bool* tooLarge) {
  *tooLarge = false;
  const QFileInfo info(path);
  if (!info.exists()) {
    *why = QStringLiteral("File not found");
    return std::nullopt;
  }
  if (!info.isFile()) {
    *why = QStringLiteral("Not a file");
    return std::nullopt;
  }
  if (info.size() > kMaxDocumentFileBytes) {
    *tooLarge = true;
    *why = SizeText(info.size());
    return std::nullopt;
  }
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    *why = f.errorString();
    return std::nullopt;
  }
  // Reading one byte past the limit catches a file that grew after the size check. If 16 MiB plus
  // one byte comes back, the file counts as too large, and nothing more is read.
  QByteArray bytes = f.read(kMaxDocumentFileBytes + 1);
  if (f.error() != QFileDevice::NoError) {
    *why = f.errorString();
    return std::nullopt;
  }
  if (bytes.size() > kMaxDocumentFileBytes) {
    *tooLarge = true;
    *why = QStringLiteral("more than ") + SizeText(kMaxDocumentFileBytes);
    return std::nullopt;
  }
  return bytes;
}

QString TooLargeText(const QString& path, const QString& size) {
  // The limit prints in whole megabytes: 16 * 1024 * 1024 / (1024 * 1024) gives "16 MB".
  return QStringLiteral("Can't open file: ") + path + QStringLiteral("\r\n\r\nThe file holds ") +
         size + QStringLiteral("; documents of more than ") +
         QString::number(kMaxDocumentFileBytes / (1024 * 1024)) +
         QStringLiteral(" MB are not opened.");
}

}  // namespace

QByteArray EncodeContainer(const QByteArray& content) {
  // The explicit length, sizeof the array, keeps all six bytes, including the zero bytes that
  // would end a C string.
  return QByteArray(kContainerPrefix, sizeof kContainerPrefix) + content;
}

std::optional<QByteArray> DecodeContainer(const QByteArray& file) {
  if (file.size() < 2) return std::nullopt;
  // Bytes 03 00 read as 3 and skip 6, while bytes 03 01 read as 259 and skip 4. A 5-byte file
  // tagged 3 gives nullopt, and a 4-byte file with another tag gives empty content.
  const int tag = static_cast<uint8_t>(file[0]) | (static_cast<uint8_t>(file[1]) << 8);
  const qsizetype skip = tag == 3 ? 6 : 4;
  if (file.size() < skip) return std::nullopt;
  return file.mid(skip);
}

QByteArray EncodeLogFile(const QString& text) { return ToCp1252(text) + QByteArrayLiteral("\r\n"); }

std::optional<QString> DecodeLogFile(const QByteArray& bytes) {
  // A UTF-16 file puts a zero byte beside each ASCII character, so this test refuses it along with
  // binary files.
  if (bytes.contains('\0')) return std::nullopt;
  if (bytes.startsWith("\xEF\xBB\xBF")) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    return QString(utf8(bytes.mid(3)));
  }
  return FromCp1252(bytes);
}

bool ReadDocumentFile(Ui& ui, const QString& path, QString* text) {
  BusyPointer busy(ui);
  QString why;
  bool tooLarge = false;
  const auto bytes = ReadSmallFile(path, &why, &tooLarge);
  if (!bytes) {
    // Only the size case carries details here. Other failures show the path alone with no icon,
    // unlike the byte-file reader, which adds the reason.
    const QString msg =
        tooLarge ? TooLargeText(path, why) : QStringLiteral("Can't open file: ") + path;
    ui.Message(ProgramTitle(), msg, tooLarge ? Icon::Warning : Icon::None, Buttons::Ok);
    return false;
  }
  auto decoded = DecodeLogFile(*bytes);
  if (!decoded) {
    ui.Message(ProgramTitle(),
               QStringLiteral("Can't open file: ") + path +
                   QStringLiteral("\r\n\r\nThe file is not an event log text file."),
               Icon::Warning, Buttons::Ok);
    return false;
  }
  *text = std::move(*decoded);
  return true;
}

bool ReadDocumentFile(Ui& ui, const QString& path, QByteArray* content) {
  BusyPointer busy(ui);
  QString why;
  bool tooLarge = false;
  const auto bytes = ReadSmallFile(path, &why, &tooLarge);
  if (!bytes) {
    const QString msg =
        tooLarge ? TooLargeText(path, why)
                 : QStringLiteral("Can't open file: ") + path + QStringLiteral("\r\n\r\n") + why;
    ui.Message(ProgramTitle(), msg, Icon::Warning, Buttons::Ok);
    return false;
  }
  auto decoded = DecodeContainer(*bytes);
  if (!decoded) {
    ui.Message(ProgramTitle(),
               QStringLiteral("The file ") + path +
                   QStringLiteral(" is too short to hold its header (") + SizeText(bytes->size()) +
                   QStringLiteral(")."),
               Icon::Warning, Buttons::Ok);
    return false;
  }
  *content = std::move(*decoded);
  return true;
}

bool WriteWholeFile(Ui& ui, const QString& path, const QByteArray& bytes) {
  QSaveFile f(path);
  // Never fall back to writing the target in place: that is what could lose the old file.
  f.setDirectWriteFallback(false);
  bool ok = f.open(QIODevice::WriteOnly);
  // A short write counts as a failure even without an error, and commit runs only after a whole
  // write, so the target is replaced only by complete content.
  if (ok) ok = f.write(bytes) == bytes.size();
  if (ok) ok = f.commit();
  if (!ok) {
    // The reason is taken before cancelWriting ends the save and leaves the target untouched.
    const QString why = f.errorString();
    f.cancelWriting();
    // The description alone ("No such file or directory") would not say which file.
    ui.Message(ProgramTitle(),
               QStringLiteral("Can't save file: ") + path + QStringLiteral("\r\n\r\n") + why,
               Icon::Warning, Buttons::Ok);
  }
  return ok;
}

bool WriteDocumentFile(Ui& ui, const QString& path, const QString& text) {
  BusyPointer busy(ui);
  return WriteWholeFile(ui, path, EncodeLogFile(text));
}

bool WriteDocumentFile(Ui& ui, const QString& path, const QByteArray& content) {
  BusyPointer busy(ui);
  return WriteWholeFile(ui, path, EncodeContainer(content));
}

}  // namespace varno
