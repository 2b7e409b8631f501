#include "app/shell/TreeContextMenus.h"

#include "app/shell/AdvancedTreeView.h"
#include "base/ResourceMgmt.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"
#include "viewmodelcat/generic/ServiceModel.h"

namespace {

namespace cmd {
constexpr int LoadMarked = 48007;
constexpr int AssociationViewUa = 48008;
constexpr int SendMarked = 48010;
constexpr int RuleResults = 48043;
constexpr int Mark = 48044;
constexpr int UnmarkAll = 48045;
constexpr int Unmark = 48053;
constexpr int SendSelected = 48056;
constexpr int LoadSelected = 48058;
constexpr int AssociationView = 48064;
constexpr int ExecuteService = 48067;
constexpr int Disconnect = 48069;
constexpr int CloseSessions = 48073;
constexpr int CommunicationCenter = 48078;
constexpr int NewConnection = 57600;
} // namespace cmd

bool in(int m, std::initializer_list<int> set)
{
    for (int v : set)
        if (v == m)
            return true;
    return false;
}

// Items take the template menu's text; a string id gives its own.
class MenuBuilder {
public:
    MenuBuilder(int templateId, ui::MenuItem& popup) : m_template(ui::findMenu(templateId)), m_popup(popup) {}

    void add(int id, int stringId = 0, bool grayed = false)
    {
        std::string text;
        if (stringId) {
            CString s;
            ResourceMgmt::loadString(s, static_cast<UINT>(stringId));
            text = ui::toUtf8(s);
        } else if (m_template) {
            if (const ui::MenuItem* item = m_template->find(id))
                text = item->text;
        }
        m_popup.items.emplace_back(id, text, std::vector<ui::MenuItem>{}, false, grayed);
        if (m_pendingAfterAdd) {
            m_pending = true;
            m_pendingAfterAdd = false;
        }
    }
    void separator() { m_popup.items.push_back(ui::MenuItem::separator()); }
    void separatorIfPending()
    {
        if (m_pending)
            separator();
        m_pending = false;
    }
    void setPending() { m_pending = true; }
    // Pending once the next item was added.
    void pendAfterNextAdd() { m_pendingAfterAdd = true; }
    bool empty() const { return m_popup.items.empty(); }

private:
    const ui::Menu* m_template;
    ui::MenuItem& m_popup;
    bool m_pending = false;
    bool m_pendingAfterAdd = false;
};

} // namespace

ServiceContextMenuHandler::ServiceContextMenuHandler(int menuId, ServiceTreeDocument* document, CAdvancedTreeView* view)
    : ContextMenuHandler(menuId), m_document(document), m_view(view)
{
}

ui::Menu ServiceContextMenuHandler::buildMenu(ui::TreeItem hitItem)
{
    return buildMenuFor(m_view ? m_view->getSelectedModel() : nullptr, hitItem != nullptr);
}

ui::Menu ServiceContextMenuHandler::buildMenuFor(NodeModel* selected, bool hit) const
{
    ui::Menu menu;
    if (!m_document)
        return menu;
    ui::MenuItem popup;
    MenuBuilder b(getMenuId(), popup);
    const int m = m_document->getTreeMode();
    if (m == 15 || m == 16)
        return menu;
    if (m_document->isOpDescription()) {
        b.add(cmd::RuleResults);
        menu.items = popup.items;
        return menu;
    }
    const auto* second = dynamic_cast<const Res2ndGenModel*>(selected);
    if (second && second->isNoFieldParam()) {
        // Only the session item below.
    } else if (dynamic_cast<const ServiceModel*>(selected)) {
        if (in(m, {0, 1, 2, 6, 7, 11, 12}))
            b.add(cmd::ExecuteService);
        else if (in(m, {3, 4}))
            b.add(cmd::ExecuteService, 15608);
    } else if (!m_document->hasDeviceDescription()) {
        b.add(cmd::AssociationViewUa);
        b.add(cmd::AssociationView);
        b.setPending();
    } else {
        const bool marked = m_document->hasMarkedItems();
        if (!in(m, {9, 10, 13, 14})) {
            b.pendAfterNextAdd();
            if (hit && m != 8) {
                b.add(cmd::Mark);
                if (marked)
                    b.add(cmd::Unmark);
            }
            if (marked)
                b.add(cmd::UnmarkAll);
        }
        if (in(m, {0, 1, 2, 6, 7, 11, 12})) {
            if (marked) {
                b.separatorIfPending();
                b.add(cmd::LoadMarked);
                b.add(cmd::SendMarked);
                b.setPending();
            }
            if (hit && in(m, {0, 1, 2})) {
                b.separatorIfPending();
                b.add(cmd::LoadSelected);
                b.add(cmd::SendSelected);
                b.setPending();
            }
        } else if (in(m, {3, 4})) {
            if (marked) {
                b.add(cmd::SendMarked, 15628, true);
                b.setPending();
            }
            if (hit) {
                b.add(cmd::SendSelected, 15626, true);
                b.setPending();
            }
        } else if (m == 8) {
            b.separatorIfPending();
            b.add(cmd::LoadMarked, 15783);
        } else if (in(m, {9, 10, 13, 14})) {
            if (m == 9 || m == 10)
                b.add(cmd::LoadMarked, 15789);
            b.add(cmd::SendMarked, 15790);
            b.separator();
            b.add(cmd::RuleResults, 15615);
            b.setPending();
        }
    }
    if (m_document->hasConnectedSession()) {
        b.separatorIfPending();
        b.add(cmd::Disconnect);
    }
    menu.items = popup.items;
    return menu;
}

ServiceCommunicationMenuHandler& ServiceCommunicationMenuHandler::getInstance()
{
    static ServiceCommunicationMenuHandler instance;
    return instance;
}

void ServiceCommunicationMenuHandler::fillPopup(int menuId, ServiceTreeDocument* document, ui::MenuItem& popup,
                                                bool modemConnected)
{
    m_menuId = menuId;
    m_document = document;
    fillItems(popup, modemConnected);
}

void ServiceCommunicationMenuHandler::fillItems(ui::MenuItem& popup, bool modemConnected) const
{
    popup.items.clear();
    MenuBuilder b(m_menuId, popup);
    ServiceTreeDocument* doc = m_document;
    if (doc) {
        if (doc->isOpDescription())
            return;
        const int m = doc->getTreeMode();
        if (m == 15 || m == 16)
            return;
        if (in(m, {0, 1, 2, 3, 4, 6, 7, 9, 10, 11, 12, 13, 14})) {
            if (doc->hasDeviceDescription()) {
                const bool marked = doc->hasMarkedItems();
                bool groupShown = false;
                if (!in(m, {9, 10, 13, 14})) {
                    b.add(cmd::Mark);
                    if (marked) {
                        b.add(cmd::Unmark);
                        b.add(cmd::UnmarkAll);
                    }
                    groupShown = true;
                }
                if (in(m, {0, 1, 2, 6, 7, 11, 12})) {
                    if (marked) {
                        b.separator();
                        b.add(cmd::LoadMarked);
                        b.add(cmd::SendMarked);
                    }
                    if (in(m, {0, 1, 2})) {
                        if (groupShown)
                            b.separator();
                        b.add(cmd::LoadSelected);
                        b.add(cmd::SendSelected);
                    }
                } else if (in(m, {3, 4})) {
                    if (marked) {
                        b.separator();
                        b.add(cmd::SendMarked, 15628);
                    } else if (groupShown) {
                        b.separator();
                    }
                    b.add(cmd::SendSelected, 15626);
                } else {
                    if (m == 9 || m == 10)
                        b.add(cmd::LoadMarked, 15789);
                    b.add(cmd::SendMarked, 15790);
                }
            } else {
                b.add(cmd::AssociationViewUa);
                b.add(cmd::AssociationView);
            }
        } else {
            b.add(cmd::AssociationView);
            b.add(cmd::AssociationViewUa);
        }
        if (!b.empty())
            b.separator();
    }
    const bool session = doc && doc->hasConnectedSession();
    if (session || modemConnected) {
        b.add(cmd::Disconnect);
        b.separator();
    }
    // Without a document the popup is where a connection starts.
    if (!doc)
        b.add(cmd::NewConnection);
    b.add(cmd::CommunicationCenter);
    if (session || modemConnected)
        b.add(cmd::CloseSessions);
}
