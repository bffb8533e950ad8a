// What every status decoder shares: the signal colours, one channel's column of the grid, the
// BCD clock, the temperature byte and the voltage scaling of the monitor's firmware.
#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <array>
#include <cstdint>

#include "app/helpers.h"
#include "app/model_table.h"
#include "app/run_modes.h"

namespace varno {

enum class SignalColour { Red = 0, Yellow = 1, Green = 2, Walk = 3 };
constexpr int kSignalColours = 4;

struct ChannelStatus {
  // Indexed by SignalColour.
  std::array<bool, kSignalColours> on{};
  // Field check and recurrent pulse errors per colour.
  std::array<bool, kSignalColours> fc{};
  std::array<bool, kSignalColours> rp{};
  // The channel has a walk indicator in the current display.
  bool hasWalk = false;
  // The channel is named by the fault: its label is drawn red on white.
  bool faulted = false;
  // Voltage box texts per colour; empty when the box is emptied.
  std::array<QString, kSignalColours> volts;
};

// The monitor's clock from its BCD bytes; false when they form no valid time or date (the
// decoder then ends with the "Please Reintialize Monitor Clock" message).
bool DecodeBcdClock(uint8_t seconds, uint8_t minutes, uint8_t hours, uint8_t day, uint8_t month,
                    uint8_t year, QTime* time, QDate* date);

struct Temperature {
  int value = 0;
  QString unit;  // "F" or "C"
};
// The temperature byte t: t - 40 F, or the integer part of (t - 72) / 1.8 C.
Temperature DecodeTemperature(uint8_t t, const DisplayFlags& flags);

// A voltage byte as a status window shows it: doubled on double-scale firmware, the integer
// part of a quarter on quarter-scale firmware, else the byte itself.
QString VoltText(uint8_t b, const MonitorIdentity& id);
// A voltage that only the double scale changes (line voltage, red enable on some families).
QString DoubledVoltText(uint8_t b, const MonitorIdentity& id);

}  // namespace varno
