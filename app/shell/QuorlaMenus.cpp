#include "app/shell/QuorlaMenus.h"

#include "platform/Types.h"

namespace {

using ui::MenuItem;

MenuItem sep()
{
    return MenuItem::separator();
}

// The popups of the main menu; a document window's menu adds the
// document's commands to them (document set).
MenuItem filePopup(bool document)
{
    std::vector<MenuItem> items = {MenuItem(57600, "&New\tCtrl+N"), MenuItem(57601, "&Open...\tCtrl+O"),
                                   MenuItem(57602, "&Close"), MenuItem(57603, "&Save\tCtrl+S"),
                                   MenuItem(57604, "Save &As..."), sep()};
    if (document)
        items.insert(items.end(), {MenuItem(48088, "Save Logical Model..."),
                                   MenuItem(48092, "&Save Logical Model as Def File..."),
                                   MenuItem(48093, "Write File with Object Text"), sep()});
    items.insert(items.end(),
                 {MenuItem(50023, "Export Trans&fer File..."), MenuItem(50022, "Export &TOU to file (IEC W4)..."),
                  MenuItem(50039, "Export TOU to file (dlms)"), MenuItem(48094, "Update Firmware Version..."), sep(),
                  MenuItem(48001, "Page Set&up..."), MenuItem(57607, "&Print...\tCtrl+P"),
                  MenuItem(57609, "Print Pre&view"), MenuItem(57606, "P&rint Setup..."), sep(),
                  MenuItem(57616, "Recent File"), sep(), MenuItem(57665, "E&xit")});
    return MenuItem(0, "&File", items);
}

MenuItem viewPopup(bool document)
{
    std::vector<MenuItem> items = {MenuItem(59392, "&Toolbar"), MenuItem(59393, "&Status Bar"), sep(),
                                   MenuItem(48033, "Expand All"), MenuItem(48034, "Collapse All"),
                                   MenuItem(48030, "Folder Up\tCtrl+U"), MenuItem(48027, "&Generic View")};
    if (document)
        items.insert(items.end(),
                     {sep(), MenuItem(48029, "Show &Tree Leaves"), MenuItem(48009, "&Complete Tree"),
                      MenuItem(48076, "Reset Tree Icon"), sep(), MenuItem(48079, "Use Device Mask"),
                      MenuItem(48080, "Use Rule Mask"), MenuItem(48086, "Certification Feature"),
                      MenuItem(48087, "Extended Certification Feature"), MenuItem(48096, "&SAP Summary"), sep(),
                      // The database browser's, when it is the active window.
                      MenuItem(49002, "Re&fresh Content"), MenuItem(49009, "De&vice Descriptions"),
                      MenuItem(49008, "View &Mask")});
    return MenuItem(0, "&View", items);
}

MenuItem toolsPopup(bool document)
{
    std::vector<MenuItem> items = {MenuItem(48046, "Find...\tCtrl+F"), MenuItem(50009, "&Options..."),
                                   MenuItem(50044, "&Startup Language..."), sep(),
                                   MenuItem(49030, "Database &Browser..."), sep(),
                                   // The document's own rule grays it for other meter types.
                                   MenuItem(48063, "Group Field Param")};
    if (document)
        items.insert(items.end(), {sep(), MenuItem(48074, "Com&pare Trees"), MenuItem(48089, "Compare to &File..."),
                                   MenuItem(48090, "Compare to &Meter..."), MenuItem(48081, "Recalculate Tree"), sep(),
                                   MenuItem(48066, "Load IEC &Tree"), MenuItem(48072, "Load Ser&vice Tree"),
                                   MenuItem(48054, "&Remove Values")});
    return MenuItem(0, "&Tools", items);
}

// The node and mask tools of a document window.
MenuItem developerPopup()
{
    return MenuItem(0, "&Developer",
                    {MenuItem(48070, "Show Node Info"), MenuItem(48028, "Get Selected Node Info"),
                     MenuItem(48065, "List Mask Status"), MenuItem(48040, "Display View Mask Info"),
                     MenuItem(48012, "Rename"), sep(), MenuItem(48081, "Touch All 2ndG")});
}

ui::Menu barMenu(bool document)
{
    ui::Menu menu;
    menu.items = {
        filePopup(document),
        viewPopup(document),
        MenuItem(0, "&Communication",
                 {MenuItem(48078, "Communication Center..."), MenuItem(48069, "Disconnect &from Device\tCtrl+D"),
                  MenuItem(48073, "Close all Sessions")}),
        toolsPopup(document),
        MenuItem(0, "&Window",
                 {MenuItem(57648, "&New Window"), MenuItem(57650, "&Cascade"), MenuItem(57651, "&Tile"),
                  MenuItem(57649, "&Arrange Icons")}),
        MenuItem(0, "&Help",
                 {MenuItem(57667, "H&elp"), MenuItem(50041, "&Release Notes"), sep(), MenuItem(57664, "&About...")}),
    };
    return menu;
}

MenuItem hqMenu()
{
    return MenuItem(0, "HQ Menu",
                    {MenuItem(50011, "Show Tracer View"), MenuItem(50017, "Clear Tracer View"),
                     MenuItem(50042, "Tracer Settings..."), sep(), MenuItem(50026, "Convert to new LMO..."),
                     MenuItem(50031, "Configuration Parameterisation"), MenuItem(50077, "Show LORNE Elements"),
                     MenuItem(50035, "Export Production File...")});
}

MenuItem testMenu()
{
    return MenuItem(0, "&Test",
                    {MenuItem(50079, "&Load Def-Value File"), MenuItem(50032, "&Export User Log..."),
                     MenuItem(50033, "User Log &Viewer..."),
                     MenuItem(50037, "Export Production Line Parameters..."), MenuItem(50045, "Associate PRD file type "),
                     MenuItem(50046, "Tracer Test")});
}

// The templates of the tree's context menus and of the "&Communication"
// popup: the menu handlers take each entry's text from them.
MenuItem communicationMenu()
{
    return MenuItem(0, "Communication",
                    {MenuItem(48044, "&Mark for Exchange\tCtrl+M"), MenuItem(48053, "&Unmark Item"),
                     MenuItem(48045, "Unmar&k All"), sep(), MenuItem(48007, "&Load Marked Items from Device"),
                     MenuItem(48010, "&Send Marked Items to Device"), sep(),
                     MenuItem(48058, "Load &Current Selected Items from Device"),
                     MenuItem(48056, "Send Current Selected &Items to Device"), sep(),
                     MenuItem(48008, "&Association View (dlms UA View)"),
                     MenuItem(48064, "Association &View (Norvane View)"), MenuItem(48067, "&Execute dlms Service"),
                     MenuItem(48043, "Rule Results"), sep(), MenuItem(48069, "Disconnect &from Device\tCtrl+D"),
                     sep(), MenuItem(57600, "&New Connection..."), MenuItem(48078, "Communication Center..."),
                     MenuItem(48073, "Close all Sess&ions")});
}

MenuItem treeMenu()
{
    return MenuItem(0, "Tree", {MenuItem(48043, "Rule Results")});
}

// Takes the entry out of every popup.
void removeCommand(std::vector<MenuItem>& items, int id)
{
    for (auto it = items.begin(); it != items.end();) {
        if (it->id == id && !it->isPopup()) {
            it = items.erase(it);
            continue;
        }
        removeCommand(it->items, id);
        ++it;
    }
}

} // namespace

void registerQuorlaMenus()
{
    ui::registerMenu(15727, ui::Menu{{treeMenu()}});
    ui::registerMenu(15739, ui::Menu{{communicationMenu()}});
    ui::registerMenu(20021, ui::Menu{{hqMenu()}});
    ui::registerMenu(20051, ui::Menu{{testMenu()}});
    // The start appends "HQ Menu" without its "Configuration
    // Parameterisation", then "&Test"; a document window's menu has them
    // too.
    for (const bool document : {false, true}) {
        ui::Menu menu = barMenu(document);
        menu.appendPopup(hqMenu());
        removeCommand(menu.items, 50031);
        menu.appendPopup(testMenu());
        if (document)
            menu.appendPopup(developerPopup());
        ui::registerMenu(document ? 15711 : 20010, menu);
    }
    ui::registerAccelerators(20010, {{'D', ui::MOD_CONTROL, 48069},
                                     {'F', ui::MOD_CONTROL, 48046},
                                     {'M', ui::MOD_CONTROL, 48044},
                                     {'N', ui::MOD_CONTROL, 57600},
                                     {'O', ui::MOD_CONTROL, 57601},
                                     {'P', ui::MOD_CONTROL, 57607},
                                     {'S', ui::MOD_CONTROL, 57603},
                                     {'U', ui::MOD_CONTROL, 48030},
                                     {'X', ui::MOD_CONTROL, 57635},
                                     {'C', ui::MOD_CONTROL, 57634},
                                     {'V', ui::MOD_CONTROL, 57637},
                                     {ui::VK_F1, 0, 57670}});
}
