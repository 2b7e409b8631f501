#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DD_IdStringFileInfo.h"
#include "devicedescriptioncat/IdStringValidation.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "devicedescriptioncat/tests/DDTestSupport.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "ui/Controls.h"
#include "ui/testing/UiTest.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"
#include "views/dialogs/MessageBoxA.h"
#include "views/editors/GeneralEditID.h"
#include "views/editors/GeneralEditIDDuration.h"
#include "views/editors/IDStringEntryDlg.h"
#include "views/framework/Res2ndGenView.h"
#include "views/framework/ViewsSeams.h"
#include "views/tests/CatalogueFixture.h"

using namespace ui;

namespace {

constexpr int kHostViewTemplate = 7041;
constexpr int kPlaceholderId = 26454;

void selectAll(Window& edit)
{
    test::key(edit, 'A', MOD_CONTROL);
}

class HostModel : public Res2ndGenModel {
public:
    explicit HostModel(const ModelInfo& info) : Res2ndGenModel(info, "TITLE=Register", false)
    {
        setDialogId(kHostViewTemplate);
        releaseNotifications();
    }
    CString getValueString() const override { return CString(); }
    void setValueString(const CString&) override {}
    bool isReadWrite(bool, int, int, bool) const override { return writable; }
    bool writable = true;
};

class HostView : public Res2ndGenView {
public:
    HostView(Res2ndGenModel* m, Window* parent) : Res2ndGenView(m, parent, false)
    {
        placed = placeSubDialog(&editor, GeneralEditID::kTemplateId, kPlaceholderId);
    }
    CString getValueString() const override { return CString(); }
    void refreshFromModel(const CString&) override {}
    GeneralEditID editor;
    bool placed = false;
};

// A P/Q/R meter with the catalogue's identification-string file; ERT01
// carries 1.8.0 under its logical name.
class IdStringEditorsTest : public CatalogueFixture {
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        ASSERT_TRUE(m_texts.load(QUORLA_SOURCE_DIR "/resources/quorla/strings.txt"));
        std::filesystem::copy_file(QUORLA_SOURCE_DIR "/testdata/models/Param21.def", m_root + "/data/Param21.def");
        // The P/Q/R family's logical names carry channel 1.
        writeDataFile(m_root + "/data/OBIS.ids", DD_IdStringFileInfo::kFormatName, "Param21",
                      "[0101010800FF] IDString \"1.8.0\"\n");
        ASSERT_TRUE(dd->applyDefaultValues("Param21"));
        DialogTemplate t;
        t.id = kHostViewTemplate;
        t.cx = 230;
        t.cy = 70;
        t.style = WS_CHILD;
        t.items = {{ItemKind::Button, kPlaceholderId, "", 4, 4, 208, 49, WS_CHILD | WS_VISIBLE | BS_GROUPBOX}};
        registerDialogTemplate(t);
        std::string designation(45, '0');
        designation[0] = 'P';
        setText("CFG01.MeterConfiguration.0", designation.c_str());
        setText("CFG01.SoftwareVersion.0", "P05");
        dd->refreshHelper();
        helper = dd->getHelper();
        fileString = normalised("1.8.0");
        objectWrittenHook() = [this] { ++treeRefreshes; };
    }
    void TearDown() override
    {
        objectWrittenHook() = {};
        view.reset();
        model.reset();
        CatalogueFixture::TearDown();
    }
    void makeView(bool writable = true)
    {
        ModelInfo info(dd.get());
        ASSERT_TRUE(info.setReferences("ERT01.IdString.0", false, false));
        model = std::make_unique<HostModel>(info);
        model->writable = writable;
        view = std::make_unique<HostView>(model.get(), &host({}, 300, 120));
        view->moveTo(10, 10);
        view->update(nullptr, nullptr);
        test::pump();
        ASSERT_TRUE(view->placed);
    }
    GeneralEditID& attach(const char* stored, int textMode = 0)
    {
        setText("ERT01.IdString.0", stored);
        if (!view)
            makeView();
        view->editor.setTextMode(textMode);
        view->editor.attachObject("ERT01", helper);
        test::pump();
        return view->editor;
    }
    void setText(const char* path, const char* text)
    {
        auto* part = dynamic_cast<MorivaVisibleString*>(dd->findPart(path));
        ASSERT_NE(part, nullptr) << path;
        part->setValue(text);
    }
    CString stored() const { return static_cast<MorivaVisibleString*>(dd->findPart("ERT01.IdString.0"))->getValue(); }
    CString normalised(const char* text, bool freeText = false) const
    {
        CString out, display, shortForm;
        IdStringValidation::checkIdString(text, out, display, shortForm, freeText, helper, "ERT01");
        return out;
    }
    static std::string shown(const GeneralEditID& e, int id) { return test::shownText(*e.getItem(id)); }
    static bool readOnly(const GeneralEditID& e) { return e.getItemAs<Edit>(GeneralEditID::kEditId)->isReadOnly(); }
    void retype(GeneralEditID& e, const char* text)
    {
        Window& edit = *e.getItem(GeneralEditID::kEditId);
        test::click(edit, {4, 4});
        edit.setFocus();
        test::pump();
        selectAll(edit);
        test::type(edit, text);
    }
    void leave(GeneralEditID&) { test::key(*view->editor.getItem(GeneralEditID::kEditId), VK_TAB); test::pump(); }

    DD_Helper* helper = nullptr;
    CString fileString;
    std::unique_ptr<HostModel> model;
    std::unique_ptr<HostView> view;
    int treeRefreshes = 0;
};

TEST_F(IdStringEditorsTest, TheFilesStringOpensAutomaticAndADifferentOneManual)
{
    GeneralEditID& e = attach(fileString);
    EXPECT_TRUE(e.isShown());
    EXPECT_TRUE(e.isAutomatic());
    EXPECT_TRUE(readOnly(e));
    EXPECT_EQ(shown(e, GeneralEditID::kEditId), "1.8.0") << "shown without blanks";
    EXPECT_NE(shown(e, GeneralEditID::kObisId).find("1.8.0"), std::string::npos);
    EXPECT_EQ(stored(), fileString);

    attach("2.8.0");
    EXPECT_FALSE(e.isAutomatic());
    EXPECT_FALSE(readOnly(e));
    EXPECT_EQ(shown(e, GeneralEditID::kEditId), "2.8.0");
    EXPECT_EQ(stored(), "2.8.0") << "manual mode writes nothing";
}

TEST_F(IdStringEditorsTest, PictureOfTheEditor)
{
    GeneralEditID& e = attach(fileString);
    test::expectMatchesReference(e, "general_edit_id");
}

TEST_F(IdStringEditorsTest, TheBoxSwitchesBetweenTypedAndFileStrings)
{
    GeneralEditID& e = attach("2.8.0");
    Window& box = *e.getItem(GeneralEditID::kAutomaticId);
    treeRefreshes = 0;
    test::click(box, {4, 4});
    EXPECT_TRUE(e.isAutomatic());
    EXPECT_EQ(stored(), fileString);
    EXPECT_EQ(shown(e, GeneralEditID::kEditId), "1.8.0");
    EXPECT_GE(treeRefreshes, 1) << "the tree follows the write";

    test::click(box, {4, 4});
    EXPECT_FALSE(e.isAutomatic());
    EXPECT_FALSE(readOnly(e)) << "typed by hand from now on";

    // In text mode the box never lets go of the file.
    view->editor.setTextMode(1);
    setText("ERT01.IdString.0", "2.8.0");
    test::pump();
    EXPECT_TRUE(e.isAutomatic()) << "a change of the object re-applies the file in text mode";
    test::click(box, {4, 4});
    EXPECT_TRUE(e.isAutomatic());
    EXPECT_EQ(stored(), normalised("1.8.0", true)) << "free text keeps the file's string as it stands";
}

TEST_F(IdStringEditorsTest, ATypedStringIsWrittenWhenTheFieldIsLeft)
{
    GeneralEditID& e = attach("2.8.0");
    retype(e, "3 . 8 . 0");
    EXPECT_EQ(stored(), "2.8.0") << "nothing is written while typing";
    leave(e);
    EXPECT_EQ(stored(), normalised("3 . 8 . 0"));
    EXPECT_EQ(shown(e, GeneralEditID::kEditId), "3.8.0") << "shown again without blanks";
}

TEST_F(IdStringEditorsTest, AWrongStringAsksYesNoOrCancel)
{
    GeneralEditID& e = attach("2.8.0");
    const char* wrong = "1.8.0.0.0.0.0.0";
    CString proposal;
    {
        CString n, d;
        ASSERT_FALSE(IdStringValidation::checkIdString(wrong, n, d, proposal, false, helper, "ERT01"));
    }
    {
        // No: back to the text the field held when it got the focus.
        test::MessageBoxScript script({MessageBoxA::AnswerNo});
        retype(e, wrong);
        leave(e);
        ASSERT_EQ(script.requests().size(), 1u);
        EXPECT_NE(script.requests()[0].text.find(proposal.GetString()), std::string::npos);
        EXPECT_EQ(shown(e, GeneralEditID::kEditId), "2.8.0");
        EXPECT_EQ(stored(), normalised("2.8.0"));
    }
    {
        // Cancel: the focus stays and nothing is written.
        test::MessageBoxScript script({MessageBoxA::AnswerCancel});
        retype(e, wrong);
        leave(e);
        test::pump();
        EXPECT_TRUE(e.getItem(GeneralEditID::kEditId)->hasFocus());
        EXPECT_EQ(stored(), normalised("2.8.0"));
    }
    {
        test::MessageBoxScript script({MessageBoxA::AnswerYes});
        leave(e);
        EXPECT_EQ(stored(), normalised(proposal.GetString()));
    }
}

TEST_F(IdStringEditorsTest, AReadOnlyHostGetsNoWrite)
{
    makeView(false);
    setText("ERT01.DynamicName.0", "0100020800FF");
    GeneralEditID& e = attach("2.8.0", 1);
    EXPECT_EQ(stored(), "2.8.0");
    EXPECT_STREQ(getDynamicNameText(e.getObject()).GetString(), "0100020800FF") << "no logical-name sync";
    EXPECT_EQ(treeRefreshes, 0);
}

TEST_F(IdStringEditorsTest, AnUnknownObjectLeavesTheEditorUnboundAndHidden)
{
    makeView();
    view->editor.attachObject("XYZ99", helper);
    EXPECT_EQ(view->editor.getObject(), nullptr);
    EXPECT_FALSE(view->editor.isVisible());
}

// A duration beyond 1 to 32 seconds, or none, is refused beside the field,
// which shows the duration again, and never written; the field's keys are
// digits only.
TEST_F(IdStringEditorsTest, DurationShowsTwelveWhenMissingAndWritesOnlyOneToThirtyTwo)
{
    GeneralEditIDDuration d;
    ASSERT_TRUE(d.createIn(&host({{ItemKind::Edit, 9001, "", 7, 90, 60, 12, WS_CHILD | WS_VISIBLE | WS_TABSTOP}},
                                 300, 120)));
    d.show();
    d.setup("CFG01", helper, false);
    test::pump();
    Window& edit = *d.getItem(GeneralEditIDDuration::kEditId);
    EXPECT_EQ(test::shownText(edit), "12");
    auto duration = [&] { return helper->texts().getDisplayTime("CFG01", false); };
    const auto enter = [&](const char* text) {
        test::click(edit, {4, 4});
        selectAll(edit);
        if (*text)
            test::type(edit, text);
        else
            test::key(edit, VK_DELETE);
        test::key(edit, VK_TAB);
        test::pump();
    };
    const auto note = [&] {
        const Window* shown = d.getItem(GeneralEditIDDuration::kNoteId);
        return shown && shown->isVisible() ? test::shownText(*shown) : std::string();
    };
    // 289 and 4294967297 are 33 and 1 cut to a byte and to 32 bits.
    for (const char* refused : {"0", "33", "", "289", "4294967297"}) {
        SCOPED_TRACE(refused);
        test::MessageBoxScript none({});
        enter(refused);
        EXPECT_EQ(test::shownText(edit), "12");
        EXPECT_NE(note().find("enter a whole number from 1 to 32."), std::string::npos) << note();
        EXPECT_EQ(duration(), 12) << "not written";
    }
    for (const auto& [typed, taken] : {std::pair{"1", 1}, std::pair{"032", 32}}) {
        enter(typed);
        EXPECT_EQ(note(), "");
        EXPECT_EQ(test::shownText(edit), std::to_string(taken));
        EXPECT_EQ(duration(), taken);
    }
}

TEST_F(IdStringEditorsTest, ColumnDialogAnswersItsButtons)
{
    Window& parent = host();
    {
        IDStringEntryDlg dialog("1.8.0", false, &parent);
        test::ModalScript script([](Dialog& w) {
            Window& edit = *w.getItem(IDStringEntryDlg::kEditId);
            edit.setFocus();
            selectAll(edit);
            test::type(edit, "2.8.0");
            test::click(*w.getItem(IDStringEntryDlg::kSetNameId), {4, 4});
        });
        EXPECT_EQ(dialog.doModal(), IDStringEntryDlg::kSetNameId);
        EXPECT_EQ(dialog.getColumnName(), "2.8.0");
    }
    {
        IDStringEntryDlg dialog("1.8.0", true, &parent);
        test::ModalScript script([](Dialog& w) {
            for (int id : {IDStringEntryDlg::kSetNameId, IDStringEntryDlg::kDeleteId, IDStringEntryDlg::kEditId})
                EXPECT_FALSE(w.getItem(id)->isEnabled()) << id;
            EXPECT_TRUE(w.getItem(IDStringEntryDlg::kInsertId)->isEnabled());
            test::click(*w.getItem(IDStringEntryDlg::kInsertId), {4, 4});
        });
        EXPECT_EQ(dialog.doModal(), IDStringEntryDlg::kInsertId);
        EXPECT_EQ(dialog.getColumnName(), "1.8.0");
    }
}

} // namespace
