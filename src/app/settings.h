// The per-user settings store and the settings the program reads at start-up.
//
// Every value is text, addressed by section and key; a value is written the moment it
// changes, so nothing is saved at shut-down.
#pragma once

#include <QSettings>
#include <QString>
#include <memory>

namespace varno {

class Session;

class SettingsStore {
 public:
  // The user's store of the program: "varno.ini" in the per-user configuration folder (tests
  // move that folder with QSettings::setPath).
  SettingsStore();
  // A store in a file of its own.
  explicit SettingsStore(const QString& iniPath);

  bool Has(const QString& section, const QString& key) const;
  QString Read(const QString& section, const QString& key,
               const QString& fallback = QString()) const;
  // The stored value; when missing, `fallback` is stored and returned.
  QString ReadOrStore(const QString& section, const QString& key, const QString& fallback);
  void Store(const QString& section, const QString& key, const QString& value);

  QSettings& Backend() { return *m_settings; }

 private:
  std::unique_ptr<QSettings> m_settings;
};

// The run-time's Val: the leading number of a text (spaces skipped), 0 when there is none.
double ValOf(const QString& text);
// The run-time's IsNumeric for the texts a user types.
bool IsNumericText(const QString& text);
// "True" or "False", as the store keeps Booleans.
QString BoolText(bool value);
bool TextIsTrue(const QString& text);
// A number as the store keeps it: "1", "1.5".
QString NumberText(double value);

// The identity and run-time state a fresh start begins with.
void ResetForStartup(Session& s);
// The link choice, the port number and the TCP address (missing values are stored).
void LoadConnectionSettings(Session& s, SettingsStore& store);
// Serial settings text, DTR option and receive time-out (after the command line, so a
// stored serial setting wins over the defaults of the block-mode switches).
void LoadPortParameters(Session& s, SettingsStore& store);
// Print colour, temperature unit, refresh rate and the channel label mode.
void LoadPreferences(Session& s, SettingsStore& store);
// Panels 1 and 2 as start-up shows them.
void ShowStartupStatus(Session& s);

// The address the web-site item opens; read from the store, never written there by default.
QString WebSiteAddress(const SettingsStore& store);

}  // namespace varno
