// The request and response exchange with the monitor.
//
// One exchange at a time: a command goes out, the response is awaited in a local event loop
// (timers and window events keep running, the CPU stays idle), validated by its checksum and
// retried silently twice before the user is asked.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>

#include "app/run_modes.h"
#include "app/ui.h"
#include "link/transport.h"

namespace varno {

class Link : public QObject {
  Q_OBJECT
 public:
  Link(Ui& ui, const RunModes& modes, QObject* parent = nullptr);

  // The transport every send, clear and receive goes through (may be null: link closed).
  void SetTransport(Transport* transport);
  Transport* CurrentTransport() const { return m_transport; }

  // Called when the TCP client is found in the wrong state by ClearRxBuffer.
  void SetReconnect(std::function<void()> reconnect) { m_reconnect = std::move(reconnect); }

  // --- the link operations ---
  void SendString(const QByteArray& command);
  void ClearRxBuffer();
  // True: the exchange is over (RxBuffer holds a valid response, or is empty after Cancel).
  // False: send the command again.
  bool ReceiveResponse(int headerLength, int recordLength);
  void PollWait();
  void WaitMs(int ms);

  // The exchange pattern every caller uses: RetriesLeft = 2, then clear, send and receive until
  // finished. Returns true when RxBuffer holds a valid response, false when the user gave up
  // (or another exchange is already waiting).
  bool Exchange(const QByteArray& command, int headerLength, int recordLength);

  // Sends a command and waits for a fixed reply of `length` bytes once, with no retries and
  // no message; used by the silent probes. Returns true when a reply with a good checksum
  // arrived (it is then in RxBuffer).
  bool ProbeOnce(const QByteArray& command, int length);

  // True while a response is awaited.
  bool Busy() const { return m_busy; }

  // --- shared link state ---
  QByteArray RxBuffer;
  QByteArray RxBytes;
  int RetriesLeft = 2;
  int RxError = 0;
  QString RxErrorText;
  int RxTimeoutMs = 1000;
  bool CarrierDetect = false;

  static QString LineErrorText(int code);

 signals:
  // Every command frame as it leaves (traces, tests).
  void CommandSent(const QByteArray& frame);
  // Internal: an error flag was set while a wait is running.
  void Woken();

 private:
  // Waits until `count` bytes are waiting at the transport or RxError is set, restarting the
  // inactivity timer whenever the count of waiting bytes changes; `gaugeTotal` > 0 drives the
  // receive gauge.
  void AwaitBytes(qint64 count, qint64 gaugeTotal);
  void OnLineError(int code);
  void OnRxTimeout();
  // Time-out, line error or checksum failure: a silent retry, or the "Communications Error"
  // box once the retries are spent.
  bool AfterFailure(const QString& text);

  Ui& m_ui;
  const RunModes& m_modes;
  QPointer<Transport> m_transport;
  QTimer m_rxCharTimer;
  std::function<void()> m_reconnect;
  bool m_busy = false;
  bool m_inExchange = false;
  bool m_reconnecting = false;
};

}  // namespace varno
