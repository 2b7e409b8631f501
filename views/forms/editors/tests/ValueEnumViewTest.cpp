#include <gtest/gtest.h>

#include "viewmodelcat/editors/ValueEnumModel.h"
#include "viewmodelcat/framework/CountryDirectory.h"
#include "views/forms/editors/ValueEnumView.h"
#include "views/tests/FormFixture.h"

using namespace ui;

namespace {

constexpr const char* kValue = "CFG01.Control.0";

class TwoCountries : public CountryDirectory {
public:
    CString getCountryListText(const CString& separator) const override
    {
        return "Austria" + separator + "Brazil" + separator;
    }
    bool findCountryName(int code, CString& name) const override
    {
        name = code == 43 ? "Austria" : code == 55 ? "Brazil" : "";
        return !name.IsEmpty();
    }
    int findCountryIndex(int code) const override { return code == 43 ? 0 : code == 55 ? 1 : -1; }
    int getCountryCodeAt(int index) const override { return index == 0 ? 43 : index == 1 ? 55 : -1; }
};

class ValueEnumViewTest : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        setCountryDirectory(&m_countries);
    }
    void TearDown() override
    {
        setCountryDirectory(nullptr);
        FormFixture::TearDown();
    }
    TwoCountries m_countries;
};

TEST_F(ValueEnumViewTest, ShowsTheValueAndWritesThePick)
{
    struct Case {
        const char* spec;
        int value;
        const char* shown;
        const char* sent;  // the view's value text before the pick
        int picked;        // the model's value after Home picked the first item
    } cases[] = {
        {"TITLE=Mode|ENUMVALUES=off,on,auto", 2, "auto", "2", 0},
        {"TITLE=Mode|ENUMVALUES=off,on,auto", 7, "", "-1", 0},
        {"TITLE=Mode|ENUM=1,2,4", 4, "4", "4", 1},
        {"TITLE=Mode|ENUM=1,2,4", 3, "", "", 1},
        {"TITLE=Country|TYPE=COUNTRYCODE", 55, "Brazil", "55", 43},
        {"TITLE=Country|TYPE=COUNTRYCODE", 99, "", "-1", 43},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.spec << " value " << c.value);
        number(kValue)->setValue64(c.value);
        auto m = make<ValueEnumModel>(kValue, c.spec);
        auto v = form<ValueEnumView>(*m);
        ASSERT_TRUE(v);
        ComboBox& list = *v->getList();
        EXPECT_EQ(test::shownText(list), c.shown);
        EXPECT_EQ(v->getValueString(), c.sent);
        test::key(list, VK_HOME);
        test::pump();
        EXPECT_EQ(number(kValue)->getValue64(), c.picked);
    }
}

TEST_F(ValueEnumViewTest, AOneItemListStaysLocked)
{
    for (const char* items : {"only", "one,two"}) {
        SCOPED_TRACE(items);
        auto m = make<ValueEnumModel>(kValue, (CString("TYPE=HANDLEENABLE|ENUMVALUES=") + items).GetString());
        auto v = form<ValueEnumView>(*m);
        ASSERT_TRUE(v);
        v->enableControls(true);
        EXPECT_EQ(v->getList()->isEnabled(), CString(items) != "only");
        v->enableControls(false);
        EXPECT_FALSE(v->getList()->isEnabled());
    }
}

} // namespace
