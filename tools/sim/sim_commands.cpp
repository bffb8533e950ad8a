#include "sim_commands.h"

#include <optional>

#include "app/model_table.h"
#include "link/frame.h"
#include "sim_logs.h"
#include "sim_monitor.h"
#include "sim_status.h"

namespace varno::sim {

namespace {

using Reply = std::optional<QByteArray>;

void AppendByte(QByteArray& out, uint8_t b) { out.append(static_cast<char>(b)); }

// 140: the header alone.
Reply Identity(SimMonitor& m, const QByteArray& frame) { return m.Header(Byte(frame, 1)); }

// 151: the name field; its length and place depend on the family. The 42-byte form replaces
// the ID bytes of the header by the full 32-bit ID, then carries 40 bytes of name.
Reply MonitorName(SimMonitor& m, const QByteArray& frame) {
  const SimProfile& p = m.Profile();
  const int length = NameLength(p.ModelCode, p.FirmwareVersion);
  QByteArray out = m.Header(Byte(frame, 1));
  if (length == 42) {
    // An ID whose top byte exceeds 5 reads as unassigned.
    const uint32_t id = p.MonitorId.value_or(0xFFFFFFFEu);
    out.truncate(5);
    for (int shift = 0; shift < 32; shift += 8) AppendByte(out, (id >> shift) & 0xFF);
    out.append(PaddedName(p.MonitorName, 40));
  } else {
    out.append(PaddedName(p.MonitorName, length));
  }
  return out;
}

// 155: 40 bytes of user name.
Reply UserName(SimMonitor& m, const QByteArray& frame) {
  return m.Header(Byte(frame, 1)) + PaddedName(m.Profile().UserName, 40);
}

// 145 option, 0: byte 8 echoes the option number, byte 9 holds its value (0 when unset).
Reply GetOption(SimMonitor& m, const QByteArray& frame) {
  const uint8_t option = Byte(frame, 2);
  const auto& options = m.Profile().Options;
  const auto it = options.find(option);
  QByteArray out = m.Header(Byte(frame, 1));
  AppendByte(out, option);
  AppendByte(out, it == options.end() ? 0 : it->second);
  return out;
}

// 144 option, value: stores the byte and acknowledges with the header.
Reply SetOption(SimMonitor& m, const QByteArray& frame) {
  m.Profile().Options[Byte(frame, 2)] = Byte(frame, 3);
  return m.Header(Byte(frame, 1));
}

// 148 in its test-only bulk form: a counted response of deterministic records.
Reply BulkPreviousFailLog(SimMonitor& m, const QByteArray& frame) {
  const SimProfile& p = m.Profile();
  if (p.BulkRecords < 0 || p.BulkRecords > 255 || p.BulkRecordLength < 1) return std::nullopt;
  QByteArray out = m.Header(Byte(frame, 1));
  AppendByte(out, static_cast<uint8_t>(p.BulkRecords));
  out.reserve(out.size() + p.BulkRecords * p.BulkRecordLength + 1);
  for (int r = 1; r <= p.BulkRecords; ++r)
    for (int i = 1; i <= p.BulkRecordLength; ++i) AppendByte(out, BulkRecordByte(r, i));
  return out;
}

struct StandardCommand {
  uint8_t Code;
  int FrameLength;
  Reply (*Handler)(SimMonitor&, const QByteArray&);
};

// One row per command: code, frame length (code and checksum included), handler.
constexpr StandardCommand kStandardCommands[] = {
    {cmd::kIdentity, 2, &Identity},
    {cmd::kGetName, 2, &MonitorName},
    {cmd::kGetUserName, 2, &UserName},
    {cmd::kGetOption, 4, &GetOption},
    {cmd::kSetOption, 4, &SetOption},
    {cmd::kGetStatus, 2, &StatusReply},
    {cmd::kGetOrvalStatus, 2, &OrvalStatusReply},
    {cmd::kGetStatusOld, 2, &ShortStatusReply},
};

}  // namespace

uint8_t BulkRecordByte(int record, int index) {
  return static_cast<uint8_t>((record * 37 + index * 11 + 0x5A) & 0xFF);
}

QByteArray PaddedName(const QByteArray& name, int length) {
  QByteArray field = name.left(length);
  field.append(QByteArray(length - field.size(), '\0'));
  return field;
}

void InstallStandardCommands(SimMonitor& monitor) {
  for (const StandardCommand& c : kStandardCommands)
    monitor.SetCommand(c.Code, c.FrameLength, c.Handler);
  InstallLogCommands(monitor);
  if (monitor.Profile().BulkRecords >= 0)
    monitor.SetCommand(cmd::kGetPreviousFailLog, 2, &BulkPreviousFailLog);
}

}  // namespace varno::sim
