/*
 * Carries the link over a QTcpSocket to a stored host and port: writes are flushed at once, and
 * socket errors and states become the numbers the user sees. m_closing is raised around every
 * deliberate close or abandoned connect so that TcpError and RemoteClosed fire only for failures
 * and closes that come from the other side. ConnectAndWait and CloseAndWait block in local event
 * loops with a time-out, and SetRemote must have set the address before ConnectAndWait.
 */
#include "link/tcp_transport.h"

#include <QEventLoop>
#include <QTimer>

namespace varno {

TcpTransport::TcpTransport(QObject* parent) : Transport(parent) {
  m_socket.setObjectName(QStringLiteral("tcpClient"));
  // Commands are a few bytes each and the monitor waits for the whole frame: send at once.
  connect(&m_socket, &QTcpSocket::connected, this, [this] {
    // The option is set on each successful connect, since the socket is reused across connections.
    m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
  });
  connect(&m_socket, &QTcpSocket::readyRead, this, &Transport::DataArrived);
  connect(&m_socket, &QTcpSocket::bytesWritten, this, &Transport::BytesSent);
  connect(&m_socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
    // Errors raised while this side is closing on purpose are not reported.
    if (m_closing) return;
    // The remote side closing is the close event, not an error.
    if (e == QAbstractSocket::RemoteHostClosedError) return;
    emit TcpError(ErrorNumber(e), m_socket.errorString());
  });
  connect(&m_socket, &QTcpSocket::disconnected, this, [this] {
    // A disconnect caused by Close, CloseAndWait or an abandoned connect is not reported as a
    // remote close.
    if (!m_closing) emit RemoteClosed();
  });
}

int TcpTransport::ErrorNumber(QAbstractSocket::SocketError error) {
  switch (error) {
    case QAbstractSocket::ConnectionRefusedError: return 10061;
    case QAbstractSocket::RemoteHostClosedError: return 10053;
    case QAbstractSocket::HostNotFoundError: return 11001;
    case QAbstractSocket::SocketTimeoutError: return 10060;
    case QAbstractSocket::NetworkError: return 10065;
    case QAbstractSocket::SocketAccessError: return 10013;
    case QAbstractSocket::SocketResourceError: return 10055;
    case QAbstractSocket::AddressInUseError: return 10048;
    case QAbstractSocket::SocketAddressNotAvailableError: return 10049;
    case QAbstractSocket::UnsupportedSocketOperationError: return 10045;
    // Errors without a fixed number get 10000 plus the Qt error code.
    default: return 10000 + static_cast<int>(error);
  }
}

bool TcpTransport::IsOpen() const {
  return m_socket.state() == QAbstractSocket::ConnectedState;
}

// 9 covers the remaining socket states, such as bound or listening.
int TcpTransport::State() const {
  switch (m_socket.state()) {
    case QAbstractSocket::UnconnectedState: return 0;
    case QAbstractSocket::HostLookupState: return 4;
    case QAbstractSocket::ConnectingState: return 6;
    case QAbstractSocket::ConnectedState: return 7;
    case QAbstractSocket::ClosingState: return 8;
    default: return 9;
  }
}

void TcpTransport::SetRemote(const QString& host, quint16 port) {
  m_host = host;
  m_port = port;
}

int TcpTransport::Write(const QByteArray& bytes) {
  if (!IsOpen()) return kTcpWrongState;
  // A short write gives 10000 plus the socket's error code; flush hands the bytes to the system
  // without waiting for the event loop.
  if (m_socket.write(bytes) != bytes.size()) return 10000 + static_cast<int>(m_socket.error());
  m_socket.flush();
  return 0;
}

void TcpTransport::Close() {
  // abort closes synchronously, so signals it emits are raised while m_closing is set and are
  // ignored.
  m_closing = true;
  m_socket.abort();
  m_closing = false;
}

void TcpTransport::CloseAndWait(int timeoutMs) {
  m_closing = true;
  m_socket.disconnectFromHost();
  // When nothing is pending the socket may already be unconnected and no wait is needed; after a
  // time-out abort forces the close.
  if (m_socket.state() != QAbstractSocket::UnconnectedState) {
    QEventLoop loop;
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    connect(&m_socket, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
    loop.exec();
    if (m_socket.state() != QAbstractSocket::UnconnectedState) m_socket.abort();
  }
  m_closing = false;
}

bool TcpTransport::ConnectAndWait(int timeoutMs) {
  // An existing or half-open connection is closed first, so connectToHost starts from the
  // unconnected state.
  if (m_socket.state() != QAbstractSocket::UnconnectedState) CloseAndWait(timeoutMs);
  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
  connect(&m_socket, &QTcpSocket::connected, &loop, &QEventLoop::quit);
  // Errors also end the wait, so a refused connection returns at once instead of after timeoutMs.
  connect(&m_socket, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
  m_socket.connectToHost(m_host, m_port);
  timer.start(timeoutMs);
  // When the socket is already connected or has already failed, the signals have fired and the
  // loop would only end at the time-out.
  if (m_socket.state() != QAbstractSocket::ConnectedState &&
      m_socket.state() != QAbstractSocket::UnconnectedState)
    loop.exec();
  if (!IsOpen()) {
    // The abandoned attempt is aborted under m_closing so that it raises no further error or close
    // signal.
    m_closing = true;
    m_socket.abort();
    m_closing = false;
    return false;
  }
  return true;
}

}  // namespace varno
