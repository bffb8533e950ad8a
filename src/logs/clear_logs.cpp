#include "logs/clear_logs.h"

#include <QByteArray>

#include "app/identity.h"
#include "app/session.h"
#include "link/frame.h"
#include "logs/log_kinds.h"

namespace varno {

namespace {

// In LogKind order, which is also the order All Logs clears them in.
constexpr ClearLogInfo kClears[] = {
    {LogKind::PreviousFail, cmd::kClearPreviousFail, "Clear Previous Fail log buffer?",
     "Previous Fail log buffer cleared."},
    {LogKind::AcLine, cmd::kClearAcLineLog, "Clear AC Line event log buffer?",
     "AC Line event log buffer cleared."},
    {LogKind::MonitorReset, cmd::kClearResetLog, "Clear Monitor Reset event log buffer?",
     "Monitor Reset event log buffer cleared."},
    {LogKind::ConfigChange, cmd::kClearConfigLog, "Clear Configuration event log buffer?",
     "Configuration event log buffer cleared."},
};

const QString kOneTitle = QStringLiteral("Clear Log Buffer");

bool Confirmed(Session& s, const QString& title, const QString& question) {
  return s.ui.Message(title, question, Icon::Question, Buttons::OkCancel) == Answer::Ok;
}

QList<LogKind> ClearOne(Session& s, LogKind kind) {
  const ClearLogInfo& info = ClearInfo(kind);
  if (!Confirmed(s, kOneTitle, QString::fromLatin1(info.question))) return {};
  if (!ClearLogCommand(s, info.command)) return {};
  s.ui.ShowResult(kOneTitle, QString::fromLatin1(info.resultLine));
  return {kind};
}

QList<LogKind> ClearAll(Session& s) {
  if (!Confirmed(s, QStringLiteral("Clear Log Buffers"), QStringLiteral("Clear ALL log buffers?")))
    return {};
  QList<LogKind> cleared;
  QString message;
  QByteArray lastAnswer;
  for (const ClearLogInfo& info : kClears) {
    if (!ClearLogCommand(s, info.command)) continue;
    lastAnswer = s.link.RxBuffer;
    cleared.append(info.kind);
    message += QString::fromLatin1(info.resultLine);
    // The monitor's own message separates lines with LF CR; the last log's line ends it.
    if (info.kind != LogKind::ConfigChange) message += QStringLiteral("\n\r");
  }
  if (cleared.isEmpty()) return cleared;
  // The identity is refreshed from the last acknowledgement that arrived, not from whatever the
  // link holds now: after a cancelled last clear that is nothing, and parsing nothing would
  // make the connected monitor look like model 0.
  ParseIdentity(s, lastAnswer);
  s.ui.ShowResult(kOneTitle, message);
  return cleared;
}

}  // namespace

const ClearLogInfo& ClearInfo(LogKind kind) { return kClears[static_cast<int>(kind)]; }

bool ClearLogCommand(Session& s, uint8_t command) {
  return ExchangeAndIdentify(s, BuildFrame(command), 8, 0);
}

QList<LogKind> ClearLogs(Session& s, int index) {
  if (index == 0) return ClearAll(s);
  const std::optional<LogKind> kind = KindForMenuIndex(index);
  if (!kind) return {};
  return ClearOne(s, *kind);
}

}  // namespace varno
