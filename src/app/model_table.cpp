/*
 * Looks up per-model facts by model code: product names, the text length of the name reply, the
 * highest known comm version, and the flags that DeriveFlags sets on an identity. The first three
 * are pure lookups. DeriveFlags reads ModelCode, FirmwareType, FirmwareVersion and CommVersion and
 * writes the five derived flags back into the same identity, so those codes must be filled before
 * it runs.
 */
#include "app/model_table.h"

namespace varno {

QString ModelDisplayName(int modelCode, int firmwareVersion) {
  switch (modelCode) {
    case 0: return QStringLiteral("Model 210 Monitor");
    case 1: return QStringLiteral("Model 210 Monitor (Series 1)");
    case 2: return QStringLiteral("Model 210 Monitor (Series 2)");
    case 3: return QStringLiteral("12-Channel Conflict Monitor");
    case 4: return QStringLiteral("12-Channel Conflict Monitor (No Clock)");
    case 5: return QStringLiteral("Model 210 Monitor (Series 5)");
    case 6: return QStringLiteral("48 Vdc Conflict Monitor");
    case 7: return QStringLiteral("18-Channel Orval Conflict Monitor");
    case 8: return QStringLiteral("18-Channel Orval Conflict Monitor (Series 8)");
    case 9: return QStringLiteral("18-Channel Orval Conflict Monitor (Series 9)");
    case 10: return QStringLiteral("16-Channel MMU");
    case 11:
      // Code 11 splits at firmware version 112: version 111 and the default argument 0 give the
      // first name, and 112 and up give the "II" name.
      return firmwareVersion < 112 ? QStringLiteral("16-Channel Vigon MMU")
                                   : QStringLiteral("16-Channel Vigon MMU II");
    case 12: return QStringLiteral("48 Vdc MMU");
    case 13: return QStringLiteral("16-Channel Vigon MMU Plus");
    case 20: return QStringLiteral("12-Channel Small Monitor");
    case 21: return QStringLiteral("6-Channel Small Monitor");
    case 22: return QStringLiteral("12-Channel Small Monitor (Series 22)");
    case 23: return QStringLiteral("6-Channel Small Monitor (Series 23)");
    case 24: return QStringLiteral("12-Channel Small Monitor (Series 24)");
    case 25: return QStringLiteral("6-Channel Small Monitor (Series 25)");
    case 26: return QStringLiteral("3-Channel Small Monitor");
    case 30: return QStringLiteral("12-Channel Small Monitor (Series 30)");
    case 31: return QStringLiteral("6-Channel Small Monitor (Series 30)");
    case 32: return QStringLiteral("12-Channel Small Monitor (Series 32)");
    case 33: return QStringLiteral("6-Channel Small Monitor (Series 32)");
    case 34: return QStringLiteral("48 Vdc Small Monitor");
    case 40: return QStringLiteral("CMU");
    case 41: return QStringLiteral("CMU 220 Vac");
    case 42: return QStringLiteral("CMU 48 Vdc");
    case 43: return QStringLiteral("CMU 48 Vdc Hybrid");
    case 44: return QStringLiteral("CMU 12 Vdc");
    case 45: return QStringLiteral("CMU 24 Vdc");
    case 50: return QStringLiteral("CMU2 High Voltage");
    case 51: return QStringLiteral("CMU2 High Voltage IP");
    case 52: return QStringLiteral("CMU2 Low Voltage");
    case 53: return QStringLiteral("CMU2 Low Voltage IP");
    case 54: return QStringLiteral("CMU2 Very High Voltage");
    case 55: return QStringLiteral("CMU2 Very High Voltage IP");
    // Codes in the gaps (14-19, 27-29, 35-39, 46-49, above 55) and negative codes, including the
    // default ModelCode -1, give an empty string.
    default: return QString();
  }
}

int NameLength(int modelCode, int firmwareVersion) {
  // CMU and CMU2 (except 54) take 40 bytes. Models 7-9 always take 42, and models 0-6 take 42 only
  // from firmware version 80. Everything else, including code 54, takes 30. Example: model 3 with
  // version 80 gives 42, and with version 79 gives 30.
  if (CmuFamily(modelCode) || Cmu2WithoutVeryHigh(modelCode)) return 40;
  if ((modelCode >= 7 && modelCode <= 9) ||
      (modelCode >= 0 && modelCode <= 6 && firmwareVersion > 79))
    return 42;
  return 30;
}

int HighestCommVersion(int modelCode) {
  // The tests run in order, so conflict monitors 0-9 stop at 55 before the wider list. Small
  // monitors 20-23 and 26, model 54 and unknown codes return 0.
  if (ConflictMonitorFamily(modelCode)) return 55;
  if (MmuFamily(modelCode) || modelCode == 24 || modelCode == 25 ||
      (modelCode >= 30 && modelCode <= 34) || CmuFamily(modelCode))
    return 56;
  if (Cmu2WithoutVeryHigh(modelCode)) return 65;
  return 0;
}

void DeriveFlags(MonitorIdentity& id) {
  const int t = id.FirmwareType;
  const int m = id.ModelCode;
  // dcModel overrides the firmware type. Model 42 with type 9 gets quarter scale and a DC supply
  // but no double scale. The double and quarter type lists share no value, so at most one scale
  // flag is set.
  const bool dcModel = m == 42 || m == 52 || m == 53;
  id.VoltScaleDouble = !dcModel && (t == 9 || t == 48 || t == 64 || t == 69 || t == 84);
  id.VoltScaleQuarter = dcModel || t == 49 || t == 50 || t == 54 || t == 56 || t == 57 || t == 72;
  id.DcMainSupply = dcModel || t == 54 || t == 56 || t == 57 || t == 72;
  id.NoEventTimes = m == 0 || m == 1 || m == 4 || m == 5 || m == 20 || m == 21 || m == 22 ||
                    m == 23 || m == 26;
  // The flag is reset first so a reused identity drops an earlier true. The three tests below only
  // ever set it, so any one match wins. Example: model 12 with type 70 and version 97 matches
  // through the version.
  id.SequenceByParts = false;
  if (ConflictMonitorFamily(m) && id.FirmwareVersion > 79) id.SequenceByParts = true;
  if ((m == 10 || m == 12 || m == 24 || m == 25 || (m >= 30 && m <= 34)) &&
      (t > 72 || id.FirmwareVersion > 96))
    id.SequenceByParts = true;
  if ((m == 11 || m == 13) && id.CommVersion > 51) id.SequenceByParts = true;
}

}  // namespace varno
