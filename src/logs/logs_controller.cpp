#include "logs/logs_controller.h"

#include "app/session.h"
#include "docs/document_manager.h"

namespace varno {

LogsController::LogsController(Session& session, Ui& ui, DocumentManager& documents,
                               QObject* parent)
    : QObject(parent), m_session(session), m_ui(ui), m_documents(documents), m_retrieval(session) {
  // Each document opens as soon as its log is complete, so a later failure keeps it on screen.
  m_retrieval.DocumentReady = [this](const LogDocument& doc) {
    m_documents.NewDocument(doc.caption, doc.text);
  };
}

void LogsController::SetSignalSequenceStep(std::function<void()> step) {
  m_retrieval.FetchSignalSequenceFirst = std::move(step);
}

void LogsController::GetLogs(int index) {
  // The menu is disabled while a request runs, but a click queued during a wait must not
  // start a second retrieval inside the first.
  if (m_running) return;
  m_running = true;
  m_retrieval.GetLogs(index);
  m_running = false;
}

}  // namespace varno
