// The TCP client transport: a monitor on the LAN, or a serial device server in front of one.
#pragma once

#include <QTcpSocket>

#include "link/transport.h"

namespace varno {

class TcpTransport : public Transport {
  Q_OBJECT
 public:
  explicit TcpTransport(QObject* parent = nullptr);

  bool IsSerial() const override { return false; }
  bool IsOpen() const override;
  void Close() override;
  int Write(const QByteArray& bytes) override;
  QString ErrorSource() const override { return QStringLiteral("tcpClient"); }
  QString ErrorText() const override { return m_socket.errorString(); }
  qint64 BytesToWrite() const override { return m_socket.bytesToWrite(); }
  qint64 BytesAvailable() const override { return m_socket.bytesAvailable(); }
  QByteArray Read(qint64 n) override { return m_socket.read(n); }

  void SetRemote(const QString& host, quint16 port);
  QString RemoteHost() const { return m_host; }
  quint16 RemotePort() const { return m_port; }
  // Connects and waits (in an event loop) until connected or `timeoutMs` has passed; a
  // connection that does not complete is abandoned and the link stays closed.
  bool ConnectAndWait(int timeoutMs = 10000);
  // Closes and waits until the socket is closed or `timeoutMs` has passed.
  void CloseAndWait(int timeoutMs = 10000);
  // 0 closed, 7 connected, other values for the states in between.
  int State() const;

  // The error number shown to the user for a socket error.
  static int ErrorNumber(QAbstractSocket::SocketError error);

 private:
  QTcpSocket m_socket;
  QString m_host;
  quint16 m_port = 0;
  bool m_closing = false;
};

}  // namespace varno
