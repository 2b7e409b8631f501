#pragma once
// Fake models and a host dialog for the tests of the views: a plain node,
// a resource model on templates of the tests, and the texts the views load.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "ui/Dialog.h"
#include "ui/testing/UiTest.h"
#include "viewmodelcat/framework/NodeModel.h"
#include "viewmodelcat/framework/ResourceViewModel.h"
#include "viewmodelcat/framework/ViewMaskElement.h"
#include "views/framework/GroupView.h"
#include "views/tests/ControlsFixture.h"

// A node with a settable value text, code and state.
class FakeNode : public NodeModel {
public:
    explicit FakeNode(std::uint16_t code = 4) : m_code(code) { releaseNotifications(); }
    CString getValueString() const override { return value; }
    void setValueString(const CString& text) override
    {
        value = text;
        ++writes;
        notify();
    }
    std::uint16_t viewTypeCode() const override { return m_code; }
    bool isAvailable() const override { return available; }
    bool isEnabled() const override { return enabled; }

    CString value;
    int writes = 0;
    bool available = true;
    bool enabled = true;

private:
    std::uint16_t m_code;
};

// An identified register: identification 1,2,3, name, register text,
// boxes 0 and 2 of three.
inline void identifiedRegister(FakeNode& n)
{
    n.value = "1,2,3|0100010800FF|Energy|5|3";
    n.getOrCreateShape()->text = "100|120|90";
    n.setSpecTail("Reg|Text|Id|Name|A|M|S", 1);
}

// A resource model without meta-model parts.
class FakeResourceModel : public ResourceViewModel {
public:
    FakeResourceModel(std::uint16_t code, int dialogId, const CString& spec = "Group")
        : ResourceViewModel(ModelInfo(), spec, false, code)
    {
        setDialogId(dialogId);
        releaseNotifications();
    }
    CString getValueString() const override { return value; }
    void setValueString(const CString& text) override
    {
        value = text;
        notify();
    }
    bool isAvailable() const override { return available; }
    bool isEnabled() const override { return enabled; }
    void writeDefaults() override { ++defaultsOn; }
    void writeDefaultsSoft() override { ++defaultsOff; }

    CString value;
    bool available = true;
    bool enabled = true;
    int defaultsOn = 0;
    int defaultsOff = 0;
};

class GroupViewFixture : public ControlsFixture {
public:
    // Edit 1001, auto check box 1002, static 1003 "Limit".
    static constexpr int kLimitTemplate = 7001;

protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        ASSERT_TRUE(m_texts.parse("15792 \"Warning\"\n"
                                  "15793 \"Error\"\n"
                                  "15794 \"Information\"\n"
                                  "25135 \"Do you really want to disable this element (disabling will set the  "
                                  "object to default values)?\"\n"
                                  "25210 \" ***Rules NOK\"\n"));
        ui::DialogTemplate t;
        t.id = kLimitTemplate;
        t.cx = 200;
        t.cy = 60;
        t.style = ui::WS_CHILD;
        t.items = {
            {ui::ItemKind::Edit, 1001, "", 7, 7, 60, 12, ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP},
            {ui::ItemKind::Button, 1002, "On", 7, 24, 60, 10,
             ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP | ui::BS_AUTOCHECKBOX},
            {ui::ItemKind::Static, 1003, "Limit", 80, 7, 60, 10, ui::WS_CHILD | ui::WS_VISIBLE},
        };
        ui::registerDialogTemplate(t);
        ViewDecl().setMinViewWidth(ViewDecl::kDefaultViewWidth);
    }
    void TearDown() override
    {
        for (ViewMaskElement* e : m_elements)
            delete e;
        ControlsFixture::TearDown();
    }

    // A shown host with the view placed and loaded, as the detail pane does.
    template <class V>
    V& place(std::unique_ptr<V>& view)
    {
        EXPECT_TRUE(view->hasWindow());
        view->moveTo(10, 10);
        view->update(nullptr, nullptr);
        ui::test::pump();
        return *view;
    }
    HostDialog& pane() { return host({}, 560, 300); }

    // A mask element on the node with the hidden and read-only bits.
    void mask(NodeModel& node, std::uint32_t hidden, std::uint32_t readOnly)
    {
        auto* e = new ViewMaskElement(0);
        e->setHiddenMask(hidden, 0, false);
        e->setAccessMask(readOnly, 0, false);
        m_elements.push_back(e);
        node.insertMaskElement(e, -1);
    }

    std::vector<ViewMaskElement*> m_elements;
};
