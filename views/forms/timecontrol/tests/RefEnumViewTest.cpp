/*
 * Checks the combo box form for a reference that is shown as a signal but may be stored as the
 * terminal carrying that signal. The tests write the meter's resources first, then make the model
 * from a list of candidate names and open the form on it. Choices made by key are read back from
 * the resource itself, which shows that they went through the model.
 */
#include <gtest/gtest.h>

#include "viewmodelcat/resourcemodelbased/timecontrol/RefEnumModel.h"
#include "views/forms/timecontrol/RefEnumView.h"
#include "views/tests/FormFixture.h"

using namespace ui;

namespace {

class RefEnumViewTest : public FormFixture {};

TEST_F(RefEnumViewTest, ASignalIsShownAndStoredAsItsTerminal)
{
    meter(classic({}, "B32"));
    for (const char* state : {"SIS02.State.0", "SIS03.State.0"})
        number(state)->setValue64(1);
    // These links give the translation: CIA01 refers to SIT01, and SIT01 carries SIS02, so the
    // form shows SIS02. One step down selects SIS03, which SIT02 carries, so SIT02 is what gets
    // stored.
    text("SIT01.InputSignal.0")->setValue("SIS02");
    text("SIT02.InputSignal.0")->setValue("SIS03");
    text("CIA01.InputSignal.0")->setValue("SIT01");
    auto m = make<RefEnumModel>("CIA01.InputSignal.0", "TITLE=Signal|TYPE=SIS2SIT|ENUM=SIS02,SIS03,SIS99");
    auto v = form<RefEnumView>(*m);
    ASSERT_TRUE(v);
    RefComboBox& list = v->getList();
    EXPECT_EQ(list.getCount(), 2) << "objects the meter type lacks are not offered";
    EXPECT_EQ(v->getValueString(), "SIS02");
    EXPECT_TRUE(list.isValid());
    test::key(list, VK_DOWN);
    test::pump();
    EXPECT_EQ(text("CIA01.InputSignal.0")->getValue(), "SIT02");

    // A reference the list does not offer shows an empty, invalid box.
    text("CIA01.InputSignal.0")->setValue("SIT0.");
    // The form is opened anew on the same model so that it reads the reference just written.
    v.reset();
    v = form<RefEnumView>(*m);
    ASSERT_TRUE(v);
    EXPECT_EQ(test::shownText(v->getList()), "");
    EXPECT_FALSE(v->getList().isValid());
}

TEST_F(RefEnumViewTest, AFlashSignalLockedByTheStaticResetShowsLocked)
{
    meter(classic({}, "B23"));
    number("SVM01.State.0")->setValue64(1);
    // With SET01 as the static signal the flash list is disabled, but it keeps showing its stored
    // BCC02.
    text("ARW03.ControlSignalStatic.0")->setValue("SET01");
    text("ARW03.ControlSignalFlash.0")->setValue("BCC02");
    auto m = make<RefEnumModel>("ARW03.ControlSignalFlash.0", "TITLE=Flash|ENUM=BCC02,SIS01,NTU01");
    auto v = form<RefEnumView>(*m);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->getValueString(), "BCC02");
    EXPECT_FALSE(v->getList().isEnabled());
}

} // namespace
