/*
 * Exports a profile in stages: a file dialog yields the path, a strategy chosen by the extension
 * builds the whole text in memory, and the text goes to disk in pieces through an atomic writer.
 * The progress object is consulted after the text is built and after each piece written, and a
 * false answer ends the export. Errors travel as text through the error parameters, and
 * runProfileExport shows them in a message box.
 */
#include "views/profiles/ProfileExport.h"

#include <cerrno>
#include <cstdio>
#include <memory>

#include "base/CAppRegistry.h"
#include "base/ExportFile.h"
#include "platform/AtomicFile.h"
#include "platform/FileMode.h"
#include "ui/Application.h"
#include "ui/Services.h"
#include "ui/Text.h"
#include "viewmodelcat/profiles/ProfileModel.h"
#include "viewmodelcat/framework/ViewModelTracer.h"
#include "views/dialogs/StatusDialog.h"

namespace {

constexpr size_t kPieceBytes = 256 * 1024;

void traceExport(const CString& text, bool error)
{
    if (Tracer* tracer = ViewModelTracer::getInstance()->getTracer()) {
        if (error)
            tracer->traceError(text);
        else
            tracer->traceInfo(text);
    }
}

CString exportText(ProfileModel& model, const std::string& path, CString& error)
{
    // A dot counts only after the last slash, so "out.d/list" has no extension and "Day.XLS" gives
    // "xls". No strategy is made for "qx", hence its empty text.
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    CString extension = dot != std::string::npos && (slash == std::string::npos || dot > slash)
                            ? CString(path.substr(dot + 1).c_str())
                            : CString();
    extension.MakeLower();
    std::unique_ptr<ProfileModelStrategy> strategy;
    if (extension == "xls")
        strategy = std::make_unique<ProfileModelStrategyExportExcel>(false);
    else if (extension != "qx")
        strategy = std::make_unique<ProfileModelStrategyExportRaw>(false);
    CString text;
    if (!strategy)
        return text;
    // The device description is carried over from the model's current strategy, and this has to
    // precede the build below.
    if (model.getStrategy())
        strategy->setDeviceDescription(model.getStrategy()->getDeviceDescription());
    strategy->getValueString(text, model.getProfileAttribute(), model.getSpecText(), true);
    // Read after getValueString, since the error belongs to that build; the text can still hold a
    // header when it is set.
    error = strategy->getBuildError();
    return text;
}

} // namespace

ProfileProgress::ProfileProgress(const CString& text, int steps) : m_steps(steps)
{
    m_dialog = StatusDialog::getInstance(false, false);
    if (!m_dialog) {
        m_dialog = openStatusDialog(0, true);
        // Only a dialog opened here is closed by the destructor; a borrowed one stays open.
        m_own = m_dialog != nullptr;
        if (m_dialog && !m_dialog->hasDialogWindow())
            m_dialog->createWindow();
    }
    if (!m_dialog)
        return;
    // Clears a Cancel left from an earlier job, which would otherwise end this one at its first
    // at().
    m_dialog->setCancelPressed(false);
    m_dialog->enableCancel(true);
    m_dialog->setProgressRange(0, steps, 1, false);
    m_dialog->setStatusText(text);
    m_dialog->showDialog(true);
}

ProfileProgress::~ProfileProgress()
{
    if (m_own)
        closeStatusDialog();
}

bool ProfileProgress::at(int step)
{
    if (!m_dialog)
        return true;
    // stepIt moves the bar by one, so it catches up from m_shown: after at(1000), at(2000) steps
    // 1000 times. A step already passed moves nothing but still runs events and reads Cancel.
    while (m_shown < step && m_shown < m_steps) {
        m_dialog->stepIt();
        ++m_shown;
    }
    ui::Application::processEvents();
    return !m_dialog->isCancelPressed();
}

ProfileExportResult writeProfileExport(ProfileModel& model, const std::string& path, CString& error)
{
    error.Empty();
    CString buildError;
    const CString text = exportText(model, path, buildError);
    const size_t length = static_cast<size_t>(text.GetLength());
    // 600000 bytes make 600000 / 262144 + 1 = 3 pieces and a range of 4, as the first step stands
    // for the built text. An empty text writes no piece, but the file is still opened and
    // committed.
    const int pieces = static_cast<int>(length / kPieceBytes) + 1;
    ProfileProgress progress("Exporting the profile ...", pieces + 1);
    int step = 0;
    if (!progress.at(++step)) {
        traceExport("Profile export cancelled: " + CString(path.c_str()), false);
        return ProfileExportResult::Cancelled;
    }
    // Cancelled or failed, the file the user had stays as it was.
    platform::AtomicFileWriter file;
    int err = file.open(path, platform::kOwnerOnlyFileMode);
    for (size_t at = 0; at < length && err == 0; at += kPieceBytes) {
        const size_t n = std::min(kPieceBytes, length - at);
        if (std::fwrite(text.GetString() + at, 1, n, file.file()) != n) {
            // EIO stands in when errno is 0, so that a short write cannot look like success to the
            // loop and the commit.
            err = errno != 0 ? errno : EIO;
        } else if (!progress.at(++step)) {
            file.discard();
            traceExport("Profile export cancelled: " + CString(path.c_str()), false);
            return ProfileExportResult::Cancelled;
        }
    }
    if (err == 0)
        err = file.commit();
    if (err != 0) {
        error = exportWriteError(path, err);
        traceExport(error, true);
        return ProfileExportResult::Failed;
    }
    // Checked after the commit, so a build error reports Failed although the file has been
    // written.
    if (!buildError.IsEmpty()) {
        // The header and preamble are in the file; the rows are not.
        error = buildError;
        return ProfileExportResult::Failed;
    }
    return ProfileExportResult::Written;
}

ProfileExportResult runProfileExport(ProfileModel& model, ui::Window* parent)
{
    ui::FileDialogRequest request;
    request.kind = ui::FileDialogRequest::Save;
    request.defaultExtension = "txt";
    request.fileName = ui::toUtf8(defaultProfileExportName(model));
    request.filter = kProfileExportFilter;
    request.parent = parent;
    request.folder = ui::toUtf8(CAppRegistry().readString("CurrentDirectory", "ExportFiles", ""));
    const ui::FileDialogResult chosen = ui::fileDialog(request);
    if (!chosen.ok || chosen.paths.empty())
        return ProfileExportResult::NotAsked;
    CString error;
    const ProfileExportResult result = writeProfileExport(model, chosen.paths[0], error);
    // Cancelled shows no box, because the user asked for it.
    if (result == ProfileExportResult::Failed) {
        ui::MessageBoxRequest box;
        box.text = ui::toUtf8(error);
        box.caption = "Export";
        box.type = ui::MB_OK | ui::MB_ICONSTOP;
        box.parent = parent;
        ui::messageBox(box);
    }
    return result;
}
