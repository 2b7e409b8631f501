/*
 * Drives Res2ndGenView through a scripted model and a small concrete view whose value text is
 * three edits joined by separators. The fixture builds a throw-away application folder, loads a
 * device description from it and registers two dialog templates, so each test starts from the same
 * state. A test makes a model from a specification text, lets the view build its content dialog,
 * then clicks, types or calls notify() and checks both sides. The model has to be made before the
 * view and outlive it, because the view is given a bare pointer.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/CAppRegistry.h"
#include "base/ToolKind.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/LogicalModel.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaDescrManager.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/PhysicalModel.h"
#include "platform/Folders.h"
#include "viewmodelcat/framework/GenericViewStreamCreate.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"
#include "views/framework/Res2ndGenView.h"
#include "views/controls/StatusComboBox.h"
#include "views/controls/StatusEdit.h"
#include "views/framework/SubDlgView.h"
#include "views/tests/GroupViewFixture.h"

using namespace ui;

namespace {

namespace fs = std::filesystem;

constexpr int kLimitsTemplate = 7002;
constexpr int kEditorTemplate = 7003;

// Availability and value text are plain members a test can set. Assigning them tells nobody, so a
// test that changes them under a living view must call notify() itself; only setValueString does
// both.
class FakeSecondGen : public Res2ndGenModel {
public:
    FakeSecondGen(const ModelInfo& info, const CString& spec) : Res2ndGenModel(info, spec, false)
    {
        setDialogId(kLimitsTemplate);
        releaseNotifications();
    }
    bool isAvailable() const override { return available; }
    CString getValueString() const override { return value; }
    void setValueString(const CString& text) override
    {
        value = text;
        notify();
    }
    bool available = true;
    CString value;
};

// An editor that counts how often its validity is asked.
class CountingEditor : public SubDlgView {
public:
    CountingEditor() : SubDlgView(kEditorTemplate) {}
    bool isValid() const override
    {
        // The counter is mutable because the question is const. Tests reset it to see whether the
        // view got as far as asking the editor.
        ++asked;
        return valid;
    }
    mutable int asked = 0;
    bool valid = true;
};

// Three range-checked edits 1101-1103, a status combo box 1106, an editor
// over placeholder 1104; the value text is the three edits' texts.
class LimitsView : public Res2ndGenView {
public:
    // The base constructor has to run first, since the controls are taken from the content dialog
    // it makes. Without that dialog the edits and the combo box stay null and placed stays false.
    LimitsView(Res2ndGenModel* m, Window* parent, bool withNotice) : Res2ndGenView(m, parent, withNotice)
    {
        if (!getContentDialog())
            return;
        for (int i = 0; i < 3; ++i) {
            edits[i] = std::make_unique<StatusEdit>(false);
            edits[i]->subclass(*getContentDialog(), 1101 + i);
        }
        combo = std::make_unique<StatusComboBox>();
        combo->subclass(*getContentDialog(), 1106);
        placed = placeSubDialog(&editor, kEditorTemplate, 1104);
    }
    // Each text is followed by a separator, the last one too: edits showing 1, 2 and 3 give
    // "1|2|3|". A model text must have the same form to be recognised as already shown.
    CString getValueString() const override
    {
        CString text;
        for (const auto& e : edits)
            text += e->getText() + "|";
        return text;
    }
    void refreshFromModel(const CString& text) override
    {
        ++refreshes;
        // Tokenize moves start past the field it returns, so one pass hands "1|2|3|" to the edits
        // in order: 1, then 2, then 3.
        int start = 0;
        for (auto& e : edits)
            e->setText(text.Tokenize("|", start));
    }
    // Records the requested state instead of touching a control, so a test can check how often the
    // view switched and to what.
    void enableControls(bool on) override { enables.push_back(on); }

    std::unique_ptr<StatusEdit> edits[3];
    std::unique_ptr<StatusComboBox> combo;
    // Held by value and handed to placeSubDialog as a pointer. Being a member of the derived
    // class, it is destroyed before the base class part of the view.
    CountingEditor editor;
    bool placed = false;
    int refreshes = 0;
    std::vector<bool> enables;
};

// Everything global that SetUp changes, such as the folder root, the application names and the
// tool kind, is undone in TearDown, so that no test sees the settings of the one before.
class Res2ndGenViewTest : public GroupViewFixture {
protected:
    void SetUp() override
    {
        GroupViewFixture::SetUp();
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char folder[] = "/tmp/quorla-test-XXXXXX";
        ASSERT_NE(::mkdtemp(folder), nullptr);
        m_root = folder;
        platform::setFolderRootForTesting(m_root);
        CAppRegistry::setApplicationNames({"Norvane", "Quorla\\1.0", "Quorla"});
        const std::string data = m_root + "/data";
        fs::create_directories(data);
        // This overload of copy_file throws if a source is absent or the target already exists;
        // the new folder rules out the second case.
        for (const char* name : {"ClassDescriptions.td", "Param21.lmo", "Param21.pmo"})
            fs::copy_file(std::string(QUORLA_SOURCE_DIR) + "/testdata/models/" + name, data + "/" + name);
        // DataPath names the folder just filled and is written before createFromLogicalModel asks
        // for Param21.
        ASSERT_TRUE(CAppRegistry().writeString("Path", "DataPath", data.c_str()));
        // The scope object sits in an optional so that it can start here and last through the test
        // body until TearDown resets it.
        m_toolKind.emplace(ToolKind::Further);
        m_dd = std::make_unique<DeviceDescription>();
        ASSERT_TRUE(m_dd->createFromLogicalModel("Param21", false));
        registerTemplates();
    }
    // Releases in dependency order: first the device description, then the tool kind scope, then
    // the shared instances and model caches, and the folder on disk only after the root no longer
    // points to it.
    void TearDown() override
    {
        m_dd.reset();
        m_toolKind.reset();
        GenericViewStreamCreate::destroyInstance();
        LogicalModel::deleteCache();
        PhysicalModel::deleteCache();
        MorivaDescrManager::destroyInstance();
        CAppRegistry::clearApplicationNames();
        platform::setFolderRootForTesting("");
        // GoogleTest calls TearDown even after a failed assertion in SetUp. If mkdtemp failed,
        // m_root is empty and there is nothing to remove.
        fs::remove_all(m_root);
        GroupViewFixture::TearDown();
    }
    static void registerTemplates()
    {
        DialogTemplate t;
        t.id = kLimitsTemplate;
        t.cx = 240;
        t.cy = 90;
        t.style = WS_CHILD;
        const Style edit = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER;
        t.items = {
            {ItemKind::Edit, 1101, "", 7, 7, 60, 12, edit},
            {ItemKind::Edit, 1102, "", 7, 24, 60, 12, edit},
            {ItemKind::Edit, 1103, "", 7, 41, 60, 12, edit},
            {ItemKind::ComboBox, 1106, "", 7, 58, 60, 40, WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST},
            {ItemKind::Static, 1104, "", 80, 7, 100, 30, WS_CHILD | WS_VISIBLE},
            {ItemKind::Static, 1105, "wide", 7, 76, 200, 10, WS_CHILD | WS_VISIBLE},
        };
        registerDialogTemplate(t);
        DialogTemplate e;
        e.id = kEditorTemplate;
        e.cx = 133;
        e.cy = 20;
        e.style = WS_CHILD;
        e.items = {{ItemKind::Edit, 1201, "", 2, 2, 60, 12, edit}};
        registerDialogTemplate(e);
    }
    std::unique_ptr<FakeSecondGen> model(const char* spec)
    {
        ModelInfo info(m_dd.get());
        // ASSERT macros return without a value and so can't be used in a function that returns a
        // pointer; EXPECT records the failure and goes on.
        EXPECT_TRUE(info.setReferences("CFG01.SoftwareVersion.0", false, false));
        return std::make_unique<FakeSecondGen>(info, spec);
    }
    // The caller keeps the model. Tests declare it before the view, so the view is destroyed
    // first.
    std::unique_ptr<LimitsView> view(FakeSecondGen& m, bool withNotice = false)
    {
        auto v = std::make_unique<LimitsView>(&m, &pane(), withNotice);
        place(v);
        return v;
    }

    std::string m_root;
    std::optional<ToolKindScope> m_toolKind;
    std::unique_ptr<DeviceDescription> m_dd;
};

// The SENDTOMETER entry is what gives the view a group check box and a notice dialog; with TITLE
// alone it has neither.
constexpr const char* kSwitched = "TITLE=Limits|SENDTOMETER=CFG01.TransmittingContacts.0";

TEST_F(Res2ndGenViewTest, SendToMeterBoxTogglesWithoutAQuestion)
{
    auto m = model(kSwitched);
    // Starts from 0 so that the box is known to be unchecked; the two clicks then take the value
    // to 1 and back to 0.
    ASSERT_TRUE(m->setSendToMeterValue(0));
    auto v = view(*m);
    Button* box = v->getGroupCheckBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getCheck(), BST_UNCHECKED);
    EXPECT_EQ(box->getText(), "Limits");

    // Drops what was recorded while the view was built, so that exactly one entry per click can be
    // expected.
    v->enables.clear();
    test::click(*box, {6, 6}); // an unexpected question would fail the test
    EXPECT_EQ(box->getCheck(), BST_CHECKED);
    EXPECT_TRUE(m->mustSendToMeter());
    EXPECT_EQ(m->getSendToMeterPart()->getValue64(), 1);
    ASSERT_EQ(v->enables.size(), 1u);
    EXPECT_TRUE(v->enables[0]);

    test::click(*box, {6, 6});
    EXPECT_EQ(box->getCheck(), BST_UNCHECKED);
    EXPECT_EQ(m->getSendToMeterPart()->getValue64(), 0);
    EXPECT_FALSE(v->enables.back());
    EXPECT_EQ(test::unexpectedModalCount(), 0);
}

TEST_F(Res2ndGenViewTest, NoticeStandsInWhileTheGroupIsNotAvailable)
{
    auto m = model(kSwitched);
    m->available = false;
    auto v = view(*m);
    Dialog* notice = v->getNoticeDialog();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_FALSE(v->getContentDialog()->isVisible());
    // The width still comes from the hidden content dialog, 40 more than it, while the height
    // follows the dialog that is visible, 30 more than its client area.
    EXPECT_EQ(v->getRect().width(), v->getContentDialog()->getRect().width() + 40);
    EXPECT_EQ(v->getHeight(), notice->getClientRect().height() + 30);
    // The edit is marked invalid inside the hidden content dialog, so it must not block the input
    // while the notice stands in.
    v->edits[0]->setValid(false);
    EXPECT_TRUE(v->isInputValid());
    EXPECT_FALSE(v->isModified());
    const std::string shown = notice->getChildren().at(0)->getText();
    EXPECT_NE(shown.find("This element is disabled."), std::string::npos);

    m->available = true;
    // Setting the member alone does not reach the view; the notification makes it swap the dialogs
    // and take its height from the content again.
    m->notify();
    EXPECT_FALSE(notice->isVisible());
    EXPECT_TRUE(v->getContentDialog()->isVisible());
    EXPECT_EQ(v->getHeight(), v->getContentDialog()->getClientRect().height() + 30);
}

TEST_F(Res2ndGenViewTest, WithoutSendToMeterThereIsNoNotice)
{
    auto m = model("TITLE=Limits");
    m->available = false;
    auto v = view(*m);
    EXPECT_EQ(v->getNoticeDialog(), nullptr);
    EXPECT_EQ(v->getGroupCheckBox(), nullptr);
    EXPECT_TRUE(v->getContentDialog()->isVisible());
}

TEST_F(Res2ndGenViewTest, InputValidityStopsAtTheFirstVisibleInvalidEdit)
{
    auto m = model("TITLE=Limits");
    auto v = view(*m);
    ASSERT_TRUE(v->placed);
    EXPECT_TRUE(v->isInputValid());
    EXPECT_EQ(v->editor.asked, 1);

    v->edits[0]->setValid(false);
    v->edits[0]->show(false);
    EXPECT_TRUE(v->isInputValid()) << "a hidden edit does not count";

    v->edits[1]->setValid(false);
    v->editor.asked = 0;
    EXPECT_FALSE(v->isInputValid());
    EXPECT_EQ(v->editor.asked, 0) << "nothing after the first invalid input is asked";

    // The first edit is still invalid but hidden and the second is valid again, so the false below
    // can only come from the editor.
    v->edits[1]->setValid(true);
    v->editor.valid = false;
    EXPECT_FALSE(v->isInputValid());
}

TEST_F(Res2ndGenViewTest, ReadOnlyByKindOfControl)
{
    auto m = model("TITLE=Limits");
    auto v = view(*m);
    // The second argument means enabled, not read-only: false locks the control and true releases
    // it.
    v->setControlReadOnly(1101, false);
    EXPECT_TRUE(v->edits[0]->isReadOnly());
    EXPECT_TRUE(v->edits[0]->isEnabled()) << "a range-checked edit stays enabled, read-only";
    v->setControlReadOnly(1106, false);
    EXPECT_FALSE(v->combo->isEnabled());
    v->setControlReadOnly(1105, false);
    EXPECT_FALSE(v->getContentDialog()->getItem(1105)->isEnabled());
    v->setControlReadOnly(4711, false); // no such control
    v->setControlReadOnly(1101, true);
    EXPECT_FALSE(v->edits[0]->isReadOnly());
}

TEST_F(Res2ndGenViewTest, ValuesAlreadyShownAreNotDistributedAgain)
{
    auto m = model("TITLE=Limits");
    // Set before the view exists, so building the view accounts for the single refresh. Passing
    // the same text again equals what the edits show and must not cause another.
    m->value = "1|2|3|";
    auto v = view(*m);
    EXPECT_EQ(v->refreshes, 1);
    EXPECT_EQ(test::shownText(*v->edits[1]), "2");
    v->setValueString("1|2|3|");
    EXPECT_EQ(v->refreshes, 1);
    act(*v->edits[2], "4");
    EXPECT_TRUE(v->isModified());
    EXPECT_GE(m_host.count(ResourceView::kViewId, 0), 1);
}

TEST_F(Res2ndGenViewTest, GeometryOfTheContentDialog)
{
    auto m = model("TITLE=Limits");
    auto v = view(*m);
    Dialog& content = *v->getContentDialog();
    Window* edit = content.getItem(1102);
    const Rect before = edit->getRect();
    v->shiftSubDialog(edit, 0);
    EXPECT_EQ(edit->getRect(), before);
    v->shiftSubDialog(edit, 30);
    EXPECT_EQ(edit->getRect().top, before.top + 30);
    // The offset is the top of the first control minus the top of the second, and it already
    // includes the shift by 30.
    EXPECT_EQ(v->getVerticalOffset(edit, content.getItem(1101)), before.top + 30 - content.getItem(1101)->getRect().top);

    // The editor takes the width of the 300-pixel control 1105.
    const int editorWidth = v->editor.getRect().width();
    // Placeholder id 0 leaves the editor as it is; the call with 1104 below gives it the width of
    // 1105.
    v->registerSubControl(0, &v->editor, 1105, 0, 0, true);
    EXPECT_EQ(v->editor.getRect().width(), editorWidth);
    v->registerSubControl(1104, &v->editor, 1105, 0, 0, true);
    EXPECT_EQ(v->editor.getRect().width(), content.getItem(1105)->getRect().width());

    // The lowest visible control decides, not a lower hidden one above it.
    content.getItem(1105)->show(false);
    v->fitDialogHeight(nullptr);
    EXPECT_EQ(content.getClientRect().height(), content.getItem(1106)->getRect().bottom + 10);

    GroupWindowContainer group;
    v->collectControlsInRect(content.getItem(1104), &group);
    EXPECT_GE(group.count(), 2) << "the placeholder and the editor over it";
    // Duplicates are kept and remove takes out one entry only. With n = 4, three entries are left,
    // index 2 still holds the edit, and index 4 is past the end and gives null.
    group.add(edit);
    group.add(edit);
    const int n = group.count();
    group.remove(edit);
    EXPECT_EQ(group.count(), n - 1);
    EXPECT_EQ(group.get(n - 2), edit);
    EXPECT_EQ(group.get(n), nullptr);
    group.enableAll(false, true);
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_TRUE(content.getItem(1104)->isEnabled()) << "statics are no inputs";
}

TEST_F(Res2ndGenViewTest, EditorReportsChangesOnlyOncePlaced)
{
    auto m = model("TITLE=Limits");
    auto v = view(*m);
    CountingEditor late;
    late.setOwnerView(v.get());
    ASSERT_TRUE(late.createIn(v->getContentDialog()));
    // The host keeps what it received while the view was built, so the list is emptied before
    // counting.
    m_host.seen.clear();
    late.notifyValueChanged(); // still being made and filled
    EXPECT_EQ(m_host.count(ResourceView::kViewId, 0), 0);
    late.setPlaced(true);
    late.notifyValueChanged();
    EXPECT_EQ(m_host.count(ResourceView::kViewId, 0), 1);
    // With an owner set, the editor answers these two queries through the view and its model; with
    // no owner the helper would be null.
    EXPECT_TRUE(late.isHostModelWritable());
    EXPECT_NE(late.getDDHelper(), nullptr);
}

} // namespace
