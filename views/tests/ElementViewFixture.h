#pragma once
// Element views over models read through the real factory from records
// over the catalogue meter's element-value objects, on a host that acts as
// the detail pane does: a view's change report makes it write every
// modified view into its model.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"
#include "viewmodelcat/framework/GenericViewStreamCreate.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "views/framework/GroupView.h"
#include "views/generic/HorizView.h"
#include "views/factory/ViewFactory.h"
#include "views/tests/CatalogueFixture.h"

// One record line: kind, key, references, specification, extra tokens,
// then the empty link fields and Lorne number 0.
inline std::string viewRecord(const std::string& kind, int key, const std::string& references,
                              const std::string& specification, const std::string& extra = "")
{
    return "  " + kind + " " + std::to_string(key) + " " + references + " \"" + specification + "\" " + extra +
           (extra.empty() ? "" : " ") + "\"\" \"\" \"0\"\r\n";
}

// A week-table row: the name, then the day tables of the seven days.
inline std::string weekTableRow(const std::string& name, const std::string& days)
{
    std::string out = "C0=" + name + "%";
    for (int c = 1; c <= 7; ++c)
        out += "C" + std::to_string(c) + "=" + days.substr(static_cast<size_t>(c - 1), 1) + "%";
    return out + "|";
}

class DetailHost : public HostDialog {
public:
    DetailHost() : HostDialog(ControlsFixture::kHostTemplate) {}
    bool onNotify(const ui::Notification& n) override
    {
        // As the pane: every modified view of the pane is written.
        if (n.code == 0 && dynamic_cast<GroupView*>(n.source)) {
            ++reports;
            for (GroupView* view : views)
                if (view->getModel() && view->isModified()) {
                    ++writes;
                    view->getModel()->setValueString(view->getValueString());
                }
            // Taken here: a dialog would read code 0 of id 1 as its OK.
            seen.push_back(n);
            return true;
        }
        return HostDialog::onNotify(n);
    }
    std::vector<GroupView*> views;
    int reports = 0;
    int writes = 0;
};

// The row layout is shared by all views: each test starts from the defaults.
inline void resetRowLayout()
{
    HorizView::setLeftMargin(HorizView::kDefaultLeftMargin);
    ViewDecl::setItemGap(0);
    ViewDecl::setItemsPerGroup(50);
    ViewDecl::setGroupGap(30);
    ViewDecl::setColumnWidths({});
    ViewDecl().setMinViewWidth(ViewDecl::kDefaultViewWidth);
}

class ElementViewFixture : public CatalogueFixture {
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        ASSERT_TRUE(m_texts.parse("25210 \" ***Rules NOK\"\n"
                                  "27718 \"Invalid value\"\n"
                                  "15794 \"Information\"\n"));
        ViewDecl().setMinViewWidth(ViewDecl::kDefaultViewWidth);
        showHost(m_pane, {}, 560, 320);
    }
    void TearDown() override
    {
        resetRowLayout();
        m_pane.views.clear();
        m_views.clear();
        m_tree.reset();
        GenericViewStreamCreate::destroyInstance();
        CatalogueFixture::TearDown();
    }

    RootViewModel& build(const std::vector<std::string>& records)
    {
        std::string body = "RootViewModel 65000 " + std::to_string(records.size()) + " \"Meter\" \"\" \"\" \"0\"\r\n";
        for (const std::string& r : records)
            body += r;
        const std::string file = m_root + "/data/Sample.tvm";
        const CString logical = dd->getLogicalModel()->getFileInfo().getSourceName();
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            << "View_Model_Version_V_1_9\r\n"
            << logical.GetString() << "\r\nSample\r\nBegin_Additional_Declaration\r\nEnd_Additional_Declaration\r\n"
            << body << "\r\nView_Model_Version_V_1_9_end 0\r\n";
        m_tree = std::make_unique<RootViewModel>(dd.get(), "", false);
        ViewModelObjectInfo info(file.c_str());
        EXPECT_TRUE(m_tree->loadFromObjectInfo(info));
        resolveLinksInTree(m_tree.get(), m_tree.get());
        m_tree->releaseNotifications();
        return *m_tree;
    }
    NodeModel* node(std::uint32_t key) { return m_tree->findByKey(key); }

    // The view the factory makes for the node, placed and loaded as the
    // pane does.
    template <class V>
    V& show(std::uint32_t key, int y = 10, std::uint16_t position = 2)
    {
        NodeModel* n = node(key);
        EXPECT_NE(n, nullptr) << key;
        GroupView* made = createGroupView(n, &m_pane, position, nullptr);
        auto* view = dynamic_cast<V*>(made);
        EXPECT_NE(view, nullptr) << key;
        adopt(made);
        if (!view)
            throw std::runtime_error("no view");
        view->moveTo(10, y);
        view->update(nullptr, nullptr);
        ui::test::pump();
        return *view;
    }

    // A view made here, placed and loaded as the pane does.
    template <class V>
    V& placed(V* view, int y = 10, int x = 10)
    {
        adopt(view);
        view->moveTo(x, y);
        view->update(nullptr, nullptr);
        ui::test::pump();
        return *view;
    }

    void adopt(GroupView* view)
    {
        m_views.emplace_back(view);
        m_pane.views.push_back(view);
    }

    // Moves the focus away from whatever has it, as a click elsewhere does.
    void focusAway()
    {
        if (!m_away.hasWindow()) {
            m_away.create(&m_pane, 9999, ui::Rect{500, 280, 540, 300}, ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP);
        }
        m_away.setFocus();
        ui::test::click(m_away);
        ui::test::pump();
    }

    // Pastes the text over what the field holds, as a user does.
    static void pasteOver(ui::Window& field, const std::string& utf8)
    {
        ui::test::click(field);
        ui::test::key(field, 'A', ui::MOD_CONTROL);
        ui::test::setClipboardText(utf8);
        ui::test::key(field, 'V', ui::MOD_CONTROL);
    }

    template <class P>
    P* part(const char* reference)
    {
        ModelInfo info(dd.get());
        EXPECT_TRUE(info.setReferences(reference, false, false)) << reference;
        return dynamic_cast<P*>(info.getPart(0));
    }

    DetailHost m_pane;
    ui::Edit m_away;
    std::unique_ptr<RootViewModel> m_tree;
    std::vector<std::unique_ptr<GroupView>> m_views;
};
