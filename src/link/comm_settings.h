// What the Communications dialog's OK does with the values the user entered: reopen the link
// with the new parameters, tell the monitor its new port settings, store everything.
#pragma once

#include <QString>

namespace varno {

class Session;
class SettingsStore;

// The dialog's controls as plain values.
struct CommDialogValues {
  bool lan = false;
  QString portText;     // the port list's text
  int baudIndex = 3;    // 0 = 1200 ... 3 = 9600
  int parityIndex = 1;  // 0 = none, 1 = even, 2 = odd
  bool dtrEnable = false;
  QString rxTimeoutText;
  QString ipAddress;
  QString ipPortText;
};

// Where the dialog stays when OK did not finish.
enum class CommApplyResult { Done, FocusPort, FocusRxTimeout, FocusIpPort, Stopped };

CommApplyResult ApplyCommSettings(Session& s, SettingsStore& store, const CommDialogValues& v);

// The IP port check of OK and Test: false (after the "IP Port Number Error" box) when the
// value lies above 65535.
bool CheckIpPort(Session& s, const QString& ipPortText);

// The receive time-out check: the seconds (1 to 50), or 0 after the "Data Entry Error" box.
int CheckRxTimeout(Session& s, const QString& rxTimeoutText);

}  // namespace varno
