// The PDU analyser's layer: octets of one PDU in, its trace text out.
#include <gtest/gtest.h>

#include <string>

#include "dlms/client/DLMS_TestInterface.h"
#include "dlms/types/tests/CaptureReader.h"

namespace {

struct Analyser {
    Analyser() : layer(false, false, nullptr) { layer.reset(); }
    std::string decode(const char* hex, bool force = true, bool positions = false)
    {
        return layer.decodeText(capture::octetsOf(hex), force, positions).GetString();
    }
    DLMS_TestInterface layer;
};

TEST(PduAnalyser, HeaderIsSkippedAndTheReadResponseShown)
{
    Analyser a;
    const std::string bare = a.decode("0C 02 00 11 05 01 03");
    const std::string framed = a.decode("E6 E7 00 0C 02 00 11 05 01 03");
    EXPECT_FALSE(a.layer.hasError()) << a.layer.getErrorCode();
    EXPECT_NE(bare.find("ReadResponse"), std::string::npos) << bare;
    EXPECT_EQ(framed, bare);
    // Positions count hex characters of the octets as given, header included.
    const std::string bareAt = a.decode("0C 02 00 11 05 01 03", true, true);
    // The three header octets E6 E7 00 are six hex characters, so the starts 0 and 2 of the bare
    // PDU become 6 and 8 in the framed one, while the second number of each pair stays as it was.
    const std::string framedAt = a.decode("E6 E7 00 0C 02 00 11 05 01 03", true, true);
    // rfind with a position of 0 can match only at the start of the text, so this compares the
    // leading positions and leaves the rest open.
    EXPECT_EQ(bareAt.rfind("0,2|0,0|2,14$", 0), 0u) << bareAt;
    EXPECT_EQ(framedAt.rfind("6,2|0,0|8,14$", 0), 0u) << framedAt;
}

TEST(PduAnalyser, TextOnlyWhenAskedForOrWithTraceInfo)
{
    Analyser a;
    // Both calls pass force as false on the same layer, so the trace info switch is all that
    // differs between empty and filled text.
    EXPECT_TRUE(a.decode("0C 01 00 11 05", false).empty());
    a.layer.getDLMSMgmt().setTraceInfo(true);
    EXPECT_FALSE(a.decode("0C 01 00 11 05", false).empty());
}

TEST(PduAnalyser, UndecodableOctetsLeaveTheDecoderStatus)
{
    struct Case {
        const char* octets;
        DWORD status;
    };
    for (const Case c : {Case{"0C 02 00 11", 19}, Case{"E6 E7 00 FE 01", 20}}) {
        SCOPED_TRACE(c.octets);
        // A new layer for each case, so that no status can be left over from the case before.
        Analyser a;
        a.decode(c.octets);
        EXPECT_EQ(a.layer.getErrorCode(), c.status);
    }
}

} // namespace
