// frmCommBox ("Communications"): the choice between the serial port and the LAN, with their
// parameters. The dialog collects values; the link operations do the work.
#pragma once

#include <QDialog>

#include "link/comm_settings.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace varno {

class Session;
class SettingsStore;

class frmCommBox : public QDialog {
  Q_OBJECT
 public:
  frmCommBox(Session& s, SettingsStore& store, QWidget* parent = nullptr);

  // Fills the controls from the current link state. `lockPortList` keeps the port list
  // disabled (Short Block mode, where the monitor's port is changed too).
  void FillFromSession(bool lockPortList = false);
  // Shows the dialog modally without holding the caller.
  void ShowModal();
  CommDialogValues Values() const;

 signals:
  // Test found the monitor: the main window shows "About Monitor".
  void AboutMonitorWanted();

 private:
  void BuildControls();
  void OnPortTypeClicked(bool lan);
  void OnOk();
  void OnDefault();
  void OnTest();
  void FillPortList();
  void ShowPortDevice();
  void EnableFrames();

  Session& m_s;
  SettingsStore& m_store;
  QRadioButton* m_optPort[2];
  QLineEdit* m_rxTimeout;
  QGroupBox* m_fraLan;
  QGroupBox* m_fraSerial;
  QLineEdit* m_ipAddress;
  QLineEdit* m_ipPort;
  QPushButton* m_test;
  QPushButton* m_search;
  QComboBox* m_port;
  QLabel* m_portDevice;
  QRadioButton* m_optBaud[4];
  QRadioButton* m_optParity[3];
  QCheckBox* m_dtr;
  bool m_lockPortList = false;
};

}  // namespace varno
