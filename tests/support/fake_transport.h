// An in-process transport whose monitor side is a script: each command written is answered by
// the next scripted reply (bytes, optionally dripped in chunks, or a line error, or silence).
#pragma once

#include <QByteArray>
#include <QList>
#include <QTimer>
#include <deque>
#include <functional>

#include "link/transport.h"

namespace varno::test {

struct ScriptedReply {
  QByteArray bytes;
  int chunk = 0;      // bytes per delivery; 0 = all at once
  int gapMs = 0;      // pause before each delivery
  int lineError = 0;  // a serial line event instead of (before) the bytes
};

class FakeTransport : public Transport {
 public:
  explicit FakeTransport(bool serial = false) : m_serial(serial) {}

  bool IsSerial() const override { return m_serial; }
  bool IsOpen() const override { return open; }
  void Close() override { open = false; }
  int Write(const QByteArray& bytes) override {
    if (!open) return kTcpWrongState;
    sent.append(bytes);
    ScriptedReply r;
    if (responder) {
      r = responder(bytes);
    } else if (!replies.empty()) {
      r = replies.front();
      if (replies.size() > 1 || !repeatLast) replies.pop_front();
    } else {
      return 0;  // silence
    }
    Deliver(r);
    return 0;
  }
  qint64 BytesToWrite() const override { return 0; }
  qint64 BytesAvailable() const override { return m_in.size(); }
  QByteArray Read(qint64 n) override {
    const QByteArray out = m_in.left(n);
    m_in.remove(0, out.size());
    return out;
  }

  // Bytes arriving without being asked for (a monitor talking on its own).
  void Inject(const QByteArray& bytes) {
    m_in += bytes;
    emit DataArrived();
  }

  bool open = true;
  bool repeatLast = false;
  std::deque<ScriptedReply> replies;
  std::function<ScriptedReply(const QByteArray&)> responder;
  QList<QByteArray> sent;

 private:
  void Deliver(const ScriptedReply& r) {
    if (r.lineError != 0) {
      QTimer::singleShot(1, this, [this, code = r.lineError] { emit LineError(code); });
    }
    if (r.bytes.isEmpty()) return;
    const int chunk = r.chunk > 0 ? r.chunk : static_cast<int>(r.bytes.size());
    int delay = 0;
    for (qsizetype pos = 0; pos < r.bytes.size(); pos += chunk) {
      delay += r.gapMs;
      const QByteArray piece = r.bytes.mid(pos, chunk);
      QTimer::singleShot(delay, this, [this, piece] { Inject(piece); });
    }
  }

  bool m_serial;
  QByteArray m_in;
};

// A response frame: header fields, payload, checksum.
QByteArray ResponseFrame(int code, int commVersion, int modelCode, int fwType, int fwVersion,
                         int monitorId, const QByteArray& payload = {});

}  // namespace varno::test
