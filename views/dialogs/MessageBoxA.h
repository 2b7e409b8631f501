#pragma once
// Every message box of the program: texts from string ids or formats, the
// error chain of an error handler as one report, the caption by the icon.
// Each box keeps the cursor that was shown before it (a job's wait cursor
// comes back), and a box asked for on a worker thread is shown by the GUI
// thread while the worker waits, no longer than the worker's wait bound
// (ui::GuiThread::WaitBound) when it has one.
#include <initializer_list>

#include "base/ErrorHandlerInterface.h"
#include "base/TextFormat.h"
#include "platform/CString.h"
#include "platform/Types.h"

class ReturnValues {
public:
    static constexpr int AnswerOk = 1;
    static constexpr int AnswerCancel = 2;
    virtual ~ReturnValues() = default;
};

class MessageBoxA : public ReturnValues {
public:
    static constexpr UINT ButtonsOk = 0;
    static constexpr UINT ButtonsOkCancel = 1;
    static constexpr UINT ButtonsRetryCancel = 5;
    static constexpr UINT ButtonsAbortRetryIgnore = 2;
    static constexpr UINT ButtonsYesNo = 4;
    static constexpr UINT ButtonsYesNoCancel = 3;
    static constexpr UINT IconInformation = 0x40;
    static constexpr UINT IconExclamation = 0x30;
    static constexpr UINT IconStop = 0x10;
    static constexpr UINT IconQuestion = 0x20;
    static constexpr int AnswerAbort = 3;
    static constexpr int AnswerNo = 7;
    static constexpr int AnswerRetry = 4;
    static constexpr int AnswerYes = 6;
    static constexpr UINT DefaultButton2 = 0x100;
    static constexpr UINT DefaultButton3 = 0x200;

    // String ids of the caption suffixes.
    static constexpr UINT kWarningTitleId = 15792;
    static constexpr UINT kErrorTitleId = 15793;
    static constexpr UINT kInformationTitleId = 15794;

    static int showMessageBox(const CString& text, UINT buttons, UINT icon, UINT helpId);
    static int showMessageBoxById(UINT stringId, UINT buttons, UINT icon, UINT helpId);
    // The text of formatId filled with args (ResourceMgmt::formatString);
    // empty when it is missing or does not match them.
    static int showMessageBoxF(UINT formatId, UINT buttons, UINT icon, std::initializer_list<textFormat::Arg> args = {});
    static int showInfoMessageF(UINT formatId, std::initializer_list<textFormat::Arg> args = {});
    static int showErrorHandlerReport(const ErrorHandlerInterface* errorHandler, UINT buttons, UINT helpId,
                                      const CString& extraText, bool tabbed);
    static int showErrorHandlerReportById(const ErrorHandlerInterface* errorHandler, UINT buttons, UINT helpId,
                                          UINT extraTextId, bool tabbed);

    // The application's rules for every box: the type of a box without an
    // icon (OK, OK/Cancel, Yes/No/Cancel and Yes/No warn) and its caption.
    static UINT effectiveType(UINT type);
    static CString captionFor(UINT type);

    virtual ~MessageBoxA() override = default;

private:
    MessageBoxA() = default;
    static int show(const CString& text, UINT type, UINT helpId);
    static int showFormatted(UINT formatId, UINT type, std::initializer_list<textFormat::Arg> args);
};
