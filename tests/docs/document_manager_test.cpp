/*
 * Tests DocumentManager, which creates numbered log windows in a QMdiArea, saves and reopens them,
 * opens files by extension, prints, and routes File commands to whichever subwindow is active.
 * TestDocuments replaces the open, save and printer dialogs with scripted queues and counters.
 * ScriptedUi answers and records message boxes, and Session holds DocumentCount, which supplies
 * each new document's number. After closing subwindows, deferred deletes must be processed before
 * window counts and enabled states reflect the change. The last test wires a hand-built File menu
 * through ConnectFileMenu and checks that each action's enabled state follows the active document.
 */
#include "docs/document_manager.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextCursor>
#include <deque>

#include "app/session.h"
#include "docs/file_menu.h"
#include "docs/log_window.h"
#include "pdf_words.h"
#include "scripted_ui.h"

namespace varno {
namespace {

using test::ScriptedUi;

// The dialogs answer from queues; an empty queue is Cancel.
class TestDocuments : public DocumentManager {
 public:
  using DocumentManager::DocumentManager;
  // Each open or save dialog takes one name from the front of its queue.
  std::deque<QString> openNames;
  std::deque<QString> saveNames;
  QString printToPdf;  // empty: Cancel in the printer dialog
  // Decides whether the printer dialog answer keeps selection-only printing when a selection
  // exists.
  bool keepSelection = true;
  // These counters and offeredSelection show whether a dialog was reached and what it was offered,
  // even when it answered Cancel.
  int saveDialogs = 0;
  int printDialogs = 0;
  bool offeredSelection = false;

 protected:
  QString ChooseFileToOpen() override { return Pop(openNames); }
  QString ChooseFileToSave() override {
    ++saveDialogs;
    return Pop(saveNames);
  }
  // Records whether a selection was offered. An empty printToPdf answers Cancel; otherwise output
  // goes to that PDF file, and selection-only is set only if there is a selection and
  // keepSelection is true.
  bool ChoosePrinter(QPrinter* printer, bool hasSelection, bool* selectionOnly) override {
    ++printDialogs;
    offeredSelection = hasSelection;
    if (printToPdf.isEmpty()) return false;
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(printToPdf);
    *selectionOnly = hasSelection && keepSelection;
    return true;
  }

 private:
  static QString Pop(std::deque<QString>& q) {
    if (q.empty()) return QString();
    QString s = q.front();
    q.pop_front();
    return s;
  }
};

// A configuration editor as far as the File menu sees one.
class FakeEditor : public QWidget, public FileCommandTarget {
 public:
  // Can save and report but not print, so a test can tell editor routing apart from log-window
  // routing.
  bool CanSaveFileAs() const override { return true; }
  void SaveFileAs() override { ++saves; }
  bool CanPrintWindow() const override { return false; }
  void PrintWindow() override {}
  bool CanReport() const override { return true; }
  // The report starts with CRLF and has none at the end; the report test shows that the manager
  // appends one.
  QString ReportText() override { return QStringLiteral("\r\nChannel 1 permissive with 2"); }
  int saves = 0;
};

// Members are built in declaration order: m_session needs m_ui, and m_docs needs m_session, m_ui
// and m_mdi, so those come first. Destruction runs in reverse, so m_docs goes before the area it
// uses.
class DocumentManagerTest : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return m_dir.filePath(name); }
  QByteArray Slurp(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  void Spit(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  int Windows() const { return m_mdi.subWindowList().size(); }

  QTemporaryDir m_dir;
  ScriptedUi m_ui;
  Session m_session{m_ui};
  QMdiArea m_mdi;
  TestDocuments m_docs{m_session, m_ui, &m_mdi};
  // There is no trailing CRLF, so a saved file holds these bytes plus "\r\n".
  const QString m_report = QStringLiteral("Previous Fail Event Log\r\n\r\nEvent #1\r\n  Conflict");
};

// With DocumentCount at 4, the new document is #5 and the count becomes 5. The width 14000 / 15 is
// 933 by integer division. The text box shows LF line ends, while Text() keeps the CRLF text it
// was given.
TEST_F(DocumentManagerTest, NewDocumentsAreNumberedUnsavedFixedPitchAndUnwrapped) {
  m_session.DocumentCount = 4;
  frmLog* doc = m_docs.NewNumberedDocument(QStringLiteral("AC Line Event Log #"), m_report);
  EXPECT_EQ(m_session.DocumentCount, 5);
  EXPECT_EQ(doc->Caption(), QStringLiteral("AC Line Event Log #5  (unsaved)"));
  EXPECT_EQ(m_mdi.currentSubWindow()->windowTitle(), doc->Caption());
  EXPECT_EQ(m_mdi.currentSubWindow()->width(), 14000 / 15);
  auto* txt = doc->findChild<QPlainTextEdit*>(QStringLiteral("txtLog"));
  ASSERT_NE(txt, nullptr);
  EXPECT_TRUE(QFontInfo(txt->font()).fixedPitch());
  EXPECT_EQ(txt->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_EQ(txt->toPlainText(), QStringLiteral("Previous Fail Event Log\n\nEvent #1\n  Conflict"));
  EXPECT_EQ(doc->Text(), m_report);
  EXPECT_TRUE(m_docs.CanSave());
  EXPECT_TRUE(m_docs.CanPrint());
}

// After a successful save, the caption shows the native path in parentheses and CanSave turns
// false. The second SaveFileAs therefore opens no dialog, leaving saveDialogs at 1.
TEST_F(DocumentManagerTest, SaveAsNamesTheDocumentAndIsOfferedOnlyOnce) {
  frmLog* doc = m_docs.NewNumberedDocument(QStringLiteral("Previous Fail Event Log #"), m_report);
  const QString path = Path(QStringLiteral("pf.log"));
  m_docs.saveNames = {path};
  m_docs.SaveFileAs();
  EXPECT_EQ(Slurp(path), m_report.toLatin1() + "\r\n");
  EXPECT_EQ(doc->Caption(),
            QStringLiteral("Previous Fail Event Log #1  (") + QDir::toNativeSeparators(path) + ")");
  EXPECT_FALSE(m_docs.CanSave());
  EXPECT_TRUE(m_docs.CanPrint());
  m_docs.SaveFileAs();  // already saved: no dialog
  EXPECT_EQ(m_docs.saveDialogs, 1);
  EXPECT_TRUE(m_ui.boxes.isEmpty());
}

// A document opened from disk gets its native path in upper case as its caption, and it cannot be
// saved either.
TEST_F(DocumentManagerTest, SavedLogReopensWithTheTrailingCrLfAndCannotBeSavedAgain) {
  frmLog* doc = m_docs.NewNumberedDocument(QStringLiteral("Configuration Log #"), m_report);
  const QString path = Path(QStringLiteral("cfg.log"));
  ASSERT_TRUE(m_docs.SaveDocumentAs(doc, path));
  m_docs.openNames = {path};
  m_docs.OpenFile();
  ASSERT_EQ(Windows(), 2);
  frmLog* reopened = m_docs.ActiveDocument();
  ASSERT_NE(reopened, doc);
  EXPECT_EQ(reopened->Text(), m_report + QStringLiteral("\r\n"));
  EXPECT_EQ(reopened->Caption(), QDir::toNativeSeparators(path).toUpper());
  EXPECT_FALSE(m_docs.CanSave());
  EXPECT_TRUE(m_docs.CanPrint());
}

// For both bad targets, the caption keeps "(unsaved)" and CanSave stays true, so saving can be
// retried. The existing file "not-a-folder" is not touched.
TEST_F(DocumentManagerTest, FailedSaveKeepsTheUnsavedCaptionAndTheOldFile) {
  frmLog* doc = m_docs.NewNumberedDocument(QStringLiteral("Monitor Reset Event Log #"), m_report);
  Spit(Path(QStringLiteral("not-a-folder")), "old");
  for (const QString& bad :
       {Path(QStringLiteral("missing/x.log")), Path(QStringLiteral("not-a-folder/x.log"))}) {
    m_ui.boxes.clear();
    m_docs.saveNames = {bad};
    m_docs.SaveFileAs();
    ASSERT_EQ(m_ui.boxes.size(), 1);
    EXPECT_EQ(m_ui.boxes[0].icon, Icon::Warning);
    EXPECT_EQ(doc->Caption(), QStringLiteral("Monitor Reset Event Log #1  (unsaved)"));
    EXPECT_TRUE(m_docs.CanSave());
  }
  EXPECT_EQ(Slurp(Path(QStringLiteral("not-a-folder"))), QByteArray("old"));
}

// Only an extension that is exactly "log" in any letter case opens a window. "logs", "lo", no
// extension, txt, ssq and cfg give Ignored without any message box, and the window count rises
// only for EventLog.
TEST_F(DocumentManagerTest, OpenFileDispatchesByAThreeLetterExtensionInAnyCase) {
  for (const char* name :
       {"a.LOG", "b.log", "c.Log", "d.logs", "e.lo", "f", "g.txt", "h.ssq", "i.cfg"})
    Spit(Path(QLatin1String(name)), "text\r\n");
  QStringList configurations;
  struct Case {
    const char* name;
    FileKind kind;
  };
  const Case cases[] = {
      {"a.LOG", FileKind::EventLog}, {"b.log", FileKind::EventLog}, {"c.Log", FileKind::EventLog},
      {"d.logs", FileKind::Ignored}, {"e.lo", FileKind::Ignored},   {"f", FileKind::Ignored},
      {"g.txt", FileKind::Ignored},  {"h.ssq", FileKind::Ignored},  {"i.cfg", FileKind::Ignored}};
  int expectedWindows = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(m_docs.OpenPath(Path(QLatin1String(c.name))), c.kind);
    if (c.kind == FileKind::EventLog) ++expectedWindows;
    EXPECT_EQ(Windows(), expectedWindows);
  }
  EXPECT_TRUE(m_ui.boxes.isEmpty());

  // A capability that knows .cfg takes those files from then on.
  m_docs.Dispatch().SetHandler(FileKind::Configuration,
                               [&](const QString& p) { configurations << p; });
  m_docs.openNames = {Path(QStringLiteral("i.cfg"))};
  m_docs.OpenFile();
  EXPECT_EQ(configurations, QStringList{Path(QStringLiteral("i.cfg"))});
  m_docs.OpenFile();  // Cancel in the dialog
  EXPECT_EQ(configurations.size(), 1);
  EXPECT_EQ(Windows(), expectedWindows);
}

// The boxes appear in call order: first the non-text file, then the missing one. Neither call
// creates a window.
TEST_F(DocumentManagerTest, BadFilesOpenNoWindowAndSayWhy) {
  Spit(Path(QStringLiteral("bin.log")), QByteArray("\x7F"
                                                   "ELF\x02\x01\x01\x00\x00",
                                                   9));
  Spit(Path(QStringLiteral("empty.log")), QByteArray());
  EXPECT_FALSE(m_docs.OpenLogFile(Path(QStringLiteral("bin.log"))));
  EXPECT_FALSE(m_docs.OpenLogFile(Path(QStringLiteral("gone.log"))));
  EXPECT_EQ(Windows(), 0);
  ASSERT_EQ(m_ui.boxes.size(), 2);
  EXPECT_TRUE(m_ui.boxes[0].text.contains(QStringLiteral("not an event log text file")));
  EXPECT_EQ(m_ui.boxes[1].text,
            QStringLiteral("Can't open file: ") + Path(QStringLiteral("gone.log")));
  // An empty log is a valid, empty document.
  EXPECT_TRUE(m_docs.OpenLogFile(Path(QStringLiteral("empty.log"))));
  EXPECT_EQ(Windows(), 1);
  EXPECT_EQ(m_ui.busyDepth, 0);
}

// Passing false keeps the file name's own case; OpenFile upper-cases the caption, as the reopen
// test shows.
TEST_F(DocumentManagerTest, CommandLineCaptionCanKeepTheNamesCase) {
  const QString path = Path(QStringLiteral("Mixed.log"));
  Spit(path, "x\r\n");
  ASSERT_TRUE(m_docs.OpenLogFile(path, /*upperCaseCaption=*/false));
  EXPECT_EQ(m_docs.ActiveDocument()->Caption(), QDir::toNativeSeparators(path));
}

// closeAllSubWindows only schedules the deletion, and sendPostedEvents with DeferredDelete carries
// it out before counting. With no window left, SaveFileAs and Print show no dialog and no box,
// even though a save name is queued.
TEST_F(DocumentManagerTest, ClosingTheLastDocumentDisablesSaveAndPrint) {
  m_docs.NewNumberedDocument(QStringLiteral("AC Line Event Log #"), m_report);
  QSignalSpy changed(&m_docs, &DocumentManager::ActiveDocumentChanged);
  m_mdi.closeAllSubWindows();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Windows(), 0);
  EXPECT_GE(changed.count(), 1);
  EXPECT_FALSE(m_docs.CanSave());
  EXPECT_FALSE(m_docs.CanPrint());
  m_docs.saveNames = {Path(QStringLiteral("x.log"))};
  m_docs.SaveFileAs();
  m_docs.Print();
  EXPECT_EQ(m_docs.saveDialogs, 0);
  EXPECT_TRUE(m_ui.boxes.isEmpty());
}

// Print first asks an OK/Cancel question naming the caption. Cancel ends before the printer
// dialog, and OK reaches it. No selection exists, so hasSelection is false, and the empty
// printToPdf cancels that dialog.
TEST_F(DocumentManagerTest, PrintAsksFirstAndCancelEndsTheCommand) {
  frmLog* doc = m_docs.NewNumberedDocument(QStringLiteral("Chronological Event Log #"), m_report);
  m_ui.answers = {Answer::Cancel};
  m_docs.Print();
  ASSERT_EQ(m_ui.boxes.size(), 1);
  EXPECT_EQ(m_ui.boxes[0].title, QStringLiteral("Print Event Log Window"));
  EXPECT_EQ(m_ui.boxes[0].text, QStringLiteral("Print ") + doc->Caption() + QStringLiteral("?"));
  EXPECT_EQ(m_ui.boxes[0].icon, Icon::Question);
  EXPECT_EQ(m_ui.boxes[0].buttons, Buttons::OkCancel);
  EXPECT_EQ(m_docs.printDialogs, 0);

  m_ui.answers = {Answer::Ok};  // OK, then Cancel in the printer dialog
  m_docs.Print();
  EXPECT_EQ(m_docs.printDialogs, 1);
  EXPECT_FALSE(m_docs.offeredSelection);
}

TEST_F(DocumentManagerTest, PrintingASelectionPrintsOnlyTheSelectedText) {
  if (!test::HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  frmLog* doc = m_docs.NewNumberedDocument(QStringLiteral("Previous Fail Event Log #"),
                                           QStringLiteral("alpha beta\r\ngamma delta\r\nomega"));
  // In the text box's LF text "alpha beta\ngamma delta...", "beta" starts at 6, and "gamma" runs
  // from 11 up to 16. The selection therefore covers "beta" through "gamma", and SelectedText
  // returns it with a CRLF line end.
  QTextCursor c = doc->TextBox()->textCursor();
  c.setPosition(6);                            // "beta"
  c.setPosition(16, QTextCursor::KeepAnchor);  // ... through "gamma"
  doc->TextBox()->setTextCursor(c);
  EXPECT_EQ(doc->SelectedText(), QStringLiteral("beta\r\ngamma"));

  struct Case {
    bool keepSelection;
    QStringList words;
  };
  const Case cases[] = {
      {true, {QStringLiteral("beta"), QStringLiteral("gamma")}},
      {false,
       {QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("gamma"),
        QStringLiteral("delta"), QStringLiteral("omega")}},
  };
  int n = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.keepSelection);
    // Each case writes to its own file, sel0.pdf and then sel1.pdf, so words from the first print
    // cannot appear in the second.
    m_docs.printToPdf = Path(QStringLiteral("sel%1.pdf").arg(n++));
    m_docs.keepSelection = k.keepSelection;
    m_ui.answers = {Answer::Ok};
    m_docs.Print();
    EXPECT_TRUE(m_docs.offeredSelection);
    QStringList printed;
    for (const auto& w : test::PdfWords(m_docs.printToPdf)) printed << w.text;
    EXPECT_EQ(printed, k.words);
  }
}

// While the log window is active, CanReport is false. Once the editor is active, SaveFileAs goes
// to the editor with no save dialog, and CanPrint is false. The report is numbered #2 because the
// log already took #1 from the shared count, and its text gains a trailing CRLF.
TEST_F(DocumentManagerTest, ConfigurationReportOpensANumberedDocumentFromTheEditor) {
  m_docs.NewNumberedDocument(QStringLiteral("AC Line Event Log #"), m_report);
  EXPECT_FALSE(m_docs.CanReport());
  auto* editor = new FakeEditor;
  m_mdi.addSubWindow(editor)->show();
  m_mdi.setActiveSubWindow(m_mdi.subWindowList().last());
  EXPECT_TRUE(m_docs.CanReport());
  EXPECT_TRUE(m_docs.CanSave());
  EXPECT_FALSE(m_docs.CanPrint());
  m_docs.SaveFileAs();
  EXPECT_EQ(editor->saves, 1);
  EXPECT_EQ(m_docs.saveDialogs, 0);

  m_docs.ConfigurationReport();
  frmLog* report = m_docs.ActiveDocument();
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->Caption(), QStringLiteral("Configuration Report #2  (unsaved)"));
  EXPECT_EQ(report->Text(), QStringLiteral("\r\nChannel 1 permissive with 2\r\n"));
}

}  // namespace
}  // namespace varno

namespace varno {
namespace {

// The main window's File menu and buttons as ConnectFileMenu finds them.
TEST(FileMenu, ItemsFollowTheActiveDocument) {
  // Actions are created disabled and named the way ConnectFileMenu looks them up; toolbar buttons
  // are plain actions found by name as well.
  ScriptedUi ui;
  Session session(ui);
  QWidget frame;
  auto* mdi = new QMdiArea(&frame);
  auto* file = new QMenu(&frame);
  file->setObjectName(QStringLiteral("mnuFile"));
  const auto add = [&](const char* name) {
    QAction* a = file->addAction(QLatin1String(name));
    a->setObjectName(QLatin1String(name));
    a->setEnabled(false);
    return a;
  };
  QAction* open = add("mnuOpenFile");
  QAction* save = add("mnuSaveFileAs");
  QAction* print = add("mnuPrint");
  QAction* report = add("mnuConfigReport");
  QAction* saveButton = add("tbrSaveLog");
  QAction* printButton = add("tbrPrintLog");
  TestDocuments docs(session, ui, mdi);
  ConnectFileMenu(docs, &frame);

  // With no document open, only Open is enabled.
  EXPECT_TRUE(open->isEnabled());
  for (QAction* a : {save, print, report, saveButton, printButton}) EXPECT_FALSE(a->isEnabled());

  QTemporaryDir dir;
  frmLog* doc =
      docs.NewNumberedDocument(QStringLiteral("AC Line Event Log #"), QStringLiteral("x"));
  for (QAction* a : {save, print, saveButton, printButton}) EXPECT_TRUE(a->isEnabled());
  EXPECT_FALSE(report->isEnabled());  // no configuration editor is built yet

  docs.saveNames = {dir.filePath(QStringLiteral("ac.log"))};
  // Triggering Save takes the queued name; afterwards Save and its toolbar button are disabled
  // together, while Print stays enabled.
  save->trigger();
  EXPECT_FALSE(doc->IsUnsaved());
  EXPECT_FALSE(save->isEnabled());
  EXPECT_FALSE(saveButton->isEnabled());
  EXPECT_TRUE(print->isEnabled());

  // The Cancel answer stops at the print question, whose title shows that the menu action reached
  // Print.
  ui.answers = {Answer::Cancel};
  print->trigger();
  ASSERT_EQ(ui.boxes.size(), 1);
  EXPECT_EQ(ui.boxes[0].title, QStringLiteral("Print Event Log Window"));

  docs.openNames = {dir.filePath(QStringLiteral("ac.log"))};
  open->trigger();
  EXPECT_EQ(mdi->subWindowList().size(), 2);

  // After the deferred deletes run, no window remains, and Print and its button are disabled.
  mdi->closeAllSubWindows();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(print->isEnabled());
  EXPECT_FALSE(printButton->isEnabled());
}

}  // namespace
}  // namespace varno
