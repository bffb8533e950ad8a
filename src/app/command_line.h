// The command line: "/" switches for the run-time modes and quoted .log / .ssq file names.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace varno {

class Session;
class SettingsStore;

struct CommandSwitch {
  QString name;                  // the first four characters, lower case: "shor", "ipad" ...
  std::optional<QString> value;  // present when the piece split at "=" into exactly two parts
};

struct CommandLine {
  // Known switches in the order they were given (a later one overrides an earlier one).
  std::vector<CommandSwitch> switches;
  // File names of the .log and .ssq documents to open after the link.
  QStringList files;

  bool Has(const QString& name) const;
};

// Parses a whole command line as the program receives it on Windows: switches split at "/",
// file names split at double quotes (taken in lower case).
CommandLine ParseCommandLine(const QString& line);

// Parses the program's arguments (without the program name) as a shell hands them over:
// an argument naming a .log or .ssq file is a file name, kept as written because file
// systems here tell case apart; the other arguments are the switch text.
CommandLine ParseArguments(const QStringList& arguments);

// Applies the switches to the session in their order. The ippo message goes through the
// session's Ui; disp stores the label mode.
void ApplySwitches(Session& s, const CommandLine& cl, SettingsStore& store);

}  // namespace varno
