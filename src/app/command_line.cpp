/*
 * Turns a command line into known switches and document names, then applies the switches to a
 * session. Switch text is split at "/", and each piece is keyed by its first four characters in
 * lower case once leading spaces are dropped; pieces with unknown keys are discarded.
 * ParseCommandLine takes one whole string and finds file names among its double-quote pieces.
 * ParseArguments takes a list and sorts each argument into file name or switch text. ApplySwitches
 * walks the switches in order, so a later switch overwrites what an earlier one set.
 */
#include "app/command_line.h"

#include <cmath>

#include "app/session.h"
#include "app/settings.h"
#include "link/port_settings.h"

namespace varno {

namespace {

// Only the first four characters are compared, so "/short" and "/shortblock" both become "shor".
const QStringList kKnownSwitches = {
    QStringLiteral("shor"), QStringLiteral("actr"), QStringLiteral("prod"), QStringLiteral("dial"),
    QStringLiteral("comm"), QStringLiteral("ipad"), QStringLiteral("ippo"), QStringLiteral("disp"),
    QStringLiteral("fwrv"), QStringLiteral("cmrv"), QStringLiteral("rres")};

// Only leading spaces go, so "/ comm=2" still yields the key "comm".
QString LeftTrimmed(const QString& s) {
  int i = 0;
  while (i < s.size() && s[i].isSpace()) ++i;
  return s.mid(i);
}

std::vector<CommandSwitch> ParseSwitches(const QString& text) {
  std::vector<CommandSwitch> out;
  const QStringList pieces = text.split(QLatin1Char('/'));
  // The text before the first "/" is no switch.
  for (int i = 1; i < pieces.size(); ++i) {
    const QString piece = LeftTrimmed(pieces[i]);
    const QString name = piece.left(4).toLower();
    if (!kKnownSwitches.contains(name)) continue;
    CommandSwitch sw{name, std::nullopt};
    // A value exists only with exactly one "=": "/comm" has none, and "/comm=3=4" splits into
    // three parts and gets none. The value runs up to the next "/".
    const QStringList parts = piece.split(QLatin1Char('='));
    if (parts.size() == 2) sw.value = parts[1].trimmed();
    out.push_back(sw);
  }
  return out;
}

// This is a substring test, not a suffix test, so "a.logs" also counts as a document.
bool NamesDocument(const QString& name) {
  const QString lower = name.toLower();
  return lower.contains(QLatin1String(".log")) || lower.contains(QLatin1String(".ssq"));
}

// The run-time's CInt: to the nearest integer, halves to the even one.
int RoundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

bool CommandLine::Has(const QString& name) const {
  for (const CommandSwitch& sw : switches)
    if (sw.name == name) return true;
  return false;
}

CommandLine ParseCommandLine(const QString& line) {
  CommandLine cl;
  cl.switches = ParseSwitches(line);
  // Every quote piece is tested, inside or outside quotes. The length test rejects "x.log" (5
  // characters) and accepts "ab.log" (6).
  for (const QString& piece : line.split(QLatin1Char('"'))) {
    // Longer pieces also become the file dialog's current name; only documents are opened.
    const QString name = piece.trimmed().toLower();
    if (name.size() > 5 && NamesDocument(name)) cl.files.append(name);
  }
  return cl;
}

CommandLine ParseArguments(const QStringList& arguments) {
  CommandLine cl;
  QStringList switchText;
  for (const QString& arg : arguments) {
    if (arg.trimmed().size() > 5 && NamesDocument(arg))
      cl.files.append(arg.trimmed());
    else
      switchText.append(arg);
  }
  // The other arguments are joined with spaces, so a value split across arguments is rejoined. For
  // example "/disp=" and "phped" give the piece "disp= phped", whose value is trimmed to "phped".
  cl.switches = ParseSwitches(switchText.join(QLatin1Char(' ')));
  return cl;
}

void ApplySwitches(Session& s, const CommandLine& cl, SettingsStore& store) {
  for (const CommandSwitch& sw : cl.switches) {
    const QString value = sw.value.value_or(QString());
    // Both switches set the same fields, so "/actr /shor" ends in short block mode with ActraMode
    // false and "9600,E,8,1".
    if (sw.name == QLatin1String("shor") || sw.name == QLatin1String("actr")) {
      const bool actra = sw.name == QLatin1String("actr");
      s.modes.ShortBlockMode = true;
      s.modes.ActraMode = actra;
      s.DefaultPortSettings = actra ? QStringLiteral("1200,N,8,1") : QStringLiteral("9600,E,8,1");
      s.DefaultRxTimeoutText = QStringLiteral("5");
      s.SetStatusText(2, actra ? QStringLiteral("Actra Mode") : QStringLiteral("Short Block Mode"));
    } else if (sw.name == QLatin1String("prod")) {
      s.modes.ProductionMode = true;
    } else if (sw.name == QLatin1String("dial")) {
      s.DialNumber = value;
      s.modes.DialMode = true;
    } else if (sw.name == QLatin1String("comm")) {
      if (!sw.value) continue;
      // Halves round to even: "2.5" gives port 2 and "3.5" gives port 4. Below 1, the stored
      // "portnum" (default "1") is used instead, and that value is truncated rather than rounded.
      const int n = RoundHalfEven(ValOf(value));
      if (n >= 1) {
        s.PortName = PortNameFromNumber(n);
      } else {
        s.PortName = PortNameFromNumber(static_cast<int>(ValOf(
            store.Read(QStringLiteral("port"), QStringLiteral("portnum"), QStringLiteral("1")))));
      }
    } else if (sw.name == QLatin1String("ipad")) {
      s.ConnectionType = kConnectionTcp;
      // Without a value the connection still becomes TCP, and the earlier address is kept.
      if (sw.value) {
        s.IpAddress = value;
        s.tcp.SetRemote(s.IpAddress, static_cast<quint16>(s.IpPort));
      }
    } else if (sw.name == QLatin1String("ippo")) {
      if (!sw.value) continue;
      const double port = ValOf(value);
      // Only the port changes; the link's current remote host is passed back unchanged.
      if (port <= 65535) {
        s.IpPort = static_cast<int>(port);
        s.tcp.SetRemote(s.tcp.RemoteHost(), static_cast<quint16>(s.IpPort));
      } else {
        // No run-time error is pending here, so the error text after the blank line is empty.
        s.ui.Message(QStringLiteral("IP Port Number Error"),
                     QStringLiteral("IP Port Number must be less than 65535. Command Line "
                                    "parameter ignored.\r\r"),
                     Icon::Error, Buttons::Ok);
      }
    } else if (sw.name == QLatin1String("disp")) {
      if (!sw.value) continue;
      // Any value other than "phped" turns the phase and pedestrian labels off. The lower-cased
      // value is stored as given either way.
      const QString mode = value.toLower();
      s.display.PhPedLabels = mode == QLatin1String("phped");
      store.Store(QStringLiteral("display"), QStringLiteral("ch_mode"), mode);
    } else if (sw.name == QLatin1String("fwrv")) {
      // Both version switches round halves to even, as comm does.
      if (sw.value) s.identity.FirmwareVersion = RoundHalfEven(ValOf(value));
    } else if (sw.name == QLatin1String("cmrv")) {
      if (sw.value) s.identity.CommVersion = RoundHalfEven(ValOf(value));
    } else if (sw.name == QLatin1String("rres")) {
      s.modes.RemoteResetAllowed = true;
    }
  }
}

}  // namespace varno
