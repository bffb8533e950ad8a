/*
 * Runs request/response exchanges with the monitor over whichever Transport is set, blocking the
 * caller in nested event loops while the UI keeps running. Exchange clears the input, sends the
 * command, and receives, retrying twice silently and then asking the user. RxError is the shared
 * stop signal: line errors, the per-character timer and a remote close set it and emit Woken,
 * which ends the current wait. m_busy and m_inExchange make Exchange and ProbeOnce refuse to start
 * while another wait is running.
 */
#include "link/link.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <algorithm>

#include "app/helpers.h"
#include "link/frame.h"

namespace varno {

namespace {

// Restores the normal pointer and the gauge on every way out of a wait.
class WaitScope {
 public:
  // Holds the busy flag for as long as the wait lasts. The destructor clears it on every return,
  // including the early ones in ReceiveResponse.
  WaitScope(Ui& ui, bool busyPointer, bool& busyFlag)
      : m_ui(ui), m_busyPointer(busyPointer), m_busyFlag(busyFlag) {
    m_busyFlag = true;
    if (m_busyPointer) m_ui.SetBusy(true);
  }
  ~WaitScope() {
    m_ui.ShowGauge(false);
    if (m_busyPointer) m_ui.SetBusy(false);
    m_busyFlag = false;
  }

 private:
  Ui& m_ui;
  bool m_busyPointer;
  bool& m_busyFlag;
};

}  // namespace

Link::Link(Ui& ui, const RunModes& modes, QObject* parent)
    : QObject(parent), m_ui(ui), m_modes(modes) {
  m_rxCharTimer.setObjectName(QStringLiteral("RxCharTimer"));
  connect(&m_rxCharTimer, &QTimer::timeout, this, &Link::OnRxTimeout);
}

void Link::SetTransport(Transport* transport) {
  // The previous transport's signals to the link are cut, so a transport no longer in use cannot
  // end a wait.
  if (m_transport) disconnect(m_transport, nullptr, this, nullptr);
  m_transport = transport;
  if (!transport) return;
  connect(transport, &Transport::LineError, this, &Link::OnLineError);
  // A monitor (or device server) that drops the connection will not answer: end the wait now
  // rather than sit out the time-out, and let the retry reconnect.
  connect(transport, &Transport::RemoteClosed, this, [this] {
    if (m_busy) OnRxTimeout();
  });
  connect(transport, &Transport::CarrierChanged, this, [this](bool on) {
    CarrierDetect = on;
    RxError = 0;
  });
}

QString Link::LineErrorText(int code) {
  switch (code) {
    case kRxFramingError: return QStringLiteral("Rx Framing Error");
    case kRxDataOverrun: return QStringLiteral("Rx Data Overrun Error");
    case kRxBufferOverrun: return QStringLiteral("Rx Buffer Overrun Error");
    case kRxParityError: return QStringLiteral("Rx Parity Error");
    default: return QString();
  }
}

void Link::OnLineError(int code) {
  const QString text = LineErrorText(code);
  // A code with no text counts as no error: RxError is cleared and no wait is woken.
  if (text.isEmpty()) {
    RxError = 0;
    return;
  }
  RxError = code;
  RxErrorText = text;
  emit Woken();
}

void Link::OnRxTimeout() {
  // -1 marks a time-out. AwaitBytes restarts the timer whenever the byte count changes, so
  // RxTimeoutMs limits the gap between bytes, not the whole response.
  RxError = -1;
  RxErrorText = QStringLiteral("Rx Timeout Error");
  emit Woken();
}

void Link::PollWait() {
  QCoreApplication::processEvents();
  if (m_modes.ShortBlockMode) WaitMs(50);
}

void Link::WaitMs(int ms) {
  if (ms <= 0) return;
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

void Link::SendString(const QByteArray& command) {
  emit CommandSent(command);
  for (;;) {
    if (!m_transport) return;
    // A nonzero result repeats the write while ReportError returns true. A wrong-state TCP client,
    // or a false from ReportError, abandons the send.
    const int err = m_transport->Write(command);
    if (err == 0) break;
    if (err == kTcpWrongState) return;
    RuntimeError e{err, m_transport->ErrorSource(), m_transport->ErrorText(), 0};
    if (!ReportError(m_ui, QStringLiteral("SendString"), QStringLiteral("TCP Connection Error"), e))
      return;
  }
  if (!m_transport->IsSerial()) return;

  // The serial port returns once every byte has left; the guard keeps a port stuck by flow
  // control from holding the program forever (the receive then times out as usual).
  if (m_transport->BytesToWrite() == 0) return;
  QEventLoop loop;
  QTimer guard;
  guard.setSingleShot(true);
  connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
  connect(m_transport, &Transport::BytesSent, &loop, [&] {
    if (!m_transport || m_transport->BytesToWrite() == 0) loop.quit();
  });
  connect(m_transport, &QObject::destroyed, &loop, &QEventLoop::quit);
  // For example, a 5000 ms time-out guards for 5 s, while a 1000 ms time-out still gets 2 s.
  guard.start(std::max(RxTimeoutMs, 2000));
  loop.exec();
}

void Link::ClearRxBuffer() {
  if (!m_transport) return;
  if (!m_transport->IsSerial()) {
    // Between exchanges nothing runs the event loop, so a close by the other side may not have
    // been noticed yet; look now, so the command is not written into a dead connection.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!m_transport) return;
  }
  if (!m_transport->IsSerial() && !m_transport->IsOpen()) {
    // The TCP client is in the wrong state: connect again to the same monitor.
    if (m_reconnect && !m_reconnecting) {
      m_reconnecting = true;
      m_reconnect();
      m_reconnecting = false;
    }
    if (!m_transport || !m_transport->IsOpen()) return;
  }
  // Whatever is still waiting is read into RxBytes here, so old bytes are not counted as part of
  // the next response.
  RxBytes = m_transport->ReadAll();
}

void Link::AwaitBytes(qint64 count, qint64 gaugeTotal) {
  QEventLoop loop;
  qint64 last = m_transport ? m_transport->BytesAvailable() : 0;
  auto check = [&] {
    const qint64 n = m_transport ? m_transport->BytesAvailable() : 0;
    if (n != last) {
      last = n;
      m_rxCharTimer.start();
    }
    // The percentage is capped at 100; for example, 30 of 60 bytes shows 50.
    if (gaugeTotal > 0) m_ui.SetGauge(static_cast<int>(std::min<qint64>(100, n * 100 / gaugeTotal)));
    if (n >= count || RxError != 0) loop.quit();
  };
  QMetaObject::Connection dataConn;
  if (m_transport) dataConn = connect(m_transport, &Transport::DataArrived, &loop, check);
  connect(this, &Link::Woken, &loop, check);
  check();
  if (last < count && RxError == 0) loop.exec();
  // Only the data connection needs cutting; the Woken connection ends with the local loop.
  disconnect(dataConn);
}

// Returns false to have Exchange send again, and true to stop, either on success or after the
// user's Cancel. A header length below 1 is raised to 1.
bool Link::ReceiveResponse(int headerLength, int recordLength) {
  RxBuffer.clear();
  RxError = 0;
  m_rxCharTimer.setInterval(RxTimeoutMs);
  m_rxCharTimer.stop();
  m_rxCharTimer.start();
  WaitScope scope(m_ui, !(m_modes.ProductionMode || m_modes.StatusUpdateOn), m_busy);
  m_ui.SetGauge(0);

  const qint64 h = std::max(headerLength, 1);
  qint64 remaining = h;
  if (recordLength != 0) {
    AwaitBytes(h, 0);
    if (RxError != 0) return AfterFailure(RxErrorText);
    RxBytes = m_transport->Read(h);
    RxBuffer += RxBytes;
    // The last header byte is the record count, and one byte more is the checksum. For example, a
    // 4-byte header ending in 3 with 6-byte records waits for 19 more bytes.
    const qint64 count = Byte(RxBuffer, static_cast<int>(h));
    remaining = static_cast<qint64>(recordLength) * count + 1;
  }

  m_ui.ShowGauge(true);
  AwaitBytes(remaining, remaining);
  m_rxCharTimer.stop();
  m_ui.ShowGauge(false);
  if (RxError != 0) return AfterFailure(RxErrorText);

  RxBytes = m_transport->Read(remaining);
  RxBuffer += RxBytes;
  // The checksum covers the header and the rest together.
  if (SumMod256(RxBuffer) == 255) {
    RetriesLeft = 2;
    return true;
  }
  return AfterFailure(QStringLiteral("Checksum Error"));
}

// The first two failures retry silently. The third shows Retry/Cancel: Retry grants two silent
// retries again, and Cancel returns true with an empty buffer.
bool Link::AfterFailure(const QString& text) {
  m_rxCharTimer.stop();
  RxBuffer.clear();
  if (RetriesLeft > 0) {
    --RetriesLeft;
    return false;
  }
  m_ui.ShowGauge(false);
  const Answer a = m_ui.Message(QStringLiteral("Communications Error"), text, Icon::Error,
                                Buttons::RetryCancel);
  if (a == Answer::Retry) {
    RetriesLeft = 2;
    return false;
  }
  return true;
}

bool Link::Exchange(const QByteArray& command, int headerLength, int recordLength) {
  if (m_busy || m_inExchange) return false;
  m_inExchange = true;
  RetriesLeft = 2;
  do {
    ClearRxBuffer();
    SendString(command);
  } while (!ReceiveResponse(headerLength, recordLength));
  m_inExchange = false;
  // An empty buffer here means the user cancelled.
  return !RxBuffer.isEmpty();
}

// One attempt only: no retries, no message and no busy pointer. It succeeds only on exactly
// `length` bytes with a valid checksum.
bool Link::ProbeOnce(const QByteArray& command, int length) {
  if (m_busy || m_inExchange) return false;
  ClearRxBuffer();
  SendString(command);
  RxBuffer.clear();
  RxError = 0;
  m_rxCharTimer.setInterval(RxTimeoutMs);
  m_rxCharTimer.start();
  {
    WaitScope scope(m_ui, false, m_busy);
    AwaitBytes(length, 0);
  }
  m_rxCharTimer.stop();
  if (RxError != 0 || !m_transport) return false;
  RxBuffer = m_transport->Read(length);
  if (RxBuffer.size() == length && SumMod256(RxBuffer) == 255) return true;
  RxBuffer.clear();
  return false;
}

}  // namespace varno
