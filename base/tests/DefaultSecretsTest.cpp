// The delivery passwords are settings: what is stored wins, it is stored
// only protected, and a clear value of an earlier version still counts.
#include <gtest/gtest.h>

#include "base/CAppRegistry.h"
#include "base/DefaultSecrets.h"
#include "platform/DataProtection.h"
#include "platform/tests/TempFolderRoot.h"

namespace {

class DefaultSecretsTest : public TempFolderRootTest {};

TEST_F(DefaultSecretsTest, DeliveryValuesUntilTheUserStoresOthers)
{
    EXPECT_EQ(defaultSecrets::meterPassword(), "59172648");
    EXPECT_EQ(defaultSecrets::manufacturerPassword(), "K904871");

    ASSERT_TRUE(defaultSecrets::setMeterPassword("11223344"));
    ASSERT_TRUE(defaultSecrets::setManufacturerPassword(""));
    EXPECT_EQ(defaultSecrets::meterPassword(), "11223344");
    // An empty setting is a setting: no built-in password comes back.
    EXPECT_EQ(defaultSecrets::manufacturerPassword(), "");

    const CString stored = CAppRegistry().readString(defaultSecrets::kSection, defaultSecrets::kMeterPasswordValue, "");
    EXPECT_TRUE(platform::isProtectedText(stored));
    EXPECT_EQ(stored.Find("11223344"), -1);

    CAppRegistry().writeString(defaultSecrets::kSection, defaultSecrets::kManufacturerPasswordValue, "ABCDEF1");
    EXPECT_EQ(defaultSecrets::manufacturerPassword(), "ABCDEF1");
}

} // namespace
