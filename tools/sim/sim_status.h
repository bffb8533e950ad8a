// The status the simulated monitor reports: command 147 for the MMU family and the small
// monitors (106 bytes) and for the Model 210 style conflict monitors (79 or 85 bytes), 157 for
// the Orval style (103 bytes) and 132, the short status of firmware with comm version 36 or
// less (26 bytes); and the ready-made scenarios --status-scenario chooses from.
#pragma once

#include <QByteArray>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

namespace varno::sim {

class SimMonitor;

struct SimStatus {
  // The fault in the MMU family's code table, with bytes 9-10: the fault channels, a
  // diagnostic code or a check value.
  uint8_t FaultCode = 0;
  uint16_t FaultValue = 0;
  // The same fault in the conflict monitors' code table, and its value.
  uint8_t CmFaultCode = 0;
  uint32_t CmFaultValue = 0;
  // On-bitmaps, channel 1 in bit 0 (18 channels for the Orval style).
  uint32_t RedOn = 0, YellowOn = 0, GreenOn = 0, WalkOn = 0;
  // Field check and recurrent pulse error bitmaps.
  uint16_t FcRed = 0, FcYellow = 0, FcGreen = 0;
  uint32_t RpRed = 0, RpYellow = 0, RpGreen = 0;
  uint16_t RpWalk = 0;
  // Byte 35 of the MMU response without its display bit (bit 1), which follows the model: 16
  // channels for the MMU family, 12 channels and the walk row for the small monitors.
  uint8_t Flags = 0x80;
  // The conflict monitors' flags: bit 0 red enable, 1 special function 1, 2 special function 2,
  // 3 MC coil (EE) in flash, 6 previous watchdog error.
  uint8_t CmFlags = 0x01;
  uint8_t Frequency = 60;
  uint8_t AcLine = 120;
  uint8_t Temperature = 112;  // 72 F
  uint8_t Dc48Supply = 96;    // 24 V in quarter volts
  uint8_t RedEnableVolts = 118;
  uint8_t McCoilVolts = 2, Sf1Volts = 1, Sf2Volts = 1;
  uint8_t Dc24Supply = 195;  // 24.4 V in eighths
  uint8_t Dc24Ripple = 16;   // 0.5 V in 32nds
  // Seconds, minutes, hours, day, month, year as BCD bytes; none: the PC's clock, so a
  // refreshing window shows the time move.
  std::optional<std::array<uint8_t, 6>> Clock;
  // Voltage bytes of channels 1-18 and walks 1-12.
  std::array<uint8_t, 18> RedVolts{}, YellowVolts{}, GreenVolts{};
  std::array<uint8_t, 12> WalkVolts{};
};

QStringList StatusScenarioNames();
// Fills `out` with the scenario; false for an unknown name.
bool StatusScenario(const QString& name, SimStatus* out);

// Bytes 8 to 105 of the 106-byte status response for a monitor of `modelCode`.
QByteArray MmuStatusPayload(const SimStatus& status, int modelCode);
// Bytes 8 to the end (checksum excluded) of the conflict monitors' responses: the Model 210
// style (79 or 85 bytes in all by `commVersion`), the Orval style and the short status.
QByteArray Model210StatusPayload(const SimStatus& status, int commVersion);
QByteArray OrvalStatusPayload(const SimStatus& status);
QByteArray ShortStatusPayload(const SimStatus& status);

// The 147 handler: the MMU and small-monitor families, and the Model 210 style conflict
// monitors, with CommVersion 37 or more answer; the others stay quiet here.
std::optional<QByteArray> StatusReply(SimMonitor& monitor, const QByteArray& frame);
// 157: the Orval style conflict monitors (firmware version 80 or more).
std::optional<QByteArray> OrvalStatusReply(SimMonitor& monitor, const QByteArray& frame);
// 132: every monitor with CommVersion 36 or less.
std::optional<QByteArray> ShortStatusReply(SimMonitor& monitor, const QByteArray& frame);

}  // namespace varno::sim
