// Small routines every subsystem shares: the error-report box, report dates, channel labels
// and the version texts.
#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>
#include <cstdint>

#include "app/ui.h"

namespace varno {

// A failure an error handler has caught: what the run-time would report.
struct RuntimeError {
  int number = 0;
  QString source;
  QString description;
  int line = 0;  // 0 when not known
};

// The program's name: the title of the error box.
inline constexpr const char* kProgramName = "Varno";
inline constexpr int kVersionMajor = 4;
inline constexpr int kVersionMinor = 5;
inline constexpr int kVersionRevision = 0;

// "4.5", or "4.5.r" when the revision is not 0.
QString ProgramVersionText();

// The text of the error box.
QString ReportErrorText(const QString& procedure, const QString& context, const RuntimeError& err);

// Shows the error box with Abort, Retry and Ignore. Returns true for Retry (repeat the step),
// false for Ignore (leave the routine); Abort ends the program.
bool ReportError(Ui& ui, const QString& procedure, const QString& context, const RuntimeError& err);

// The long time without a time zone ("10:15:30 AM" in en_US): monitor clocks have none.
QString LongTimeText(const QTime& t, const QLocale& locale = QLocale());

// A BCD byte read as two decimal digits; -1 when either digit is not decimal.
int BcdValue(uint8_t b);
// Two-digit years: 50 to 99 are 19xx, 00 to 49 are 20xx.
int FullYear(int twoDigitYear);

// The long date; on a system whose language is not English the numeric date follows.
QString DateText(const QDate& d, const QLocale& locale = QLocale());

// The label of a 1-based channel number, in the phase and pedestrian mode when asked.
QString ChannelLabel(int n, bool phPedLabels, int modelCode);

// A version byte as high nibble "." low nibble (0x53 -> "5.3").
QString VersionText(int v);
// A firmware type byte as t / 16 followed by t mod 16 (0x48 -> "48").
QString FirmwareTypeText(int t);
// A number as the run-time's signed conversion writes it: a leading space when not negative.
QString SignedNumberText(qint64 n);

// Line ends of engine texts (CR LF, lone CR) as the LF a widget or terminal wants.
QString ToLf(QString text);

}  // namespace varno
