#pragma once
// A model of the catalogue whose value text the test chooses, and which
// keeps what its form sends back instead of writing the meter; its group
// is on the meter and writable unless the test says otherwise. And the
// forms' tests that use it: fields read back, typed into and left.
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/CString.h"
#include "viewmodelcat/framework/ValueText.h"
#include "views/framework/Res2ndGenView.h"
#include "views/tests/FormFixture.h"

template <class Model>
class ScriptedModel : public Model {
public:
    using Model::Model;
    CString getValueString() const override { return shown; }
    void setValueString(const CString& text) override { sent.push_back(text); }
    bool isAvailable() const override { return available; }
    bool isReadWrite(bool, int, int, bool) const override { return writable; }
    bool isVisible(bool, int, int) const override { return true; }
    CString lastSent() const { return sent.empty() ? CString() : sent.back(); }

    CString shown;
    bool available = true;
    bool writable = true;
    std::vector<CString> sent;
};

class ScriptedFormTest : public FormFixture {
protected:
    template <class Model>
    std::unique_ptr<ScriptedModel<Model>> scripted(const char* references, const char* spec, const char* text)
    {
        auto m = make<ScriptedModel<Model>>(references, spec);
        m->shown = text;
        return m;
    }
    static std::string shownIn(ResourceView& v, int id) { return ui::test::shownText(*v.getContentDialog()->getItem(id)); }
    static bool visible(ResourceView& v, int id) { return v.getContentDialog()->getItem(id)->isVisible(); }
    static int topOf(ResourceView& v, int id) { return v.getContentDialog()->getItem(id)->getRect().top; }
    static ui::Window& item(ResourceView& v, int id) { return *v.getContentDialog()->getItem(id); }
    static bool checked(ResourceView& v, int id)
    {
        return v.getContentDialog()->isButtonChecked(id) == ui::BST_CHECKED;
    }
    // Field i of a value text, read by position.
    static std::string field(const CString& text, std::size_t i)
    {
        return valueText::fieldAt(valueText::split(text), i).GetString();
    }
    // The model shows a new text, and the form is refreshed as the tree does.
    template <class Model>
    static void refresh(ResourceView& v, ScriptedModel<Model>& m, const char* text)
    {
        m.shown = text;
        v.update(nullptr, nullptr);
        ui::test::pump();
    }
    // Types over the field's text and, unless told not to, leaves it with Tab.
    void typeInto(ResourceView& v, int id, const char* typed, bool leave = true)
    {
        ui::Window& edit = *v.getContentDialog()->getItem(id);
        focus(edit);
        static_cast<ui::Edit&>(edit).setSel(0, -1);
        act(edit, typed);
        if (leave)
            ui::test::key(edit, ui::VK_TAB);
        ui::test::pump();
    }
    // Types over the text of a box with an edit and leaves it with Tab.
    void typeIntoBox(ui::ComboBox& box, const char* typed)
    {
        pane.activate();
        ui::test::pump();
        box.setFocus();
        ui::test::pump();
        box.setText("");
        ui::test::typeToFocus(typed);
        ui::test::keyToFocus(ui::VK_TAB);
        ui::test::pump();
    }
    // Each text typed into the field and left is refused in the note beside
    // it with the words given: the field shows what it held and gets the
    // focus back, and whatever the form sent keeps the held value in its
    // field of the value text.
    void refuse(Res2ndGenView& v, const std::vector<CString>& sent, std::size_t field, const char* heldSent, int id,
                int noteId, const std::vector<std::pair<const char*, const char*>>& cases)
    {
        v.enableControls(true);
        ui::Window& edit = item(v, id);
        const std::string held = ui::test::shownText(edit);
        for (const auto& [typed, words] : cases) {
            SCOPED_TRACE(typed);
            ui::test::MessageBoxScript noBox({});
            typeInto(v, id, typed);
            EXPECT_EQ(ui::test::shownText(edit), held);
            const ui::Window* note = v.getContentDialog()->getItem(noteId);
            ASSERT_TRUE(note && note->isVisible());
            EXPECT_EQ(ui::test::shownText(*note), words);
            EXPECT_TRUE(ui::test::waitUntil([&] { return edit.hasFocus(); }, 2000));
            for (const CString& text : sent)
                EXPECT_EQ(valueText::fieldAt(valueText::split(text), field), heldSent);
        }
    }
};
