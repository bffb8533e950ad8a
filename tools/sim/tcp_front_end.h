// The simulator on a TCP listening socket: one client at a time, a new client replaces the old.
#pragma once

#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include "sim_session.h"

namespace varno::sim {

class TcpFrontEnd : public QObject {
  Q_OBJECT
 public:
  TcpFrontEnd(SimMonitor& monitor, const SessionSettings& settings, QObject* parent = nullptr);
  ~TcpFrontEnd() override;

  // False with ErrorText() when the address is not valid, the port is taken or the trace
  // file cannot be opened.
  bool Listen(const QString& address, int port);
  quint16 Port() const { return m_server.serverPort(); }
  QString ErrorText() const { return m_error; }

 private:
  void Accept();
  void DropClient();

  QTcpServer m_server;
  QPointer<QTcpSocket> m_client;
  SimSession m_session;
  QString m_error;
  bool m_verbose = false;
};

}  // namespace varno::sim
