// The window side of the Get Logs menu: runs the retrieval and opens each finished document
// as an event-log window. Holds no protocol logic.
#pragma once

#include <QObject>
#include <functional>

#include "logs/log_retrieval.h"

namespace varno {

class Session;
class Ui;
class DocumentManager;

class LogsController : public QObject {
  Q_OBJECT
 public:
  LogsController(Session& session, Ui& ui, DocumentManager& documents, QObject* parent = nullptr);

  // The Click of the Get Logs menu's items (0 All Logs, 2 to 5 one log) and of the Get Logs
  // toolbar button (0).
  void GetLogs(int index);

  // The signal sequence retrieval, run first by All Logs while its menu is enabled.
  void SetSignalSequenceStep(std::function<void()> step);

 private:
  Session& m_session;
  Ui& m_ui;
  DocumentManager& m_documents;
  LogRetrieval m_retrieval;
  bool m_running = false;
};

}  // namespace varno
