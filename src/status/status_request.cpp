#include "status/status_request.h"

#include "app/identity.h"
#include "app/session.h"
#include "link/frame.h"
#include "status/status_refresh.h"
#include "status/status_text.h"

namespace varno {

namespace {

void EndRefresh(Session& s, StatusRefresh* refresh) {
  if (refresh)
    refresh->Fail();
  else
    s.modes.StatusUpdateOn = false;
}

// StatusUpdateOff before a "Data Error": the refresh ends as if the user had pressed
// "Update On", so the box is not repeated on every tick.
void StatusUpdateOff(Session& s, StatusRefresh* refresh) {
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
  if (!s.link.Exchange(BuildFrame(choice.command), choice.headerLength, choice.recordLength)) {
    EndRefresh(s, refresh);
    return r;
  }
  ParseIdentity(s, s.link.RxBuffer);
  const QByteArray rx = s.link.RxBuffer;
  r.monitorId = s.identity.MonitorId;
  r.caption = StatusCaption(r.monitorId);

  r.mmu = DecodeMmuStatus(rx, s.identity, s.display);
  if (!r.mmu.faultTypeKnown) {
    StatusUpdateOff(s, refresh);
    s.ui.Message(QStringLiteral("Data Error"), QStringLiteral("Undefined Fault Type Error"),
                 Icon::Error, Buttons::Ok);
  }
  if (!r.mmu.clockValid) {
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
  if (trigger == StatusTrigger::Menu && s.identity.CommVersion == 0) {
    if (!ExchangeAndIdentify(s, BuildFrame(cmd::kIdentity), 8, 0)) return {};
  }
  return RunChoice(s, ChooseStatusDecoder(s.identity, trigger), refresh);
}

StatusResult RunStatusDecoder(Session& s, StatusDecoder decoder, StatusRefresh* refresh) {
  return RunChoice(s, StatusChoiceFor(decoder, s.identity.CommVersion), refresh);
}

}  // namespace varno
