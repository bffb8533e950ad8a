// Whole-file reading and writing of documents: the event-log text of .log files and the
// byte-file container that .cfg and .ssq files share.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "app/ui.h"

namespace varno {

// Documents are small (four full event logs are well under a megabyte). A file far larger is
// refused before it is read, so a wrong pick in the file dialog cannot freeze the program.
constexpr qint64 kMaxDocumentFileBytes = 16 * 1024 * 1024;

// The byte-file container: a 16-bit type tag 3 and the 32-bit value 2, little-endian.
inline constexpr char kContainerPrefix[6] = {3, 0, 2, 0, 0, 0};

QByteArray EncodeContainer(const QByteArray& content);
// Files written by earlier tools may carry a 4-byte prefix: a first word of 3 means 6 bytes
// to skip, anything else 4. nullopt when the file is shorter than its prefix.
std::optional<QByteArray> DecodeContainer(const QByteArray& file);

// The event-log file: the document text in Windows-1252, followed by the CR LF that writing
// one text line adds.
QByteArray EncodeLogFile(const QString& text);
// The whole file, final CR LF included. nullopt for bytes that are no text (NUL bytes: a
// binary or UTF-16 file). A UTF-8 byte-order mark selects UTF-8 for display.
std::optional<QString> DecodeLogFile(const QByteArray& bytes);

// ReadDocumentFile and WriteDocumentFile show the hourglass while they work and their own
// message through the Ui when they fail; they return true on success.
// The event-log text (text mode).
bool ReadDocumentFile(Ui& ui, const QString& path, QString* text);
bool WriteDocumentFile(Ui& ui, const QString& path, const QString& text);
// The byte-file container (binary mode): content is the bytes after the prefix.
bool ReadDocumentFile(Ui& ui, const QString& path, QByteArray* content);
bool WriteDocumentFile(Ui& ui, const QString& path, const QByteArray& content);

// Replaces the file with bytes in one step: the old file stays whole until the new one is
// complete on disk. On failure the message shows the error's description.
bool WriteWholeFile(Ui& ui, const QString& path, const QByteArray& bytes);

}  // namespace varno
