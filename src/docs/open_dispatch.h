// Which capability opens a file the Open File command was given: chosen by a three-letter
// extension compared in lower case.
#pragma once

#include <QString>
#include <array>
#include <functional>

namespace varno {

enum class FileKind { Ignored, EventLog, SignalSequence, Configuration };

// "log", "ssq" and "cfg" (any case); anything else, including names whose text after the
// last dot is not exactly three characters (".logs"), is Ignored.
FileKind KindOfFile(const QString& path);

// The one place the Open File command hands a file to the capability that knows its kind.
// A kind without a handler is ignored without a message, as an unknown extension is.
class OpenFileDispatch {
 public:
  using Handler = std::function<void(const QString& path)>;

  void SetHandler(FileKind kind, Handler handler);
  bool HasHandler(FileKind kind) const;
  // Returns the kind the file went to; Ignored when nobody took it.
  FileKind Open(const QString& path) const;

 private:
  // Indexed by FileKind; the Ignored slot stays empty.
  std::array<Handler, 4> m_handlers;
};

}  // namespace varno
