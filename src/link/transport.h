// A byte pipe to the monitor: the serial port or the TCP client.
//
// Data is always read by the link when it wants it; the signals only wake the waiting code.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

namespace varno {

// Line-error codes as the serial events report them.
constexpr int kRxFramingError = 1004;
constexpr int kRxDataOverrun = 1006;
constexpr int kRxBufferOverrun = 1008;
constexpr int kRxParityError = 1009;
// The event code of a carrier-detect change.
constexpr int kCarrierDetectEvent = 5;

// TCP error numbers as the monitor link reports them to the user (the socket numbers of the
// platforms the earlier tools ran on, so technicians' notes keep matching).
constexpr int kTcpWrongState = 40006;

class Transport : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  ~Transport() override = default;

  virtual bool IsSerial() const = 0;
  virtual bool IsOpen() const = 0;
  virtual void Close() = 0;
  // Hands the bytes to the transport. Returns 0, kTcpWrongState when the transport is not in
  // a state to send, or another error number (ErrorSource and ErrorText then describe it).
  virtual int Write(const QByteArray& bytes) = 0;
  virtual QString ErrorSource() const { return QString(); }
  virtual QString ErrorText() const { return QString(); }
  virtual qint64 BytesToWrite() const = 0;
  virtual qint64 BytesAvailable() const = 0;
  // Reads up to n waiting bytes.
  virtual QByteArray Read(qint64 n) = 0;
  QByteArray ReadAll() { return Read(BytesAvailable()); }
  // Drops every byte still waiting to be sent.
  virtual void ClearOutput() {}

 signals:
  void DataArrived();
  void BytesSent();
  // A serial line error (kRxFramingError ...).
  void LineError(int code);
  void CarrierChanged(bool on);
  void TcpError(int number, const QString& description);
  void RemoteClosed();
};

}  // namespace varno
