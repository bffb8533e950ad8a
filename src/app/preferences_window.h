// frmPreferences ("Varno Preferences"): status refresh rate, print colour, temperature unit.
#pragma once

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QRadioButton;
class QTabBar;

namespace varno {

class Session;
class SettingsStore;

class frmPreferences : public QDialog {
  Q_OBJECT
 public:
  frmPreferences(Session& s, SettingsStore& store, QWidget* parent = nullptr);

  // Fills the window from the session and shows it without blocking.
  void LoadAndShow();
  // The refresh box as it is left: false (after the range message) when the value was refused.
  bool ValidateRefreshRate();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnTabChanged(int index);
  void OnOk();
  QString CurrentRateText() const;

  Session& m_s;
  SettingsStore& m_store;
  QTabBar* m_tabs;
  QGroupBox* m_frames[3];
  QLineEdit* m_rate;
  QRadioButton* m_print[2];
  QRadioButton* m_temp[2];
  int m_tab = 0;
  // Working values while the window is open.
  bool m_printColor = false;
  bool m_fahrenheit = true;
  bool m_validating = false;
};

}  // namespace varno
