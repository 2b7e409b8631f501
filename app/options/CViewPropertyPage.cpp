#include "app/options/CViewPropertyPage.h"

#include "base/CAppRegistry.h"
#include "views/controls/RegistryControls.h"

namespace {

constexpr const char* kStartSection = "ZuraViv";
constexpr const char* kSessionDlg = "SessionDlgAtStartUp";
constexpr const char* kReload = "ReLoadLastDocumentAtStartUp";

} // namespace

CViewPropertyPage::CViewPropertyPage(CQorOptions* sheet)
    : PersistentPropertyPage(kTemplateId, "View", sheet, GeneralGroup)
{
    using namespace pageStyle;
    registerPageTemplate(kTemplateId, 250, 110, "View",
                         {
                             {ui::ItemKind::Button, ID_TREE_IDS, "Show tree ID's", 14, 14, 150, 10, kCheck},
                             {ui::ItemKind::Button, ID_STARTUP_GROUP, "Startup Behaviour", 7, 34, 236, 60, kGroupBox},
                             {ui::ItemKind::Button, ID_SHOW_CENTER, "show communication center", 14, 48, 200, 10,
                              kTab | ui::WS_GROUP | ui::BS_AUTORADIOBUTTON},
                             {ui::ItemKind::Button, ID_OPEN_LAST, "open last device description", 14, 62, 200, 10,
                              kTab | ui::BS_AUTORADIOBUTTON},
                             {ui::ItemKind::Button, ID_BLANK, "blank screen", 14, 76, 200, 10,
                              kTab | ui::BS_AUTORADIOBUTTON},
                         });
    ownCheck(ID_TREE_IDS, "ViewModelCat", "ShowHelpID", 0);
}

int CViewPropertyPage::startupChoice(int s, int r)
{
    if (s == 0)
        return r == 0 ? 2 : (r > 0 ? 1 : 0);
    if (s > 0)
        return 0;
    return r > 0 ? 1 : 0;
}

bool CViewPropertyPage::onInitDialog()
{
    PersistentPropertyPage::onInitDialog();
    // The general sheet does not persist its pages: this one keeps its own.
    boundAt(ID_TREE_IDS)->load();
    CAppRegistry store;
    const int s = static_cast<int>(store.readNumber(kStartSection, kSessionDlg, static_cast<DWORD>(-1)));
    const int r = static_cast<int>(store.readNumber(kStartSection, kReload, static_cast<DWORD>(-1)));
    m_choice = startupChoice(s, r);
    const int ids[] = {ID_SHOW_CENTER, ID_OPEN_LAST, ID_BLANK};
    for (int i = 0; i < 3; ++i)
        checkButton(ids[i], i == m_choice ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    return true;
}

void CViewPropertyPage::onOK()
{
    if (!hasWindow())
        return;
    m_choice = isButtonChecked(ID_SHOW_CENTER) == ui::BST_CHECKED ? 0
               : isButtonChecked(ID_OPEN_LAST) == ui::BST_CHECKED ? 1
                                                                  : 2;
    CAppRegistry store;
    const bool written = boundAt(ID_TREE_IDS)->save() && store.writeNumber(kStartSection, kSessionDlg, m_choice == 0 ? 1 : 0) &&
                         store.writeNumber(kStartSection, kReload, m_choice == 1 ? 1 : 0);
    if (!written)
        noteSaveFailure();
    PersistentPropertyPage::onOK();
}
