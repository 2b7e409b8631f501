/*
 * Tests the MBUS address and quantity forms over scripted models, whose shown text the form reads
 * and whose sent list records what the form hands back. A test builds the model with a value text,
 * opens the form, then picks or types in its controls. It compares the controls, the form's value
 * text and the last text sent. Where a test changes the model's shown text itself, it calls update
 * so that the form takes it over.
 */
#include <gtest/gtest.h>

#include <string>

#include "viewmodelcat/resourcemodelbased/communication/MBUSAddressModel.h"
#include "viewmodelcat/resourcemodelbased/communication/MBUSQuantityModel.h"
#include "views/dialogs/MessageBoxA.h"
#include "views/forms/MBUSAddressView.h"
#include "views/forms/MBUSQuantityView.h"
#include "views/forms/tests/ScriptedModel.h"

using namespace ui;

namespace {

class MBusFormsTest : public ScriptedFormTest {
protected:
    std::unique_ptr<ScriptedModel<MBUSQuantityModel>> quantity(const char* text)
    {
        return scripted<MBUSQuantityModel>("MUR01!MUR02!MUR03!MUR04", "TITLE=Quantity", text);
    }
    // Joins the shown texts of the OBIS fields with dots, in the order of kObisIds. The text
    // 0702030800FF, read as hexadecimal pairs, gives "7.2.3.8.0.255".
    static std::string obis(MBUSQuantityView& v)
    {
        std::string shown;
        for (int id : MBUSQuantityView::kObisIds)
            shown += (shown.empty() ? "" : ".") + shownIn(v, id);
        return shown;
    }
};

// The list starts at address 1, so the value text "1" selects entry 0 and picking "17" sends "17",
// not the entry's index 16.
TEST_F(MBusFormsTest, TheAddressIsTheEntryAfterTheIndex)
{
    auto m = scripted<MBUSAddressModel>("MBD01!MBD02!MBD03!MBD04", "TITLE=Address", "1");
    auto v = form<MBUSAddressView>(*m);
    ASSERT_TRUE(v);
    auto& list = *v->getContentDialog()->getItemAs<ComboBox>(MBUSAddressView::kAddressId);
    EXPECT_EQ(list.getCount(), 255);
    EXPECT_EQ(list.getCurSel(), 0);
    pickText(list, "17");
    EXPECT_EQ(std::string(m->lastSent().GetString()), "17");

    // Address 0 has no entry in the list. Nothing is selected then, yet the form's value text must
    // stay "0" and not turn into some listed address.
    m->shown = "0";
    v->update(nullptr, nullptr);
    EXPECT_EQ(list.getCurSel(), -1);
    EXPECT_EQ(std::string(v->getValueString().GetString()), "0");
}

TEST_F(MBusFormsTest, TheQuantityRoundTripsAndTheMediumRulesUnitAndName)
{
    auto m = quantity("7|2|2|0702030800FF");
    auto v = form<MBUSQuantityView>(*m);
    ASSERT_TRUE(v);
    EXPECT_EQ(shownIn(*v, MBUSQuantityView::kMediumId), "gas");
    EXPECT_EQ(shownIn(*v, MBUSQuantityView::kUnitId), "m3");
    EXPECT_EQ(offered(v->box(MBUSQuantityView::kUnitId)), "l~m3");
    EXPECT_EQ(offered(v->box(MBUSQuantityView::kMediumId)), "gas~heat~water~electricity");
    EXPECT_EQ(obis(*v), "7.2.3.8.0.255");
    EXPECT_EQ(std::string(v->getValueString().GetString()), "7|2|2|0702030800FF");

    // A new medium replaces the units on offer and also sets the first OBIS group, here from 7 to
    // 1. The check reads only the last 12 characters, the six hexadecimal pairs, which become
    // 0102030800FF.
    pickText(v->box(MBUSQuantityView::kMediumId), "electricity");
    EXPECT_EQ(offered(v->box(MBUSQuantityView::kUnitId)), "Wh~kWh~MWh");
    EXPECT_EQ(shownIn(*v, MBUSQuantityView::kObisIds[0]), "1");
    EXPECT_EQ(std::string(m->lastSent().Right(12).GetString()), "0102030800FF");

    // "none" is never offered: medium 0 leaves the list empty, the text keeps it.
    m->shown = "0|1|0|0001030800FF";
    v->update(nullptr, nullptr);
    EXPECT_EQ(v->box(MBUSQuantityView::kMediumId).getCurSel(), -1);
    EXPECT_EQ(offered(v->box(MBUSQuantityView::kUnitId)), "(no unit)");
    EXPECT_EQ(std::string(v->getValueString().GetString()).substr(0, 2), "0|");
}

TEST_F(MBusFormsTest, AValueGroupAboveAByteIsRefusedWithThePrompt)
{
    auto m = quantity("7|2|2|0702030800FF");
    auto v = form<MBUSQuantityView>(*m);
    ASSERT_TRUE(v);
    // The count of sent texts is kept so that the refused entry can be shown to send nothing.
    const std::size_t before = m->sent.size();
    {
        // The scripted answer covers only the typing of 256. The block ends before 255 is typed,
        // which needs no prompt.
        test::MessageBoxScript answers({MessageBoxA::AnswerOk});
        typeInto(*v, MBUSQuantityView::kObisIds[2], "256");
        // Stops the test if the count is wrong, because the next line reads the first request.
        ASSERT_EQ(answers.requests().size(), 1u);
        EXPECT_NE(answers.requests()[0].text.find("between 0 and 255"), std::string::npos);
    }
    EXPECT_EQ(m->sent.size(), before);
    EXPECT_EQ(shownIn(*v, MBUSQuantityView::kObisIds[2]), "3");
    // 255 is the highest value a group takes. It becomes FF in the third pair, so 0702030800FF
    // turns into 0702FF0800FF while the other fields stay as they were.
    typeInto(*v, MBUSQuantityView::kObisIds[2], "255");
    EXPECT_EQ(std::string(m->lastSent().GetString()), "7|2|2|0702FF0800FF");
}

} // namespace
