#include "tcp_front_end.h"

#include <cstdio>

namespace varno::sim {

TcpFrontEnd::TcpFrontEnd(SimMonitor& monitor, const SessionSettings& settings, QObject* parent)
    : QObject(parent),
      m_session(monitor, settings,
                [this](const QByteArray& bytes) {
                  if (!m_client || m_client->state() != QAbstractSocket::ConnectedState) return;
                  m_client->write(bytes);
                  // Out now rather than on the next event-loop pass: the pacer chose the moment.
                  m_client->flush();
                }),
      m_verbose(settings.Verbose) {
  connect(&m_server, &QTcpServer::newConnection, this, &TcpFrontEnd::Accept);
  connect(&m_session, &SimSession::CloseRequested, this, [this] {
    // Let what has been written leave first; disconnectFromHost closes after the flush.
    if (m_client) m_client->disconnectFromHost();
  });
}

TcpFrontEnd::~TcpFrontEnd() { DropClient(); }

bool TcpFrontEnd::Listen(const QString& address, int port) {
  QHostAddress host;
  if (!host.setAddress(address)) {
    m_error = QStringLiteral("not an IP address: %1").arg(address);
    return false;
  }
  if (!m_session.Open()) {
    m_error = m_session.ErrorText();
    return false;
  }
  if (!m_server.listen(host, static_cast<quint16>(port))) {
    m_error = m_server.errorString();
    return false;
  }
  return true;
}

void TcpFrontEnd::DropClient() {
  m_session.Restart();
  if (!m_client) return;
  QTcpSocket* old = m_client;
  m_client = nullptr;
  old->disconnect(this);
  old->abort();
  old->deleteLater();
}

void TcpFrontEnd::Accept() {
  while (QTcpSocket* socket = m_server.nextPendingConnection()) {
    DropClient();
    m_client = socket;
    // A paced reply leaves in several small writes. With Nagle's algorithm each write after
    // the first would wait for the client's ACK of the one before, and the client, having
    // nothing to send until the reply is complete, delays that ACK (40 ms on Linux).
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    if (m_verbose) {
      std::fprintf(stderr, "varno-sim: client %s:%u connected\n",
                   qPrintable(socket->peerAddress().toString()), socket->peerPort());
      std::fflush(stderr);
    }
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
      if (socket == m_client) m_session.Receive(socket->readAll());
    });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
      if (socket != m_client) return;
      if (m_verbose) {
        std::fprintf(stderr, "varno-sim: client disconnected\n");
        std::fflush(stderr);
      }
      m_session.Restart();
      m_client = nullptr;
      socket->deleteLater();
    });
  }
}

}  // namespace varno::sim
