// Previous fail records of the cabinet monitor units: the CMU (model codes 40-45, 185-byte
// records) and the ATC CMU (model codes 50-55, 273-byte records, 274 from comm version 58).
// Both watch 32 channels, shown as two halves of 16, and report the cabinet inputs next to
// the channel snapshot.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

#include "logs/log_event.h"

namespace varno {

// Record `n` (1 = newest) of a CMU previous fail log (model codes 40-45) as its event text.
// A record whose time stamp does not decode is rejected with the bad data message; a fault
// code the CMU does not define still writes the event and carries the "Data Error" notice.
// Bytes past the end of a short record read as 0.
DecodedEvent DecodeCmuPreviousFail(const QByteArray& record, int n, const LogDecodeContext& ctx);

// The same for the ATC CMU (model codes 50-55).
DecodedEvent DecodeAtcCmuPreviousFail(const QByteArray& record, int n, const LogDecodeContext& ctx);

enum class CmuRecordLayout { Cmu, AtcCmu };

// One record as the monitor stored it. 32-channel masks hold channel 1 in bit 0 (channels
// 17-32 in the upper half); voltages and currents are the stored bytes, index 0 being channel
// 1, and are scaled only when shown.
struct CmuPreviousFailRecord {
  CmuRecordLayout layout = CmuRecordLayout::Cmu;
  int faultCode = 0;
  // Bytes 2-3 as one value: the diagnostic code, check value, supply or HDSP bits.
  uint16_t faultValue = 0;
  // Bytes 4-5 as one value: on the ATC CMU the HDSP bits of HDSP 9 to 16.
  uint16_t secondValue = 0;
  // The fault channels: bytes 2-5.
  uint32_t faultChannels = 0;
  uint32_t statusRed = 0, statusYellow = 0, statusGreen = 0;
  uint32_t checkRed = 0, checkYellow = 0, checkGreen = 0;
  uint32_t pulseRed = 0, pulseYellow = 0, pulseGreen = 0;
  // Load current status. The CMU keeps one mask of 28 channels (in loadRed); the ATC CMU one
  // per colour.
  uint32_t loadRed = 0, loadYellow = 0, loadGreen = 0;
  uint8_t cabinetBits = 0;
  // The AC line, or on DC main monitors the DC main in 1/4 V.
  uint8_t lineVolts = 0;
  std::array<uint8_t, 32> voltsRed{}, voltsYellow{}, voltsGreen{};
  // ATC CMU only: HDSP signal voltages and output load current bytes.
  std::array<uint8_t, 16> hdspVolts{};
  std::array<uint8_t, 32> currentRed{}, currentYellow{}, currentGreen{};
  // Seconds, minutes, hours, day, month, year, as BCD.
  std::array<uint8_t, 6> clock{};
  // 24 V in 1/4 V, 12 V in 1/8 V, degrees Fahrenheit + 40, 48 V in 1/4 V (ATC CMU from comm
  // version 58).
  uint8_t supply24 = 0, supply12 = 0, temperature = 0, supply48 = 0;
};

CmuPreviousFailRecord ReadCmuPreviousFail(const QByteArray& record, CmuRecordLayout layout);

// What the fault line says after "Fault = ", and whether the fault channel row is shown.
// `undefinedMessage` is empty for a defined code, else the text of the "Data Error" notice.
struct CmuFault {
  QString text;
  bool channelRow = true;
  QString undefinedMessage;
};

CmuFault CmuFaultOf(const CmuPreviousFailRecord& rec);

// "n," for each HDSP with either of its two bits set, HDSP 1-8 from `low`, 9-16 from `high`,
// in ascending order; the trailing comma stays for the fault text to remove.
QString HdspListText(uint16_t low, uint16_t high);

// An ATC CMU output load current byte in mA (a byte above 120 counts 16 mA from 120 mA on).
int LoadCurrentMilliamps(uint8_t b);

// A voltage byte as shown: with VoltScaleDouble a byte above 240 counts double above 240.
int CmuScaledVolts(uint8_t b, const MonitorIdentity& id);

// The sections below the fault line, each opened by an empty line; CR LF line ends.
QString CmuSections(const CmuPreviousFailRecord& rec, const CmuFault& fault,
                    const LogDecodeContext& ctx);
QString AtcCmuSections(const CmuPreviousFailRecord& rec, const CmuFault& fault,
                       const LogDecodeContext& ctx);

}  // namespace varno
