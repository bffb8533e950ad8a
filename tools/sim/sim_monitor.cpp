/*
 * The simulated monitor's core: the constructor installs the standard commands, Feed cuts the
 * incoming byte stream into checksum-valid frames using each code's registered frame length, and
 * Reply runs one frame's handler and appends the checksum byte, spoiling it when the fault
 * settings ask. The 256-entry command table is the state all three share. SetCommand writes it,
 * and Feed and Reply read the frame length and handler from it, so a code must be installed before
 * its bytes arrive or Feed drops them as unknown.
 */
#include "sim_monitor.h"

#include "link/frame.h"
#include "sim_commands.h"

namespace varno::sim {

SimMonitor::SimMonitor(SimProfile profile, SimFaults faults)
    : m_profile(std::move(profile)), m_faults(faults) {
  InstallStandardCommands(*this);
}

void SimMonitor::SetCommand(uint8_t code, int frameLength, CommandHandler handler) {
  // A null handler or a length below 2 leaves FrameLength 0, which Feed treats as an unknown code.
  if (!handler || frameLength < 2) {
    m_commands[code] = {};
    return;
  }
  m_commands[code] = {frameLength, std::move(handler)};
}

std::vector<QByteArray> SimMonitor::Feed(const QByteArray& bytes) {
  m_rx.append(bytes);
  std::vector<QByteArray> frames;
  int pos = 0;
  while (pos < m_rx.size()) {
    const int len = m_commands[static_cast<uint8_t>(m_rx[pos])].FrameLength;
    if (len == 0) {
      ++pos;  // not a command this monitor knows
      ++m_dropped;
      continue;
    }
    // The bytes from pos onward stay in m_rx, so the next Feed call completes the frame.
    if (m_rx.size() - pos < len) break;  // wait for the rest of the frame
    const QByteArray frame = m_rx.mid(pos, len);
    if (!FrameChecksumOk(frame)) {
      // The code byte may have been noise; look for a frame starting at the next byte.
      ++pos;
      ++m_dropped;
      continue;
    }
    frames.push_back(frame);
    pos += len;
  }
  m_rx.remove(0, pos);
  return frames;
}

QByteArray SimMonitor::Header(uint8_t responseCode) const {
  const uint32_t id = m_profile.MonitorId.value_or(0xFFFE);
  QByteArray h;
  h.reserve(7);
  h.append(static_cast<char>(responseCode));
  h.append(static_cast<char>(m_profile.CommVersion));
  h.append(static_cast<char>(m_profile.ModelCode));
  h.append(static_cast<char>(m_profile.FirmwareType));
  h.append(static_cast<char>(m_profile.FirmwareVersion));
  h.append(static_cast<char>(id & 0xFF));
  h.append(static_cast<char>((id >> 8) & 0xFF));
  return h;
}

QByteArray SimMonitor::Reply(const QByteArray& frame) {
  if (frame.isEmpty() || m_faults.Silent) return {};
  const CommandEntry& entry = m_commands[static_cast<uint8_t>(frame[0])];
  // Frames not produced by Feed are checked again here, so a wrong length or checksum gets
  // silence.
  if (!entry.Handler || frame.size() != entry.FrameLength || !FrameChecksumOk(frame)) return {};
  std::optional<QByteArray> body = entry.Handler(*this, frame);
  if (!body || body->isEmpty()) return {};
  QByteArray reply = *body;
  uint8_t check = ChecksumByte(reply);
  ++m_replies;
  const int bad = m_faults.BadChecksumReplies;
  // With BadChecksumReplies 2, replies 1 and 2 carry the checksum minus one and reply 3 the right
  // one. With 0 every reply is spoiled, and with -1 none is. Subtracting from 0 wraps to 255.
  if (bad == 0 || (bad > 0 && m_replies <= bad)) check = static_cast<uint8_t>(check - 1);
  reply.append(static_cast<char>(check));
  return reply;
}

}  // namespace varno::sim
