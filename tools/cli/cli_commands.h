// The commands of varno-cli. Each command is one entry in the table of cli_commands.cpp and
// one function; its result goes to the Ui's ShowResult, every other box to Message.
#pragma once

#include <QStringList>
#include <functional>
#include <vector>

namespace varno {
class Session;
namespace cli {

class CliUi;

constexpr int kExitResult = 0;    // a result was produced
constexpr int kExitNoResult = 1;  // cancelled, no answer, refused
constexpr int kExitUsage = 2;     // wrong usage

struct Context {
  Session& session;
  CliUi& ui;
  QStringList args;  // the arguments after the command
  bool verbose = false;
};

struct Command {
  const char* name;
  const char* usage;    // as the help shows it, e.g. "status [--watch SECONDS]"
  const char* summary;  // one line
  bool needsLink;
  std::function<int(Context&)> run;
};

const std::vector<Command>& Commands();
const Command* FindCommand(const QString& name);

// Prints a usage error for a command's arguments and returns kExitUsage.
int ArgumentError(const QString& why);

}  // namespace cli
}  // namespace varno
