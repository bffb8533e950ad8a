// The EIA-232 transport on QSerialPort: COMn where the platform has it, a device path such as
// /dev/ttyUSB0 elsewhere.
#pragma once

#include <QSerialPort>
#include <QTimer>

#include "link/transport.h"

namespace varno {

// A serial settings text such as "9600,E,8,1".
struct SerialSettings {
  qint32 baud = 9600;
  QSerialPort::Parity parity = QSerialPort::EvenParity;
  QSerialPort::DataBits dataBits = QSerialPort::Data8;
  QSerialPort::StopBits stopBits = QSerialPort::OneStop;

  // False when the text is not of the form baud,parity,data,stop.
  static bool Parse(const QString& text, SerialSettings* out);
  QString Text() const;
  // Bits on the wire per byte: start, data, parity, stop.
  int BitsPerByte() const;
};

class SerialTransport : public Transport {
  Q_OBJECT
 public:
  explicit SerialTransport(QObject* parent = nullptr);
  ~SerialTransport() override;

  bool IsSerial() const override { return true; }
  bool IsOpen() const override { return m_port.isOpen(); }
  void Close() override;
  int Write(const QByteArray& bytes) override;
  QString ErrorSource() const override { return QStringLiteral("Comm1"); }
  QString ErrorText() const override { return m_port.errorString(); }
  qint64 BytesToWrite() const override { return m_port.bytesToWrite(); }
  qint64 BytesAvailable() const override { return m_port.bytesAvailable(); }
  QByteArray Read(qint64 n) override { return m_port.read(n); }
  void ClearOutput() override {
    if (m_port.isOpen()) m_port.clear(QSerialPort::Output);
  }

  // Opens the port; returns an empty text on success, otherwise the port's condition:
  // "Port unavailable", "Port not found", or the platform's description.
  QString Open(const QString& portName, const QString& settingsText);
  // Applies a new settings text to the open or closed port; false when it is not valid.
  bool ApplySettings(const QString& settingsText);
  QString SettingsText() const { return m_settings.Text(); }
  QString PortName() const { return m_port.portName(); }
  void SetDtr(bool on) { m_port.setDataTerminalReady(on); }
  bool CarrierDetect() const;

  // The user-facing message for a port condition text.
  static QString PortConditionMessage(const QString& condition);

 private:
  void CheckLineCounters();

  mutable QSerialPort m_port;
  SerialSettings m_settings;
  QTimer m_carrierTimer;
  bool m_carrier = false;
  // Line-error counters of the UART, where the driver keeps them.
  bool m_haveCounters = false;
  int m_frame = 0, m_overrun = 0, m_bufOverrun = 0, m_parity = 0;
};

}  // namespace varno
