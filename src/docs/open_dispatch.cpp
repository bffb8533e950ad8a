/*
 * Maps a path's extension to a FileKind and keeps one optional handler per kind in an array
 * indexed by the enum.
 */
#include "docs/open_dispatch.h"

namespace varno {

FileKind KindOfFile(const QString& path) {
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  // The last dot may sit in a folder name: "C:\v1.2\readme" gives "2\readme", which is Ignored.
  if (dot < 0) return FileKind::Ignored;
  const QString ext = path.mid(dot + 1).toLower();
  if (ext == QLatin1String("log")) return FileKind::EventLog;
  if (ext == QLatin1String("ssq")) return FileKind::SignalSequence;
  if (ext == QLatin1String("cfg")) return FileKind::Configuration;
  return FileKind::Ignored;
}

void OpenFileDispatch::SetHandler(FileKind kind, Handler handler) {
  // The Ignored slot is never filled, so Open finds an empty handler for unknown extensions and
  // returns Ignored.
  if (kind != FileKind::Ignored) m_handlers[static_cast<size_t>(kind)] = std::move(handler);
}

bool OpenFileDispatch::HasHandler(FileKind kind) const {
  return static_cast<bool>(m_handlers[static_cast<size_t>(kind)]);
}

FileKind OpenFileDispatch::Open(const QString& path) const {
  const FileKind kind = KindOfFile(path);
  const Handler& handler = m_handlers[static_cast<size_t>(kind)];
  if (!handler) return FileKind::Ignored;
  handler(path);
  return kind;
}

}  // namespace varno
