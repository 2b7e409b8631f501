/*
 * Drives one communication job after another from a dialog timer. startCountdown sets the position
 * and starts the timer; onTimer counts down in 25 ms steps, stops the timer at zero, runs one job
 * and, if it succeeded, calls startCountdown again. The job runs inside the timer handler, through
 * the runner when one is set, else through the document.
 */
#include "app/devicedocs/ContinuousComDlg.h"

#include <mutex>

#include "app/devicedocs/ServiceDeviceDoc.h"
#include "viewmodelcat/framework/ComSpec.h"
#include "ui/Controls.h"

namespace {

// Each dialog's constructor calls this, but call_once lets the template be registered a single
// time.
void registerContinuousTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        constexpr ui::Style visible = ui::WS_CHILD | ui::WS_VISIBLE;
        ui::DialogTemplate t;
        t.id = ContinuousComDlg::kTemplateId;
        t.cx = 200;
        t.cy = 62;
        t.caption = "Quorla";
        t.items = {
            {ui::ItemKind::Progress, ContinuousComDlg::kProgressId, "Progress1", 7, 7, 186, 10, visible | ui::WS_BORDER},
            {ui::ItemKind::Static, ContinuousComDlg::kTextId, "Waiting for next communication", 7, 22, 186, 10,
             visible | ui::SS_CENTER},
            {ui::ItemKind::Button, ui::IDCANCEL, "Cancel", 75, 40, 50, 14, visible | ui::WS_TABSTOP},
        };
        ui::registerDialogTemplate(t);
    });
}

} // namespace

ContinuousComDlg::ContinuousComDlg(bool read, ServiceDeviceDoc* document, ui::Window* parent)
    : ui::Dialog(kTemplateId, parent), m_read(read), m_document(document)
{
    registerContinuousTemplate();
}

bool ContinuousComDlg::onInitDialog()
{
    ui::Dialog::onInitDialog();
    startCountdown(kFirstCountdown);
    return true;
}

void ContinuousComDlg::startCountdown(int from)
{
    // From 25 the first tick reaches zero; from 5000 it takes 200 ticks.
    m_position = from;
    if (auto* bar = getItemAs<ui::ProgressBar>(kProgressId)) {
        bar->setRange(0, from);
        bar->setPos(from);
        bar->setStep(-kIntervalMs);
    }
    setTimer(kTimerId, kIntervalMs);
}

void ContinuousComDlg::onTimer(int id)
{
    if (id != kTimerId)
        return ui::Dialog::onTimer(id);
    m_position -= kIntervalMs;
    if (auto* bar = getItemAs<ui::ProgressBar>(kProgressId))
        bar->setPos(m_position < 0 ? 0 : m_position);
    if (m_position > 0)
        return;
    // Stopped before the job, so that a tick handled while it runs cannot start a second one.
    killTimer(kTimerId);
    // One plain run: neither continuous nor complete.
    ComSpec job(m_read ? 1 : 0, 0, 0, 1);
    ++m_runs;
    const bool ok = m_runner ? m_runner(job) : (m_document && m_document->executeCommunication(job));
    // The window may be gone after the job; there is then no countdown to start and no dialog to
    // end.
    if (!hasWindow())
        return;
    if (ok)
        startCountdown(kNextCountdown);
    else
        endDialog(ui::IDCANCEL);
}
