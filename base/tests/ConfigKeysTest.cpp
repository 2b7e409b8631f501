#include <gtest/gtest.h>

#include <cstring>

#include "base/ConfigKeys.h"

namespace {

// Other static initialisers read the keys: they must be ready before any
// dynamic initialisation.
const CString g_keyFromStaticInit = keys::hdlc::kAckAfterRecive;
static_assert(keys::dlms::kSuportedProtocolVersion[0] == 'D');

TEST(ConfigKeys, StoredTextsAreExact)
{
    EXPECT_STREQ(keys::hdlc::kAckAfterRecive, "HDLC_AckAfterRecive");
    EXPECT_STREQ(keys::dlms::kSuportedProtocolVersion, "DLMS_SuportedProtocolVersion");
    EXPECT_STREQ(keys::propertyPages::kOwnLogDeviceAddess, "OwnLogDeviceAddess");
    EXPECT_STREQ(keys::iec1107::kMaxRetrys, "IEC1107_MaxRetrys");
    EXPECT_STREQ(keys::views::kOverercurrentN, "OVERERCURRENT_N");
    EXPECT_STREQ(keys::wrapper::kTraceOn, "Wrapper_Trace");
    EXPECT_STREQ(keys::serialComm::kTraceFile, "SerialCommFile");
    EXPECT_STREQ(keys::meterInterface::kTraceOn, "MorivaTrace");
    EXPECT_EQ(keys::meterInterface::kTrace.level, nullptr);
    EXPECT_STREQ(keys::session::kNetworkIPAddress, "Network\\IPAddress");
    EXPECT_STREQ(keys::app::kShellOpenCommandFormat, ".%s\\shell\\open\\command");
    EXPECT_STREQ(keys::propertyPages::kCategory, "ZuraViv");
    EXPECT_STREQ(keys::model::kClassName, "class name");
    EXPECT_STREQ(keys::serialComm::kThreeFE, "\xFE\xFE\xFE");
    EXPECT_EQ(g_keyFromStaticInit, "HDLC_AckAfterRecive");
    EXPECT_TRUE(keys::kEmptyText.IsEmpty());
}

TEST(ConfigKeys, AreasWithTheSameKeyAgree)
{
    EXPECT_STREQ(keys::dlms::kReloadOptionsBeforeOpening, keys::network::kReloadOptionsBeforeOpening);
    EXPECT_STREQ(keys::serialComm::kModemType, keys::session::kModemType);
    EXPECT_STREQ(keys::propertyPages::kIecTrace.level, keys::iec1107::kTraceLevel);
    EXPECT_STREQ(keys::propertyPages::kWrapperTrace.on, keys::wrapper::kTraceOn);
}

TEST(ConfigKeys, DlmsNameLists)
{
    EXPECT_STREQ(keys::dlmsText::kConformanceBitNames[19], "get");
    EXPECT_STREQ(keys::dlmsText::kConformanceBitNames[23], "action");
    EXPECT_STREQ(keys::dlmsText::kConformanceBitNames[0], "reserved_zero");
    EXPECT_STREQ(keys::dlmsText::kContextNames[0], "");
    EXPECT_STREQ(keys::dlmsText::kMechanismNames[5],
                 "COSEM_high_level_security_mechanism_name_using_GMAC");
    EXPECT_STREQ(keys::dlmsText::kMechanismArcNames[4], "authentication_mechanism_name");
}

TEST(ConfigKeys, DefaultVersionListHasElevenCodes)
{
    const char* list = keys::dlms::kNotMultiRequestSWVersionsDefault;
    ASSERT_EQ(std::strlen(list), 11u * 4 - 1);
    for (int i = 0; i < 11; ++i) {
        EXPECT_TRUE(list[i * 4] >= 'A' && list[i * 4] <= 'Z');
        EXPECT_TRUE(list[i * 4 + 1] >= '0' && list[i * 4 + 1] <= '9');
        if (i < 10) {
            EXPECT_EQ(list[i * 4 + 3], ';');
        }
    }
}

} // namespace
