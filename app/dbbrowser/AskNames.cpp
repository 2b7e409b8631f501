#include "app/dbbrowser/AskNames.h"

#include <functional>
#include <memory>

#include "app/dbbrowser/DBLoadStoreHelpers.h"
#include "app/dbbrowser/SaveAsDlg.h"
#include "base/ResourceMgmt.h"
#include "ui/Styles.h"
#include "views/dialogs/MessageBoxA.h"

namespace {

constexpr UINT kDescriptionPrompt = 11097;  // "Save device description <%s> with the following name and type"
constexpr UINT kViewMaskPrompt = 29962;     // "Save view mask <%s>"
constexpr UINT kTooLong = 11042;            // "Device description name is limited to 38 characters"
constexpr UINT kNameOfDescriptionOrMask = 49050;
constexpr int kMaxDescriptionName = 38;

// The message id that refuses the name; 0 for a valid one, -1 for an empty
// one (refused without a message).
using Check = std::function<int(const CString& name)>;

// The dialog as set up for its last run.
bool askValidName(std::unique_ptr<SaveAsDlg>& dialog, const std::function<void(SaveAsDlg&)>& setUp, CString& name,
                  const Check& check)
{
    for (;;) {
        dialog = std::make_unique<SaveAsDlg>(nullptr);
        setUp(*dialog);
        dialog->setName(name);
        const bool ok = dialog->doModal() == ui::IDOK;
        name = dialog->getName();
        if (!ok)
            return false;
        const int refusal = check(name);
        if (refusal == 0)
            return true;
        if (refusal > 0)
            MessageBoxA::showMessageBoxById(static_cast<UINT>(refusal), MessageBoxA::ButtonsOk, MessageBoxA::IconExclamation, 0);
    }
}

CString prompt(UINT id, const CString& name)
{
    CString text;
    ResourceMgmt::formatString(text, id, {name});
    return text;
}

} // namespace

bool askDescriptionName(CString& name, const CString&, bool& order, bool& article, ui::Window* parent)
{
    const bool articleIn = article;
    const bool orderIn = order;
    const CString text = prompt(kDescriptionPrompt, name);
    std::unique_ptr<SaveAsDlg> dialog;
    auto setUp = [&](SaveAsDlg& d) {
        d.setParentWindow(parent);
        if (articleIn)
            d.setArticleMode();
        else if (orderIn)
            d.setOrderMode();
        d.setPrompt(text);
    };
    const bool confirmed = askValidName(dialog, setUp, name, [articleIn](const CString& n) {
        if (n.IsEmpty())
            return -1;
        if (dbHelpers::hasInvalidNameCharacter(n))
            return static_cast<int>(dbHelpers::kNoSpecialCharacters);
        if (dbHelpers::existsDeviceDescription(n) || dbHelpers::existsViewMask(n + "_I") ||
            (articleIn && dbHelpers::existsViewMask(n)))
            return static_cast<int>(kNameOfDescriptionOrMask);
        if (n.GetLength() > kMaxDescriptionName)
            return static_cast<int>(kTooLong);
        return 0;
    });
    if (confirmed) {
        order = dialog->isOrder();
        article = dialog->isArticle();
    }
    return confirmed;
}

bool askViewMaskName(CString& name, const CString&, ui::Window* parent)
{
    const CString text = prompt(kViewMaskPrompt, name);
    std::unique_ptr<SaveAsDlg> dialog;
    auto setUp = [&](SaveAsDlg& d) {
        d.setParentWindow(parent);
        d.setViewMaskMode();
        d.setPrompt(text);
    };
    return askValidName(dialog, setUp, name, [](const CString& n) {
        if (n.IsEmpty())
            return -1;
        if (dbHelpers::hasInvalidNameCharacter(n))
            return static_cast<int>(dbHelpers::kNoSpecialCharacters);
        return dbHelpers::existsViewMask(n) ? static_cast<int>(dbHelpers::kNameExists) : 0;
    });
}
