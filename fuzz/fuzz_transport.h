// A transport whose monitor side is the fuzzer's input: each command written is answered by the
// next reply taken from the input, delivered in chunks on zero-delay timers, or by silence once
// the input runs out. No real-time waits except the link's own (short) inactivity time-out.
#pragma once

#include <QByteArray>
#include <QList>
#include <QTimer>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>

#include "link/transport.h"

namespace varno::fuzz {

// Reads the fuzzer's input front to back; past the end every read gives 0.
class InputReader {
 public:
  InputReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
  bool AtEnd() const { return m_pos >= m_size; }
  uint8_t Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
  QByteArray Bytes(size_t n) {
    const size_t take = std::min(n, m_size - std::min(m_pos, m_size));
    QByteArray out(reinterpret_cast<const char*>(m_data + m_pos), static_cast<qsizetype>(take));
    m_pos += take;
    return out;
  }

 private:
  const uint8_t* m_data;
  size_t m_size;
  size_t m_pos = 0;
};

struct FuzzReply {
  QByteArray bytes;
  QList<int> chunks;  // sizes of the deliveries, in order; they add up to bytes.size()
  int lineError = 0;  // a serial line event before the bytes
};

// One reply from the input: a length byte, a chunking byte, then the bytes.
// The chunking byte: bit 7 asks for a line error first (the code from bits 5-6), the low five
// bits give the chunk size (0: all at once; 31: sizes taken from the input, one byte each).
inline FuzzReply ReadReply(InputReader& in) {
  static constexpr int kLineErrors[] = {kRxFramingError, kRxDataOverrun, kRxBufferOverrun,
                                        kRxParityError};
  FuzzReply r;
  const int length = in.Byte();
  const uint8_t shape = in.Byte();
  if (shape & 0x80) r.lineError = kLineErrors[(shape >> 5) & 3];
  r.bytes = in.Bytes(static_cast<size_t>(length));
  const int fixed = shape & 0x1F;
  for (qsizetype pos = 0; pos < r.bytes.size();) {
    int chunk = fixed == 31 ? in.Byte() % 32 + 1 : fixed == 0 ? int(r.bytes.size()) : fixed;
    chunk = static_cast<int>(std::min<qsizetype>(chunk, r.bytes.size() - pos));
    r.chunks.append(chunk);
    pos += chunk;
  }
  return r;
}

class FuzzTransport : public Transport {
 public:
  bool IsSerial() const override { return false; }
  bool IsOpen() const override { return true; }
  void Close() override {}
  int Write(const QByteArray& bytes) override {
    sent.append(bytes);
    if (replies.empty()) return 0;  // silence
    Deliver(replies.front());
    replies.pop_front();
    return 0;
  }
  qint64 BytesToWrite() const override { return 0; }
  qint64 BytesAvailable() const override { return m_in.size(); }
  QByteArray Read(qint64 n) override {
    const QByteArray out = m_in.left(n < 0 ? 0 : n);
    m_in.remove(0, out.size());
    read += out;
    return out;
  }

  // Queues a reply as if the monitor sent it unasked.
  void Deliver(const FuzzReply& r) {
    if (r.lineError != 0) {
      QTimer::singleShot(0, this, [this, code = r.lineError] { emit LineError(code); });
    }
    qsizetype pos = 0;
    for (int chunk : r.chunks) {
      const QByteArray piece = r.bytes.mid(pos, chunk);
      pos += chunk;
      QTimer::singleShot(0, this, [this, piece] {
        m_in += piece;
        arrived += piece;
        emit DataArrived();
      });
    }
  }

  std::deque<FuzzReply> replies;
  QList<QByteArray> sent;
  // Everything delivered and everything the link took, in order.
  QByteArray arrived;
  QByteArray read;

 private:
  QByteArray m_in;
};

}  // namespace varno::fuzz
