// The simulator behind a pseudo-terminal: a program opens the link path as if it were a
// serial port. The slave side stays open here too, so the master never reads end-of-file
// when a client closes the port and the next client finds the monitor still there.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <memory>

#include "sim_session.h"

namespace varno::sim {

class PtyFrontEnd : public QObject {
  Q_OBJECT
 public:
  PtyFrontEnd(SimMonitor& monitor, const SessionSettings& settings, QObject* parent = nullptr);
  // Removes the link and closes the terminal.
  ~PtyFrontEnd() override;

  // Creates the pseudo-terminal, sets it raw and points `link` at its slave device. An existing
  // symbolic link at that path (left by an earlier run) is replaced; any other file is not.
  bool Open(const QString& link);
  QString ErrorText() const { return m_error; }
  QString SlavePath() const { return m_slavePath; }

 private:
  bool Fail(const QString& what);
  void ReadMaster();
  void Write(const QByteArray& bytes);
  void FlushOutput();

  SimSession m_session;
  int m_master = -1;
  int m_slave = -1;
  QString m_link;
  QString m_slavePath;
  QString m_error;
  std::unique_ptr<QSocketNotifier> m_readNotifier;
  std::unique_ptr<QSocketNotifier> m_writeNotifier;
  // Bytes the terminal would not take yet.
  QByteArray m_output;
  // Re-arms reading after an unexpected hang-up instead of letting the notifier fire in a loop.
  QTimer m_rearm;
};

}  // namespace varno::sim
