// varno-cli logs [all|pf|ac|mr|cf] [--out DIR]: the Get Logs menu without windows. Each
// document is printed as "=== caption ===" and its text; with --out it is also saved as a .log
// file exactly as Save File As writes it.
#include <QDir>
#include <QRegularExpression>
#include <QString>

#include "app/identity.h"
#include "app/session.h"
#include "cli_commands.h"
#include "cli_ui.h"
#include "docs/document_file.h"
#include "link/frame.h"
#include "logs/log_retrieval.h"

namespace varno::cli {

namespace {

// "Previous Fail Event Log #3  (unsaved)" -> "previous_fail_event_log_3.log".
QString FileNameOf(const QString& caption) {
  QString name = caption;
  name.remove(QStringLiteral("(unsaved)"));
  name = name.toLower().remove(QLatin1Char('#')).trimmed();
  name.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("_"));
  return name + QStringLiteral(".log");
}

// What the desktop learns when it opens the link: the identity and the co-processor versions
// that the document headers show. Silent, as there; the log request reports a dead link.
void IdentifyAsOnOpen(Session& s) {
  if (!s.link.ProbeOnce(BuildFrame(cmd::kIdentity), 8)) return;
  ParseIdentity(s, s.link.RxBuffer);
  if (s.identity.CommVersion > 38 && s.identity.ModelCode != 26) ReadMesraVersions(s);
}

}  // namespace

int GetLogsCommand(Context& c) {
  int index = 0;
  QString outDir;
  bool chosen = false;
  for (int i = 0; i < c.args.size(); ++i) {
    const QString& a = c.args[i];
    const QStringList names = {QStringLiteral("all"), QString(),
                               QStringLiteral("pf"),  QStringLiteral("ac"),
                               QStringLiteral("mr"),  QStringLiteral("cf")};
    if (a == QLatin1String("--out")) {
      if (i + 1 >= c.args.size()) return ArgumentError(QStringLiteral("--out needs a folder"));
      outDir = c.args[++i];
    } else if (!chosen && !a.isEmpty() && names.contains(a)) {
      index = static_cast<int>(names.indexOf(a));
      chosen = true;
    } else {
      return ArgumentError(QStringLiteral("logs takes one of all, pf, ac, mr, cf and --out DIR"));
    }
  }
  if (!outDir.isEmpty() && !QDir().mkpath(outDir))
    return ArgumentError(QStringLiteral("cannot make the folder ") + outDir);

  IdentifyAsOnOpen(c.session);
  LogRetrieval retrieval(c.session);
  bool saveFailed = false;
  retrieval.DocumentReady = [&](const LogDocument& doc) {
    c.ui.ShowResult(doc.caption,
                    QStringLiteral("=== ") + doc.caption + QStringLiteral(" ===\n") + doc.text);
    if (outDir.isEmpty()) return;
    const QString path = QDir(outDir).filePath(FileNameOf(doc.caption));
    if (WriteDocumentFile(c.ui, path, doc.text))
      c.ui.ShowResult(QStringLiteral("Saved"), QStringLiteral("Saved as ") + path);
    else
      saveFailed = true;
  };
  const QList<LogDocument> docs = retrieval.GetLogs(index);
  return docs.isEmpty() || saveFailed ? kExitNoResult : kExitResult;
}

}  // namespace varno::cli
