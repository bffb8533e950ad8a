// A small monitor on loopback TCP for the window tests: it answers identity, name, user name,
// GetOption and SetOption frames from a fixed profile and counts what it was asked.
#pragma once

#include <QByteArray>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>

namespace varno::test {

struct MonitorProfile {
  int modelCode = 10;
  int commVersion = 0x38;
  int firmwareType = 0x21;
  int firmwareVersion = 0x50;
  int monitorId = 1234;
  QByteArray name = "Test Cabinet";
  int optionValue = 0x42;
};

class TestMonitor : public QObject {
  Q_OBJECT
 public:
  explicit TestMonitor(const MonitorProfile& profile, QObject* parent = nullptr);
  quint16 Port() const { return m_server.serverPort(); }
  // Every command frame received, in order.
  QList<QByteArray> frames;
  int CountOf(int code) const;
  MonitorProfile profile;

 private:
  void OnData(QTcpSocket* socket);
  QByteArray Reply(const QByteArray& frame) const;

  QTcpServer m_server;
  QByteArray m_pending;
};

}  // namespace varno::test
