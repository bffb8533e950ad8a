// The PC's serial port numbering and the monitor's port settings (option 7).
#pragma once

#include <QList>
#include <QString>

namespace varno {

class Session;

// Serial ports carry the numbers technicians know from COMn. On Windows port n is "COMn". On
// Linux the numbers map onto device families so that a stored number keeps meaning the same
// device: 1-16 are /dev/ttyS0-15 (the COM1-COM16 of the PC), 17-32 are USB adapters
// /dev/ttyUSB0-15, 33-48 are CDC-ACM devices /dev/ttyACM0-15. Other numbers name "COMn", which
// no Linux system has, so opening them reports "Port not found".
QString PortNameFromNumber(int number);
// The number of a port name (full device path or short name); -1 when the name has none.
int PortNumberFromName(const QString& name);
// The entries of the port list: 1 to 16 always, then the numbers of the ports the system
// reports that lie above 16, in ascending order.
QList<int> PortListNumbers();

// Index of the baud option (0 = 1200 ... 3 = 9600) for a settings text; -1 for another speed.
int BaudIndexOf(const QString& settingsText);
// Index of the parity option (0 = none, 1 = even, 2 = odd); -1 for another letter.
int ParityIndexOf(const QString& settingsText);

// The PC's settings text for the chosen options: "1200,O,8,1".
QString PortSettingsText(int baudIndex, int parityIndex);
// The monitor's port settings byte: baud code, DTR enable (4), parity (16 even, 24 odd).
int PortSettingsByte(int baudIndex, int parityIndex, bool dtrEnable);

// Tells the monitor its new port settings while both sides still use the old ones: one try,
// no retries and no error message. When the monitor confirms, the identity is refreshed and
// "New Port settings accepted by the monitor." is shown. Returns true when it confirmed.
bool SendPortSettings(Session& s, int settingsByte);

}  // namespace varno
