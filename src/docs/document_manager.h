// The File menu's commands on documents, and the one place that makes document windows.
// The main window calls OpenFile, SaveFileAs, Print and ConfigurationReport from its menu
// items and toolbar buttons, and asks CanSave, CanPrint and CanReport when the File menu opens
// or ActiveDocumentChanged is signalled.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include "app/ui.h"
#include "docs/open_dispatch.h"

class QMdiArea;
class QMdiSubWindow;
class QPagedPaintDevice;
class QPrinter;

namespace varno {

class Session;
class frmLog;

// Child windows other than event-log documents that take part in the File menu (the signal
// sequence window, the configuration editors) implement this next to their QWidget.
class FileCommandTarget {
 public:
  virtual ~FileCommandTarget() = default;
  virtual bool CanSaveFileAs() const = 0;
  virtual void SaveFileAs() = 0;
  virtual bool CanPrintWindow() const = 0;
  virtual void PrintWindow() = 0;
  // A configuration editor: its report text, built from its current configuration.
  virtual bool CanReport() const { return false; }
  virtual QString ReportText() { return QString(); }
};

class DocumentManager : public QObject {
  Q_OBJECT
 public:
  DocumentManager(Session& session, Ui& ui, QMdiArea* mdi, QObject* parent = nullptr);

  // A new document window, 14000 twips wide, shown and active.
  frmLog* NewDocument(const QString& caption, const QString& text);
  // Adds 1 to DocumentCount and captions the document with the kind text, the number and
  // "  (unsaved)": "Previous Fail Event Log #" gives "Previous Fail Event Log #3  (unsaved)".
  frmLog* NewNumberedDocument(const QString& kindText, const QString& text);

  // "&Open File...": the open dialog, then OpenPath.
  void OpenFile();
  // "Save File &As...": the save dialog for the active unsaved document, then SaveDocumentAs;
  // other windows save themselves.
  void SaveFileAs();
  // "&Print": the confirmation question, the printer dialog, then PrintDocument.
  void Print();
  // "Configuration &Report": a new document with the active configuration editor's report.
  void ConfigurationReport();

  // The steps without dialogs, for the command line and for tests.
  // Hands the file to its kind's handler (log: OpenLogFile); other names are ignored.
  FileKind OpenPath(const QString& path);
  // Reads a .log file into a new document captioned with the path (in upper case when asked,
  // as Open File and the command line do).
  bool OpenLogFile(const QString& path, bool upperCaseCaption = true);
  // Writes the document; on success "(unsaved)" in its caption becomes "(" path ")".
  bool SaveDocumentAs(frmLog* doc, const QString& path);
  // The selection or the whole text, followed by CR LF, on the device.
  bool PrintDocument(frmLog* doc, QPagedPaintDevice* device, bool selectionOnly);

  // The enabled state of "Save File &As...", "&Print" and "Configuration &Report" (and of the
  // Save Log and Print Log buttons) for the active child window.
  bool CanSave() const;
  bool CanPrint() const;
  bool CanReport() const;

  // The active event-log document, if the active child window is one.
  frmLog* ActiveDocument() const;
  // Later capabilities register the .ssq and .cfg openers here.
  OpenFileDispatch& Dispatch() { return m_dispatch; }
  // The filter chosen last in the open dialog: 1 log, 2 signal sequence, 3 configuration.
  int FilterIndex() const { return m_filterIndex; }

 signals:
  // The active child window changed, one was closed, or a document was saved: the enabled
  // state of the File menu items and buttons may have changed.
  void ActiveDocumentChanged();

 protected:
  // The dialogs; tests replace them. An empty name means Cancel.
  virtual QString ChooseFileToOpen();
  virtual QString ChooseFileToSave();
  // False on Cancel; *selectionOnly when the user kept the selection option.
  virtual bool ChoosePrinter(QPrinter* printer, bool hasSelection, bool* selectionOnly);

  QWidget* DialogParent() const;

 private:
  QWidget* ActiveWidget() const;
  FileCommandTarget* ActiveTarget() const;

  Session& m_session;
  Ui& m_ui;
  QPointer<QMdiArea> m_mdi;
  OpenFileDispatch m_dispatch;
  int m_filterIndex = 1;
  QString m_lastFolder;
};

}  // namespace varno
