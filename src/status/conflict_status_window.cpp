/*
 * Ties the three conflict-monitor windows to the shared StatusWindow base. Each constructor passes
 * its object name and its style, and the base starts from the blank layout of that style.
 * ShowStatus keeps the record in m_shown and redraws from LayoutConflictStatus, passing the
 * monitor id and whether the flashing picture is shown.
 */
#include "status/conflict_status_window.h"

#include "status/conflict_status_layout.h"

namespace varno {

ConflictStatusWindow::ConflictStatusWindow(const char* name, ConflictStatusStyle style, Session& s,
                                           StatusRefresh& refresh, std::function<void()> runDecoder,
                                           QWidget* parent)
    : StatusWindow(name, BlankConflictStatusLayout(style), s, refresh, std::move(runDecoder),
                   parent) {}

void ConflictStatusWindow::ShowStatus(const QString& caption, const ConflictStatus& status) {
  // The record is stored before drawing, so Shown() returns what is on screen until ForgetShown
  // clears it.
  m_shown = status;
  ShowLayout(caption, LayoutConflictStatus(status), status.MonitorId, status.pictureShown);
}

frm210StatusRms::frm210StatusRms(Session& s, StatusRefresh& refresh,
                                 std::function<void()> runDecoder, QWidget* parent)
    : ConflictStatusWindow("frm210StatusRms", ConflictStatusStyle::Model210, s, refresh,
                           std::move(runDecoder), parent) {}

frmOrvalStatusRms::frmOrvalStatusRms(Session& s, StatusRefresh& refresh,
                                     std::function<void()> runDecoder, QWidget* parent)
    : ConflictStatusWindow("frmOrvalStatusRms", ConflictStatusStyle::Orval, s, refresh,
                           std::move(runDecoder), parent) {}

frmStatusBox::frmStatusBox(Session& s, StatusRefresh& refresh, std::function<void()> runDecoder,
                           QWidget* parent)
    : ConflictStatusWindow("frmStatusBox", ConflictStatusStyle::Short, s, refresh,
                           std::move(runDecoder), parent) {}

}  // namespace varno
