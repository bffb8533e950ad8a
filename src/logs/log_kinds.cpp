/*
 * Holds one table entry per log kind with its menu index, commands, old record length, code and
 * texts, and picks a command and record length for a given monitor identity. KindInfo indexes the
 * table by the enum value, so entries must stay in LogKind order. The per-kind length functions go
 * by model code and firmware or comm version, and return nothing for a model they do not know,
 * which leaves the log unreadable for it.
 */
#include "logs/log_kinds.h"

#include "link/frame.h"

namespace varno {

namespace {

// In LogKind order.
constexpr LogKindInfo kKinds[] = {
    {LogKind::PreviousFail, 2, cmd::kGetPreviousFailLog, cmd::kGetPreviousFailOld, 18, 148, 8, "PF",
     "Previous Fail Event Log #", "Prefious Fail event log buffer is empty"},
    {LogKind::AcLine, 3, cmd::kGetAcLineLog, 0, 0, 136, 10, "AC", "AC Line Event Log #",
     "AC Line event log buffer is empty"},
    {LogKind::MonitorReset, 4, cmd::kGetResetLog, 0, 0, 138, 9, "MR", "Monitor Reset Event Log #",
     "Monitor Reset event log buffer is empty"},
    {LogKind::ConfigChange, 5, cmd::kGetConfigLog, cmd::kGetConfigLogOld, 26, 149, 11, "CF",
     "Configuration Log #", "Configuration log buffer is empty"},
};

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Conflict monitors depend on comm and firmware versions: comm 38 gives 75, comm 39 with firmware
// 79 gives 81, and firmware 80 or later gives 97.
std::optional<int> PreviousFailLength(const MonitorIdentity& id) {
  const int m = id.ModelCode;
  if (ConflictMonitorFamily(m)) {
    if (id.CommVersion < 39) return 75;
    return id.FirmwareVersion < 80 ? 81 : 97;
  }
  if (m == 10 || m == 12 || InRange(m, 20, 25) || InRange(m, 30, 34)) return 92;
  if (m == 11 || m == 13) return 98;
  if (CmuFamily(m)) return 185;
  if (Cmu2Family(m)) return id.CommVersion < 58 ? 273 : 274;
  return std::nullopt;
}

std::optional<int> AcLineLength(const MonitorIdentity& id) {
  const int m = id.ModelCode;
  if (ConflictMonitorFamily(m)) return id.FirmwareVersion >= 80 ? 9 : 8;
  if (MmuFamily(m) || InRange(m, 20, 25) || InRange(m, 30, 34)) return 8;
  if (CmuFamily(m)) return 9;
  if (Cmu2Family(m)) return 10;
  return std::nullopt;
}

std::optional<int> ResetLength(const MonitorIdentity& id) {
  const int m = id.ModelCode;
  if (ConflictMonitorFamily(m)) return 6;
  if (MmuFamily(m) || InRange(m, 20, 25) || InRange(m, 30, 34) || CmuFamily(m) || Cmu2Family(m))
    return 7;
  return std::nullopt;
}

std::optional<int> ConfigChangeLength(const MonitorIdentity& id) {
  const int m = id.ModelCode;
  // Models 7 and 8 are tested first, so they get 86 even if ConflictMonitorFamily also covers
  // them.
  if (m == 7 || m == 8) return 86;
  if (ConflictMonitorFamily(m)) return id.FirmwareVersion >= 80 ? 85 : 44;
  if (m == 10 || m == 12 || InRange(m, 20, 25) || InRange(m, 30, 34)) return 47;
  if (m == 11 || m == 13) return 64;
  if (CmuFamily(m)) return id.FirmwareVersion < 34 ? 187 : 205;
  // CMU2 lengths go by firmware version: below 21 it is 256, 21 to 31 it is 274, and 32 or later
  // it is 281.
  if (Cmu2Family(m)) {
    if (id.FirmwareVersion < 21) return 256;
    return id.FirmwareVersion < 32 ? 274 : 281;
  }
  return std::nullopt;
}

}  // namespace

const LogKindInfo& KindInfo(LogKind kind) { return kKinds[static_cast<int>(kind)]; }

// Returns the first entry with that menu index, and nothing for an index not in the table.
std::optional<LogKind> KindForMenuIndex(int index) {
  for (const LogKindInfo& k : kKinds)
    if (k.menuIndex == index) return k.kind;
  return std::nullopt;
}

uint8_t DirectLogCommand(LogKind kind, const MonitorIdentity& id) {
  const LogKindInfo& k = KindInfo(kind);
  // An oldCommand of 0 means the kind has no old command, so the direct one is used even on
  // monitors that take old commands.
  return (UsesOldLogCommands(id) && k.oldCommand != 0) ? k.oldCommand : k.directCommand;
}

std::optional<int> LogRecordLength(LogKind kind, const MonitorIdentity& id) {
  const LogKindInfo& k = KindInfo(kind);
  // The old commands send the old record formats whatever the model.
  if (UsesOldLogCommands(id) && k.oldRecordLength != 0) return k.oldRecordLength;
  switch (kind) {
    case LogKind::PreviousFail:
      return PreviousFailLength(id);
    case LogKind::AcLine:
      return AcLineLength(id);
    case LogKind::MonitorReset:
      return ResetLength(id);
    case LogKind::ConfigChange:
      return ConfigChangeLength(id);
  }
  // Reached only for a value outside the enum.
  return std::nullopt;
}

QString LogHeading(LogKind kind, const MonitorIdentity& id) {
  switch (kind) {
    case LogKind::PreviousFail:
      return QStringLiteral(">> Previous Fail Event Log");
    case LogKind::AcLine:
      return id.DcMainSupply ? QStringLiteral(">> DC Main Event Log")
                             : QStringLiteral(">> AC Line Event Log");
    case LogKind::MonitorReset:
      return QStringLiteral(">> Monitor Reset Event Log");
    case LogKind::ConfigChange:
      return QStringLiteral(">> Configuration Log");
  }
  return QString();
}

bool BlockTransferRefused(const MonitorIdentity& id) {
  const int m = id.ModelCode;
  // Models 2 and 3 refuse block transfers below comm version 40, and model 10 below comm version
  // 50.
  return ((m == 2 || m == 3) && id.CommVersion < 40) || (m == 10 && id.CommVersion < 50);
}

}  // namespace varno
