// One link to one client: feeds the monitor, paces its replies onto the wire, applies the
// front-end faults (drip, close after N replies) and writes the command trace. The front end
// supplies the bytes it reads and a writer; it knows nothing of the protocol.
#pragma once

#include <QFile>
#include <QObject>
#include <QTimer>
#include <functional>

#include "sim_monitor.h"
#include "wire_pacer.h"

namespace varno::sim {

struct SessionSettings {
  // 0: no pacing, replies go out at once.
  int Baud = 0;
  int BitsPerByte = 11;
  int DripMs = 0;
  // -1: never. N >= 0: after N replies the link closes (or, where it cannot close, the
  // monitor stops answering); 0 closes on the first command without answering.
  int CloseAfter = -1;
  QString TraceFile;
  bool Verbose = false;
};

class SimSession : public QObject {
  Q_OBJECT
 public:
  SimSession(SimMonitor& monitor, SessionSettings settings, WirePacer::Writer writer,
             QObject* parent = nullptr);

  // False when the trace file cannot be opened; ErrorText() says why.
  bool Open();
  QString ErrorText() const { return m_error; }

  // Bytes the client sent.
  void Receive(const QByteArray& bytes);
  // A new client: forget partial input, pending output and the per-connection reply count.
  void Restart();
  // Whether the front end can close the link; a pseudo-terminal cannot, so it stops answering.
  void SetCanClose(bool canClose) { m_canClose = canClose; }

  // Nanoseconds one byte takes on the wire; 0 without pacing.
  qint64 ByteTimeNs() const;

 signals:
  void CloseRequested();

 private:
  void HandleFrame(const QByteArray& frame, qint64 arrivedNs);
  void Trace(const QByteArray& frame);
  void Note(const QString& text) const;

  SimMonitor& m_monitor;
  SessionSettings m_settings;
  WirePacer m_pacer;
  QFile m_trace;
  QString m_error;
  bool m_canClose = true;
  bool m_closing = false;
  int m_answered = 0;
  // When the bytes received so far would have finished arriving on a paced wire.
  qint64 m_rxWireEndNs = 0;
  // A frame left half-sent is forgotten after a quiet spell, as a UART would time it out.
  QTimer m_partialTimer;
};

}  // namespace varno::sim
