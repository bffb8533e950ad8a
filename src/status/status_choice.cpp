/*
 * Maps a monitor's identity and the asking trigger to a status decoder, then maps that decoder to
 * its request command and response header length. Only four decoders count as available; Cmu, Cmu2
 * and None always come back unavailable.
 */
#include "status/status_choice.h"

#include "link/frame.h"

namespace varno {

namespace {

// The decoders whose decoder and window exist in this build.
bool Built(StatusDecoder d) {
  return d == StatusDecoder::Mmu || d == StatusDecoder::Model210 || d == StatusDecoder::Orval ||
         d == StatusDecoder::ShortStatus;
}

}  // namespace

StatusChoice StatusChoiceFor(StatusDecoder decoder, int commVersion) {
  StatusChoice c;
  c.decoder = decoder;
  switch (decoder) {
    case StatusDecoder::None:
      return c;
    case StatusDecoder::ShortStatus:
      c.command = cmd::kGetStatusOld;
      c.headerLength = 26;
      break;
    case StatusDecoder::Model210:
      c.command = cmd::kGetStatus;
      // The Model 210 length depends on comm version: below 39 the header is 79, from 39 on it is
      // 85.
      c.headerLength = commVersion < 39 ? 79 : 85;
      break;
    case StatusDecoder::Orval:
      c.command = cmd::kGetOrvalStatus;
      c.headerLength = 103;
      break;
    case StatusDecoder::Mmu:
      c.command = cmd::kGetStatus;
      c.headerLength = 106;
      break;
    case StatusDecoder::Cmu:
      c.command = cmd::kGetStatus;
      c.headerLength = 198;
      break;
    case StatusDecoder::Cmu2:
      c.command = cmd::kGetStatus;
      c.headerLength = 286;
      break;
  }
  c.available = Built(decoder);
  return c;
}

StatusChoice ChooseStatusDecoder(const MonitorIdentity& id, StatusTrigger trigger) {
  const int m = id.ModelCode;
  // Comm version 36 or lower counts as old firmware. A menu request then always takes the short
  // status, while the refresh timer does so only for conflict monitors, so an old MMU polled by
  // the timer still gets the MMU decoder.
  const bool oldFirmware = id.CommVersion <= 36;
  // The refresh timer keeps the short status for the conflict monitors only.
  if (oldFirmware && (trigger == StatusTrigger::Menu || ConflictMonitorFamily(m)))
    return StatusChoiceFor(StatusDecoder::ShortStatus, id.CommVersion);

  StatusDecoder d = StatusDecoder::None;
  if (ConflictMonitorFamily(m)) {
    // Conflict monitors split on firmware version: below 80 they get Model210, otherwise Orval.
    d = id.FirmwareVersion < 80 ? StatusDecoder::Model210 : StatusDecoder::Orval;
  } else if (MmuFamily(m) || SmallMonitorFamily(m)) {
    d = StatusDecoder::Mmu;
  } else if (CmuFamily(m)) {
    d = StatusDecoder::Cmu;
  } else if (trigger == StatusTrigger::Menu ? Cmu2Family(m) : Cmu2WithoutVeryHigh(m)) {
    d = StatusDecoder::Cmu2;
  }
  return StatusChoiceFor(d, id.CommVersion);
}

bool StatusAvailable(const MonitorIdentity& id) {
  // Before the first identification "&Get Status" fetches the identity and then decides.
  if (id.CommVersion == 0) return true;
  return ChooseStatusDecoder(id, StatusTrigger::Menu).available;
}

}  // namespace varno
