// Hands bytes to a writer at the moments they would have finished crossing a serial wire.
// A schedule on a monotonic clock decides which bytes are due; one precise timer wakes when
// the next batch is, so a long paced reply costs a few hundred wake-ups a second at most and
// nothing at all while idle. On Linux the timer is a timerfd with nanosecond resolution: Qt's
// timers count whole milliseconds, and rounding each wait up made a short reply end about a
// millisecond late, a tenth of an identity exchange at 9600 baud.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <deque>
#include <functional>

namespace varno::sim {

class WirePacer : public QObject {
  Q_OBJECT
 public:
  using Writer = std::function<void(const QByteArray&)>;

  explicit WirePacer(Writer writer, QObject* parent = nullptr);
  ~WirePacer() override;

  // Nanoseconds on the pacer's clock.
  qint64 NowNs() const { return m_clock.nsecsElapsed(); }

  // Queues `bytes` to start no earlier than `notBeforeNs` (on the pacer's clock) and after
  // everything queued before; byte i is written once (i + 1) x perByteNs have passed from the
  // start. perByteNs 0 writes the whole block when it starts. `done` runs after the last byte.
  void Queue(const QByteArray& bytes, qint64 notBeforeNs, qint64 perByteNs,
             std::function<void()> done = {});
  // Drops everything not yet written.
  void Clear();
  bool IsIdle() const { return m_queue.empty(); }

 private:
  struct Block {
    QByteArray Bytes;
    qint64 StartNs = 0;
    qint64 PerByteNs = 0;
    int Written = 0;
    std::function<void()> Done;
  };

  void Pump();
  void StartWake(qint64 waitNs);
  void StopWake();

  Writer m_writer;
  QElapsedTimer m_clock;
  QTimer m_timer;
  // The timerfd and its notifier where the platform has them (-1 / null: m_timer is used).
  int m_timerFd = -1;
  QSocketNotifier* m_timerNotifier = nullptr;
  std::deque<Block> m_queue;
  // When the last queued byte is due.
  qint64 m_tailNs = 0;
};

// How many of `size` bytes starting at `startNs`, one every `perByteNs`, are due at `nowNs`.
int BytesDue(qint64 startNs, qint64 perByteNs, int size, qint64 nowNs);

}  // namespace varno::sim
