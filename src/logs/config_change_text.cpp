// The configuration log's event text: each decoded line written with "*>" in front when it
// differs from the same line of the record before, and the log built oldest record first.
#include <QHash>

#include "logs/config_change.h"

namespace varno {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QHash<QString, QString> TextsByKey(const ConfigChangeFields& f) {
  QHash<QString, QString> texts;
  for (const QList<ConfigLine>* part : {&f.preamble, &f.permissives, &f.body})
    for (const ConfigLine& l : *part)
      if (!l.key.isEmpty()) texts.insert(l.key, l.text);
  return texts;
}

}  // namespace

QString ConfigChangeHeading(int n, const QDateTime& when, const QLocale& locale) {
  return QStringLiteral("CONFIGURATION CHANGE #") + QString::number(n) + QStringLiteral(" at:") +
         kCrLf + QStringLiteral("   ") + EventTimeText(when, locale) + kCrLf;
}

QString FormatConfigChange(const ConfigChangeFields& now, const ConfigChangeFields* previous, int n,
                           const QLocale& locale) {
  // The first record is compared with itself: nothing differs.
  const QHash<QString, QString> before = TextsByKey(previous ? *previous : now);
  auto write = [&](const ConfigLine& l) {
    // A line the previous record did not have (an option that appeared) counts as changed.
    const bool changed = !l.key.isEmpty() && before.value(l.key) != l.text;
    return (changed ? l.markedIndent : l.indent) + l.text + kCrLf;
  };
  const bool cmu = now.family == ConfigChangeFamily::C187 || now.family == ConfigChangeFamily::A256;
  QString t = HyphenLine() + kCrLf + kCrLf + ConfigChangeHeading(n, now.when, locale);
  if (cmu) t += kCrLf;
  for (const ConfigLine& l : now.preamble) t += write(l);
  t += QStringLiteral("   Permissive Programming:") + kCrLf;
  for (const ConfigLine& l : now.permissives) t += write(l);
  for (const ConfigLine& l : now.body) t += write(l);
  return t;
}

QString ConfigChangeBadDataTitle() { return QStringLiteral("Configuration Event Log"); }

QString ConfigChangeBadDataMessage() {
  return BadDataMessage(
      QStringLiteral("Please Reintialize Monitor Clock and Clear Configuration Event Log"));
}

QString BuildConfigChangeLog(const QList<QByteArray>& records, const LogDecodeContext& ctx,
                             const std::function<void(const QString&, const QString&)>& onMessage,
                             QList<ChronoEvent>* chrono) {
  QString text;
  std::optional<ConfigChangeFields> previous;
  for (qsizetype i = records.size(); i >= 1; --i) {
    const ConfigChangeFields now = DecodeConfigChange(records[i - 1], ctx);
    if (now.family == ConfigChangeFamily::None) continue;
    if (!now.timeValid) {
      // Left out, and the next record is compared with the last one written.
      if (onMessage) onMessage(ConfigChangeBadDataTitle(), ConfigChangeBadDataMessage());
      continue;
    }
    const QString event =
        FormatConfigChange(now, previous ? &*previous : nullptr, static_cast<int>(i), ctx.locale);
    text.prepend(event + kCrLf);
    if (chrono) chrono->append({LogKind::ConfigChange, now.when, event + kCrLf});
    previous = now;
  }
  return text;
}

}  // namespace varno
