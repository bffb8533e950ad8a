/*
 * Builds the Communications dialog's controls once in the constructor, loads them from the shared
 * Session in FillFromSession, and turns them into a CommDialogValues snapshot through Values. Call
 * FillFromSession before each showing, since the controls keep only the defaults they were built
 * with until then. OK passes the snapshot to ApplyCommSettings and acts on its result, Default
 * resets the controls without applying anything, and Test connects the TCP client directly.
 * Clicking a port type writes Session::ConnectionType at once, before OK. OK and Test guard `this`
 * with a QPointer, because the calls they make show message boxes or wait in event loops, and the
 * dialog can be destroyed meanwhile.
 */
#include "link/comm_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/digit_keys.h"
#include "app/enable_frame.h"
#include "app/session.h"
#include "app/settings.h"
#include "link/connection.h"
#include "link/port_settings.h"

namespace varno {

namespace {

QGroupBox* Frame(QWidget* parent, const char* name, const QString& title) {
  auto* box = new QGroupBox(title, parent);
  box->setObjectName(QLatin1String(name));
  return box;
}

// Sets the object name and returns the same pointer, so a widget can be created, named and stored
// or added to a layout in one expression.
template <typename W>
W* Named(W* w, const QString& name) {
  w->setObjectName(name);
  return w;
}

}  // namespace

// Keeps references to the Session and the SettingsStore rather than copies, so both must outlive
// the dialog.
frmCommBox::frmCommBox(Session& s, SettingsStore& store, QWidget* parent)
    : QDialog(parent), m_s(s), m_store(store) {
  setObjectName(QStringLiteral("frmCommBox"));
  setWindowTitle(QStringLiteral("Communications"));
  BuildControls();
}

void frmCommBox::BuildControls() {
  auto* layout = new QGridLayout(this);

  QGroupBox* select = Frame(this, "fraPortSelect", QStringLiteral("Port Select"));
  auto* selectLayout = new QVBoxLayout(select);
  // Index 0 is the serial port and index 1 the LAN; EnableFrames, Values and FillFromSession all
  // take a checked index 1 to mean LAN.
  m_optPort[0] = Named(new QRadioButton(QStringLiteral("EIA-232"), select), "optPortType0");
  m_optPort[1] = Named(new QRadioButton(QStringLiteral("LAN"), select), "optPortType1");
  selectLayout->addWidget(m_optPort[0]);
  selectLayout->addWidget(m_optPort[1]);
  auto* timeoutRow = new QHBoxLayout;
  timeoutRow->addWidget(Named(new QLabel(QStringLiteral("Rx Timeout"), this), "lblRxTimeout"));
  // The "5" shows only until FillFromSession replaces it with the session's time-out in whole
  // seconds.
  m_rxTimeout = Named(new QLineEdit(QStringLiteral("5"), this), "txtRxTimeout");
  m_rxTimeout->setMaximumWidth(50);
  AcceptDigitKeysOnly(m_rxTimeout);
  timeoutRow->addWidget(m_rxTimeout);
  timeoutRow->addWidget(Named(new QLabel(QStringLiteral("sec"), this), "lblRxTimeoutUnit"));
  timeoutRow->addStretch(1);
  selectLayout->addLayout(timeoutRow);

  m_fraLan = Frame(this, "fraLANPort", QStringLiteral("LAN Port"));
  auto* lanLayout = new QGridLayout(m_fraLan);
  lanLayout->addWidget(Named(new QLabel(QStringLiteral("IP Address"), m_fraLan), "lblIPAddress"), 0,
                       0);
  m_ipAddress = Named(new QLineEdit(QStringLiteral("0.0.0.0"), m_fraLan), "txtIPAddress");
  lanLayout->addWidget(m_ipAddress, 0, 1);
  lanLayout->addWidget(Named(new QLabel(QStringLiteral("IP Port"), m_fraLan), "lblIPPort"), 1, 0);
  m_ipPort = Named(new QLineEdit(QStringLiteral("10001"), m_fraLan), "txtIPPort");
  lanLayout->addWidget(m_ipPort, 1, 1);
  m_test = Named(new QPushButton(QStringLiteral("Test"), m_fraLan), "cmdTest");
  m_search = Named(new QPushButton(QStringLiteral("Search"), m_fraLan), "cmdSearch");
  m_search->setToolTip(QStringLiteral("The network device search is not available yet"));
  lanLayout->addWidget(m_test, 2, 0);
  lanLayout->addWidget(m_search, 2, 1);

  m_fraSerial = Frame(this, "fraEIA232Port", QStringLiteral("EIA-232 Port"));
  auto* serialLayout = new QGridLayout(m_fraSerial);
  QGroupBox* portFrame = Frame(m_fraSerial, "fraComPort", QStringLiteral("COM Port Number"));
  auto* portLayout = new QHBoxLayout(portFrame);
  portLayout->addWidget(Named(new QLabel(QStringLiteral("COM"), portFrame), "lblCom"));
  m_port = Named(new QComboBox(portFrame), "cmbPort");
  // Editable with NoInsert: the user may type a port number that is not listed, and typing never
  // adds it to the list. Values reads the typed text through currentText.
  m_port->setEditable(true);
  m_port->setInsertPolicy(QComboBox::NoInsert);
  portLayout->addWidget(m_port);
  m_portDevice = Named(new QLabel(portFrame), "lblPortDevice");
  portLayout->addWidget(m_portDevice, 1);
  serialLayout->addWidget(portFrame, 0, 0, 1, 2);

  QGroupBox* baud = Frame(m_fraSerial, "fraBaud", QStringLiteral("Baud Rate"));
  auto* baudLayout = new QVBoxLayout(baud);
  // The button index is the baudIndex of CommDialogValues (0 = 1200 ... 3 = 9600). BaudIndexOf's
  // result is used directly as an index into this array.
  const char* bauds[] = {"1200", "2400", "4800", "9600"};
  for (int i = 0; i < 4; ++i) {
    m_optBaud[i] =
        Named(new QRadioButton(QLatin1String(bauds[i]), baud), QStringLiteral("optBaud%1").arg(i));
    baudLayout->addWidget(m_optBaud[i]);
  }
  QGroupBox* parity = Frame(m_fraSerial, "fraParity", QStringLiteral("Parity"));
  auto* parityLayout = new QVBoxLayout(parity);
  // The button index is the parityIndex: 0 none, 1 even, 2 odd, as ParityIndexOf returns it.
  const char* parities[] = {"None", "Even", "Odd"};
  for (int i = 0; i < 3; ++i) {
    m_optParity[i] = Named(new QRadioButton(QLatin1String(parities[i]), parity),
                           QStringLiteral("optParity%1").arg(i));
    parityLayout->addWidget(m_optParity[i]);
  }
  QGroupBox* options = Frame(m_fraSerial, "fraOptions", QStringLiteral("Options"));
  auto* optionsLayout = new QVBoxLayout(options);
  m_dtr = Named(new QCheckBox(QStringLiteral("DTR Enable"), options), "chkDTREnable");
  optionsLayout->addWidget(m_dtr);
  serialLayout->addWidget(baud, 1, 0);
  serialLayout->addWidget(parity, 1, 1);
  serialLayout->addWidget(options, 2, 0, 1, 2);

  auto* buttons = new QHBoxLayout;
  auto* ok = Named(new QPushButton(QStringLiteral("&OK"), this), "cmdOK");
  auto* cancel = Named(new QPushButton(QStringLiteral("&Cancel"), this), "cmdCancel");
  auto* dflt = Named(new QPushButton(QStringLiteral("&Default"), this), "cmdDefault");
  ok->setDefault(true);
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(dflt);

  layout->addWidget(select, 0, 0);
  layout->addWidget(m_fraLan, 1, 0);
  // The serial frame spans both rows of column 1, the port-select and LAN frames stack in column
  // 0, and the button row spans both columns below them.
  layout->addWidget(m_fraSerial, 0, 1, 2, 1);
  layout->addLayout(buttons, 2, 0, 1, 2);

  // The list is filled before editTextChanged is connected, so this first fill does not call
  // ShowPortDevice.
  FillPortList();
  connect(m_optPort[0], &QRadioButton::clicked, this, [this] { OnPortTypeClicked(false); });
  connect(m_optPort[1], &QRadioButton::clicked, this, [this] { OnPortTypeClicked(true); });
  connect(m_port, &QComboBox::editTextChanged, this, &frmCommBox::ShowPortDevice);
  connect(ok, &QPushButton::clicked, this, &frmCommBox::OnOk);
  // Cancel only hides the dialog. A port type clicked before it has already changed
  // Session::ConnectionType, and that change stays.
  connect(cancel, &QPushButton::clicked, this, &QWidget::hide);
  connect(dflt, &QPushButton::clicked, this, &frmCommBox::OnDefault);
  connect(m_test, &QPushButton::clicked, this, &frmCommBox::OnTest);
  EnableFrames();
}

// Rebuilds the list from PortListNumbers and then puts back the text that was there, because
// clear() empties the edit text. For example, a typed "7" survives even when port 7 is no longer
// listed.
void frmCommBox::FillPortList() {
  const QString text = m_port->currentText();
  m_port->clear();
  for (int n : PortListNumbers()) m_port->addItem(QString::number(n));
  m_port->setEditText(text);
}

// Shows the device name for a numeric entry and clears the label otherwise. For example, the text
// "3" shows PortNameFromNumber(3). The value is truncated to an int.
void frmCommBox::ShowPortDevice() {
  const QString text = m_port->currentText();
  m_portDevice->setText(IsNumericText(text) ? PortNameFromNumber(static_cast<int>(ValOf(text)))
                                            : QString());
}

// Exactly one of the two frames is enabled, chosen by the LAN button.
void frmCommBox::EnableFrames() {
  const bool lan = m_optPort[1]->isChecked();
  EnableFrame(this, m_fraSerial, !lan);
  EnableFrame(this, m_fraLan, lan);
  // The device search arrives with the network tools; until then the button stays grey.
  m_search->setEnabled(false);
  // This runs after the frames are enabled, so the lock has the last word on the port list even
  // when the serial frame is enabled.
  if (m_lockPortList) m_port->setEnabled(false);
}

// Changes the session's connection type immediately, without waiting for OK.
void frmCommBox::OnPortTypeClicked(bool lan) {
  m_s.ConnectionType = lan ? kConnectionTcp : kConnectionSerial;
  EnableFrames();
}

void frmCommBox::FillFromSession(bool lockPortList) {
  m_lockPortList = lockPortList;
  FillPortList();
  // A port name with no positive number gives empty text. A listed number is selected as a list
  // entry; any other number is only put into the edit field.
  const int number = PortNumberFromName(m_s.PortName);
  const QString numberText = number > 0 ? QString::number(number) : QString();
  const int index = m_port->findText(numberText);
  if (index >= 0)
    m_port->setCurrentIndex(index);
  else
    m_port->setEditText(numberText);
  ShowPortDevice();

  // When the serial port is open, its live settings take precedence over the stored PortSettings
  // text.
  const QString settings = m_s.serial.IsOpen() ? m_s.serial.SettingsText() : m_s.PortSettings;
  const int baud = BaudIndexOf(settings);
  const int par = ParityIndexOf(settings);
  // Auto-exclusive radio buttons refuse to uncheck the button that is currently checked. Turning
  // auto-exclusivity off for the update lets every button end up unchecked when the index matches
  // none of them.
  for (int i = 0; i < 4; ++i) m_optBaud[i]->setAutoExclusive(false);
  for (int i = 0; i < 4; ++i) m_optBaud[i]->setChecked(i == baud);
  for (int i = 0; i < 4; ++i) m_optBaud[i]->setAutoExclusive(true);
  for (int i = 0; i < 3; ++i) m_optParity[i]->setAutoExclusive(false);
  for (int i = 0; i < 3; ++i) m_optParity[i]->setChecked(i == par);
  for (int i = 0; i < 3; ++i) m_optParity[i]->setAutoExclusive(true);

  // Integer division: 5000 ms shows "5", and 1500 ms shows "1".
  m_rxTimeout->setText(QString::number(m_s.link.RxTimeoutMs / 1000));
  m_dtr->setChecked(m_s.DTREnable);
  // The same emptiness test picks both host and port, so they always come from the same source:
  // either the TCP client's remote or the stored IpAddress and IpPort.
  const QString host = m_s.tcp.RemoteHost().isEmpty() ? m_s.IpAddress : m_s.tcp.RemoteHost();
  const int port = m_s.tcp.RemoteHost().isEmpty() ? m_s.IpPort : m_s.tcp.RemotePort();
  m_ipAddress->setText(host);
  m_ipPort->setText(QString::number(port));
  // Any connection type other than serial selects the LAN button.
  m_optPort[m_s.ConnectionType != kConnectionSerial ? 1 : 0]->setChecked(true);
  EnableFrames();
}

// Uses show rather than exec, so this returns at once. ApplicationModal blocks input to the other
// windows while the dialog is visible.
void frmCommBox::ShowModal() {
  setWindowModality(Qt::ApplicationModal);
  show();
  raise();
  activateWindow();
}

// When no button is checked, baudIndex and parityIndex keep the struct defaults of 3 (9600) and 1
// (even).
CommDialogValues frmCommBox::Values() const {
  CommDialogValues v;
  v.lan = m_optPort[1]->isChecked();
  v.portText = m_port->currentText();
  for (int i = 0; i < 4; ++i)
    if (m_optBaud[i]->isChecked()) v.baudIndex = i;
  for (int i = 0; i < 3; ++i)
    if (m_optParity[i]->isChecked()) v.parityIndex = i;
  v.dtrEnable = m_dtr->isChecked();
  v.rxTimeoutText = m_rxTimeout->text();
  v.ipAddress = m_ipAddress->text();
  v.ipPortText = m_ipPort->text();
  return v;
}

// ApplyCommSettings can show message boxes and open connections, which runs the event loop. If the
// dialog is deleted meanwhile, `self` is null and no member is touched. For FocusIpPort and
// Stopped the dialog stays open and focus is not moved.
void frmCommBox::OnOk() {
  QPointer<frmCommBox> self(this);
  const CommApplyResult result = ApplyCommSettings(m_s, m_store, Values());
  if (!self) return;
  switch (result) {
    case CommApplyResult::Done:
      hide();
      break;
    case CommApplyResult::FocusPort:
      m_port->setFocus();
      break;
    case CommApplyResult::FocusRxTimeout:
      m_rxTimeout->setFocus();
      // The selection covers up to two characters, which is every valid value from 1 to 50, so
      // typing replaces the value.
      m_rxTimeout->setSelection(0, 2);
      break;
    case CommApplyResult::FocusIpPort:
    case CommApplyResult::Stopped:
      break;
  }
}

// Chooses what to reset by the session's connection type, which the port-type buttons keep in
// step. The baud comes from the first four characters, and the parity from those four plus a comma
// plus the character at index 5. For a value such as "9600,E,8,1", that gives "9600" and "9600,E".
// A negative index leaves the current choice. Nothing is applied or stored until OK.
void frmCommBox::OnDefault() {
  if (m_s.ConnectionType == kConnectionSerial) {
    const QString d = m_s.DefaultPortSettings;
    const int baud = BaudIndexOf(d.left(4));
    const int par = ParityIndexOf(d.left(4) + QLatin1Char(',') + d.mid(5, 1));
    if (baud >= 0) m_optBaud[baud]->setChecked(true);
    if (par >= 0) m_optParity[par]->setChecked(true);
    m_dtr->setChecked(false);
    if (m_port->count() > 0) m_port->setCurrentIndex(0);
  } else {
    m_ipAddress->setText(QStringLiteral("192.168.1.100"));
    m_ipPort->setText(QStringLiteral("10001"));
  }
  m_rxTimeout->setText(m_s.DefaultRxTimeoutText);
}

// The IP port is checked before anything changes. The dialog is disabled while the serial port is
// closed and MakeConnection waits and connects; MakeConnection does nothing when the client is
// already connected to that host and port. A receiver of AboutMonitorWanted may also destroy the
// dialog, which is why `self` is checked again before re-enabling.
void frmCommBox::OnTest() {
  if (!CheckIpPort(m_s, m_ipPort->text())) return;
  QPointer<frmCommBox> self(this);
  setEnabled(false);
  if (m_s.serial.IsOpen()) m_s.serial.Close();
  MakeConnection(m_s, m_ipAddress->text(), static_cast<int>(ValOf(m_ipPort->text())));
  if (!self) return;
  if (m_s.tcp.IsOpen()) emit AboutMonitorWanted();
  if (self) setEnabled(true);
}

}  // namespace varno
