/*
 * Builds and runs the preferences dialog: a tab bar switches between three group boxes for refresh
 * rate, print colour and temperature unit, and only the current box is visible. LoadAndShow
 * refills the controls from the session on each opening. Tab switches carry the radio choices in
 * working fields. OnOk validates the rate, writes all three settings to the session and the
 * settings store, announces them and closes. The rate box is validated both when it loses focus,
 * through the event filter, and on OK.
 */
#include "app/preferences_window.h"

#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QVBoxLayout>
#include <cmath>

#include "app/digit_keys.h"
#include "app/session.h"
#include "app/settings.h"

namespace varno {

frmPreferences::frmPreferences(Session& s, SettingsStore& store, QWidget* parent)
    : QDialog(parent), m_s(s), m_store(store) {
  setObjectName(QStringLiteral("frmPreferences"));
  setWindowTitle(QStringLiteral("Varno Preferences"));
  auto* layout = new QVBoxLayout(this);
  m_tabs = new QTabBar(this);
  m_tabs->setObjectName(QStringLiteral("tabPreferences"));
  m_tabs->addTab(QStringLiteral("Refresh Rate"));
  m_tabs->addTab(QStringLiteral("Printing"));
  m_tabs->addTab(QStringLiteral("Temperature"));
  layout->addWidget(m_tabs);

  m_frames[0] = new QGroupBox(QStringLiteral("Status Refresh Rate"), this);
  m_frames[0]->setObjectName(QStringLiteral("fraRefreshRate"));
  auto* rateLayout = new QVBoxLayout(m_frames[0]);
  auto* rateRow = new QHBoxLayout;
  rateRow->addWidget(new QLabel(QStringLiteral("Refresh Status every"), m_frames[0]));
  m_rate = new QLineEdit(m_frames[0]);
  m_rate->setObjectName(QStringLiteral("txtRefreshRate"));
  m_rate->setMaximumWidth(60);
  // Digits only; a stored fractional rate is shown as it is but cannot be typed.
  AcceptDigitKeysOnly(m_rate);
  // The filter lets focus leaving the rate box trigger validation.
  m_rate->installEventFilter(this);
  rateRow->addWidget(m_rate);
  rateRow->addWidget(new QLabel(QStringLiteral("seconds"), m_frames[0]));
  rateRow->addStretch(1);
  rateLayout->addLayout(rateRow);
  rateLayout->addWidget(
      new QLabel(QStringLiteral("(A value of 0 provides maximum rate)"), m_frames[0]));

  // Builds one titled box with two radio buttons named optName0 and optName1 and stores them in
  // opts. index picks the m_frames slot.
  const auto optionFrame = [&](int index, const char* name, const QString& title,
                               QRadioButton** opts, const char* optName, const QString& first,
                               const QString& second) {
    m_frames[index] = new QGroupBox(title, this);
    m_frames[index]->setObjectName(QLatin1String(name));
    auto* l = new QVBoxLayout(m_frames[index]);
    opts[0] = new QRadioButton(first, m_frames[index]);
    opts[1] = new QRadioButton(second, m_frames[index]);
    for (int i = 0; i < 2; ++i) {
      opts[i]->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(optName)).arg(i));
      l->addWidget(opts[i]);
    }
  };
  optionFrame(1, "fraPrint", QStringLiteral("Print Settings"), m_print, "optPrint",
              QStringLiteral("Black and White"), QStringLiteral("Color"));
  optionFrame(2, "fraTemperature", QStringLiteral("Temperature Settings"), m_temp, "optTemp",
              QStringLiteral("Fahrenheit"), QStringLiteral("Celsius"));
  // All three boxes go into the layout, and LoadAndShow hides all but the first.
  for (QGroupBox* f : m_frames) layout->addWidget(f);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* ok = new QPushButton(QStringLiteral("&OK"), this);
  ok->setObjectName(QStringLiteral("cmdOK"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
  cancel->setObjectName(QStringLiteral("cmdCancel"));
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);

  connect(m_tabs, &QTabBar::currentChanged, this, &frmPreferences::OnTabChanged);
  connect(ok, &QPushButton::clicked, this, &frmPreferences::OnOk);
  connect(cancel, &QPushButton::clicked, this, &QWidget::close);
}

QString frmPreferences::CurrentRateText() const {
  // Rates under one second, including the 100 ms that OK stores for 0, show as 0. Otherwise the
  // box shows the seconds, so 2500 ms is passed to NumberText as 2.5.
  if (m_s.RefreshRateMs < 1000) return QStringLiteral("0");
  return NumberText(m_s.RefreshRateMs / 1000.0);
}

void frmPreferences::LoadAndShow() {
  m_printColor = m_s.display.PrintColor;
  m_fahrenheit = m_s.display.Fahrenheit;
  m_print[m_printColor ? 1 : 0]->setChecked(true);
  m_temp[m_fahrenheit ? 0 : 1]->setChecked(true);
  m_rate->setText(CurrentRateText());
  {
    // Blocked so OnTabChanged does not run with the old m_tab. The tab and frame visibility are
    // reset directly below instead.
    const QSignalBlocker block(m_tabs);
    m_tabs->setCurrentIndex(0);
  }
  m_tab = 0;
  for (int i = 0; i < 3; ++i) m_frames[i]->setVisible(i == 0);
  adjustSize();
  // Vertically centred on the screen, horizontally on the main window.
  const QRect screen = (parentWidget() && parentWidget()->screen())
                           ? parentWidget()->screen()->availableGeometry()
                           : QGuiApplication::primaryScreen()->availableGeometry();
  // Without a parent, the horizontal centre falls back to the screen's centre.
  const int x = parentWidget() ? parentWidget()->frameGeometry().center().x() - width() / 2
                               : screen.center().x() - width() / 2;
  move(x, screen.center().y() - height() / 2);
  show();
  raise();
  m_rate->setFocus();
}

bool frmPreferences::ValidateRefreshRate() {
  const QString text = m_rate->text();
  // The value is accepted when non-empty, numeric and at most 60. So 0 and 2.5 pass, while 61 and
  // an empty box fail.
  if (!text.isEmpty() && IsNumericText(text) && ValOf(text) <= 60) return true;
  // A FocusOut raised while the message box is open re-enters here through the event filter. The
  // nested call returns false without showing a second message.
  if (m_validating) return false;
  m_validating = true;
  m_s.ui.Message(QStringLiteral("Status Refresh Error"),
                 QStringLiteral("Refresh Rate is out of 0 or 1-60 second range"), Icon::Warning,
                 Buttons::Ok);
  // The refused text is replaced by the session's current rate and selected for retyping.
  m_rate->setText(CurrentRateText());
  m_rate->selectAll();
  m_rate->setFocus();
  m_validating = false;
  return false;
}

bool frmPreferences::eventFilter(QObject* watched, QEvent* event) {
  // The check runs only while the dialog is visible. The event still goes on to the default
  // handling.
  if (watched == m_rate && event->type() == QEvent::FocusOut && isVisible()) ValidateRefreshRate();
  return QDialog::eventFilter(watched, event);
}

void frmPreferences::OnTabChanged(int index) {
  if (index == m_tab) return;
  // The radio state of the tab being left is saved into its working value. Then the new tab's box
  // is shown and its radios are restored from the working value.
  if (m_tab == 1) m_printColor = m_print[1]->isChecked();
  if (m_tab == 2) m_fahrenheit = m_temp[0]->isChecked();
  m_frames[m_tab]->setVisible(false);
  m_frames[index]->setVisible(true);
  m_tab = index;
  if (index == 1) m_print[m_printColor ? 1 : 0]->setChecked(true);
  if (index == 2) m_temp[m_fahrenheit ? 0 : 1]->setChecked(true);
}

void frmPreferences::OnOk() {
  if (!ValidateRefreshRate()) return;
  const QString prefs = QStringLiteral("preferences");
  // A non-zero rate is kept as whole milliseconds: 2.5 becomes 2500 ms, and the stored text comes
  // back from 2500 / 1000.
  const double r = ValOf(m_rate->text());
  QString stored;
  if (r != 0) {
    m_s.RefreshRateMs = static_cast<int>(std::lround(r * 1000.0));
    stored = NumberText(m_s.RefreshRateMs / 1000.0);
  } else {
    // 0 means maximum rate: RefreshRateMs becomes 100, while the stored text stays 0.
    m_s.RefreshRateMs = 100;
    stored = QStringLiteral("0");
  }
  m_store.Store(prefs, QStringLiteral("refreshrate"), stored);
  // Read straight from the radio buttons, because the visible tab's choice may not yet be in the
  // working fields.
  m_s.display.PrintColor = m_print[1]->isChecked();
  m_s.display.Fahrenheit = m_temp[0]->isChecked();
  m_store.Store(prefs, QStringLiteral("printcolor"), BoolText(m_s.display.PrintColor));
  m_store.Store(prefs, QStringLiteral("farenheit"), BoolText(m_s.display.Fahrenheit));
  // Announced only after the session and the store both hold the new values.
  m_s.AnnouncePreferences();
  close();
}

}  // namespace varno
