// The status the simulated monitor reports (command 147 for the MMU family and the small
// monitors), and the ready-made scenarios --status-scenario chooses from.
#pragma once

#include <QByteArray>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

namespace varno::sim {

class SimMonitor;

struct SimStatus {
  uint8_t FaultCode = 0;
  // Bytes 9-10: the fault channels, a diagnostic code or a check value.
  uint16_t FaultValue = 0;
  // On-bitmaps, channel 1 in bit 0.
  uint16_t RedOn = 0, YellowOn = 0, GreenOn = 0, WalkOn = 0;
  // Field check and recurrent pulse error bitmaps.
  uint16_t FcRed = 0, FcYellow = 0, FcGreen = 0;
  uint16_t RpRed = 0, RpYellow = 0, RpGreen = 0, RpWalk = 0;
  // Byte 35 without its display bit (bit 1), which follows the model: 16 channels for the MMU
  // family, 12 channels and the walk row for the small monitors.
  uint8_t Flags = 0x80;
  uint8_t Frequency = 60;
  uint8_t AcLine = 120;
  uint8_t Temperature = 112;  // 72 F
  uint8_t Dc48Supply = 96;    // 24 V in quarter volts
  uint8_t RedEnableVolts = 118;
  // Seconds, minutes, hours, day, month, year as BCD bytes; none: the PC's clock, so a
  // refreshing window shows the time move.
  std::optional<std::array<uint8_t, 6>> Clock;
  // Voltage bytes of channels 1-16 and walks 1-12.
  std::array<uint8_t, 16> RedVolts{}, YellowVolts{}, GreenVolts{};
  std::array<uint8_t, 12> WalkVolts{};
};

QStringList StatusScenarioNames();
// Fills `out` with the scenario; false for an unknown name.
bool StatusScenario(const QString& name, SimStatus* out);

// Bytes 8 to 105 of the 106-byte status response for a monitor of `modelCode`.
QByteArray MmuStatusPayload(const SimStatus& status, int modelCode);

// The 147 handler: the MMU and small-monitor families with CommVersion 37 or more answer;
// the others stay quiet here.
std::optional<QByteArray> StatusReply(SimMonitor& monitor, const QByteArray& frame);

}  // namespace varno::sim
