// The status reports of the conflict monitors: the Model 210 style (79 or 85 bytes), the Orval
// style of the 18-channel generation (103 bytes) and the short status that firmware with comm
// version 36 or less answers (26 bytes). All three fill one record, which the windows
// frm210StatusRms, frmOrvalStatusRms and frmStatusBox draw and the command line prints.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTime>
#include <array>

#include "status/status_fields.h"

namespace varno {

enum class ConflictStatusStyle { Model210, Orval, Short };

constexpr int kModel210StatusLength = 79;    // CommVersion below 39
constexpr int kModel210RpStatusLength = 85;  // with the recurrent pulse bitmaps
constexpr int kOrvalStatusLength = 103;
constexpr int kShortStatusLength = 26;
constexpr int kConflictChannels = 18;

struct ConflictStatus {
  ConflictStatusStyle style = ConflictStatusStyle::Model210;
  int ModelCode = -1;
  qint64 MonitorId = 0;
  int CommVersion = 0;

  // Channel columns drawn: 16, or 18 in the Orval style.
  int channelCount = 16;
  // Channels whose voltage boxes exist: 0 on the short-status window; the Orval window of a
  // 12/16-channel model (codes 0-6) has no boxes for channels 17 and 18.
  int voltageChannels = 16;
  // The recurrent pulse circles exist (not on the short-status window).
  bool rpShown = true;

  int faultCode = 0;
  bool faultActive = false;
  bool faultTypeKnown = true;
  QString faultText;        // txtFault
  QString faultStatusText;  // txtFaultStatus, or the short status's WDT label
  // The second line is on the window: always on the Orval window; on the Model 210 window for
  // a previous watchdog error, the diagnostic fault and a check value; on the short-status
  // window when the previous watchdog error is reported.
  bool faultStatusShown = false;
  bool previousWatchdog = false;
  uint32_t faultChannels = 0;

  // Frame captions: "Current", or "Fault at" / "At Fault".
  QString timeFrameCaption;
  QString cabinetFrameCaption;
  // The time frame is on the window (the diagnostic fault hides it).
  bool timeShown = true;
  // The time and date were read: monitors that keep no event times leave the boxes as they
  // are, which here means empty.
  bool clockRead = false;
  bool clockValid = true;
  QTime time;
  QDate date;

  // The flashing picture: a fault, or the MC coil in flash.
  bool pictureShown = false;
  bool legendShown = false;
  std::array<ChannelStatus, kConflictChannels> channels{};

  // Cabinet frame.
  QString acLine;  // "120 " (the unit label "Vrms" follows); the short status marks its limits
  bool frequencyShown = true;
  int frequency = 0;
  int temperature = 0;
  QString temperatureUnit;
  // "Red Enable", or "48Vdc Signal Bus" on quarter-scale firmware (its state box then stays
  // empty).
  QString redEnableLabel;
  QString redEnable;
  QString mcCoil;  // "Flash" / "Auto"; on the short status "Active" / "Off"
  QString specialFunction1;
  QString specialFunction2;
  // The voltage boxes of the cabinet frame (not on the short-status window).
  bool cabinetVoltsShown = true;
  QString redEnableVolts, mcCoilVolts, specialFunction1Volts, specialFunction2Volts;
  // Orval with CommVersion 54 or more.
  bool dc24Shown = false;
  QString dc24Supply;  // "24.4"
  QString dc24Ripple;  // "0.50"
};

// Each decoder reads a response of any length and any bytes (missing bytes read as 0). With an
// invalid clock the record says so (clockValid false) and must not be shown; an undefined
// fault code leaves faultTypeKnown false and the rest decoded.
ConflictStatus DecodeModel210Status(const QByteArray& rx, const MonitorIdentity& id,
                                    const DisplayFlags& flags);
ConflictStatus DecodeOrvalStatus(const QByteArray& rx, const MonitorIdentity& id,
                                 const DisplayFlags& flags);
ConflictStatus DecodeShortStatus(const QByteArray& rx, const MonitorIdentity& id);

// The fault text of a code in a style; empty for a code the style does not define.
QString ConflictFaultText(int code, ConflictStatusStyle style);
// The second line of the diagnostic fault; empty for an unknown diagnostic code.
QString ConflictDiagnosticText(int code);

}  // namespace varno
