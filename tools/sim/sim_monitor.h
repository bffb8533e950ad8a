// The monitor side of the byte protocol, without any I/O: bytes in, command frames out, and
// a response for each frame. The front ends (TCP, pseudo-terminal) and the tests drive it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "sim_logs.h"

#include "sim_status.h"

namespace varno::sim {

// What the simulated monitor says about itself.
struct SimProfile {
  uint8_t ModelCode = 10;
  uint8_t CommVersion = 56;
  uint8_t FirmwareType = 0x21;
  uint8_t FirmwareVersion = 0x61;
  // Empty: the monitor has no ID assigned (the header carries 0xFE 0xFF). Conflict monitors
  // of the newer generation hold a 32-bit ID; every header carries only its low 16 bits.
  std::optional<uint32_t> MonitorId = 1234;
  QByteArray MonitorName;
  QByteArray UserName;
  // Option bytes by option number, as GetOption reads them and SetOption writes them.
  std::map<uint8_t, uint8_t> Options;
  // Test-only bulk log: when BulkRecords >= 0, the previous fail log command answers with
  // BulkRecords records of BulkRecordLength bytes each.
  int BulkRecords = -1;
  int BulkRecordLength = 0;
  // The event logs: records per log and the scenario their records follow.
  SimLogSettings Logs;
  // What the status command reports (--status-scenario).
  SimStatus Status;
};

// Model presets by family name: mmu, cmu, cmu2, cm12, cm18, m210, small, small3.
QStringList ModelPresetNames();
// Fills `out` with the preset; false for an unknown name.
bool ModelPreset(const QString& name, SimProfile* out);

// Injected faults that the core itself applies to replies.
struct SimFaults {
  bool Silent = false;
  // -1: none; 0: every reply; N > 0: the first N replies carry a wrong checksum byte.
  int BadChecksumReplies = -1;
};

class SimMonitor;

// Builds the whole response to `frame` (a complete, checksum-valid command frame) without its
// checksum byte, or nothing when the monitor stays quiet. The monitor appends the checksum.
using CommandHandler =
    std::function<std::optional<QByteArray>(SimMonitor& monitor, const QByteArray& frame)>;

struct CommandEntry {
  // Bytes of the command frame, code and checksum included; 0 when the code is not known.
  int FrameLength = 0;
  CommandHandler Handler;
};

class SimMonitor {
 public:
  explicit SimMonitor(SimProfile profile = {}, SimFaults faults = {});

  // Accumulates received bytes and returns every complete command frame now buffered, in
  // order. Bytes that cannot start a known command, and frames whose checksum fails, are
  // dropped one byte at a time so that the stream resynchronises on the next good frame.
  std::vector<QByteArray> Feed(const QByteArray& bytes);
  // Bytes waiting to complete a frame.
  int PendingBytes() const { return m_rx.size(); }
  // Forgets a partial frame (a new client, or a line that went quiet mid-frame).
  void DropPending() { m_rx.clear(); }
  // Bytes thrown away while resynchronising, since construction.
  qint64 DroppedBytes() const { return m_dropped; }

  // The response bytes for a frame that Feed returned, checksum included; empty for no answer.
  QByteArray Reply(const QByteArray& frame);
  // Replies produced so far (answers only; silence does not count).
  int RepliesSent() const { return m_replies; }

  // Installs or replaces the handler of one command code; a null handler makes the code unknown.
  void SetCommand(uint8_t code, int frameLength, CommandHandler handler);
  int FrameLength(uint8_t code) const { return m_commands[code].FrameLength; }

  // The 7-byte response header: code, comm version, model, firmware type and version, and the
  // low 16 bits of the monitor ID (low byte first; 0xFE 0xFF when no ID is assigned).
  QByteArray Header(uint8_t responseCode) const;

  SimProfile& Profile() { return m_profile; }
  const SimProfile& Profile() const { return m_profile; }
  SimFaults& Faults() { return m_faults; }

 private:
  SimProfile m_profile;
  SimFaults m_faults;
  std::array<CommandEntry, 256> m_commands;
  QByteArray m_rx;
  qint64 m_dropped = 0;
  int m_replies = 0;
};

}  // namespace varno::sim
