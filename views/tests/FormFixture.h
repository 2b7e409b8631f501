#pragma once
// The forms' test kit: the catalogue meter with the program's own texts,
// a detail pane that writes a view's value text to its model whenever the
// view reports a change (as the program's detail pane does), and forms made
// by the view factory as the program makes them.
#include <gtest/gtest.h>

#include <memory>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/IdStringValidation.h"
#include "devicedescriptioncat/tests/MeterTypeSupport.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "ui/Focus.h"
#include "ui/testing/UiTest.h"
#include "viewmodelcat/framework/NodeModel.h"
#include "viewmodelcat/framework/ViewMaskElement.h"
#include "views/controls/FieldNote.h"
#include "views/controls/StatusComboBox.h"
#include "views/controls/StatusEdit.h"
#include "views/forms/FormViews.h"
#include "views/framework/FormDocument.h"
#include "views/framework/GroupView.h"
#include "views/framework/ResourceView.h"
#include "views/factory/ViewFactory.h"
#include "views/tests/CatalogueFixture.h"

// Hands the value text of the view that reported a change to its model;
// the forms' document is the one a test sets.
class FormPane : public HostDialog, public FormDocumentHost {
public:
    FormDocument* getFormDocument() const override { return document; }
    FormDocument* document = nullptr;
    FormPane() : HostDialog(ControlsFixture::kHostTemplate) {}
    bool onNotify(const ui::Notification& n) override
    {
        // The view's id is that of OK: the dialog must not take it as one.
        if (n.id == ResourceView::kViewId && n.code == 0) {
            seen.push_back(n);
            if (auto* view = dynamic_cast<GroupView*>(n.source); view && view->getModel()) {
                ++writes;
                view->getModel()->setValueString(view->getValueString());
            }
            return true;
        }
        // Enter that the view leaves to the pane: the field is left and
        // entered again.
        if (n.code == GroupView::kEnterInFieldCode && n.source) {
            seen.push_back(n);
            ui::leaveAndReturn(*n.source);
            return true;
        }
        return HostDialog::onNotify(n);
    }
    int writes = 0;
};

class FormFixture : public CatalogueFixture {
protected:
    static constexpr int kNextFieldId = 9001;

    void SetUp() override
    {
        CatalogueFixture::SetUp();
        ASSERT_TRUE(m_texts.load(QUORLA_SOURCE_DIR "/resources/quorla/strings.txt"));
        registerFormViews();
        // A field of the pane after the forms, for Tab to move to.
        showHost(pane,
                 {{ui::ItemKind::Edit, kNextFieldId, "", 7, 285, 60, 12,
                   ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP | ui::WS_BORDER}},
                 560, 300);
        pqr("P05");
    }
    void TearDown() override
    {
        pane.destroyWindow();
        m_readOnlyMasks.clear();
        CatalogueFixture::TearDown();
    }

    // The model becomes read-only as a view mask makes it; the mask
    // outlives the models of the test, which do not own it.
    void readOnly(NodeModel& m)
    {
        auto& e = m_readOnlyMasks.emplace_back(std::make_unique<ViewMaskElement>(0));
        e->setReadWrite(false, false);
        m.insertMaskElement(e.get(), -1);
    }

    // The meter's identity texts.
    void identity(const char* designation, const char* version, const char* userConfiguration = "")
    {
        text("CFG01.MeterConfiguration.0")->setValue(designation);
        text("CFG01.SoftwareVersion.0")->setValue(version);
        text("CFG01.UserConfiguration.0")->setValue(userConfiguration);
        dd->refreshHelper();
    }
    void pqr(const char* version) { identity("P3M40CPTSCMDO030000000000000000000000000", version); }
    // A meter of the family helpers of the meter-query tests.
    void meter(const Identity& m) { identity(m.designation.c_str(), m.version.c_str(), m.user.c_str()); }
    MorivaVisibleString* text(const char* path)
    {
        auto* part = dynamic_cast<MorivaVisibleString*>(dd->findPart(path));
        EXPECT_NE(part, nullptr) << path;
        return part;
    }
    MorivaNumValue* number(const char* path)
    {
        auto* part = dynamic_cast<MorivaNumValue*>(dd->findPart(path));
        EXPECT_NE(part, nullptr) << path;
        return part;
    }
    template <class Model>
    std::unique_ptr<Model> make(const char* references, const char* spec)
    {
        ModelInfo info(dd.get());
        EXPECT_TRUE(info.setReferences(references, false, false)) << references;
        auto model = std::make_unique<Model>(info, spec);
        // As in the tree, whose walk releases them: the model tells its form.
        model->releaseNotifications();
        return model;
    }

    // The factory's form for the model, placed and loaded in the pane;
    // null (and a failure) when the factory made another class.
    template <class View>
    std::unique_ptr<View> form(NodeModel& model)
    {
        std::unique_ptr<GroupView> made(createGroupView(&model, &pane, 2, nullptr));
        auto* view = dynamic_cast<View*>(made.get());
        EXPECT_NE(view, nullptr) << "the factory made another class";
        if (!view)
            return nullptr;
        made.release();
        view->moveTo(10, 10);
        view->update(nullptr, nullptr);
        ui::test::pump();
        return std::unique_ptr<View>(view);
    }
    // The field takes the focus as a click would give it.
    void focus(ui::Window& field)
    {
        pane.activate();
        ui::test::pump();
        field.setFocus();
        ui::test::pump();
        EXPECT_TRUE(field.hasFocus());
    }
    // Picks the entry with the value by arrow keys from the current one, as
    // a user would.
    template <class Box>
    static void pick(Box& box, const char* value)
    {
        const int before = box.getCurSel();
        box.selectValue(value);
        const int target = box.getCurSel();
        box.setCurSel(before);
        ASSERT_GE(target, 0) << value << " is not offered";
        box.setFocus();
        for (int i = 0; i < box.getCount() && box.getCurSel() != target; ++i) {
            ui::test::key(box, box.getCurSel() < target ? ui::VK_DOWN : ui::VK_UP);
            ui::test::pump();
        }
        ASSERT_EQ(box.getCurSel(), target) << value;
    }
    // The entry of that text, picked the same way.
    static void pickText(ui::ComboBox& box, const char* text)
    {
        const int target = box.findStringExact(-1, text);
        ASSERT_GE(target, 0) << text << " is not offered";
        box.setFocus();
        for (int i = 0; i < box.getCount() && box.getCurSel() != target; ++i) {
            ui::test::key(box, box.getCurSel() < target ? ui::VK_DOWN : ui::VK_UP);
            ui::test::pump();
        }
        ASSERT_EQ(box.getCurSel(), target) << text;
    }
    // The texts a box offers, joined by "~".
    static std::string offered(const ui::ComboBox& box)
    {
        std::string texts;
        for (int i = 0; i < box.getCount(); ++i)
            texts += (i ? "~" : "") + box.getLBText(i);
        return texts;
    }
    // What the note beside a refused number says; empty while none shows.
    static std::string noteBeside(const ui::Window& field)
    {
        const auto* edit = dynamic_cast<const StatusEdit*>(&field);
        const auto* box = dynamic_cast<const StatusComboBox*>(&field);
        const FieldNote* note = edit ? edit->note() : box ? box->typedNote() : nullptr;
        return note && note->isVisible() ? ui::test::shownText(*note) : std::string();
    }
    static void clickOn(ui::Window& w)
    {
        ui::test::click(w, {5, 5});
        ui::test::pump();
    }
    // Clicks into the field, replaces its text by typing and leaves it
    // with Tab.
    void retype(ui::Window& field, const char* text)
    {
        pane.activate();
        clickOn(field);
        field.setFocus();
        ui::test::pump();
        ui::test::key(field, 'A', ui::MOD_CONTROL);
        ui::test::type(field, text);
        ui::test::key(field, ui::VK_TAB);
        ui::test::pump();
    }

    // Replaces the field's text as a user would: by keys where the field's
    // filter lets them in, else through the clipboard, blank by Delete; Tab
    // leaves the field.
    void enter(ui::Window& field, const std::string& text)
    {
        pane.activate();
        clickOn(field);
        field.setFocus();
        ui::test::pump();
        ui::test::key(field, 'A', ui::MOD_CONTROL);
        if (text.empty()) {
            ui::test::key(field, ui::VK_DELETE);
        } else if (text.find_first_not_of("0123456789-") == std::string::npos) {
            ui::test::type(field, text);
        } else {
            ui::test::setClipboardText(text);
            ui::test::key(field, 'V', ui::MOD_CONTROL);
        }
        ui::test::key(field, ui::VK_TAB);
        ui::test::pump();
    }
    // Texts that are no number of the range low to high, or none of a
    // 32-bit field ("4294967297" cut to 32 bits is 1).
    static std::vector<std::string> refusedNumbers(long long low, long long high)
    {
        return {"12x", "1e3", "--5", "", std::to_string(low - 1), std::to_string(high + 1), "4294967297"};
    }
    // The words of the range in a refusal.
    static std::string rangeWords(long long low, long long high)
    {
        return "from " + std::to_string(low) + " to " + std::to_string(high) + ".";
    }

    // The identification string as the object stores it once typed.
    CString storedIdString(const char* typed, const char* object) const
    {
        CString normalised, display, shortForm;
        IdStringValidation::checkIdString(typed, normalised, display, shortForm, false, dd->getHelper(), object);
        return normalised;
    }

    // The program's text of the id.
    std::string textOf(unsigned id) const { return m_texts.find(id) ? m_texts.find(id)->GetString() : ""; }

    FormPane pane;

private:
    std::vector<std::unique_ptr<ViewMaskElement>> m_readOnlyMasks;
};
