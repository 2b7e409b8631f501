#include <gtest/gtest.h>

#include "views/framework/GroupView.h"
#include "views/framework/ViewRegistry.h"

namespace {

GroupView* const kFirst = reinterpret_cast<GroupView*>(1);
GroupView* const kSecond = reinterpret_cast<GroupView*>(2);

ViewCreator returning(GroupView* view)
{
    return [view](const ViewArgs&) { return view; };
}

GroupView* made(const char* name)
{
    const ViewCreator* creator = findViewCreator(name);
    return creator ? (*creator)(ViewArgs{}) : nullptr;
}

// What a caller registered before the built-in views, a removal too, wins
// over them; what they bring that nobody set is kept.
TEST(ViewRegistryTest, RegistrationsUnderneathYieldToEarlierOnes)
{
    registerViewClass("RegistryStandIn", returning(kFirst));
    registerViewClass("RegistryRemoved", {});
    registerUnderneath([] {
        registerViewClass("RegistryStandIn", returning(kSecond));
        registerViewClass("RegistryRemoved", returning(kSecond));
        registerViewClass("RegistryBuiltIn", returning(kSecond));
    });
    EXPECT_EQ(made("RegistryStandIn"), kFirst);
    EXPECT_EQ(findViewCreator("RegistryRemoved"), nullptr);
    EXPECT_EQ(made("RegistryBuiltIn"), kSecond);

    // Afterwards a registration replaces and an empty one removes, as ever.
    registerViewClass("RegistryBuiltIn", returning(kFirst));
    EXPECT_EQ(made("RegistryBuiltIn"), kFirst);
    registerViewClass("RegistryStandIn", {});
    EXPECT_EQ(findViewCreator("RegistryStandIn"), nullptr);
    registerViewClass("RegistryBuiltIn", {});
}

} // namespace
