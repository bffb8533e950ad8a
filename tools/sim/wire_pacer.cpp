#include "wire_pacer.h"

#include <algorithm>

namespace varno::sim {

namespace {
// Shortest sleep between batches: at 9600 baud about nine bytes ride on each wake-up, much as
// a UART FIFO or a USB serial adapter delivers them, and the wake-up rate stays near 100/s.
constexpr qint64 kMinWakeNs = 10'000'000;
}  // namespace

int BytesDue(qint64 startNs, qint64 perByteNs, int size, qint64 nowNs) {
  if (nowNs < startNs) return 0;
  if (perByteNs <= 0) return size;
  const qint64 due = (nowNs - startNs) / perByteNs;
  return static_cast<int>(std::min<qint64>(due, size));
}

WirePacer::WirePacer(Writer writer, QObject* parent)
    : QObject(parent), m_writer(std::move(writer)) {
  m_clock.start();
  m_timer.setSingleShot(true);
  m_timer.setTimerType(Qt::PreciseTimer);
  connect(&m_timer, &QTimer::timeout, this, &WirePacer::Pump);
}

void WirePacer::Queue(const QByteArray& bytes, qint64 notBeforeNs, qint64 perByteNs,
                      std::function<void()> done) {
  Block block;
  block.Bytes = bytes;
  block.PerByteNs = std::max<qint64>(perByteNs, 0);
  block.StartNs = std::max(notBeforeNs, m_queue.empty() ? notBeforeNs : m_tailNs);
  block.Done = std::move(done);
  m_tailNs = block.StartNs + block.PerByteNs * bytes.size();
  m_queue.push_back(std::move(block));
  Pump();
}

void WirePacer::Clear() {
  m_queue.clear();
  m_timer.stop();
}

void WirePacer::Pump() {
  const qint64 now = NowNs();
  while (!m_queue.empty()) {
    Block& block = m_queue.front();
    const int due = BytesDue(block.StartNs, block.PerByteNs, block.Bytes.size(), now);
    if (due > block.Written) {
      m_writer(block.Bytes.mid(block.Written, due - block.Written));
      block.Written = due;
    }
    if (block.Written < block.Bytes.size()) break;
    std::function<void()> done = std::move(block.Done);
    m_queue.pop_front();
    // The callback may clear the queue or close the link; nothing of the block is used after.
    if (done) done();
  }
  if (m_queue.empty()) {
    m_timer.stop();
    return;
  }
  const Block& block = m_queue.front();
  const qint64 next = block.StartNs + block.PerByteNs * (block.Written + 1);
  const qint64 waitNs = std::max(next - now, std::min(kMinWakeNs, m_tailNs - now));
  const int waitMs = static_cast<int>(std::max<qint64>((waitNs + 999'999) / 1'000'000, 1));
  m_timer.start(waitMs);
}

}  // namespace varno::sim
