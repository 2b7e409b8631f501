// The forms that show a text of the meter show a password or key bound to
// them masked, and let no copy of it reach the clipboard.
#include <gtest/gtest.h>

#include <string>

#include "viewmodelcat/editors/SimpleModel.h"
#include "viewmodelcat/generic/TableModels.h"
#include "viewmodelcat/generic/ValueModels.h"
#include "views/forms/editors/SimpleView.h"
#include "views/forms/generic/RStringView.h"
#include "views/forms/generic/RWStringView.h"
#include "views/tests/FormFixture.h"

namespace {

constexpr const char* kSecret = "Sesam4711";
// The formatted commands' password, a visible string secret by its name,
// and a plain text.
constexpr const char* kSecretPart = "FCP01.AMRPW.0";
constexpr const char* kPlainPart = "CFG01.UserConfiguration.0";

class SecretFormsTest : public FormFixture {
protected:
    // The form over each part: the secret masked and kept off the
    // clipboard, the plain text shown and copied.
    template <class Model, class View, class Box>
    void check(const char* specification, Box box)
    {
        for (const char* reference : {kSecretPart, kPlainPart}) {
            SCOPED_TRACE(reference);
            const bool secret = reference == kSecretPart;
            auto model = make<Model>(reference, specification);
            auto view = form<View>(*model);
            ASSERT_TRUE(view);
            ui::Edit* edit = box(*view);
            ASSERT_NE(edit, nullptr);
            const std::string shown = ui::test::shownText(*edit);
            EXPECT_FALSE(shown.empty());
            if (secret)
                EXPECT_EQ(shown.find_first_of(kSecret), std::string::npos) << shown;
            else
                EXPECT_EQ(shown, kSecret);
            ui::test::setClipboardText("before");
            focus(*edit);
            ui::test::key(*edit, 'A', ui::MOD_CONTROL);
            ui::test::key(*edit, 'C', ui::MOD_CONTROL);
            ui::test::pump();
            EXPECT_EQ(ui::test::clipboardText(), secret ? "before" : kSecret);
        }
    }
    static ui::Edit* contentEdit(ResourceView& view, int id)
    {
        return view.getContentDialog()->getItemAs<ui::Edit>(id);
    }
};

} // namespace

TEST_F(SecretFormsTest, APasswordIsShownMaskedAndNeverCopied)
{
    text(kSecretPart)->setValue(kSecret);
    text(kPlainPart)->setValue(kSecret);
    {
        SCOPED_TRACE("RWStringView");
        check<RWStringModel, RWStringView>("Password|hint|20",
                                           [](RWStringView& v) { return contentEdit(v, RWStringView::kTextId); });
    }
    {
        SCOPED_TRACE("RStringView");
        check<RStringModel, RStringView>("Password", [](RStringView& v) { return contentEdit(v, RStringView::kTextId); });
    }
    {
        SCOPED_TRACE("SimpleView");
        check<SimpleModel, SimpleView>("TITLE=Password|TEXT=0;20", [](SimpleView& v) -> ui::Edit* { return &v.getEdit(); });
    }
}
