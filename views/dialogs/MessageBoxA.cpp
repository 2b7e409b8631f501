#include "views/dialogs/MessageBoxA.h"

#include "base/RealError.h"
#include "base/ResourceMgmt.h"
#include "ui/Application.h"
#include "ui/GuiThread.h"
#include "ui/Services.h"
#include "ui/Text.h"
#include "views/dialogs/SaveCursor.h"
#include "views/dialogs/WindowTitle.h"

namespace {

constexpr UINT kIconMask = 0xF0;
constexpr UINT kButtonMask = 0x0F;

} // namespace

UINT MessageBoxA::effectiveType(UINT type)
{
    if ((type & kIconMask) == 0) {
        const UINT buttons = type & kButtonMask;
        if (buttons == ButtonsOk || buttons == ButtonsOkCancel || buttons == ButtonsYesNoCancel
            || buttons == ButtonsYesNo)
            type |= IconExclamation;
    }
    return type;
}

CString MessageBoxA::captionFor(UINT type)
{
    CString suffix;
    switch (effectiveType(type) & kIconMask) {
    case IconInformation:
        suffix = ResourceMgmt::loadStringOr(kInformationTitleId, "Information");
        break;
    case IconStop:
        suffix = ResourceMgmt::loadStringOr(kErrorTitleId, "Error");
        break;
    case IconExclamation:
        suffix = ResourceMgmt::loadStringOr(kWarningTitleId, "Warning");
        break;
    default:
        break;
    }
    const CString name = getApplicationTitle();
    if (suffix.IsEmpty())
        return name;
    if (name.IsEmpty())
        return suffix;
    return name + " - " + suffix;
}

int MessageBoxA::show(const CString& text, UINT type, UINT helpId)
{
    ui::MessageBoxRequest request;
    request.text = ui::toUtf8(text);
    request.type = effectiveType(type);
    request.caption = ui::toUtf8(captionFor(type));
    request.helpId = helpId;
    // A worker never shows a window itself: the GUI thread does, and the
    // worker waits for the answer.
    return ui::GuiThread::showBox(request, [](const ui::MessageBoxRequest& asked) {
        ui::MessageBoxRequest shown = asked;
        shown.parent = ui::Application::mainWindow();
        SaveCursor cursor;
        return ui::messageBox(shown);
    });
}

int MessageBoxA::showMessageBox(const CString& text, UINT buttons, UINT icon, UINT helpId)
{
    return show(text, buttons | icon, helpId);
}

int MessageBoxA::showMessageBoxById(UINT stringId, UINT buttons, UINT icon, UINT helpId)
{
    CString text;
    ResourceMgmt::loadString(text, stringId);
    return show(text, buttons | icon, helpId != 0 ? helpId : stringId);
}

int MessageBoxA::showFormatted(UINT formatId, UINT type, std::initializer_list<textFormat::Arg> args)
{
    CString text;
    ResourceMgmt::formatString(text, formatId, args);
    return show(text, type, formatId);
}

int MessageBoxA::showMessageBoxF(UINT formatId, UINT buttons, UINT icon, std::initializer_list<textFormat::Arg> args)
{
    return showFormatted(formatId, buttons | icon, args);
}

int MessageBoxA::showInfoMessageF(UINT formatId, std::initializer_list<textFormat::Arg> args)
{
    return showFormatted(formatId, ButtonsOk | IconInformation, args);
}

int MessageBoxA::showErrorHandlerReport(const ErrorHandlerInterface* errorHandler, UINT buttons, UINT helpId,
                                        const CString& extraText, bool tabbed)
{
    const WORD count = errorHandler ? errorHandler->getErrorCount() : 0;
    if (helpId == 0 && errorHandler)
        helpId = errorHandler->getResourceId();

    // The icon and the category of the innermost error decide.
    UINT icon = IconStop;
    CString innermostCategory;
    if (count > 0) {
        const RealError* innermost = errorHandler->getErrorAt(static_cast<WORD>(count - 1));
        if (innermost) {
            if (innermost->getSeverity() == SEVERITY_WARNING)
                icon = IconExclamation;
            else if (innermost->getSeverity() == SEVERITY_INFO)
                icon = IconInformation;
        }
        innermostCategory = errorHandler->getErrorCategoryAt(static_cast<WORD>(count - 1));
    }
    const bool databaseError = innermostCategory == "DBInterfaceCat";

    CString report;
    for (WORD i = 0; i < count; ++i) {
        const RealError* e = errorHandler->getErrorAt(i);
        const bool innermost = i + 1 == count;
        if (!e || !(e->getCode() > 1 || (databaseError && innermost)))
            continue;
        CString piece = errorHandler->getErrorTextAt(i);
        const CString detail = errorHandler->getDetailTextAt(i);
        if (!detail.IsEmpty()) {
            piece += "\n";
            piece += detail;
        }
        if (!report.IsEmpty())
            report += "\n\n";
        if (tabbed) {
            piece.Replace("\n", "\n\t");
            report += errorHandler->getErrorCategoryAt(i) + ":\n\t" + piece;
        } else {
            report += piece;
        }
    }
    if (!extraText.IsEmpty()) {
        if (!report.IsEmpty() && report[report.GetLength() - 1] != '\n')
            report += "\n\n";
        report += extraText;
        report += "\n\n";
    }
    return show(report, icon | buttons, helpId);
}

int MessageBoxA::showErrorHandlerReportById(const ErrorHandlerInterface* errorHandler, UINT buttons, UINT helpId,
                                            UINT extraTextId, bool tabbed)
{
    CString extra;
    ResourceMgmt::loadString(extra, extraTextId);
    return showErrorHandlerReport(errorHandler, buttons, helpId, extra, tabbed);
}
