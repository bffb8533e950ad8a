/*
 * Implements the Ui interface for the command line, with no user input. Results go to stdout and
 * are counted, so commands can tell whether anything was produced. Every message box is printed to
 * stderr and answered from the Answers given on the command line.
 */
#include "cli_ui.h"

#include <cstdio>
#include <cstdlib>

#include "app/helpers.h"

namespace varno::cli {

CliUi::CliUi(const Answers& answers) : m_answers(answers), m_out(stdout), m_err(stderr) {}

Answer CliUi::Message(const QString& title, const QString& text, Icon, Buttons buttons) {
  m_err << '[' << title << "] " << ToLf(text) << '\n';
  m_err.flush();
  switch (buttons) {
    case Buttons::Ok:
      return Answer::Ok;
    case Buttons::OkCancel:
      // Without --yes, every question is refused with Cancel or No.
      return m_answers.yes ? Answer::Ok : Answer::Cancel;
    case Buttons::YesNo:
    case Buttons::YesNoCancel:
      return m_answers.yes ? Answer::Yes : Answer::No;
    case Buttons::RetryCancel:
      // Only the "Communications Error" box is retried. The count covers the whole run and is
      // never reset: with commRetries 2, the first two such boxes get Retry and every later one
      // gets Cancel.
      if (title == QLatin1String("Communications Error") &&
          m_retriesGiven < m_answers.commRetries) {
        ++m_retriesGiven;
        return Answer::Retry;
      }
      return Answer::Cancel;
    case Buttons::AbortRetryIgnore:
      return Answer::Ignore;
  }
  return Answer::Cancel;
}

void CliUi::ShowResult(const QString&, const QString& text) {
  QString out = ToLf(text);
  // Every result ends with exactly one added LF if it lacked one, so successive results never run
  // together.
  if (!out.endsWith(QLatin1Char('\n'))) out += QLatin1Char('\n');
  m_out << out;
  m_out.flush();
  ++m_results;
}

void CliUi::EndProgram() {
  m_out.flush();
  m_err.flush();
  // Flushes both streams first, because std::exit skips the QTextStream destructors. The exit code
  // 1 matches kExitNoResult.
  std::exit(1);
}

}  // namespace varno::cli
