#pragma once
// A sheet run modally as the user would run it, over a settings store of
// its own.
#include <functional>
#include <string>

#include "app/options/CQorOptions.h"
#include "ui/testing/UiTest.h"
#include "views/tests/RegistryFixture.h"

class OptionsFixture : public RegistryFixture {
protected:
    using Act = std::function<void(CQorOptions&)>;

    // Runs the sheet; act ends it (OK or Cancel).
    static int run(int group, const Act& act, ConnectionSettings* session = nullptr, bool readOnly = false,
                   bool persist = true)
    {
        const UINT caption = group == 3 ? CQorOptions::kTracerCaption
                             : group == 1 ? CQorOptions::kAdvancedCaption
                                          : CQorOptions::kOptionsCaption;
        CQorOptions sheet(caption, group, nullptr, 0, 0, session, readOnly, persist);
        int result = -1;
        {
            ui::test::ModalScript script([&](ui::Dialog&) { act(sheet); });
            result = sheet.doModal();
        }
        return result;
    }

    static ui::Window& item(CQorOptions& sheet, const char* page, int id)
    {
        PersistentPropertyPage* p = sheet.findPage(page);
        EXPECT_NE(p, nullptr) << page;
        ui::Window* w = p ? p->getItem(id) : nullptr;
        EXPECT_NE(w, nullptr) << page << " " << id;
        return *w;
    }
    static std::string shown(CQorOptions& sheet, const char* page, int id)
    {
        ui::Window& w = item(sheet, page, id);
        if (w.getClassName() == "Button")
            return static_cast<ui::Button&>(w).getCheck() == ui::BST_CHECKED ? "checked" : "unchecked";
        return ui::test::shownText(w);
    }
    static ui::Window& tabs(CQorOptions& sheet) { return *sheet.getItem(ui::PropertySheet::kTabId); }
    static void openTab(CQorOptions& sheet, const char* page)
    {
        for (int i = 0; i < sheet.getPageCount(); ++i)
            if (sheet.getPage(i) == sheet.findPage(page))
                ui::test::click(tabs(sheet), ui::test::tabCentre(tabs(sheet), i));
    }
    static void retype(ui::Window& edit, const std::string& text)
    {
        edit.setFocus();
        ui::test::key(edit, 'A', ui::MOD_CONTROL);
        ui::test::key(edit, ui::VK_DELETE);
        ui::test::type(edit, text);
    }
    static void pressOk(CQorOptions& sheet) { ui::test::click(*sheet.getItem(ui::IDOK)); }
    static void pressCancel(CQorOptions& sheet) { ui::test::click(*sheet.getItem(ui::IDCANCEL)); }
};
