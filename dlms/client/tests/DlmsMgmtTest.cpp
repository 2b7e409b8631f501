/*
 * Checks the DLMS client's settings object: its starting values, the turning of option text into
 * typed values, what reaches the registry and the export text, who hears of a change, and what a
 * copy takes over. The constructor's flag picks the source: with true the values come from the
 * registry's DLMS section, with false the object starts from built-in ones and saving leaves the
 * registry alone. Stored values are taken up at construction, so the tests write the registry
 * first and then build a new object to see the effect.
 */
#include <gtest/gtest.h>

#include "dlms/client/DLMSMgmt.h"

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "base/AdvObserver.h"
#include "base/CAppRegistry.h"
#include "base/Tracer.h"
#include "platform/DataProtection.h"
#include "platform/Folders.h"
#include "platform/tests/TempFolderRoot.h"

namespace {

class DlmsMgmtTest : public TempFolderRootTest {
protected:
    static CString storedText(const char* name) { return CAppRegistry().readString("DLMS", name, "<none>"); }
};

TEST_F(DlmsMgmtTest, DefaultsDependOnTheStore)
{
    DLMSMgmt stored(true);
    EXPECT_EQ(stored.getMaxShortNameRequestEntries(), 1);
    EXPECT_TRUE(stored.isReloadOptionsBeforeOpening());
    EXPECT_EQ(stored.getPassword(), "59172648");
    EXPECT_EQ(stored.getHLSChallenge(), 0xFA58);

    DLMSMgmt memory(false);
    EXPECT_EQ(memory.getMaxShortNameRequestEntries(), 45);
    EXPECT_FALSE(memory.isReloadOptionsBeforeOpening());
    memory.setLevel(2);
    memory.saveToRegistry();
    EXPECT_EQ(storedText("Level"), "<none>");
}

TEST_F(DlmsMgmtTest, ProposedPduSizeIsNeverZero)
{
    // A meter may take 0 for a size too small for any answer; the client's
    // buffers take the largest the field can say.
    EXPECT_EQ(DLMSMgmt(true).getProposedMaxPduSize(), 0xFFFF);
    EXPECT_EQ(DLMSMgmt(false).getProposedMaxPduSize(), 0xFFFF);
    CAppRegistry().writeNumber("DLMS", "ProposedMaxPduSize", 0);
    EXPECT_EQ(DLMSMgmt(true).getProposedMaxPduSize(), 0xFFFF);
    // Only zero is replaced on loading: 512 comes back as 512.
    CAppRegistry().writeNumber("DLMS", "ProposedMaxPduSize", 512);
    EXPECT_EQ(DLMSMgmt(true).getProposedMaxPduSize(), 512);

    DLMSMgmt settings(false);
    // The option text "0" is accepted, yet reads back as 0xFFFF, and the plain setter follows the
    // same rule.
    EXPECT_TRUE(settings.setOption("ProposedMaxPduSize", "0"));
    EXPECT_EQ(settings.getProposedMaxPduSize(), 0xFFFF);
    settings.setProposedMaxPduSize(0);
    EXPECT_EQ(settings.getProposedMaxPduSize(), 0xFFFF);
}

TEST_F(DlmsMgmtTest, SetOptionConvertsByType)
{
    DLMSMgmt settings(false);
    struct Case {
        const char* name;
        const char* value;
        // The expected result of setOption. Names are case-sensitive: "Level" is known, "level" is
        // not.
        bool known;
    } cases[] = {
        {"LLC", "true", true},       {"Level", "0x02", true},         {"HLSChallenge", "0x1234", true},
        {"ACSEEdition", "3", true},  {"RequestEntriesAccToSWVersion", "7", true},
        {"level", "1", false},       {"Unknown", "1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(settings.setOption(c.name, c.value), c.known) << c.name;
    // Acceptance does not mean the flag was switched on: LLC took the text "true" and still reads
    // false. Numbers may be hexadecimal or decimal, so "0x02" gives 2 and "3" gives 3.
    EXPECT_FALSE(settings.isLLC());
    EXPECT_EQ(settings.getLevel(), 2);
    EXPECT_EQ(settings.getHLSChallenge(), 0x1234);
    EXPECT_EQ(settings.getACSEEdition(), 3);

    // An imported trace file stays in the data folder.
    const std::string folder = std::filesystem::weakly_canonical(platform::userDataFolder()).string();
    EXPECT_TRUE(settings.setOption("DLMS_File", "dlms.trc"));
    EXPECT_EQ(settings.getTraceFile().str(), folder + "/dlms.trc");
    // A path outside the data folder is refused, and the file set before stays in force.
    EXPECT_FALSE(settings.setOption("DLMS_File", "/etc/profile"));
    EXPECT_EQ(settings.getTraceFile().str(), folder + "/dlms.trc");
}

TEST_F(DlmsMgmtTest, PasswordIsStoredProtectedAndPlainValuesStillLoad)
{
    {
        DLMSMgmt settings(true);
        settings.setPassword("secret7");
        settings.saveToRegistry();
    }
    EXPECT_TRUE(platform::isProtectedText(storedText("ACSEPW")));
    // Find gives -1 for text that does not occur, so the password must not be readable in the
    // entry.
    EXPECT_EQ(storedText("ACSEPW").Find("secret7"), -1);
    EXPECT_EQ(DLMSMgmt(true).getPassword(), "secret7");

    // An entry without the protection mark is taken as the password itself.
    CAppRegistry().writeString("DLMS", "ACSEPW", "older1");
    EXPECT_EQ(DLMSMgmt(true).getPassword(), "older1");

    CAppRegistry().writeNumber("DLMS", "HLSChallenge", 0x1111);
    EXPECT_EQ(DLMSMgmt(true).getHLSChallenge(), 0x1111);
}

TEST_F(DlmsMgmtTest, ExportCarriesSecretsProtectedOnly)
{
    DLMSMgmt settings(false);
    settings.setPassword("secret7");
    const CString all = settings.exportAsRegistryText("", false);
    EXPECT_EQ(all.Find("secret7"), -1);
    EXPECT_NE(all.Find("DLMS.ACSEPW=dp1:"), -1);
    EXPECT_EQ(all.Find("HLSChallenge"), -1);
    EXPECT_NE(all.Find("DLMS.DLMSTrace=0\n"), -1);
    // Position 0 means that the export begins with this line.
    EXPECT_EQ(all.Find("DLMS.Level=0\n"), 0);

    DLMSMgmt copy(false);
    EXPECT_TRUE(copy.setOptionsFromText(all));
    EXPECT_EQ(copy.getPassword(), "secret7");
    // Text that bears the protection mark but cannot be turned back is refused, and the password
    // already held survives.
    EXPECT_FALSE(copy.setOption("ACSEPW", "dp1:00"));
    EXPECT_EQ(copy.getPassword(), "secret7");

    settings.setExportTraceOptions(false);
    settings.setExportPasswords(false);
    const CString reduced = settings.exportAsRegistryText("", true);
    EXPECT_EQ(reduced.Find("[HKEY_CURRENT_USER|DLMS]\n"), 0);
    EXPECT_EQ(reduced.Find("ACSEPW"), -1);
    EXPECT_EQ(reduced.Find("DLMSTrace"), -1);
    EXPECT_EQ(settings.exportAsRegistryText("SLB", false), "DLMS.SLB=0\n");
}

TEST_F(DlmsMgmtTest, StateObserversHearEveryChange)
{
    struct Counter : AdvObserver {
        void update() override { ++count; }
        int count = 0;
    } state, activity;
    // Declared after both counters, so it is destroyed before them; the state counter is still
    // attached then.
    DLMSMgmt settings(false);
    settings.attachStateObserver(&state, nullptr);
    settings.attachActivityObserver(&activity, nullptr);
    settings.setProtocolState(4);
    // Setting the same state again notifies too, hence the count of 2.
    settings.setProtocolState(4);
    settings.notifyActivity();
    EXPECT_EQ(state.count, 2);
    EXPECT_EQ(activity.count, 1);
    EXPECT_EQ(settings.getProtocolState(), 4);
    settings.detachActivityObserver(&activity);
}

TEST_F(DlmsMgmtTest, CopyTakesOptionsButNotTheChallengeName)
{
    DLMSMgmt source(false);
    source.setOption("HLSChallenge", "0x1234");
    source.setLevel(1);
    source.setPassword("other77");
    source.setTraceOn(true);
    source.setTraceLevel(0);
    Tracer tracer("DLMS");
    DLMSMgmt target(false);
    // Attached before the copy, so the copied trace switch and level have to reach the tracer as
    // well.
    target.setTracer(&tracer);
    target.copyOptionsFrom(source);
    EXPECT_EQ(target.getLevel(), 1);
    EXPECT_EQ(target.getPassword(), "other77");
    EXPECT_EQ(target.getHLSChallenge(), 0xFA58);
    EXPECT_TRUE(tracer.isEnabled());
    EXPECT_EQ(tracer.getLevel(), 0u);
    target.setTracer(nullptr);
}

} // namespace
