// The connected monitor: what its response headers say, and the model families that choose
// every later command variant, response layout, decoder and report.
#pragma once

#include <QString>

namespace varno {

struct MonitorIdentity {
  int CommVersion = 0;
  int ModelCode = -1;
  int FirmwareType = 0;
  int FirmwareVersion = 0;
  qint64 MonitorId = -1;
  bool MonitorIdValid = false;
  QString MonitorName;
  QString UserName;
  int MesraFirmwareType = 0;
  int MesraFirmwareVersion = 0;
  int Logic24FirmwareType = 0;
  int Logic24FirmwareVersion = 0;
  bool VoltScaleDouble = false;
  bool VoltScaleQuarter = false;
  bool DcMainSupply = false;
  bool NoEventTimes = false;
  bool SequenceByParts = false;
};

inline bool ConflictMonitorFamily(int code) { return code >= 0 && code <= 9; }
inline bool MmuFamily(int code) { return code >= 10 && code <= 13; }
inline bool SmallMonitorFamily(int code) {
  return (code >= 20 && code <= 26) || (code >= 30 && code <= 34);
}
inline bool CmuFamily(int code) { return code >= 40 && code <= 45; }
inline bool Cmu2Family(int code) { return code >= 50 && code <= 55; }
// The CMU2 codes most rules list: 50-53 and 55.
inline bool Cmu2WithoutVeryHigh(int code) { return Cmu2Family(code) && code != 54; }

// The product name of a model code; empty for an unknown code. Code 11 names its two
// product generations apart by firmware version.
QString ModelDisplayName(int modelCode, int firmwareVersion = 0);

// Bytes of name text in the reply to the name command (the reply is this + 8 bytes).
int NameLength(int modelCode, int firmwareVersion);

// The highest comm version this program knows for the model's family; 0 when the family is
// not checked.
int HighestCommVersion(int modelCode);

// Sets the derived flags from the identity's codes.
void DeriveFlags(MonitorIdentity& id);

}  // namespace varno
