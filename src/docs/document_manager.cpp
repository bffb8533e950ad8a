/*
 * Manages the document windows in the MDI area and the File menu commands that act on them.
 * Event-log text opens in frmLog children, and other children take part through the
 * FileCommandTarget interface. The Can* queries decide Save, Print and Report from whichever child
 * is current. Activation, new log windows, destruction and saves re-emit ActiveDocumentChanged so
 * those queries are checked again. The open and save dialogs share the last folder, and the open
 * dialog also remembers its filter.
 */
#include "docs/document_manager.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPrinter>

#include "app/helpers.h"
#include "app/session.h"
#include "docs/document_file.h"
#include "docs/log_window.h"
#include "docs/page_painter.h"

namespace varno {

namespace {

const QStringList& OpenFilters() {
  static const QStringList kFilters = {QStringLiteral("Log Files (*.LOG)"),
                                       QStringLiteral("Signal Sequence Files (*.SSQ)"),
                                       QStringLiteral("Configuration Files (*.CFG)")};
  return kFilters;
}

}  // namespace

DocumentManager::DocumentManager(Session& session, Ui& ui, QMdiArea* mdi, QObject* parent)
    : QObject(parent), m_session(session), m_ui(ui), m_mdi(mdi) {
  // Event-log files go to OpenLogFile with an upper-case caption. This constructor registers no
  // other file kind.
  m_dispatch.SetHandler(FileKind::EventLog,
                        [this](const QString& path) { OpenLogFile(path, true); });
  if (m_mdi) {
    // The activation signal is forwarded as ActiveDocumentChanged, so switching children re-checks
    // Save and Print.
    connect(m_mdi, &QMdiArea::subWindowActivated, this, &DocumentManager::ActiveDocumentChanged);
  }
}

frmLog* DocumentManager::NewDocument(const QString& caption, const QString& text) {
  auto* doc = new frmLog;
  doc->SetText(text);
  // Without an MDI area, the window has no parent and the caller owns it.
  if (!m_mdi) {
    doc->SetCaption(caption);
    return doc;
  }
  QMdiSubWindow* sub = m_mdi->addSubWindow(doc);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  doc->SetCaption(caption);
  // The height is two thirds of the viewport but at least 300 pixels, so a 600-pixel viewport
  // gives 400 and a 360-pixel one gives 300.
  const int height = std::max(300, m_mdi->viewport()->height() * 2 / 3);
  sub->resize(TwipsToPixels(frmLog::kWidthTwips), height);
  // The last document closing disables Save and Print again.
  connect(doc, &QObject::destroyed, this, &DocumentManager::ActiveDocumentChanged);
  sub->show();
  m_mdi->setActiveSubWindow(sub);
  emit ActiveDocumentChanged();
  return doc;
}

frmLog* DocumentManager::NewNumberedDocument(const QString& kindText, const QString& text) {
  // The count is raised before it is used, so with a count of 2 the caption reads "Configuration
  // Report #3  (unsaved)".
  m_session.DocumentCount += 1;
  return NewDocument(
      kindText + QString::number(m_session.DocumentCount) + QStringLiteral("  (unsaved)"), text);
}

QWidget* DocumentManager::ActiveWidget() const {
  if (!m_mdi) return nullptr;
  // The current child, even while the main window itself is not the active window.
  QMdiSubWindow* sub = m_mdi->currentSubWindow();
  return sub ? sub->widget() : nullptr;
}

frmLog* DocumentManager::ActiveDocument() const { return qobject_cast<frmLog*>(ActiveWidget()); }

FileCommandTarget* DocumentManager::ActiveTarget() const {
  return dynamic_cast<FileCommandTarget*>(ActiveWidget());
}

// A log window decides on its own and can be saved only while unsaved. Any other child decides
// through FileCommandTarget, and no current child means false.
bool DocumentManager::CanSave() const {
  if (frmLog* doc = ActiveDocument()) return doc->IsUnsaved();
  if (FileCommandTarget* t = ActiveTarget()) return t->CanSaveFileAs();
  return false;
}

bool DocumentManager::CanPrint() const {
  if (ActiveDocument()) return true;
  if (FileCommandTarget* t = ActiveTarget()) return t->CanPrintWindow();
  return false;
}

bool DocumentManager::CanReport() const {
  FileCommandTarget* t = ActiveTarget();
  return t && t->CanReport();
}

QWidget* DocumentManager::DialogParent() const { return m_mdi ? m_mdi->window() : nullptr; }

QString DocumentManager::ChooseFileToOpen() {
  QFileDialog dlg(DialogParent(), QStringLiteral("Open"), m_lastFolder);
  dlg.setAcceptMode(QFileDialog::AcceptOpen);
  dlg.setFileMode(QFileDialog::ExistingFile);
  dlg.setNameFilters(OpenFilters());
  // m_filterIndex is 1-based, and an index outside the list falls back to the first filter.
  dlg.selectNameFilter(OpenFilters().value(m_filterIndex - 1, OpenFilters().first()));
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return QString();
  // indexOf gives -1 for an unknown filter, which max raises to 1. Picking "Configuration Files
  // (*.CFG)" stores 3.
  m_filterIndex = std::max<int>(1, OpenFilters().indexOf(dlg.selectedNameFilter()) + 1);
  return dlg.selectedFiles().first();
}

QString DocumentManager::ChooseFileToSave() {
  QFileDialog dlg(DialogParent(), QStringLiteral("Save As"), m_lastFolder);
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setFileMode(QFileDialog::AnyFile);
  // Overwriting an existing file is confirmed by the dialog (its default).
  dlg.setNameFilters({QStringLiteral("Log Files (*.LOG)"), QStringLiteral("All Files (*.*)")});
  dlg.selectFile(QStringLiteral("Untitled.log"));
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return QString();
  return dlg.selectedFiles().first();
}

bool DocumentManager::ChoosePrinter(QPrinter* printer, bool hasSelection, bool* selectionOnly) {
  QPrintDialog dlg(printer, DialogParent());
  dlg.setOption(QAbstractPrintDialog::PrintSelection, hasSelection);
  dlg.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dlg.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  dlg.setOption(QAbstractPrintDialog::PrintToFile, true);
  // With a selection, the selection is what the dialog offers first.
  printer->setPrintRange(hasSelection ? QPrinter::Selection : QPrinter::AllPages);
  if (dlg.exec() != QDialog::Accepted) return false;
  *selectionOnly = hasSelection && printer->printRange() == QPrinter::Selection;
  return true;
}

void DocumentManager::OpenFile() {
  const QString path = ChooseFileToOpen();
  if (path.isEmpty()) return;
  // The folder is remembered only for files chosen in the dialog. OpenPath on its own leaves it
  // unchanged.
  m_lastFolder = QFileInfo(path).absolutePath();
  OpenPath(path);
}

FileKind DocumentManager::OpenPath(const QString& path) { return m_dispatch.Open(path); }

bool DocumentManager::OpenLogFile(const QString& path, bool upperCaseCaption) {
  QString text;
  if (!ReadDocumentFile(m_ui, path, &text)) return false;
  const QString name = QDir::toNativeSeparators(path);
  NewDocument(upperCaseCaption ? name.toUpper() : name, text);
  return true;
}

void DocumentManager::SaveFileAs() {
  if (frmLog* doc = ActiveDocument()) {
    // A log window that is already saved is not saved again. Cancelling the dialog leaves both the
    // file and the folder unchanged.
    if (!doc->IsUnsaved()) return;
    const QString path = ChooseFileToSave();
    if (path.isEmpty()) return;
    m_lastFolder = QFileInfo(path).absolutePath();
    SaveDocumentAs(doc, path);
  } else if (FileCommandTarget* t = ActiveTarget()) {
    if (t->CanSaveFileAs()) t->SaveFileAs();
  }
}

bool DocumentManager::SaveDocumentAs(frmLog* doc, const QString& path) {
  if (!doc || !WriteDocumentFile(m_ui, path, doc->Text())) return false;
  QString caption = doc->Caption();
  // Chopping 8 of the 9 characters keeps the "(", so "Configuration Report #3  (unsaved)" becomes
  // "Configuration Report #3  (D:\a.log)". A caption without the marker, such as an opened file's
  // path, stays as it is.
  if (caption.endsWith(QLatin1String("(unsaved)"))) {
    // "(unsaved)" becomes "(" path ")": kind text, number and the two spaces stay.
    caption.chop(8);
    doc->SetCaption(caption + QDir::toNativeSeparators(path) + QLatin1Char(')'));
  }
  // This is emitted even when the caption kept its form, so Save and Print are re-checked after
  // every save.
  emit ActiveDocumentChanged();
  return true;
}

void DocumentManager::Print() {
  frmLog* doc = ActiveDocument();
  if (!doc) {
    if (FileCommandTarget* t = ActiveTarget(); t && t->CanPrintWindow()) t->PrintWindow();
    return;
  }
  const Answer a = m_ui.Message(QStringLiteral("Print Event Log Window"),
                                QStringLiteral("Print ") + doc->Caption() + QLatin1Char('?'),
                                Icon::Question, Buttons::OkCancel);
  if (a != Answer::Ok) return;

  QPrinter printer(QPrinter::HighResolution);
  bool selectionOnly = false;
  // The print dialog returns until it yields a valid printer. Cancelling it ends printing
  // silently, and ReportError returning false ends it after the error box.
  for (;;) {
    if (!ChoosePrinter(&printer, doc->HasSelection(), &selectionOnly)) return;
    if (printer.isValid()) break;
    const RuntimeError err{482, QString::fromLatin1(kProgramName),
                           QStringLiteral("The chosen printer is not available."), 0};
    if (!ReportError(m_ui, QStringLiteral("mnuFileItem"), QStringLiteral("Printer Setup Error."),
                     err)) {
      return;
    }
  }
  PrintDocument(doc, &printer, selectionOnly);
}

bool DocumentManager::PrintDocument(frmLog* doc, QPagedPaintDevice* device, bool selectionOnly) {
  if (!doc) return false;
  // A trailing CR LF ends the last line, as in a saved log file.
  const QString text = (selectionOnly ? doc->SelectedText() : doc->Text()) + QStringLiteral("\r\n");
  return PrintText(m_ui, device, text);
}

void DocumentManager::ConfigurationReport() {
  FileCommandTarget* t = ActiveTarget();
  if (!t || !t->CanReport()) return;
  const QString report = t->ReportText();
  // The report opens as a new numbered, unsaved document.
  NewNumberedDocument(QStringLiteral("Configuration Report #"), report + QStringLiteral("\r\n"));
}

}  // namespace varno
