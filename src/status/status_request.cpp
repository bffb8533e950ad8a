/*
 * Runs one status request for the status windows. GetStatus picks a decoder from the identity, and
 * from the menu it first asks an unidentified monitor for its identity. RunStatusDecoder forces
 * one decoder regardless of the identity. Both go through RunChoice, which exchanges the decoder's
 * command frame and parses the identity from the response. It then fills the result's caption and
 * monitor ID, runs the decoder and checks the decoder's fault-type and clock flags. A
 * StatusRefresh, when given, is failed on a lost exchange, stopped before some fault-type errors
 * and restarted after a decoded response; without one, only the session's StatusUpdateOn flag is
 * cleared.
 */
#include "status/status_request.h"

#include "app/identity.h"
#include "app/session.h"
#include "link/frame.h"
#include "status/status_refresh.h"
#include "status/status_text.h"

namespace varno {

namespace {

// With a refresh object, Fail ends the refresh but leaves the caption and menus alone; without one
// (a null pointer), only the session mode flag can be cleared.
void EndRefresh(Session& s, StatusRefresh* refresh) {
  if (refresh)
    refresh->Fail();
  else
    s.modes.StatusUpdateOn = false;
}

// StatusUpdateOff before a "Data Error": the refresh ends as if the user had pressed
// "Update On", so the box is not repeated on every tick.
void StatusUpdateOff(Session& s, StatusRefresh* refresh) {
  // Same null fallback as EndRefresh, but Stop also brings the link menus back, as a user's
  // "Update On" would.
  if (refresh)
    refresh->Stop();
  else
    s.modes.StatusUpdateOn = false;
}

StatusResult RunChoice(Session& s, const StatusChoice& choice, StatusRefresh* refresh) {
  StatusResult r;
  r.choice = choice;
  if (!choice.available) {
    r.outcome = StatusOutcome::NotAvailable;
    return r;
  }
  // A failed exchange returns r with its default NoResponse outcome, an empty caption and
  // monitorId -1, so callers can tell no monitor answered.
  if (!s.link.Exchange(BuildFrame(choice.command), choice.headerLength, choice.recordLength)) {
    EndRefresh(s, refresh);
    return r;
  }
  // The identity parsed from this response supplies the monitor ID for the caption and is handed
  // to each decoder below.
  ParseIdentity(s, s.link.RxBuffer);
  const QByteArray rx = s.link.RxBuffer;
  r.monitorId = s.identity.MonitorId;
  r.caption = StatusCaption(r.monitorId);

  bool faultTypeKnown = true, clockValid = true;
  switch (choice.decoder) {
    case StatusDecoder::Mmu:
      r.mmu = DecodeMmuStatus(rx, s.identity, s.display);
      faultTypeKnown = r.mmu.faultTypeKnown;
      clockValid = r.mmu.clockValid;
      break;
    case StatusDecoder::Model210:
      r.conflict = DecodeModel210Status(rx, s.identity, s.display);
      break;
    case StatusDecoder::Orval:
      r.conflict = DecodeOrvalStatus(rx, s.identity, s.display);
      break;
    case StatusDecoder::ShortStatus:
      r.conflict = DecodeShortStatus(rx, s.identity);
      break;
    default:
      break;
  }
  // Every case but the MMU one takes its flags from the conflict record, the default case
  // included, which then reads the record as constructed.
  if (choice.decoder != StatusDecoder::Mmu) {
    faultTypeKnown = r.conflict.faultTypeKnown;
    clockValid = r.conflict.clockValid;
  }
  // An unknown fault type only shows its message; it does not end the request, so with a valid
  // clock the outcome is still Decoded.
  if (!faultTypeKnown) {
    // The short status words its message differently; the Model 210 window leaves a running
    // refresh on.
    if (choice.decoder == StatusDecoder::Mmu || choice.decoder == StatusDecoder::Orval)
      StatusUpdateOff(s, refresh);
    const bool shortStatus = choice.decoder == StatusDecoder::ShortStatus;
    s.ui.Message(QStringLiteral("Data Error"),
                 shortStatus ? QStringLiteral("Invalid Data Error")
                             : QStringLiteral("Undefined Fault Type Error"),
                 Icon::Error, Buttons::Ok);
  }
  // A bad clock is the only path to DataError, and it returns before RestartIfNeeded, so a stopped
  // refresh is not restarted.
  if (!clockValid) {
    s.ui.Message(QStringLiteral("Monitor Status"), BadClockText(), Icon::Error, Buttons::Ok);
    r.outcome = StatusOutcome::DataError;
    return r;
  }
  if (refresh) refresh->RestartIfNeeded();
  r.outcome = StatusOutcome::Decoded;
  return r;
}

}  // namespace

StatusResult GetStatus(Session& s, StatusTrigger trigger, StatusRefresh* refresh) {
  // From the menu, CommVersion 0 means no identity has been read yet; if that identity exchange
  // fails, a default NoResponse result comes back and the refresh is left untouched.
  if (trigger == StatusTrigger::Menu && s.identity.CommVersion == 0) {
    if (!ExchangeAndIdentify(s, BuildFrame(cmd::kIdentity), 8, 0)) return {};
  }
  return RunChoice(s, ChooseStatusDecoder(s.identity, trigger), refresh);
}

StatusResult RunStatusDecoder(Session& s, StatusDecoder decoder, StatusRefresh* refresh) {
  // The choice is built from the decoder and the comm version alone, so this decoder runs even
  // when the identity names another family.
  return RunChoice(s, StatusChoiceFor(decoder, s.identity.CommVersion), refresh);
}

}  // namespace varno
