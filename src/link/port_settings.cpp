/*
 * Translates between the port numbers the user sees and the platform's port names, builds the port
 * list, and converts between a settings text, the baud and parity option indices and the monitor's
 * settings byte. On builds other than Windows a number first falls into one of three families of
 * 16 devices and only otherwise names COMn. SendPortSettings sends the byte as option 7 in a
 * single probe and refreshes the identity from the 8-byte confirmation.
 */
#include "link/port_settings.h"

#include <QRegularExpression>
#include <QSerialPortInfo>
#include <algorithm>

#include "app/helpers.h"
#include "app/identity.h"
#include "app/session.h"
#include "link/frame.h"

namespace varno {

namespace {

// One device family: numbers first to first + kFamilySize - 1 map to prefix0 to prefix15.
struct DeviceFamily {
  const char* prefix;  // short name without the number
  int first;           // port number of device 0
};

#ifndef Q_OS_WIN
// Example: number 20 lies in the ttyUSB range 17 to 32, so it becomes /dev/ttyUSB3 (20 - 17).
constexpr DeviceFamily kFamilies[] = {{"ttyS", 1}, {"ttyUSB", 17}, {"ttyACM", 33}};
constexpr int kFamilySize = 16;
#endif

// kBauds and kBaudCodes are indexed together: 1200 baud is code 3 and 9600 baud is code 0.
constexpr int kBauds[] = {1200, 2400, 4800, 9600};
constexpr int kBaudCodes[] = {3, 2, 1, 0};
constexpr char kParityLetters[] = {'N', 'E', 'O'};
constexpr int kParityValues[] = {0, 16, 24};

}  // namespace

QString PortNameFromNumber(int number) {
#ifndef Q_OS_WIN
  for (const DeviceFamily& f : kFamilies) {
    // A number outside every family, such as 49 or 0, falls through to "COM49" or "COM0".
    if (number >= f.first && number < f.first + kFamilySize)
      return QStringLiteral("/dev/") + QLatin1String(f.prefix) + QString::number(number - f.first);
  }
#endif
  return QStringLiteral("COM") + QString::number(number);
}

int PortNumberFromName(const QString& name) {
  QString shortName = name;
  // Stripping "/dev/" lets both the full path and the short name match the family prefixes.
  if (shortName.startsWith(QLatin1String("/dev/"))) shortName = shortName.mid(5);
#ifndef Q_OS_WIN
  for (const DeviceFamily& f : kFamilies) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    const QString prefix = QLatin1String(f.prefix);
    if (!shortName.startsWith(prefix)) continue;
    const QString rest = shortName.mid(prefix.size());
    // The rest must be all digits, so "ttyUSB" alone or "ttyS1a" is skipped; "ttyS0" gives index 0
    // and number 1.
    if (!digits.match(rest).hasMatch()) continue;
    const int index = rest.toInt();
    // An index of 16 or more, such as ttyUSB20, matches no family and then fails the COM test
    // below, giving -1.
    if (index < kFamilySize) return f.first + index;
  }
#endif
  // "COM5" and "com5" give 5, "COM" alone is rejected by the length test, and "COMx" fails the
  // conversion and gives -1.
  if (shortName.size() > 3 &&
      shortName.left(3).compare(QLatin1String("COM"), Qt::CaseInsensitive) == 0) {
    bool ok = false;
    const int n = shortName.mid(3).toInt(&ok);
    if (ok) return n;
  }
  return -1;
}

QList<int> PortListNumbers() {
  QList<int> numbers;
  for (int n = 1; n <= 16; ++n) numbers.append(n);
  QList<int> found;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
    const int n = PortNumberFromName(info.portName());
    // Numbers 1 to 16 are already listed and unrecognized names give -1, so only higher numbers
    // are added, each once.
    if (n > 16 && !found.contains(n)) found.append(n);
  }
  std::sort(found.begin(), found.end());
  return numbers + found;
}

int BaudIndexOf(const QString& settingsText) {
  // Only the text before the first comma counts: "9600,E,8,1" gives 9600 and index 3.
  const int baud = settingsText.section(QLatin1Char(','), 0, 0).trimmed().toInt();
  for (int i = 0; i < 4; ++i)
    if (kBauds[i] == baud) return i;
  return -1;
}

int ParityIndexOf(const QString& settingsText) {
  const int comma = settingsText.indexOf(QLatin1Char(','));
  // Only the first character after the first comma is read, uppercased, so "9600,e,8,1" gives 1
  // and "9600," gives -1.
  if (comma < 0 || comma + 1 >= settingsText.size()) return -1;
  const QChar letter = settingsText[comma + 1].toUpper();
  for (int i = 0; i < 3; ++i)
    if (letter == QLatin1Char(kParityLetters[i])) return i;
  return -1;
}

QString PortSettingsText(int baudIndex, int parityIndex) {
  // Clamping turns an index of -1 from BaudIndexOf into 1200 baud rather than reading outside the
  // tables.
  baudIndex = std::clamp(baudIndex, 0, 3);
  parityIndex = std::clamp(parityIndex, 0, 2);
  return QString::number(kBauds[baudIndex]) + QLatin1Char(',') +
         QLatin1Char(kParityLetters[parityIndex]) + QStringLiteral(",8,1");
}

int PortSettingsByte(int baudIndex, int parityIndex, bool dtrEnable) {
  baudIndex = std::clamp(baudIndex, 0, 3);
  parityIndex = std::clamp(parityIndex, 0, 2);
  // Example: 9600 (0) with even parity (16) and DTR (4) gives 20; 1200 (3) with odd parity (24)
  // and no DTR gives 27.
  return kBaudCodes[baudIndex] + kParityValues[parityIndex] + (dtrEnable ? 4 : 0);
}

bool SendPortSettings(Session& s, int settingsByte) {
  s.ui.SetBusy(true);
  // The frame carries option 7 and the low 8 bits of the settings byte.
  const QByteArray frame = BuildFrame(
      cmd::kSetOption, {static_cast<uint8_t>(7), static_cast<uint8_t>(settingsByte & 0xFF)});
  // One try for an 8-byte reply; a failure produces no retry and no box.
  const bool confirmed = s.link.ProbeOnce(frame, 8);
  // The identity is parsed only from a confirmed reply, never from an empty or stale buffer.
  if (confirmed) ParseIdentity(s, s.link.RxBuffer);
  // The normal pointer comes back before the box, which would otherwise show the hourglass.
  s.ui.SetBusy(false);
  if (confirmed) {
    s.ui.Message(QString::fromLatin1(kProgramName),
                 QStringLiteral("New Port settings accepted by the monitor."), Icon::None,
                 Buttons::Ok);
  }
  return confirmed;
}

}  // namespace varno
