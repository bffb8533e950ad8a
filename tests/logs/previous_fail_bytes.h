// Previous fail records built byte by byte, and the identities of the families that store them.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <initializer_list>

#include "app/model_table.h"
#include "app/run_modes.h"
#include "logs/previous_fail.h"

namespace varno::test {

// Record bytes at 1-based positions; the rest stays 0.
struct PfBytes {
  QByteArray b;
  explicit PfBytes(int length) : b(length, '\0') {}
  PfBytes& At(int pos, std::initializer_list<int> values) {
    for (int v : values) b[pos++ - 1] = char(v);
    return *this;
  }
  operator QByteArray() const { return b; }
};

inline MonitorIdentity PfIdentity(int comm, int model, int fwType = 0x10, int fwVersion = 0x80) {
  MonitorIdentity id;
  id.CommVersion = comm;
  id.ModelCode = model;
  id.FirmwareType = fwType;
  id.FirmwareVersion = fwVersion;
  DeriveFlags(id);
  return id;
}

inline DecodedEvent DecodePf(const QByteArray& record, const MonitorIdentity& id,
                             bool fahrenheit = true, int n = 1) {
  DisplayFlags display;
  display.Fahrenheit = fahrenheit;
  const LogDecodeContext ctx{id, display};
  return DecodePreviousFail(record, n, ctx);
}

// A clock of 10:15:30 on 25 December 2023, seconds first.
inline constexpr int kPfClock[6] = {0x30, 0x15, 0x10, 0x25, 0x12, 0x23};

inline PfBytes& WithClock(PfBytes& r, int pos) {
  for (int i = 0; i < 6; ++i) r.b[pos - 1 + i] = char(kPfClock[i]);
  return r;
}

// The event's lines, without their CR LF ends.
inline QStringList PfLines(const QString& text) {
  QStringList lines = text.split(QStringLiteral("\r\n"));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

// The line that starts with `prefix`, or an empty text.
inline QString PfLine(const QString& text, const QString& prefix) {
  for (const QString& l : PfLines(text))
    if (l.startsWith(prefix)) return l;
  return {};
}

// The lines of the section titled `title`, up to the empty line that ends it (title excluded).
inline QStringList PfSection(const QString& text, const QString& title) {
  const QStringList lines = PfLines(text);
  const qsizetype at = lines.indexOf(title);
  QStringList out;
  if (at < 0) return out;
  for (qsizetype i = at + 1; i < lines.size() && !lines[i].isEmpty(); ++i) out << lines[i];
  return out;
}

}  // namespace varno::test
