/*
 * Turns the simulator's command line into a SimOptions struct. One table of option definitions
 * feeds a QCommandLineParser both for the help text and for parsing. ParseSimOptions starts from a
 * model preset and lays each given option over it, checking ranges as it goes. The first bad value
 * returns at once with a ParseResult whose Error names the option and the text. `out` is written
 * only after every check has passed.
 */
#include "sim_options.h"

#include <QCommandLineParser>

#include "link/serial_transport.h"

namespace varno::sim {

namespace {

// The --help text. It lists the command codes the simulator answers and the line printed to stdout
// on start.
const char kDescription[] =
    "Simulates a traffic-signal cabinet monitor: answers the monitor byte protocol over TCP or\n"
    "a pseudo-terminal, with a profile per model family and injectable faults.\n"
    "\n"
    "Answered commands: 140 identity, 151 monitor name, 155 user name, 145 get option,\n"
    "144 set option, 147 status (MMU and small monitors 106 bytes, Model 210 style 79/85),\n"
    "157 Orval style status (103 bytes), 132 short status (26 bytes, comm version 36 or\n"
    "less); the status replies follow --status-scenario;\n"
    "the event logs 148, 136, 138, 149 (130 and 134 below comm version 37), 153 log counts\n"
    "and 152 one log record (from --log-records and --log-scenario); 148 answers a bulk\n"
    "test log instead when --bulk-records is given. Other codes,\n"
    "and frames with a bad checksum, are ignored.\n"
    "\n"
    "On start one line goes to stdout:\n"
    "  varno-sim listening on tcp ADDR:PORT    or    varno-sim listening on pty LINK";

// A null Value makes the option a switch that takes no argument. Otherwise Value is the
// placeholder shown in the help.
struct OptionDef {
  const char* Name;
  const char* Value;  // nullptr for a switch
  const char* Help;
};

// Each name read in ParseSimOptions must be defined here, because the parser only knows the
// options added from this table. Their order is the order of the help output.
const OptionDef kOptionDefs[] = {
    {"tcp", "port",
     "Listen on this TCP port (0 picks a free port). One client at a time; "
     "a new client replaces the old."},
    {"listen", "addr", "Address to listen on (default 127.0.0.1)."},
    {"pty", "link",
     "Create a pseudo-terminal and make `link` a symbolic link to it, so a "
     "program opens `link` as a serial port. The link is removed on exit."},
    {"model", "family",
     "Start from a preset: mmu, cmu, cmu2, cm12, cm18, m210, small, small3 "
     "(default mmu)."},
    {"model-code", "n", "Model code (header byte 3)."},
    {"comm-version", "n", "Comm version (header byte 2)."},
    {"fw-type", "n", "Firmware type (header byte 4)."},
    {"fw-version", "n", "Firmware version (header byte 5)."},
    {"monitor-id", "n",
     "Monitor ID, up to 32 bits; 'none' for a monitor without an ID "
     "(header bytes 0xFE 0xFF)."},
    {"name", "text", "Monitor name."},
    {"user-name", "text", "User name."},
    {"option", "n=v",
     "Option byte n holds v (repeatable). 4/5: voltage co-processor "
     "firmware type/version; 11/12: 24 V logic firmware type/version."},
    {"status-scenario", "name",
     "What the status commands report, each family in its own fault codes: normal (the "
     "default), conflict, red-fail, diagnostic, field-check (MMU family), recurrent-pulse, "
     "config-change, previous-watchdog (conflict monitors), mc-flash, clock-invalid, "
     "undefined-fault."},
    {"log-records", "list",
     "Records per event log, e.g. pf=255,ac=0,mr=4,cf=3 (0-255 each; defaults pf=6, ac=10, "
     "mr=5, cf=3)."},
    {"log-scenario", "name",
     "What the event logs hold: history (the default; a fault history with equal and "
     "one-second-apart time stamps across logs), bad-date (record 2 of the previous fail, AC "
     "line and reset logs carries month 13)."},
    {"bulk-records", "n", "Answer 148 with a counted response of n records (0-255); test only."},
    {"bulk-record-len", "r", "Bytes per bulk record (default 64)."},
    {"baud", "rate", "Pace the wire: every byte, received or sent, takes its bit time at rate."},
    {"settings", "text",
     "Byte format for pacing, such as 9600,E,8,1 (the default): start, "
     "data, parity and stop bits per byte. Without --baud nothing is paced."},
    {"silent", nullptr, "Never answer."},
    {"bad-checksum", "n", "The first n replies carry a wrong checksum byte; 0 means all."},
    {"drip-ms", "ms", "Wait ms milliseconds before each reply byte."},
    {"close-after", "n",
     "TCP: close the connection after n replies (0: on the first command, "
     "unanswered). Pseudo-terminal: stop answering."},
    {"trace", "file",
     "Append every received command frame to file, one line of decimal "
     "bytes each."},
    {"verbose", nullptr, "Diagnostics on stderr."},
};

// Both SimHelpText and ParseSimOptions build their parser through this one function, so the help
// and the accepted options always match.
void AddOptions(QCommandLineParser& parser) {
  parser.setApplicationDescription(QString::fromLatin1(kDescription));
  parser.addHelpOption();
  for (const OptionDef& s : kOptionDefs) {
    const QString help = QString::fromLatin1(s.Help);
    if (s.Value)
      parser.addOption({QString::fromLatin1(s.Name), help, QString::fromLatin1(s.Value)});
    else
      parser.addOption({QString::fromLatin1(s.Name), help});
  }
}

// A whole number in [low, high], decimal or 0x hexadecimal.
bool Number(const QString& text, qint64 low, qint64 high, qint64* out) {
  bool ok = false;
  // Base 0 follows the C convention. For example, "0x1F" reads as 31 and a leading zero makes the
  // text octal, so "010" gives 8. Blank or non-numeric text fails.
  const qint64 v = text.trimmed().toLongLong(&ok, 0);
  // On failure *out is left unchanged.
  if (!ok || v < low || v > high) return false;
  *out = v;
  return true;
}

}  // namespace

// The parser here only renders the help. Nothing is parsed.
QString SimHelpText() {
  QCommandLineParser parser;
  AddOptions(parser);
  return parser.helpText();
}

ParseResult ParseSimOptions(const QStringList& args, SimOptions* out) {
  QCommandLineParser parser;
  AddOptions(parser);
  ParseResult result;
  // An unknown option, or an option missing its value, fails here with the parser's own message.
  if (!parser.parse(args)) {
    result.Error = parser.errorText();
    return result;
  }
  // --help returns before any value is checked, so it wins even over invalid options, and `out` is
  // left untouched.
  if (parser.isSet(QStringLiteral("help"))) {
    result.HelpRequested = true;
    return result;
  }
  if (!parser.positionalArguments().isEmpty()) {
    result.Error = QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments()[0]);
    return result;
  }
  // Returns the result by value so that callers can write `return fail(...)`.
  auto fail = [&result](const QString& option, const QString& value) {
    result.Error = QStringLiteral("invalid value for --%1: %2").arg(option, value);
    return result;
  };
  // Returns true when the option is absent, without touching *v, so the shared v can hold a stale
  // value. That is why each caller tests isSet before using v. On a bad value it records the error
  // and returns false, and the caller returns `result`.
  auto number = [&](const char* name, qint64 low, qint64 high, qint64* v) {
    const QString key = QString::fromLatin1(name);
    if (!parser.isSet(key)) return true;
    if (Number(parser.value(key), low, high, v)) return true;
    fail(key, parser.value(key));
    return false;
  };

  SimOptions o;
  // The preset fills the whole profile first, and later options override single fields. For
  // example, "--model cm18 --comm-version 40" keeps cm18's model code but reports comm version 40.
  const QString model = parser.isSet(QStringLiteral("model"))
                            ? parser.value(QStringLiteral("model"))
                            : QStringLiteral("mmu");
  if (!ModelPreset(model, &o.Profile)) return fail(QStringLiteral("model"), model);

  qint64 v = 0;
  if (!number("model-code", 0, 255, &v)) return result;
  if (parser.isSet(QStringLiteral("model-code"))) o.Profile.ModelCode = static_cast<uint8_t>(v);
  if (!number("comm-version", 0, 255, &v)) return result;
  if (parser.isSet(QStringLiteral("comm-version"))) o.Profile.CommVersion = static_cast<uint8_t>(v);
  if (!number("fw-type", 0, 255, &v)) return result;
  if (parser.isSet(QStringLiteral("fw-type"))) o.Profile.FirmwareType = static_cast<uint8_t>(v);
  if (!number("fw-version", 0, 255, &v)) return result;
  if (parser.isSet(QStringLiteral("fw-version")))
    o.Profile.FirmwareVersion = static_cast<uint8_t>(v);

  // "none" in any case empties the ID. Any 32-bit value is accepted, but headers carry only the
  // low 16 bits: 70000 (0x11170) goes out as 0x70 0x11.
  if (parser.isSet(QStringLiteral("monitor-id"))) {
    const QString text = parser.value(QStringLiteral("monitor-id"));
    if (text.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0)
      o.Profile.MonitorId.reset();
    else if (Number(text, 0, 0xFFFFFFFFLL, &v))
      o.Profile.MonitorId = static_cast<uint32_t>(v);
    else
      return fail(QStringLiteral("monitor-id"), text);
  }
  // Names travel as one byte per character, as the monitor's character set has them.
  if (parser.isSet(QStringLiteral("name")))
    o.Profile.MonitorName = parser.value(QStringLiteral("name")).toLatin1();
  // toLatin1 turns characters outside Latin-1 into '?'.
  if (parser.isSet(QStringLiteral("user-name")))
    o.Profile.UserName = parser.value(QStringLiteral("user-name")).toLatin1();
  // Each pair is split at its first '='. "4=0x31" is valid, while "4=" and "4" fail. A repeated
  // option number, or one the preset already holds, is overwritten by the later value.
  for (const QString& pair : parser.values(QStringLiteral("option"))) {
    const int eq = pair.indexOf(QLatin1Char('='));
    qint64 n = 0, value = 0;
    if (eq < 0 || !Number(pair.left(eq), 0, 255, &n) || !Number(pair.mid(eq + 1), 0, 255, &value))
      return fail(QStringLiteral("option"), pair);
    o.Profile.Options[static_cast<uint8_t>(n)] = static_cast<uint8_t>(value);
  }
  // The scenario is resolved even without the option, so Status is always filled from a named
  // scenario.
  const QString scenario = parser.isSet(QStringLiteral("status-scenario"))
                               ? parser.value(QStringLiteral("status-scenario"))
                               : QStringLiteral("normal");
  if (!StatusScenario(scenario, &o.Profile.Status))
    return fail(QStringLiteral("status-scenario"), scenario);
  // A list that fails to parse rejects the whole option.
  if (parser.isSet(QStringLiteral("log-records"))) {
    const QString text = parser.value(QStringLiteral("log-records"));
    if (!ParseLogRecords(text, &o.Profile.Logs)) return fail(QStringLiteral("log-records"), text);
  }
  if (parser.isSet(QStringLiteral("log-scenario"))) {
    const QString name = parser.value(QStringLiteral("log-scenario"));
    if (!KnownLogScenario(name)) return fail(QStringLiteral("log-scenario"), name);
    o.Profile.Logs.Scenario = name;
  }
  // Giving --bulk-records also resets the record length to 64.
  if (!number("bulk-records", 0, 255, &v)) return result;
  if (parser.isSet(QStringLiteral("bulk-records"))) {
    o.Profile.BulkRecords = static_cast<int>(v);
    o.Profile.BulkRecordLength = 64;
  }
  // This is applied after --bulk-records whatever the order on the command line, so it always
  // overrides the 64. Given alone, it sets the length but BulkRecords stays at the preset's -1.
  if (!number("bulk-record-len", 1, 65535, &v)) return result;
  if (parser.isSet(QStringLiteral("bulk-record-len")))
    o.Profile.BulkRecordLength = static_cast<int>(v);

  // Without --settings the default SerialSettings decides the bits per byte. They are stored even
  // without --baud, but nothing is paced unless Baud is set.
  SerialSettings serial;
  if (parser.isSet(QStringLiteral("settings"))) {
    const QString text = parser.value(QStringLiteral("settings"));
    if (!SerialSettings::Parse(text, &serial)) return fail(QStringLiteral("settings"), text);
  }
  o.Session.BitsPerByte = serial.BitsPerByte();
  if (!number("baud", 1, 10'000'000, &v)) return result;
  if (parser.isSet(QStringLiteral("baud"))) o.Session.Baud = static_cast<int>(v);

  // Only the switch's presence counts.
  o.Faults.Silent = parser.isSet(QStringLiteral("silent"));
  if (!number("bad-checksum", 0, 1'000'000'000, &v)) return result;
  if (parser.isSet(QStringLiteral("bad-checksum")))
    o.Faults.BadChecksumReplies = static_cast<int>(v);
  if (!number("drip-ms", 0, 60'000, &v)) return result;
  if (parser.isSet(QStringLiteral("drip-ms"))) o.Session.DripMs = static_cast<int>(v);
  if (!number("close-after", 0, 1'000'000'000, &v)) return result;
  if (parser.isSet(QStringLiteral("close-after"))) o.Session.CloseAfter = static_cast<int>(v);
  // An unset option gives an empty path, which leaves tracing off.
  o.Session.TraceFile = parser.value(QStringLiteral("trace"));
  o.Session.Verbose = parser.isSet(QStringLiteral("verbose"));

  const bool tcp = parser.isSet(QStringLiteral("tcp"));
  const bool pty = parser.isSet(QStringLiteral("pty"));
  // Equal flags mean both front ends were given or neither was.
  if (tcp == pty) {
    result.Error = QStringLiteral("give exactly one of --tcp PORT and --pty LINK");
    return result;
  }
  // Checked only after the exclusivity test. When --tcp is absent, `tcp` is false and the stale v
  // is not used.
  if (!number("tcp", 0, 65535, &v)) return result;
  if (tcp) o.TcpPort = static_cast<int>(v);
  if (parser.isSet(QStringLiteral("listen")))
    o.ListenAddress = parser.value(QStringLiteral("listen"));
  if (pty) o.PtyLink = parser.value(QStringLiteral("pty"));
  // "--pty=" would give an empty link path, so it is rejected.
  if (pty && o.PtyLink.isEmpty()) return fail(QStringLiteral("pty"), o.PtyLink);

  *out = o;
  return result;
}

}  // namespace varno::sim
