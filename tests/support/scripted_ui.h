// A Ui for tests: records every box and answers from a queue.
#pragma once

#include <QList>
#include <QString>
#include <deque>

#include "app/ui.h"

namespace varno::test {

// One recorded message box, kept as the Ui received it so tests can compare its title, text, icon
// and buttons.
struct Box {
  QString title;
  QString text;
  Icon icon;
  Buttons buttons;
};

class ScriptedUi : public Ui {
 public:
  // Records the box first, then returns the next queued answer; with the queue empty it falls back
  // to the declining choice for the button set: Cancel, No or Ignore.
  Answer Message(const QString& title, const QString& text, Icon icon, Buttons buttons) override {
    boxes.append({title, text, icon, buttons});
    if (!answers.empty()) {
      const Answer a = answers.front();
      answers.pop_front();
      return a;
    }
    switch (buttons) {
      case Buttons::Ok: return Answer::Ok;
      case Buttons::OkCancel: return Answer::Cancel;
      case Buttons::YesNo:
      case Buttons::YesNoCancel: return Answer::No;
      case Buttons::RetryCancel: return Answer::Cancel;
      case Buttons::AbortRetryIgnore: return Answer::Ignore;
    }
    return Answer::Cancel;
  }
  void ShowResult(const QString& title, const QString& text) override {
    results.append({title, text, Icon::Information, Buttons::Ok});
  }
  // Counts nesting, so balanced calls bring it back to 0; an extra false takes it below 0.
  void SetBusy(bool busy) override { busyDepth += busy ? 1 : -1; }
  // Keeps only the highest percent seen during the test.
  void SetGauge(int percent) override {
    if (percent > maxGauge) maxGauge = percent;
  }
  void EndProgram() override { ended = true; }

  QList<Box> boxes;
  QList<Box> results;
  std::deque<Answer> answers;
  int busyDepth = 0;
  int maxGauge = 0;
  bool ended = false;
};

}  // namespace varno::test

#include <ostream>
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE
