/*
 * Builds a simulated monitor's event logs and the commands that read and clear them. No record is
 * stored: LogRecord generates record n (1 = newest) on demand from n, the profile and the
 * scenario, so repeated reads return the same bytes. How many records a log holds comes from the
 * profile's settings or built-in defaults, and how long each is comes from LogRecordLength for the
 * identity derived from the profile; a length of zero means the family keeps no such log, and
 * every command for it stays silent. Clearing only sets the count to zero, and InstallLogCommands
 * registers the command table on the monitor.
 */
#include "sim_logs.h"

#include <QDateTime>
#include <QStringList>
#include <optional>
#include <vector>

#include "app/model_table.h"
#include "link/frame.h"
#include "logs/log_kinds.h"
#include "sim_config_records.h"
#include "sim_monitor.h"

namespace varno::sim {

namespace {

using Reply = std::optional<QByteArray>;

// Default record counts, indexed like SimLogSettings::Records; LogRecordCount uses them only where
// that entry is negative.
constexpr int kDefaultCounts[4] = {6, 10, 5, 3};

// Only the four profile fields are copied; DeriveFlags fills in the rest of the identity from
// them.
MonitorIdentity IdentityOf(const SimProfile& p) {
  MonitorIdentity id;
  id.ModelCode = p.ModelCode;
  id.CommVersion = p.CommVersion;
  id.FirmwareType = p.FirmwareType;
  id.FirmwareVersion = p.FirmwareVersion;
  DeriveFlags(id);
  return id;
}

LogKind KindOf(SimLog log) {
  switch (log) {
    case kSimPreviousFail:
      return LogKind::PreviousFail;
    case kSimAcLine:
      return LogKind::AcLine;
    case kSimReset:
      return LogKind::MonitorReset;
    case kSimConfig:
      return LogKind::ConfigChange;
  }
  // Reached only for a value outside the four logs.
  return LogKind::PreviousFail;
}

uint8_t Bcd(int v) { return static_cast<uint8_t>(((v / 10) << 4) | (v % 10)); }

// The moment of fault n of the history: about every three hours back from a fixed afternoon.
QDateTime FaultTime(int n) {
  const QDateTime newest(QDate(2024, 6, 14), QTime(16, 45, 30));
  // Each step back is 3 h 17 min 11 s (11831 s): fault 1 is at 16:45:30 and fault 2 at 13:28:19 on
  // the same day.
  return newest.addSecs(-static_cast<qint64>(n - 1) * (3 * 3600 + 17 * 60 + 11));
}

// Six BCD bytes, seconds first, at 1-based `pos`; month 13 when the record is to be bad.
void PutTime(QByteArray& r, int pos, const QDateTime& t, bool badDate) {
  // A bad record keeps every other field and only writes 0x13 as the month; bytes past the
  // record's end are dropped.
  const uint8_t bytes[6] = {Bcd(t.time().second()),
                            Bcd(t.time().minute()),
                            Bcd(t.time().hour()),
                            Bcd(t.date().day()),
                            badDate ? uint8_t{0x13} : Bcd(t.date().month()),
                            Bcd(t.date().year() % 100)};
  for (int i = 0; i < 6; ++i)
    if (pos + i <= r.size()) r[pos + i - 1] = static_cast<char>(bytes[i]);
}

void Put(QByteArray& r, int pos, int value) {
  if (pos >= 1 && pos <= r.size()) r[pos - 1] = static_cast<char>(value & 0xFF);
}
void PutLe16(QByteArray& r, int pos, int v) {
  Put(r, pos, v);
  Put(r, pos + 1, v >> 8);
}
void PutBe(QByteArray& r, int pos, int bytes, int v) {
  for (int i = 0; i < bytes; ++i) Put(r, pos + i, v >> (8 * (bytes - 1 - i)));
}

// The signal state at fault n: one pair of phases green, the rest red, channels 1 to 8 used.
struct SignalState {
  int green, yellow, red, faultChannels;
};
SignalState StateAt(int n) {
  // Green pairs cycle with n: fault 1 has 0x22 green, 0xDD red and fault channels 0x32 (green plus
  // channel 5); fault 5 repeats fault 1.
  const int pairs[4] = {0x22, 0x11, 0x88, 0x44};  // 2+6, 1+5, 4+8, 3+7
  const int green = pairs[(n - 1) % 4];
  return {green, 0, 0xFF & ~green, green | 0x10};
}

// Fault codes of each layout, cycled through the history so every code appears.
const std::vector<int> kF18Codes = {3, 5, 1, 2, 4, 6, 7, 8, 9, 12, 13};
const std::vector<int> kF81Codes = {3, 5, 1, 2, 4, 6, 7, 8, 9, 12, 13, 14, 15, 16, 17, 18};
const std::vector<int> kF97Codes = {3,  5,  1,  2,  4,  6,  7,  8,  9,  12, 13, 14,
                                    15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 27};
const std::vector<int> kF92Codes = {32,  40,  1,   2,   3,   4,   5,   6,  7,   8,
                                    24,  48,  56,  64,  72,  80,  88,  96, 104, 112,
                                    120, 136, 144, 152, 160, 168, 176, 184};
const std::vector<int> kCmuCodes = {3,  9,  1,  2,  4,  5,  6,   7,   8,   10,  11,  12,  13, 14,
                                    15, 16, 17, 18, 19, 23, 129, 130, 131, 132, 133, 134, 135};
const std::vector<int> kAtcCodes = {3,  9,  1,   2,   4,   5,   6,   7,   8,  10,
                                    11, 12, 13,  14,  15,  16,  17,  18,  19, 22,
                                    23, 24, 129, 130, 131, 132, 133, 134, 135};

// n is 1-based and wraps: with the 11 F18 codes, fault 12 carries code 3 again.
int Cycle(const std::vector<int>& codes, int n) { return codes[(n - 1) % codes.size()]; }

// Field voltages of 16 channels: the lit colour near line voltage, the others near zero.
int FieldVolts(bool lit, int ch) { return lit ? 116 + ch % 4 : 1 + ch % 3; }

// The branch is chosen by comm version, family and record length together: a conflict monitor with
// a 97-byte record gets F97, any other length F81; outside those families a 92- or 98-byte record
// gets F92/F98 and every other length the cabinet monitor layout. Yellow is always 0 in StateAt,
// so every yellow voltage is written unlit. For a few fault codes the fault-channel field carries
// a fixed value instead of the channel bits.
QByteArray PreviousFailRecord(const SimProfile& p, const MonitorIdentity& id, int length, int n,
                              bool bad) {
  QByteArray r(length, '\0');
  const SignalState s = StateAt(n);
  const QDateTime t = FaultTime(n);
  const int m = p.ModelCode;
  if (id.CommVersion < 37) {  // F18
    Put(r, 1, Cycle(kF18Codes, n));
    Put(r, 2, 118);
    PutLe16(r, 3, s.faultChannels);
    PutLe16(r, 5, s.green);
    PutLe16(r, 7, s.yellow);
    PutLe16(r, 9, s.red);
    PutTime(r, 11, t, bad);
    Put(r, 17, 24);
    Put(r, 18, 0x81);
  } else if (ConflictMonitorFamily(m) && length != 97) {  // F81 and its 75-byte form
    const int code = Cycle(kF81Codes, n);
    Put(r, 1, code);
    PutBe(r, 2, 2, code == 8 ? 2000 : s.faultChannels);
    PutBe(r, 4, 2, s.green);
    PutBe(r, 6, 2, s.yellow);
    PutBe(r, 8, 2, s.red);
    Put(r, 10, 0x81);
    Put(r, 11, 119);
    Put(r, 12, 60);
    PutTime(r, 13, t, bad);
    Put(r, 19, 115);
    Put(r, 24, 118);
    Put(r, 27, 117);
    // Voltage blocks run backwards: channel 1 red lands at byte 43 and channel 16 at byte 28, and
    // the green block ends at byte 75, the last byte of the 75-byte form.
    for (int k = 1; k <= 16; ++k) {
      Put(r, 44 - k, FieldVolts(s.red >> (k - 1) & 1, k));
      Put(r, 60 - k, FieldVolts(false, k));
      Put(r, 76 - k, FieldVolts(s.green >> (k - 1) & 1, k));
    }
  } else if (ConflictMonitorFamily(m)) {  // F97
    const int code = Cycle(kF97Codes, n);
    Put(r, 1, code);
    PutBe(r, 2, 3, code == 8 ? 2000 : code == 13 ? 4660 : s.faultChannels);
    PutBe(r, 5, 3, s.green);
    PutBe(r, 8, 3, s.yellow);
    PutBe(r, 11, 3, s.red);
    Put(r, 14, 0x81);
    Put(r, 15, 119);
    Put(r, 16, 60);
    PutTime(r, 17, t, bad);
    Put(r, 23, 115);
    Put(r, 26, 193);
    Put(r, 27, 6);
    Put(r, 28, 118);
    Put(r, 31, 117);
    for (int k = 1; k <= 18; ++k) {
      Put(r, 50 - k, FieldVolts(s.red >> (k - 1) & 1, k));
      Put(r, 68 - k, FieldVolts(false, k));
      Put(r, 86 - k, FieldVolts(s.green >> (k - 1) & 1, k));
    }
    if (code == 22) PutBe(r, 95, 3, 0x04);
  } else if (length == 92 || length == 98) {  // F92, F98
    const int code = Cycle(kF92Codes, n);
    Put(r, 1, code);
    PutLe16(r, 2, code == 80 ? 50 : code == 120 ? 4660 : s.faultChannels);
    PutLe16(r, 20, s.green);
    PutLe16(r, 22, s.yellow);
    PutLe16(r, 24, s.red);
    if (code == 64) PutLe16(r, 18, 0x04);
    Put(r, 28, 0x82);
    Put(r, 29, 60);
    Put(r, 31, 119);
    Put(r, 32, 115);
    PutTime(r, 33, t, bad);
    Put(r, 39, 96);
    Put(r, 40, 117);
    // Unlike F81, green comes first here, then yellow, then red.
    for (int k = 1; k <= 16; ++k) {
      Put(r, 57 - k, FieldVolts(s.green >> (k - 1) & 1, k));
      Put(r, 73 - k, FieldVolts(false, k));
      Put(r, 89 - k, FieldVolts(s.red >> (k - 1) & 1, k));
    }
  } else {  // the cabinet monitor units: C185 and A273/A274
    const bool atc = Cmu2Family(m);
    const int code = Cycle(atc ? kAtcCodes : kCmuCodes, n);
    Put(r, 1, code);
    PutLe16(r, 2, code == 8 ? 369 : s.faultChannels);
    PutLe16(r, 6, s.red);
    PutLe16(r, 10, s.yellow);
    PutLe16(r, 14, s.green);
    Put(r, 30, 0x41);
    Put(r, 32, 119);
    // Red, yellow and green voltage blocks follow each other, 32 bytes apiece; the cabinet
    // monitor's red block starts at byte 37 and the A273/A274 one at byte 49, and the timestamp
    // moves with them.
    const int red = atc ? 48 : 36;
    for (int k = 1; k <= 32; ++k) {
      Put(r, red + k, FieldVolts(s.red >> (k - 1) & 1, k));
      Put(r, red + 32 + k, FieldVolts(false, k));
      Put(r, red + 64 + k, FieldVolts(s.green >> (k - 1) & 1, k));
    }
    const int time = atc ? 241 : 161;
    PutTime(r, time, t, bad);
    Put(r, time + 6, 96);
    Put(r, time + 7, 96);
    Put(r, time + 8, 115);
    if (length >= 274) Put(r, 274, 192);
  }
  return r;
}

// AC line event types, cycled: power events around each fault, then the rarer ones.
const std::vector<int> kAcTypes = {0x81, 0x41, 0x05, 0x88, 0x49, 0x83, 0x43, 0x82, 0x42,
                                   0x8B, 0x89, 0x90, 0x50, 0x92, 0x52, 0x44, 0xA0, 0x60};

QByteArray AcLineRecord(const SimProfile& p, int length, int n, bool bad) {
  QByteArray r(length, '\0');
  // The type and time cycle with n like the previous fail log, so AC event n shares fault n's
  // moment.
  const int type = Cycle(kAcTypes, n);
  Put(r, 1, type);
  // A power down reads near zero, a brownout low, the rest a healthy line.
  Put(r, 2, type == 0x83 ? 4 : type == 0x81 ? 85 : 118);
  PutTime(r, 3, FaultTime(n), bad);
  if (length >= 9) Put(r, 9, CmuFamily(p.ModelCode) ? 0x03 : 60);
  return r;
}

// Stamped one second after fault n; the reset kind cycles through four values with n.
QByteArray ResetRecord(int length, int n, bool bad) {
  QByteArray r(length, '\0');
  PutTime(r, 1, FaultTime(n).addSecs(1), bad);
  const int kinds[4] = {1, 2, 4, 0};
  if (length >= 7) Put(r, 7, kinds[(n - 1) % 4]);
  return r;
}

SimLog LogOfCode(uint8_t code) {
  switch (code) {
    case cmd::kGetPreviousFailLog:
    case cmd::kGetPreviousFailOld:
      return kSimPreviousFail;
    case cmd::kGetAcLineLog:
      return kSimAcLine;
    case cmd::kGetResetLog:
      return kSimReset;
    // Both configuration commands, old and new, end here, and so does any other code; OneLogRecord
    // filters codes before calling.
    default:
      return kSimConfig;
  }
}

// A direct log command: the header, the count and every record.
Reply DirectLog(SimMonitor& m, const QByteArray& frame) {
  const SimProfile& p = m.Profile();
  const uint8_t code = Byte(frame, 1);
  const SimLog log = LogOfCode(code);
  // The old commands exist only below comm version 37, the new ones from 37 on.
  const bool old = code == cmd::kGetPreviousFailOld || code == cmd::kGetConfigLogOld;
  // The old-versus-new rule covers only the previous fail and configuration logs; the AC line and
  // reset commands answer at any comm version. e.g. comm version 40 with the old previous fail
  // command: old is true, the version test false, so no reply.
  if (old != (p.CommVersion < 37) && (log == kSimPreviousFail || log == kSimConfig))
    return std::nullopt;
  // A family that keeps no such log does not know the command.
  if (LogRecordBytes(p, log) == 0) return std::nullopt;
  const int count = LogRecordCount(p, log);
  QByteArray out = m.Header(code);
  // One count byte; ParseLogRecords caps settings at 255 and the defaults are smaller.
  out.append(static_cast<char>(count));
  out.reserve(out.size() + count * LogRecordBytes(p, log) + 1);
  for (int n = 1; n <= count; ++n) out.append(LogRecord(p, log, n));
  return out;
}

// 153: the header, then the record counts at bytes 8 (previous fail), 9 (reset), 10 (AC line)
// and 11 (configuration), padded to 13 bytes.
Reply LogCounts(SimMonitor& m, const QByteArray& frame) {
  const SimProfile& p = m.Profile();
  QByteArray out = m.Header(Byte(frame, 1));
  out.append(static_cast<char>(LogRecordCount(p, kSimPreviousFail)));
  out.append(static_cast<char>(LogRecordCount(p, kSimReset)));
  out.append(static_cast<char>(LogRecordCount(p, kSimAcLine)));
  out.append(static_cast<char>(LogRecordCount(p, kSimConfig)));
  out.append(QByteArray(2, '\0'));
  return out;
}

// 152 code n: the header, n, and record n of the log; silence for a record that is not there.
Reply OneLogRecord(SimMonitor& m, const QByteArray& frame) {
  const SimProfile& p = m.Profile();
  // Byte 2 names the log by its direct command code and byte 3 is the 1-based record number; the
  // old codes are refused here.
  const uint8_t code = Byte(frame, 2);
  const int n = Byte(frame, 3);
  if (code != cmd::kGetPreviousFailLog && code != cmd::kGetAcLineLog && code != cmd::kGetResetLog &&
      code != cmd::kGetConfigLog)
    return std::nullopt;
  const SimLog log = LogOfCode(code);
  // Also silences a family without the log, whose count is 0.
  if (n < 1 || n > LogRecordCount(p, log)) return std::nullopt;
  QByteArray out = m.Header(Byte(frame, 1));
  out.append(static_cast<char>(n));
  out.append(LogRecord(p, log, n));
  return out;
}

// A clear command: the log is emptied and the header acknowledges it. A family that keeps no
// such log does not know the command.
Reply ClearLog(SimMonitor& m, const QByteArray& frame, SimLog log) {
  SimProfile& p = m.Profile();
  if (LogRecordBytes(p, log) == 0) return std::nullopt;
  // Zero, not a negative value, so LogRecordCount reports an empty log instead of falling back to
  // the default count.
  p.Logs.Records[log] = 0;
  // The test-only bulk log stands in for the previous fail log, so it empties with it.
  if (log == kSimPreviousFail && p.BulkRecords > 0) p.BulkRecords = 0;
  return m.Header(Byte(frame, 1));
}

Reply ClearPreviousFail(SimMonitor& m, const QByteArray& f) {
  return ClearLog(m, f, kSimPreviousFail);
}
Reply ClearAcLine(SimMonitor& m, const QByteArray& f) { return ClearLog(m, f, kSimAcLine); }
Reply ClearReset(SimMonitor& m, const QByteArray& f) { return ClearLog(m, f, kSimReset); }
Reply ClearConfig(SimMonitor& m, const QByteArray& f) { return ClearLog(m, f, kSimConfig); }

struct LogCommand {
  uint8_t Code;
  int FrameLength;
  Reply (*Handler)(SimMonitor&, const QByteArray&);
};

// One row per command: code, frame length (code and checksum included), handler.
constexpr LogCommand kLogCommands[] = {
    {cmd::kGetPreviousFailLog, 2, &DirectLog},
    {cmd::kGetPreviousFailOld, 2, &DirectLog},
    {cmd::kGetAcLineLog, 2, &DirectLog},
    {cmd::kGetResetLog, 2, &DirectLog},
    {cmd::kGetConfigLog, 2, &DirectLog},
    {cmd::kGetConfigLogOld, 2, &DirectLog},
    {cmd::kGetLogCounts, 2, &LogCounts},
    {cmd::kGetLogRecord, 4, &OneLogRecord},
    {cmd::kClearPreviousFail, 2, &ClearPreviousFail},
    {cmd::kClearAcLineLog, 2, &ClearAcLine},
    {cmd::kClearResetLog, 2, &ClearReset},
    {cmd::kClearConfigLog, 2, &ClearConfig},
};

}  // namespace

// Only "bad-date" changes any record (record 2 gets month 13); "history" produces the plain
// history.
bool KnownLogScenario(const QString& name) {
  return name == QLatin1String("history") || name == QLatin1String("bad-date");
}

// Parses entries such as "pf=3, AC=0": keys are trimmed and case-insensitive, values 0 to 255,
// empty entries skipped and a repeated key's last value kept. The work is done on a copy, so any
// bad entry returns false and leaves *out unchanged; empty text succeeds without changes.
bool ParseLogRecords(const QString& text, SimLogSettings* out) {
  SimLogSettings s = *out;
  for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const int eq = part.indexOf(QLatin1Char('='));
    if (eq < 0) return false;
    const QString key = part.left(eq).trimmed().toLower();
    bool ok = false;
    const int v = part.mid(eq + 1).trimmed().toInt(&ok);
    if (!ok || v < 0 || v > 255) return false;
    // The key order pf, ac, mr, cf gives the Records index that LogRecordCount reads by SimLog
    // value, so the two orders must agree.
    const QStringList keys = {QStringLiteral("pf"), QStringLiteral("ac"), QStringLiteral("mr"),
                              QStringLiteral("cf")};
    const int index = keys.indexOf(key);
    if (index < 0) return false;
    s.Records[index] = v;
  }
  *out = s;
  return true;
}

int LogRecordCount(const SimProfile& p, SimLog log) {
  if (LogRecordBytes(p, log) == 0) return 0;
  const int set = p.Logs.Records[log];
  // A negative entry means unset and takes the default at the same index.
  return set >= 0 ? set : kDefaultCounts[log];
}

int LogRecordBytes(const SimProfile& p, SimLog log) {
  return LogRecordLength(KindOf(log), IdentityOf(p)).value_or(0);
}

QByteArray LogRecord(const SimProfile& p, SimLog log, int n) {
  const MonitorIdentity id = IdentityOf(p);
  const int length = LogRecordBytes(p, log);
  // Only record 2 of the bad-date scenario is spoiled; the rest of the history stays readable.
  const bool bad = p.Logs.Scenario == QLatin1String("bad-date") && n == 2;
  switch (log) {
    case kSimPreviousFail:
      return PreviousFailRecord(p, id, length, n, bad);
    case kSimAcLine:
      return AcLineRecord(p, length, n, bad);
    case kSimReset:
      return ResetRecord(length, n, bad);
    case kSimConfig:
      // Configuration changes are stamped a day before fault n's moment.
      return ConfigChangeRecord(id, length, FaultTime(n).addDays(-1), n);
  }
  return {};
}

void InstallLogCommands(SimMonitor& monitor) {
  for (const LogCommand& c : kLogCommands) monitor.SetCommand(c.Code, c.FrameLength, c.Handler);
}

}  // namespace varno::sim
