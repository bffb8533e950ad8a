// The one seam through which the engine talks to the user.
//
// The desktop program shows these as message boxes, the command-line front end prints them,
// and tests script the answers and record every box.
#pragma once

#include <QString>

namespace varno {

enum class Icon { None, Information, Warning, Error, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

class Ui {
 public:
  virtual ~Ui() = default;

  // A message box with a fixed title; returns the button the user chose.
  virtual Answer Message(const QString& title, const QString& text, Icon icon, Buttons buttons) = 0;

  // The result a command produces (the "About Monitor" text, the "Monitor ID" box ...).
  // The desktop shows it in a box; the command line prints it on stdout.
  virtual void ShowResult(const QString& title, const QString& text) = 0;

  // The hourglass pointer while the monitor is awaited.
  virtual void SetBusy(bool busy) { (void)busy; }

  // The receive gauge on the toolbar: shown while a response flows in, 0 to 100.
  virtual void ShowGauge(bool visible) { (void)visible; }
  virtual void SetGauge(int percent) { (void)percent; }

  // Abort in the error box ends the program at once.
  virtual void EndProgram() = 0;
};

}  // namespace varno
