/*
 * Keeps the program's settings as section/key text in an INI file through QSettings, and turns
 * that text into the session's start-up state. Most reads that find no value store the fallback at
 * once, and every store is synced right away. ResetForStartup puts the session back to fixed
 * values, the Load functions overwrite parts of it from the store, and ShowStartupStatus fills the
 * status panels from the result. Numbers are read with ValOf, so text with trailing characters
 * still gives its leading number.
 */
#include "app/settings.h"

#include <cmath>

#include "app/session.h"
#include "link/port_settings.h"

namespace varno {

namespace {

QString Path(const QString& section, const QString& key) {
  return section + QLatin1Char('/') + key;
}

}  // namespace

SettingsStore::SettingsStore()
    : m_settings(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                             QStringLiteral("varno"))) {}

SettingsStore::SettingsStore(const QString& iniPath)
    : m_settings(std::make_unique<QSettings>(iniPath, QSettings::IniFormat)) {}

bool SettingsStore::Has(const QString& section, const QString& key) const {
  return m_settings->contains(Path(section, key));
}

QString SettingsStore::Read(const QString& section, const QString& key,
                            const QString& fallback) const {
  const QVariant v = m_settings->value(Path(section, key), fallback);
  // An INI line written by hand without quotes, such as "setting=9600,E,8,1", reads as a list.
  if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(QLatin1Char(','));
  return v.toString();
}

QString SettingsStore::ReadOrStore(const QString& section, const QString& key,
                                   const QString& fallback) {
  // The choice rests on Has, not on an empty result, so a stored empty value is returned as is and
  // the fallback does not overwrite it.
  if (Has(section, key)) return Read(section, key);
  Store(section, key, fallback);
  return fallback;
}

void SettingsStore::Store(const QString& section, const QString& key, const QString& value) {
  m_settings->setValue(Path(section, key), value);
  // Written at once: the error box's Abort ends the program without any clean-up.
  m_settings->sync();
}

// Skips spaces and tabs, then takes an optional sign and ASCII digits with at most one point. For
// example " -12.5kg" gives -12.5, and "1.2.3" stops at the second point and gives 1.2. Input with
// no digit, such as "abc", "" or ".", gives 0, and "1e3" gives 1 because exponents are not read.
double ValOf(const QString& text) {
  int i = 0;
  const int n = text.size();
  while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t'))) ++i;
  int end = i;
  if (end < n && (text[end] == QLatin1Char('+') || text[end] == QLatin1Char('-'))) ++end;
  bool digits = false, point = false;
  while (end < n) {
    const QChar c = text[end];
    if (c.isDigit() && c.unicode() < 128) {
      digits = true;
    } else if (c == QLatin1Char('.') && !point) {
      point = true;
    } else {
      break;
    }
    ++end;
  }
  if (!digits) return 0.0;
  return text.mid(i, end - i).toDouble();
}

bool IsNumericText(const QString& text) {
  bool ok = false;
  text.trimmed().toDouble(&ok);
  return ok;
}

QString BoolText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

bool TextIsTrue(const QString& text) {
  return text.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

QString NumberText(double value) { return QString::number(value, 'g', 15); }

void ResetForStartup(Session& s) {
  s.identity = MonitorIdentity{};
  s.RefreshRateMs = 1000;
  s.modes.StatusUpdateOn = false;
  s.DocumentCount = 0;
  s.ConnectionType = kConnectionSerial;
  s.link.CarrierDetect = false;
  s.DefaultPortSettings = QStringLiteral("9600,E,8,1");
  s.DefaultRxTimeoutText = QStringLiteral("1");
  s.IpPort = 10001;
  s.modes.ProductionMode = false;
  s.modes.ShortBlockMode = false;
  s.modes.ActraMode = false;
  // Panel 1 is left as it is, and each cleared panel emits StatusTextChanged.
  s.SetStatusText(2, QString());
  s.SetStatusText(3, QString());
}

void LoadConnectionSettings(Session& s, SettingsStore& store) {
  const QString port = QStringLiteral("port");
  // Any mode other than 1 becomes TCP, so "2", "7" and "abc" (which reads as 0) all give TCP.
  // "1.9" truncates to 1 and stays serial.
  s.ConnectionType =
      static_cast<int>(ValOf(store.ReadOrStore(port, QStringLiteral("mode"), QStringLiteral("1"))));
  if (s.ConnectionType != kConnectionSerial) s.ConnectionType = kConnectionTcp;
  // The port number is rounded before PortNameFromNumber names the port, so "2.6" gives 3.
  const int number = static_cast<int>(
      std::lround(ValOf(store.ReadOrStore(port, QStringLiteral("portnum"), QStringLiteral("1")))));
  s.PortName = PortNameFromNumber(number);
  s.IpAddress = store.ReadOrStore(port, QStringLiteral("ip"), QStringLiteral("192.168.1.100"));
  s.IpPort = static_cast<int>(
      ValOf(store.ReadOrStore(port, QStringLiteral("ipport"), QStringLiteral("10001"))));
  s.tcp.SetRemote(s.IpAddress, static_cast<quint16>(s.IpPort));
}

void LoadPortParameters(Session& s, SettingsStore& store) {
  const QString port = QStringLiteral("port");
  s.PortSettings = store.ReadOrStore(port, QStringLiteral("setting"), s.DefaultPortSettings);
  s.serial.ApplySettings(s.PortSettings);
  s.DTREnable = TextIsTrue(store.ReadOrStore(port, QStringLiteral("DTREnable"), BoolText(false)));
  // A missing time-out is stored as "1" for later runs. This run takes 5000 ms in short-block mode
  // and 1000 ms otherwise. A stored "2.5" gives 2500 ms.
  if (store.Has(port, QStringLiteral("rxtimeout"))) {
    s.link.RxTimeoutMs = static_cast<int>(
        std::lround(ValOf(store.Read(port, QStringLiteral("rxtimeout"))) * 1000.0));
  } else {
    s.link.RxTimeoutMs = s.modes.ShortBlockMode ? 5000 : 1000;
    store.Store(port, QStringLiteral("rxtimeout"), QStringLiteral("1"));
  }
}

void LoadPreferences(Session& s, SettingsStore& store) {
  const QString prefs = QStringLiteral("preferences");
  s.display.PrintColor =
      TextIsTrue(store.ReadOrStore(prefs, QStringLiteral("printcolor"), BoolText(false)));
  s.display.Fahrenheit =
      TextIsTrue(store.ReadOrStore(prefs, QStringLiteral("farenheit"), BoolText(true)));
  // Seconds in the store become milliseconds, so "0.25" gives 250. "0", or any value that rounds
  // to 0 such as "0.0004", gives 100 instead of a zero interval.
  const double rate =
      ValOf(store.ReadOrStore(prefs, QStringLiteral("refreshrate"), QStringLiteral("1")));
  s.RefreshRateMs = static_cast<int>(std::lround(rate * 1000.0));
  if (s.RefreshRateMs == 0) s.RefreshRateMs = 100;
  // This key is read without a fallback, so a missing ch_mode is not stored and leaves the labels
  // off. The match ignores case.
  s.display.PhPedLabels =
      store.Read(QStringLiteral("display"), QStringLiteral("ch_mode")).toLower() ==
      QLatin1String("phped");
}

void ShowStartupStatus(Session& s) {
  // Under TCP, panels 1 and 2 are set. Under serial only panel 1 is set, so panel 2 keeps whatever
  // it held.
  if (s.ConnectionType == kConnectionTcp) {
    s.SetStatusText(1, QStringLiteral("IP Address = ") + s.IpAddress);
    s.SetStatusText(2, QStringLiteral("IP Port = ") + QString::number(s.IpPort));
  } else {
    s.SetStatusText(1, QStringLiteral("EIA-232 Port = ") + s.PortName);
  }
}

QString WebSiteAddress(const SettingsStore& store) {
  return store.Read(QStringLiteral("help"), QStringLiteral("website"),
                    QStringLiteral("https://www.kelt.example/"));
}

}  // namespace varno
