#include "wire_pacer.h"

#include <algorithm>

#ifdef Q_OS_LINUX
#include <sys/timerfd.h>
#include <unistd.h>

#include <cstdint>
#endif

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
#ifdef Q_OS_LINUX
  m_timerFd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  if (m_timerFd >= 0) {
    m_timerNotifier = new QSocketNotifier(m_timerFd, QSocketNotifier::Read, this);
    connect(m_timerNotifier, &QSocketNotifier::activated, this, [this] {
      uint64_t expirations = 0;
      // Nothing to read means the wake was disarmed after it fired: Pump finds nothing due.
      (void)!::read(m_timerFd, &expirations, sizeof expirations);
      Pump();
    });
  }
#endif
}

WirePacer::~WirePacer() {
#ifdef Q_OS_LINUX
  delete m_timerNotifier;
  if (m_timerFd >= 0) ::close(m_timerFd);
#endif
}

void WirePacer::StartWake(qint64 waitNs) {
#ifdef Q_OS_LINUX
  if (m_timerFd >= 0) {
    const qint64 ns = std::max<qint64>(waitNs, 1);  // zero would disarm it
    itimerspec due{};
    due.it_value.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
    due.it_value.tv_nsec = static_cast<long>(ns % 1'000'000'000);
    timerfd_settime(m_timerFd, 0, &due, nullptr);
    return;
  }
#endif
  m_timer.start(static_cast<int>(std::max<qint64>((waitNs + 999'999) / 1'000'000, 1)));
}

void WirePacer::StopWake() {
#ifdef Q_OS_LINUX
  if (m_timerFd >= 0) {
    const itimerspec off{};
    timerfd_settime(m_timerFd, 0, &off, nullptr);
  }
#endif
  m_timer.stop();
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
  StopWake();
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
    StopWake();
    return;
  }
  const Block& block = m_queue.front();
  const qint64 next = block.StartNs + block.PerByteNs * (block.Written + 1);
  const qint64 waitNs = std::max(next - now, std::min(kMinWakeNs, m_tailNs - now));
  StartWake(waitNs);
}

}  // namespace varno::sim
