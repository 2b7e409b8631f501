// Every generic view that a password or key can be bound to shows it
// masked, and lets no copy of it reach the clipboard; bound to a plain text
// the same view shows it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "views/controls/ParsedEdit.h"
#include "views/generic/HugeTextView.h"
#include "views/generic/IdStringView.h"
#include "views/generic/ServiceView.h"
#include "views/generic/TextView.h"
#include "views/tests/ElementViewFixture.h"

namespace {

using SecretViewsTest = ElementViewFixture;

constexpr const char* kSecret = "Sesam4711";

// The formatted commands' password: a visible string, secret by its name.
constexpr const char* kSecretPart = "FCP01.AMRPW.0";
constexpr const char* kPlainPart = "EMV01.TextValue.0";

struct SecretView {
    const char* view;
    const char* kind;
    const char* specification;
    std::function<ui::Edit*(GroupView&)> box;
    bool plainCopies; // the display's keys copy nothing of any text
};

template <class V>
ui::Edit* editOf(GroupView& view)
{
    auto* v = dynamic_cast<V*>(&view);
    return v != nullptr ? v->edit() : nullptr;
}

const SecretView kViews[] = {
    {"TextView", "VisibleStringModel", "Password", editOf<TextView>, true},
    {"HugeTextView", "HugeText", "Password", [](GroupView& v) { return dynamic_cast<HugeTextView&>(v).textBox(); },
     true},
    {"ServiceView", "ServiceModel", "Send|New password|TYPE=EDIT", editOf<ServiceView>, true},
    {"IdStringView", "IdStringModel", "Password|15", editOf<IdStringView>, false},
};

} // namespace

TEST_F(SecretViewsTest, APasswordIsShownMaskedAndNeverCopied)
{
    part<MorivaVisibleString>(kSecretPart)->setValue(kSecret);
    part<MorivaVisibleString>(kPlainPart)->setValue(kSecret);
    std::vector<std::string> records;
    std::uint32_t key = 10;
    for (const SecretView& c : kViews)
        for (const char* reference : {kSecretPart, kPlainPart})
            records.push_back(viewRecord(c.kind, static_cast<int>(key++), reference, c.specification));
    build(records);
    key = 10;
    for (const SecretView& c : kViews) {
        for (const char* reference : {kSecretPart, kPlainPart}) {
            SCOPED_TRACE(std::string(c.view) + " over " + reference);
            const bool secret = reference == kSecretPart;
            GroupView& view = show<GroupView>(key++);
            ui::Edit* box = c.box(view);
            ASSERT_NE(box, nullptr);
            std::string shown = ui::test::shownText(*box);
            EXPECT_FALSE(shown.empty());
            if (secret) {
                EXPECT_EQ(shown.find_first_of(kSecret), std::string::npos) << shown;
            } else {
                std::erase(shown, ','); // the display's separators, within its length
                EXPECT_EQ(shown.rfind("Sesam", 0), 0u) << shown;
            }
            ui::test::setClipboardText("before");
            ui::test::click(*box);
            ui::test::key(*box, 'A', ui::MOD_CONTROL);
            ui::test::key(*box, 'C', ui::MOD_CONTROL);
            ui::test::pump();
            if (secret || c.plainCopies)
                EXPECT_EQ(ui::test::clipboardText() == "before", secret) << ui::test::clipboardText();
            view.show(false);
        }
    }
}

TEST_F(SecretViewsTest, ANewPasswordTypedIntoAServiceGoesOutAsTyped)
{
    build({viewRecord("ServiceModel", 10, kSecretPart, "Send|New password|TYPE=EDIT")});
    auto& view = show<ServiceView>(10);
    ASSERT_NE(view.edit(), nullptr);
    view.edit()->setFocus();
    view.edit()->setText("");
    ui::test::type(*view.edit(), "New1");
    EXPECT_EQ(ui::test::shownText(*view.edit()).find_first_of("New1"), std::string::npos);
    ui::test::click(*view.button());
    ui::test::pump();
    EXPECT_EQ(part<MorivaVisibleString>(kSecretPart)->getValue(), "New1");
}
