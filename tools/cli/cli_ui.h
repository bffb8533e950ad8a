// The command line's Ui: results on stdout, every other box on stderr as "[Title] text",
// answers taken from the options.
#pragma once

#include <QTextStream>

#include "app/ui.h"

namespace varno::cli {

struct Answers {
  int commRetries = 0;  // Retry this many times in the "Communications Error" box
  bool yes = false;     // Yes/OK to every question
};

class CliUi : public Ui {
 public:
  explicit CliUi(const Answers& answers);

  Answer Message(const QString& title, const QString& text, Icon icon, Buttons buttons) override;
  void ShowResult(const QString& title, const QString& text) override;
  void EndProgram() override;

  bool ProducedResult() const { return m_results > 0; }

 private:
  Answers m_answers;
  int m_retriesGiven = 0;
  int m_results = 0;
  QTextStream m_out;
  QTextStream m_err;
};

}  // namespace varno::cli
