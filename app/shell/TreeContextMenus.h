#pragma once
// The tree's context menu and the "&Communication" popup of a service
// document: which exchange and session commands they offer follows the
// document's tree mode, its marks, its description and its session.
#include "app/shell/AdvancedTreeCtrl.h"
#include "ui/Frame.h"

class NodeModel;
class CAdvancedTreeView;

// What the menus need of a service document.
class ServiceTreeDocument {
public:
    virtual ~ServiceTreeDocument() = default;
    virtual int getTreeMode() const = 0;
    virtual bool hasDeviceDescription() const = 0;
    // The description carries the OP flag.
    virtual bool isOpDescription() const = 0;
    virtual bool hasMarkedItems() const = 0;
    virtual bool hasConnectedSession() const = 0;
};

class ServiceContextMenuHandler : public ContextMenuHandler {
public:
    // The selected model is asked of the view, or of the callback in tests.
    ServiceContextMenuHandler(int menuId, ServiceTreeDocument* document, CAdvancedTreeView* view);
    ui::Menu buildMenu(ui::TreeItem hitItem) override;
    // The menu for a selected model (null: none).
    ui::Menu buildMenuFor(NodeModel* selected, bool hasHitItem) const;

private:
    ServiceTreeDocument* m_document;
    CAdvancedTreeView* m_view;
};

class ServiceCommunicationMenuHandler {
public:
    static ServiceCommunicationMenuHandler& getInstance();
    // Fills the popup for the document (null: none) and the modem state.
    void fillPopup(int menuId, ServiceTreeDocument* document, ui::MenuItem& popup, bool modemConnected);
    void fillItems(ui::MenuItem& popup, bool modemConnected) const;

private:
    int m_menuId = 15739;
    ServiceTreeDocument* m_document = nullptr;
};
