// What is secret by the type descriptions, at the top of a member and inside
// its value, and what the meta-model's own texts show of it.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaSecrets.h"
#include "meterinterfacecat/morivacat/MorivaServiceDescr.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"
#include "meterinterfacecat/morivacat/MorivaTypeDefineDescr.h"
#include "meterinterfacecat/tests/CompositeTestSupport.h"
#include "platform/DataProtection.h"

namespace {

class SecretRuleTest : public ::testing::Test {
protected:
    SecretRuleTest()
    {
        alias.setDefinedType(&password);
        newSecret.setArgumentType(&password);
        newKey.setArgumentType(t.oct);
    }

    TestTypes t;
    MorivaSimpleTypeDescr password{900, "PasswordOctetString", &MorivaOctetString::create};
    MorivaTypeDefineDescr alias{901, "KeyText"};
    MorivaServiceDescr newSecret{902, "SecretService"};
    MorivaServiceDescr newKey{903, "OctetStringService"};
    // A PPP-like authentication and a list of entries with a PIN each.
    MorivaStructDescr* authentication = t.structure("Authentication", {{"user_name", t.vis}, {"password", &password}});
    MorivaStructDescr* entry = t.structure("Entry", {{"code", t.u8}, {"PinCode", t.u16}});
    MorivaArrayDescr* entries = t.array("Entries", entry);
};

TEST_F(SecretRuleTest, ByTypeOrByTheNamesTheDescriptionsGive)
{
    const struct {
        const char* name;
        const MorivaTypeDescr* type;
        bool secret;
    } cases[] = {
        {"Secret", &password, true},
        {"Whatever", &alias, true},           // through a type-define
        {"set", &newSecret, true},            // a service's argument
        {"change_HLS_secret", &newKey, true}, // a new secret in a plain octet string
        {"PinCode", t.u16, true},
        {"pincode", t.u16, true},
        {"Password", t.vis, true},
        {"ClientKey", t.oct, true},
        {"AMRPW", t.vis, true}, // the formatted commands' password
        {"PasswordAlgorithm", t.u8, false},
        {"AdpActiveKeyIndex", t.u8, false},
        {"KeyboardLock", t.u8, false},
        {"Pin", t.u16, false},
        {"get_HLS_challenge", &newKey, false},
        {"Limit", nullptr, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(morivaSecrets::isSecret(c.name, c.type), c.secret) << c.name;
}

TEST_F(SecretRuleTest, ASecretInsideAMemberIsFoundByItsPlace)
{
    MorivaAttribute ppp(authentication, 4);
    ppp.setName("PppAuthentication");
    MorivaPart* value = ppp.getValuePart();
    MorivaPart* user = value->findByPath("user_name");
    MorivaPart* secret = value->findByPath("password");
    EXPECT_FALSE(morivaSecrets::isSecret(ppp));
    EXPECT_TRUE(morivaSecrets::holdsSecret(ppp));
    EXPECT_FALSE(morivaSecrets::isSecret(*value));
    EXPECT_TRUE(morivaSecrets::holdsSecret(*value));
    EXPECT_FALSE(morivaSecrets::holdsSecret(*user));
    EXPECT_TRUE(morivaSecrets::isSecret(*secret));

    // Each element of an array takes its place from the element type.
    MorivaAttribute list(entries, 5);
    list.setName("Entries");
    auto* array = dynamic_cast<MorivaArray*>(list.getValuePart());
    ASSERT_NE(array, nullptr);
    for (int i = 0; i < 3; ++i)
        array->appendElement(array->createElement(&list));
    MorivaPart* third = array->getElement(2);
    EXPECT_TRUE(morivaSecrets::isSecret(*third->findByPath("PinCode")));
    EXPECT_FALSE(morivaSecrets::isSecret(*third->findByPath("code")));
    EXPECT_TRUE(morivaSecrets::holdsSecret(*third));

    // A whole secret member makes every part of its value secret.
    MorivaAttribute key(t.oct, 6);
    key.setName("ClientKey");
    EXPECT_TRUE(morivaSecrets::isSecret(*key.getValuePart()));

    // The SIM's PIN is secret as an entry; its member, which also holds
    // the SIM's state, is none.
    MorivaStructDescr* pinAndState = t.structure("GsmPin", {{"PIN", t.vis}, {"Status", t.u8}});
    MorivaAttribute pin(pinAndState, 9);
    pin.setName("Pin");
    EXPECT_FALSE(morivaSecrets::isSecret(pin));
    EXPECT_TRUE(morivaSecrets::holdsSecret(pin));
    EXPECT_TRUE(morivaSecrets::isSecret(*pin.getValuePart()->findByPath("PIN")));
    EXPECT_FALSE(morivaSecrets::isSecret(*pin.getValuePart()->findByPath("Status")));

    MorivaAttribute plain(entry, 7);
    plain.setName("Plain");
    MorivaStructDescr* noSecret = t.structure("NoSecret", {{"code", t.u8}, {"name", t.vis}});
    MorivaAttribute other(noSecret, 8);
    other.setName("Other");
    EXPECT_TRUE(morivaSecrets::holdsSecret(plain));
    EXPECT_FALSE(morivaSecrets::holdsSecret(other));
    EXPECT_FALSE(morivaSecrets::holdsSecret(*other.getValuePart()));

    ModelInfo bindings;
    bindings.addPart(user, false);
    EXPECT_FALSE(morivaSecrets::bindsSecret(bindings));
    bindings.addPart(secret, false);
    EXPECT_TRUE(morivaSecrets::bindsSecret(bindings));
}

TEST_F(SecretRuleTest, TheMetaModelsTextsShowTheMask)
{
    MorivaAttribute ppp(authentication, 4);
    ppp.setName("PppAuthentication");
    dynamic_cast<MorivaVisibleString*>(ppp.getValuePart()->findByPath("user_name"))->setValue("operator");
    dynamic_cast<MorivaOctetString*>(ppp.getValuePart()->findByPath("password"))->setValue({0xC0, 0xFF, 0xEE});

    EXPECT_EQ(morivaSecrets::shownValue(ppp.getValuePart()->findByPath("password")), platform::MASKED_SECRET_TEXT);
    EXPECT_EQ(morivaSecrets::shownValue(ppp.getValuePart()->findByPath("user_name")),
              ppp.getValuePart()->findByPath("user_name")->getTextValue(0));
    EXPECT_EQ(morivaSecrets::shownValue(nullptr), "");
    const std::string tree = ppp.getTreeText(0).GetString();
    EXPECT_EQ(tree.find("C0FF"), std::string::npos) << tree;
    EXPECT_NE(tree.find(platform::MASKED_SECRET_TEXT), std::string::npos) << tree;

    std::ostringstream full;
    ppp.writeToStream(full);
    EXPECT_NE(full.str().find("C0FF"), std::string::npos) << "a saved member keeps its value";
    std::ostringstream dump;
    {
        const MorivaMember::SecretsBlanked blanked;
        ppp.writeToStream(dump);
    }
    EXPECT_EQ(dump.str().find("C0FF"), std::string::npos) << dump.str();
    EXPECT_EQ(dump.str().find("operator"), std::string::npos) << "the whole member goes";
}

} // namespace
