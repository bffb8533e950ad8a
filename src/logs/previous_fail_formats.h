// The previous fail record layouts of the conflict monitor, Model 210, MMU and small monitor
// families, read into one shape so that one set of section writers serves them all.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

#include "app/model_table.h"
#include "logs/log_event.h"
#include "logs/previous_fail.h"

namespace varno {

// One previous fail record as the monitor stored it. Masks hold channel 1 in bit 0; voltages
// are the stored bytes, index 0 being channel 1, and are scaled only when shown.
struct PreviousFailRecord {
  PreviousFailFormat format = PreviousFailFormat::None;
  int channels = 16;
  int faultCode = 0;
  // The fault channel mask, the diagnostic code or the configuration check value.
  uint32_t faultValue = 0;
  uint8_t statusBits = 0;
  // A watchdog fault was pending before this fault.
  bool watchdogPending = false;
  // Seconds, minutes, hours, day, month, year, as BCD.
  std::array<uint8_t, 6> clock{};

  uint32_t statusRed = 0, statusYellow = 0, statusGreen = 0, statusWalk = 0;
  uint32_t pulseRed = 0, pulseYellow = 0, pulseGreen = 0, pulseWalk = 0;
  uint32_t checkRed = 0, checkYellow = 0, checkGreen = 0, checkWalk = 0;
  // The field check green mask carried the walk bits of channels 2, 4, 6 and 8.
  bool checkHasWalk = false;
  uint32_t nextConflict = 0;

  std::array<uint8_t, 18> voltsRed{}, voltsYellow{}, voltsGreen{};
  // Bytes 89-92 of the 12-channel layouts: walk voltages, byte 89 first.
  std::array<uint8_t, 4> voltsWalk{};

  uint8_t acVolts = 0, acHz = 0, temperature = 0;
  uint8_t mcCoilVolts = 0, function1Volts = 0, function2Volts = 0, redEnableVolts = 0;
  uint8_t dcInputLevel = 0, dcInputRipple = 0, dcSupply = 0;
};

// Readers of each layout; a byte past the end of a short record reads as 0.
PreviousFailRecord ReadF18(const QByteArray& r);
PreviousFailRecord ReadF81(const QByteArray& r, const MonitorIdentity& id);
PreviousFailRecord ReadF97(const QByteArray& r, const MonitorIdentity& id);
PreviousFailRecord ReadF92(const QByteArray& r, const MonitorIdentity& id, PreviousFailFormat f);

// What the fault line says after "Fault = ", and whether the fault channel row is shown.
// An undefined code has no text, keeps the row and leaves `defined` false.
struct PreviousFailFault {
  QString text;
  bool channelRow = true;
  bool defined = false;
};

// The fault of a record in its format: the fault text with the diagnostic or check value text
// the format adds, and the watchdog suffix where the format has one.
PreviousFailFault PreviousFailFaultOf(const PreviousFailRecord& rec, const MonitorIdentity& id);

// The sections below the fault line, CR LF line ends; each format's writer.
QString PreviousFailSectionsF18(const PreviousFailRecord& rec, const PreviousFailFault& fault,
                                const LogDecodeContext& ctx);
QString PreviousFailSectionsF97(const PreviousFailRecord& rec, const PreviousFailFault& fault,
                                const LogDecodeContext& ctx);
QString PreviousFailSectionsF92(const PreviousFailRecord& rec, const PreviousFailFault& fault,
                                const LogDecodeContext& ctx);

}  // namespace varno
