/*
 * Drives one client link. Receive feeds the client's bytes to SimMonitor and dates each complete
 * frame by when it would finish arriving on a paced wire. HandleFrame then traces the frame,
 * applies the close-after limit and queues the reply on the WirePacer with a per-byte delay. A
 * single-shot timer discards a frame left unfinished for a second. Open must run before Receive
 * for the trace to be written, and Restart resets the per-client counts, pacing and buffered input
 * for a new client.
 */
#include "sim_session.h"

#include <cstdio>

namespace varno::sim {

namespace {
// The quiet spell after which buffered bytes of an unfinished frame are dropped.
constexpr int kPartialFrameTimeoutMs = 1000;

// Formats bytes for the trace and the notes. For example, 0x8C 0x01 becomes "140 1".
QString Decimal(const QByteArray& bytes) {
  QString text;
  for (int i = 0; i < bytes.size(); ++i) {
    if (i > 0) text += QLatin1Char(' ');
    text += QString::number(static_cast<uint8_t>(bytes[i]));
  }
  return text;
}
}  // namespace

SimSession::SimSession(SimMonitor& monitor, SessionSettings settings, WirePacer::Writer writer,
                       QObject* parent)
    : QObject(parent),
      m_monitor(monitor),
      m_settings(std::move(settings)),
      m_pacer(std::move(writer)) {
  m_partialTimer.setSingleShot(true);
  connect(&m_partialTimer, &QTimer::timeout, this, [this] {
    // Receive may have completed the frame since the timer started, so the buffer is checked
    // again.
    if (m_monitor.PendingBytes() == 0) return;
    Note(QStringLiteral("dropped %1 bytes of an unfinished frame").arg(m_monitor.PendingBytes()));
    m_monitor.DropPending();
  });
}

bool SimSession::Open() {
  if (m_settings.TraceFile.isEmpty()) return true;
  m_trace.setFileName(m_settings.TraceFile);
  if (!m_trace.open(QIODevice::WriteOnly | QIODevice::Append)) {
    m_error = QStringLiteral("cannot open trace file %1: %2")
                  .arg(m_settings.TraceFile, m_trace.errorString());
    return false;
  }
  return true;
}

qint64 SimSession::ByteTimeNs() const {
  if (m_settings.Baud <= 0) return 0;
  // For example, 11 bits at 9600 baud gives 11,000,000,000 / 9600 = 1,145,833 ns per byte after
  // integer division.
  return static_cast<qint64>(m_settings.BitsPerByte) * 1'000'000'000LL / m_settings.Baud;
}

void SimSession::Restart() {
  m_pacer.Clear();
  m_monitor.DropPending();
  m_partialTimer.stop();
  m_answered = 0;
  m_closing = false;
  m_rxWireEndNs = 0;
}

void SimSession::Receive(const QByteArray& bytes) {
  if (bytes.isEmpty()) return;
  // On a paced wire the client's bytes would still be arriving: the command counts only once
  // its last byte is in.
  const qint64 now = m_pacer.NowNs();
  // Taking max with the previous end makes bytes that arrive while earlier ones are still on the
  // wire queue behind them. Seven bytes at 1,145,833 ns each end about 8.02 ms after now.
  m_rxWireEndNs = std::max(now, m_rxWireEndNs) + ByteTimeNs() * bytes.size();
  const qint64 droppedBefore = m_monitor.DroppedBytes();
  const std::vector<QByteArray> frames = m_monitor.Feed(bytes);
  if (m_monitor.DroppedBytes() != droppedBefore)
    Note(QStringLiteral("ignored %1 bytes").arg(m_monitor.DroppedBytes() - droppedBefore));
  for (const QByteArray& frame : frames) HandleFrame(frame, m_rxWireEndNs);
  if (m_monitor.PendingBytes() > 0)
    m_partialTimer.start(kPartialFrameTimeoutMs);
  else
    m_partialTimer.stop();
}

void SimSession::HandleFrame(const QByteArray& frame, qint64 arrivedNs) {
  Trace(frame);
  Note(QStringLiteral("rx %1").arg(Decimal(frame)));
  // Once a close has been requested, later frames are still traced but never answered.
  if (m_closing) return;
  const int limit = m_settings.CloseAfter;
  if (limit >= 0 && m_answered >= limit) {
    // Reached only with 0, or on a link that cannot close: stay quiet from here on.
    if (m_canClose) {
      m_closing = true;
      Note(QStringLiteral("closing the link"));
      emit CloseRequested();
    }
    return;
  }
  const QByteArray reply = m_monitor.Reply(frame);
  if (reply.isEmpty()) {
    Note(QStringLiteral("no answer"));
    return;
  }
  ++m_answered;
  Note(QStringLiteral("tx %1 bytes").arg(reply.size()));
  std::function<void()> done;
  // m_closing is set here, before the pacer sends the reply, so frames arriving in the meantime
  // get no answer.
  if (limit >= 0 && m_answered >= limit && m_canClose) {
    m_closing = true;
    done = [this] {
      Note(QStringLiteral("closing the link after %1 replies").arg(m_answered));
      emit CloseRequested();
    };
  }
  // The wire time plus the drip delay. At 9600 baud with DripMs 5, each byte takes 6,145,833 ns.
  const qint64 perByte = ByteTimeNs() + static_cast<qint64>(m_settings.DripMs) * 1'000'000;
  m_pacer.Queue(reply, arrivedNs, perByte, std::move(done));
}

void SimSession::Trace(const QByteArray& frame) {
  if (!m_trace.isOpen()) return;
  m_trace.write(Decimal(frame).toLatin1() + '\n');
  // The file is flushed after every frame, so the trace is complete up to the last command even if
  // the process stops.
  m_trace.flush();
}

void SimSession::Note(const QString& text) const {
  if (!m_settings.Verbose) return;
  std::fprintf(stderr, "varno-sim: %s\n", qPrintable(text));
  std::fflush(stderr);
}

}  // namespace varno::sim
