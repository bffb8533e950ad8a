// The status report of the MMU family and the small monitors: a 106-byte response decoded
// into a record that the window draws and the command line prints.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTime>
#include <array>

#include "status/status_fields.h"

namespace varno {

constexpr int kMmuStatusLength = 106;
constexpr int kMmuChannels = 16;
constexpr int kMmuWalks = 12;

struct MmuStatus {
  int ModelCode = -1;
  qint64 MonitorId = 0;

  // Byte 35 bit 1: 16 channels without the walk row; clear: 12 channels with the walk row.
  bool sixteenChannelDisplay = false;
  // The walk row is drawn (walk-row mode, or model 13 with its four walks).
  bool walkRowShown = false;
  // Channel columns drawn: 16 or 12.
  int channelCount = 12;

  int faultCode = 0;
  bool faultActive = false;  // the flashing picture is shown
  bool faultTypeKnown = true;
  QString faultText;        // txtFault
  QString faultStatusText;  // txtFaultStatus
  uint16_t faultChannels = 0;

  // Frame captions: "Current", or "Fault at" / "At Fault".
  QString timeFrameCaption;
  QString cabinetFrameCaption;
  bool timeShown = true;
  bool clockValid = true;
  QTime time;
  QDate date;

  bool legendShown = false;
  std::array<ChannelStatus, kMmuChannels> channels{};

  // Cabinet frame.
  QString acLine;  // "120 " (the unit label "Vrms" follows)
  int frequency = 0;
  int temperature = 0;
  QString temperatureUnit;  // "F" or "C"
  QString redEnable;        // "Active" / "Off"
  QString redFailMonitor;   // "Active" / "Off"
  bool cuLoadSwitchFlashShown = false;
  QString cuLoadSwitchFlash;  // "Set" / "Clear"; empty in the walk-row mode
  QString redEnableVolts;
  bool dc48Shown = false;
  QString dc48Supply;
};

// Decodes a status response (any length, any bytes: missing bytes read as 0). With an invalid
// clock the record says so (clockValid false) and the rest of it must not be shown.
MmuStatus DecodeMmuStatus(const QByteArray& rx, const MonitorIdentity& id,
                          const DisplayFlags& flags);

// The fault text of a fault type code, and whether the code marks channels; empty text for a
// code the monitor should never send.
QString MmuFaultText(int code);
bool MmuFaultMarksChannels(int code);
// The second line of the diagnostic fault; empty for an unknown diagnostic code.
QString MmuDiagnosticText(int code);

}  // namespace varno
