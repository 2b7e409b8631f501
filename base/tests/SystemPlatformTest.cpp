/*
 * Feeds made-up version records to SystemPlatform and checks the version, edition, service pack
 * and bitness it derives from them. The table tests describe each system as a short row, turn it
 * into a version record through one helper and compare codes as well as names. The last test uses
 * the default constructor instead, which reads the running machine, and compares the result with
 * what uname reports.
 */
#include <gtest/gtest.h>

#include "base/SystemPlatform.h"

#include <sys/utsname.h>

#include <cstdlib>

namespace {

using SP = SystemPlatform;

// Table rows fill these members by position: {2, 5, 2, SRV, SP::ARCH_INTEL, 0x2000, 0, true} is
// platform 2, version 5.2, a server on Intel with suite mask 0x2000, build 0 and r2 set. Members a
// row leaves out take the defaults given here. Adding or moving a member shifts the meaning of the
// rows in every table below, so new members belong at the end.
struct Sys {
    DWORD platform;
    DWORD major;
    DWORD minor;
    BYTE product = SP::PRODUCT_WORKSTATION;
    WORD arch = SP::ARCH_INTEL;
    WORD suite = 0;
    DWORD build = 0;
    bool r2 = false;
    DWORD productInfo = 0;
    const char* servicePack = "";

    // The architecture travels beside the version record, as the second constructor argument.
    SystemPlatform make() const
    {
        SP::VersionRecord v;
        v.platformId = platform;
        v.majorVersion = major;
        v.minorVersion = minor;
        v.productType = product;
        v.suiteMask = suite;
        v.buildNumber = build;
        v.serverR2 = r2;
        v.productInfo = productInfo;
        v.servicePack = servicePack;
        return SystemPlatform(v, arch);
    }
};

constexpr BYTE WS = SP::PRODUCT_WORKSTATION;
constexpr BYTE SRV = SP::PRODUCT_SERVER;

} // namespace

TEST(SystemPlatform, VersionNames)
{
    // The platform number picks the family before the version is looked at: 4.0 is Windows 95 on
    // platform 1 and Windows NT 4.0 on platform 2. Version 5.2 needs more than its numbers. The r2
    // flag wins over suite bit 0x2000, and a workstation is Windows XP on AMD64 but Windows Server
    // 2003 on Intel. Numbers that match no row of the family give code 0 and an empty name.
    const struct {
        Sys sys;
        int code;
        const char* name;
    } cases[] = {
        {{1, 4, 0}, 19, "Windows 95"},
        {{1, 4, 10}, 20, "Windows 98"},
        {{1, 4, 90}, 21, "Windows ME"},
        {{2, 3, 51}, 14, "Windows NT 3.51"},
        {{2, 4, 0}, 13, "Windows NT 4.0"},
        {{2, 5, 0}, 12, "Windows 2000"},
        {{2, 5, 1}, 11, "Windows XP"},
        {{2, 5, 2, SRV, SP::ARCH_INTEL, 0x2000, 0, true}, 8, "Windows Server 2003 R2"},
        {{2, 5, 2, SRV, SP::ARCH_INTEL, 0x2000}, 9, "Windows Storage Server 2003"},
        {{2, 5, 2, SRV, SP::ARCH_INTEL, 0x8000}, 10, "Windows Home Server"},
        {{2, 5, 2, WS, SP::ARCH_AMD64}, 11, "Windows XP"},
        {{2, 5, 2, WS, SP::ARCH_INTEL}, 7, "Windows Server 2003"},
        {{2, 6, 0, WS}, 4, "Windows Vista"},
        {{2, 6, 0, SRV}, 5, "Windows Server 2008"},
        {{2, 6, 1, WS}, 3, "Windows 7"},
        {{2, 6, 1, SP::PRODUCT_DOMAIN_CONTROLLER}, 6, "Windows Server 2008 R2"},
        {{2, 6, 2, WS}, 1, "Windows 10"},
        {{2, 6, 2, SRV}, 2, "Windows Server 2016"},
        {{3, 1, 5}, 15, "Windows CE 1.0"},
        {{3, 2, 0}, 16, "Windows CE 2.0"},
        {{3, 2, 1}, 17, "Windows CE 2.1"},
        {{3, 3, 7}, 18, "Windows CE 3.0"},
        {{2, 6, 3, WS}, 0, ""},
        {{2, 10, 0, WS}, 0, ""},
        {{3, 2, 5}, 0, ""},
        {{0, 4, 0}, 0, ""},
    };
    for (const auto& c : cases) {
        const SystemPlatform sp = c.sys.make();
        EXPECT_EQ(sp.getVersionCode(), c.code) << c.sys.platform << ' ' << c.sys.major << '.' << c.sys.minor;
        EXPECT_EQ(sp.getVersionName(), c.name) << c.code;
    }
}

TEST(SystemPlatform, Editions)
{
    // Suite bits are tested in a fixed order, which the rows with two bits pin down. On 5.0 a
    // server with 0x82 is Datacenter, so 0x80 goes before 0x02. On 5.2 Intel 0x4080 is Compute
    // Cluster, so 0x4000 goes before 0x80, while 0x0400 decides only when neither 0x80 nor 0x02 is
    // set. The same 0x0400 on AMD64 leaves the Standard Edition. On platform 1 the build decides:
    // 2138 is the first "SE" build of 4.10 tested, and 2137 has no edition.
    const struct {
        Sys sys;
        int code;
        const char* name;
    } cases[] = {
        {{1, 4, 10, WS, 0, 0, 2137}, 0, "?"},
        {{1, 4, 10, WS, 0, 0, 2138}, 25, "SE"},
        {{1, 4, 0, WS, 0, 0, 1081}, 26, "ORS2"},
        {{1, 4, 0, WS, 0, 0, 1080}, 0, "?"},
        {{2, 5, 0, WS}, 2, "Professional Edition"},
        {{2, 5, 0, SRV, 0, 0x82}, 22, "Datacenter Server"},
        {{2, 5, 0, SRV, 0, 0x02}, 23, "Advanced Server"},
        {{2, 5, 0, SRV}, 24, "Server"},
        {{2, 5, 1, WS, 0, 0x200}, 21, "Home Edition"},
        {{2, 5, 1, WS}, 2, "Professional Edition"},
        {{2, 5, 2, WS, SP::ARCH_AMD64}, 2, "Professional Edition"},
        {{2, 5, 2, WS, SP::ARCH_INTEL}, 0, "?"},
        {{2, 5, 2, SRV, SP::ARCH_IA64, 0x80}, 18, "Datacenter Edition for Itanium-based Systems"},
        {{2, 5, 2, SRV, SP::ARCH_IA64}, 12, "Enterprise Edition for Itanium-based Systems"},
        {{2, 5, 2, SRV, SP::ARCH_AMD64, 0x82}, 9, "Datacenter Edition"},
        {{2, 5, 2, SRV, SP::ARCH_AMD64, 0x02}, 5, "Enterprise Edition"},
        {{2, 5, 2, SRV, SP::ARCH_AMD64, 0x400}, 15, "Standard Edition"},
        {{2, 5, 2, SRV, SP::ARCH_INTEL, 0x4080}, 19, "Compute Cluster Edition"},
        {{2, 5, 2, SRV, SP::ARCH_INTEL, 0x0480}, 9, "Datacenter Edition"},
        {{2, 5, 2, SRV, SP::ARCH_INTEL, 0x0402}, 5, "Enterprise Edition"},
        {{2, 5, 2, SRV, SP::ARCH_INTEL, 0x0400}, 20, "Web Edition"},
        {{2, 5, 2, SRV, SP::ARCH_INTEL}, 15, "Standard Edition"},
        {{2, 6, 1, WS, 0, 0, 0, false, 1}, 1, "Ultimate Edition"},
        {{2, 6, 1, WS, 0, 0, 0, false, 3}, 3, "Home Premium Edition"},
        {{2, 6, 2, SRV, 0, 0, 0, false, 12}, 10, "Datacenter Edition (core installation)"},
        {{2, 6, 2, SRV, 0, 0, 0, false, 25}, 14, "Small Business Server Premium Edition"},
        {{2, 6, 2, WS, 0, 0, 0, false, 48}, 2, "Professional Edition"},
        {{2, 6, 2, WS, 0, 0, 0, false, 5}, 0, "?"},
        {{2, 4, 0, WS}, 0, "?"},
        {{3, 3, 0}, 0, "?"},
    };
    for (const auto& c : cases) {
        const SystemPlatform sp = c.sys.make();
        // For versions 6.x the code comes from productInfo and is a different number: 12 gives
        // code 10 and 48 gives code 2.
        EXPECT_EQ(sp.getEditionCode(), c.code) << c.name;
        // An unknown edition is named "?", whereas an unknown version has an empty name.
        EXPECT_EQ(sp.getEditionName(), c.name) << c.code;
    }
}

TEST(SystemPlatform, ServicePackAndBitness)
{
    // On platform 1 the service pack is derived from the build: for 4.0, 951 gives "SP1" and 950
    // nothing. On platform 2 the text of the record is passed on, and on platform 3 it is ignored.
    const struct {
        Sys sys;
        const char* servicePack;
        const char* bitness;
    } cases[] = {
        {{1, 4, 10, WS, 0, 0, 1999}, "SP1", "32Bit"},
        {{1, 4, 10, WS, 0, 0, 2183}, "", "32Bit"},
        {{1, 4, 0, WS, 0, 0, 951}, "SP1", "32Bit"},
        {{1, 4, 0, WS, 0, 0, 950}, "", "32Bit"},
        {{2, 5, 1, WS, SP::ARCH_INTEL, 0, 2600, false, 0, "Service Pack 3"}, "Service Pack 3", "32Bit"},
        {{2, 5, 2, WS, SP::ARCH_AMD64}, "", "64Bit"},
        {{2, 5, 2, SRV, SP::ARCH_IA64}, "", "64Bit"},
        {{2, 5, 2, WS, SP::ARCH_IA64}, "", "32Bit"},
        {{2, 6, 1, WS, SP::ARCH_AMD64}, "", "64Bit"},
        {{2, 6, 1, SRV, SP::ARCH_IA64}, "", "32Bit"},
        {{2, 5, 1, WS, SP::ARCH_AMD64}, "", "32Bit"},
        {{3, 3, 0, WS, 0, 0, 0, false, 0, "ignored"}, "", "32Bit"},
    };
    for (const auto& c : cases) {
        const SystemPlatform sp = c.sys.make();
        EXPECT_EQ(sp.getServicePackText(), c.servicePack) << c.sys.platform << ' ' << c.sys.build;
        // The architecture alone does not make a system 64-bit. AMD64 counts on 5.2 and 6.1 but
        // not on 5.1, and IA64 counts for a 5.2 server but not for a 5.2 workstation or a 6.1
        // server.
        EXPECT_EQ(sp.getBitnessText(), c.bitness) << c.sys.platform << ' ' << c.sys.arch;
    }
}

TEST(SystemPlatform, FamilyQuestions)
{
    const SystemPlatform win95 = Sys{1, 4, 0}.make();
    const SystemPlatform winMe = Sys{1, 4, 90}.make();
    const SystemPlatform win7 = Sys{2, 6, 1}.make();
    EXPECT_TRUE(win95.isWin95());
    EXPECT_FALSE(win95.isWin98OrMe());
    EXPECT_TRUE(winMe.isWin98OrMe());
    EXPECT_FALSE(winMe.isWinNT());
    EXPECT_TRUE(win7.isWinNT());
    EXPECT_FALSE(win7.isWin95());
}

TEST(SystemPlatform, ThisMachineIsReportedAsTheNtFamilyWithoutAWindowsName)
{
    struct utsname u;
    // Stops the test on failure, because the fields of u would then be read without having been
    // filled.
    ASSERT_EQ(::uname(&u), 0);
    const SystemPlatform sp;
    ASSERT_TRUE(sp.isValid());
    EXPECT_TRUE(sp.isWinNT());
    EXPECT_FALSE(sp.isWin95() || sp.isWin98OrMe());
    EXPECT_EQ(sp.getPlatformId(), 2u);
    EXPECT_EQ(sp.getKernelName(), u.sysname);
    EXPECT_EQ(sp.getKernelRelease(), u.release);
    // A kernel that is not Windows gets no Windows name, whatever its numbers.
    EXPECT_EQ(sp.getVersionCode(), 0);
    EXPECT_EQ(sp.getVersionName(), "");
    EXPECT_EQ(sp.getEditionCode(), 0);
    EXPECT_EQ(sp.getServicePackText(), "");
    // atoi stops at the first character that is no digit, so a release such as "6.8.0-45" gives 6.
    EXPECT_EQ(sp.getVersionRecord().majorVersion, static_cast<DWORD>(std::atoi(u.release)));
#if defined(__x86_64__)
    // Other processors compile neither branch and leave architecture and bitness unchecked.
    EXPECT_EQ(sp.getProcessorArchitecture(), SP::ARCH_AMD64);
    // The bitness is known here although the version code is 0.
    EXPECT_EQ(sp.getBitnessText(), "64Bit");
#elif defined(__aarch64__)
    EXPECT_EQ(sp.getProcessorArchitecture(), SP::ARCH_ARM64);
    EXPECT_EQ(sp.getBitnessText(), "64Bit");
#endif
}
