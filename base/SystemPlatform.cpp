#include "base/SystemPlatform.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr WORD SUITE_ENTERPRISE = 0x0002;
constexpr WORD SUITE_DATACENTER = 0x0080;
constexpr WORD SUITE_PERSONAL = 0x0200;
constexpr WORD SUITE_BLADE = 0x0400;
constexpr WORD SUITE_COMPUTE_SERVER = 0x4000;
constexpr WORD SUITE_STORAGE_SERVER = 0x2000;
constexpr WORD SUITE_HOME_SERVER = 0x8000;

const char* const kVersionNames[] = {
    "",
    "Windows 10",
    "Windows Server 2016",
    "Windows 7",
    "Windows Vista",
    "Windows Server 2008",
    "Windows Server 2008 R2",
    "Windows Server 2003",
    "Windows Server 2003 R2",
    "Windows Storage Server 2003",
    "Windows Home Server",
    "Windows XP",
    "Windows 2000",
    "Windows NT 4.0",
    "Windows NT 3.51",
    "Windows CE 1.0",
    "Windows CE 2.0",
    "Windows CE 2.1",
    "Windows CE 3.0",
    "Windows 95",
    "Windows 98",
    "Windows ME",
};

const char* const kEditionNames[] = {
    "?",
    "Ultimate Edition",
    "Professional Edition",
    "Home Premium Edition",
    "Home Basic Edition",
    "Enterprise Edition",
    "Business Edition",
    "Starter Edition",
    "Cluster Server Edition",
    "Datacenter Edition",
    "Datacenter Edition (core installation)",
    "Enterprise Edition (core installation)",
    "Enterprise Edition for Itanium-based Systems",
    "Small Business Server",
    "Small Business Server Premium Edition",
    "Standard Edition",
    "Standard Edition (core installation)",
    "Web Server Edition",
    "Datacenter Edition for Itanium-based Systems",
    "Compute Cluster Edition",
    "Web Edition",
    "Home Edition",
    "Datacenter Server",
    "Advanced Server",
    "Server",
    "SE",
    "ORS2",
};

// Product type of the product-information query → edition code.
int editionOfProductInfo(DWORD productInfo)
{
    switch (productInfo) {
    case 1: return 1;
    case 2: return 4;
    case 3: return 3;
    case 4: return 5;
    case 6: return 6;
    case 7: return 15;
    case 8: return 9;
    case 9: return 13;
    case 10: return 5;
    case 11: return 7;
    case 12: return 10;
    case 13: return 16;
    case 14: return 11;
    case 15: return 12;
    case 17: return 17;
    case 18: return 8;
    case 25: return 14;
    case 48: return 2;
    default: return 0;
    }
}

WORD architectureOf(const char* machine)
{
    if (!std::strcmp(machine, "x86_64") || !std::strcmp(machine, "amd64"))
        return SystemPlatform::ARCH_AMD64;
    if (!std::strcmp(machine, "ia64"))
        return SystemPlatform::ARCH_IA64;
    if (!std::strcmp(machine, "aarch64") || !std::strcmp(machine, "arm64"))
        return SystemPlatform::ARCH_ARM64;
    if (!std::strncmp(machine, "arm", 3))
        return SystemPlatform::ARCH_ARM;
    if (machine[0] == 'i' && !std::strcmp(machine + 2, "86"))
        return SystemPlatform::ARCH_INTEL;
    return SystemPlatform::ARCH_UNKNOWN;
}

bool is64BitMachine(const char* machine)
{
    return std::strstr(machine, "64") != nullptr || !std::strcmp(machine, "s390x");
}

// Leading decimal number of text, advancing past it and one '.' after it.
DWORD takeNumber(const char*& p)
{
    DWORD v = 0;
    while (*p >= '0' && *p <= '9' && v < 100000000u)
        v = v * 10 + static_cast<DWORD>(*p++ - '0');
    if (*p == '.')
        ++p;
    return v;
}

} // namespace

SystemPlatform::SystemPlatform()
{
    struct utsname u;
    if (::uname(&u) != 0)
        return;
    m_valid = true;
    m_kernelName = u.sysname;
    m_kernelRelease = u.release;
    m_machine = u.machine;
    const char* p = u.release;
    m_version.majorVersion = takeNumber(p);
    m_version.minorVersion = takeNumber(p);
    m_version.buildNumber = takeNumber(p);
    m_version.platformId = PLATFORM_NT;
    m_version.productType = PRODUCT_WORKSTATION;
    m_platformId = m_version.platformId;
    m_minorVersion = m_version.minorVersion;
    m_architecture = architectureOf(u.machine);
}

SystemPlatform::SystemPlatform(const VersionRecord& version, WORD processorArchitecture)
    : m_version(version),
      m_platformId(version.platformId),
      m_minorVersion(version.minorVersion),
      m_architecture(processorArchitecture),
      m_valid(true)
{
}

bool SystemPlatform::isWin95() const
{
    return m_platformId == PLATFORM_WIN95 && m_minorVersion == 0;
}

bool SystemPlatform::isWin98OrMe() const
{
    return m_platformId == PLATFORM_WIN95 && m_minorVersion != 0;
}

bool SystemPlatform::isWinNT() const
{
    return m_platformId == PLATFORM_NT;
}

int SystemPlatform::getVersionCode() const
{
    if (!isWindows())
        return 0;
    const DWORD major = m_version.majorVersion;
    const DWORD minor = m_version.minorVersion;
    switch (m_platformId) {
    case PLATFORM_WIN95:
        return minor == 10 ? 20 : minor == 90 ? 21 : 19;
    case PLATFORM_NT:
        if (major == 3)
            return 14;
        if (major == 4)
            return 13;
        if (major == 5) {
            if (minor == 0)
                return 12;
            if (minor == 1)
                return 11;
            if (minor == 2) {
                if (m_version.serverR2)
                    return 8;
                if (m_version.suiteMask & SUITE_STORAGE_SERVER)
                    return 9;
                if (m_version.suiteMask & SUITE_HOME_SERVER)
                    return 10;
                if (isWorkstation() && m_architecture == ARCH_AMD64)
                    return 11;
                return 7;
            }
        }
        if (major == 6) {
            if (minor == 0)
                return isWorkstation() ? 4 : 5;
            if (minor == 1)
                return isWorkstation() ? 3 : 6;
            if (minor == 2)
                return isWorkstation() ? 1 : 2;
        }
        return 0;
    case PLATFORM_CE:
        if (major == 1)
            return 15;
        if (major == 2)
            return minor == 0 ? 16 : minor == 1 ? 17 : 0;
        if (major == 3)
            return 18;
        return 0;
    default:
        return 0;
    }
}

CString SystemPlatform::getVersionName() const
{
    return kVersionNames[getVersionCode()];
}

int SystemPlatform::getEditionCode() const
{
    if (!isWindows())
        return 0;
    const DWORD major = m_version.majorVersion;
    const DWORD minor = m_version.minorVersion;
    const DWORD build = m_version.buildNumber;
    const WORD suite = m_version.suiteMask;
    if (m_platformId == PLATFORM_WIN95) {
        if (minor == 10)
            return build < 2138 ? 0 : 25;
        return build > 1080 ? 26 : 0;
    }
    if (m_platformId != PLATFORM_NT)
        return 0;
    if (major == 5 && minor == 0) {
        if (isWorkstation())
            return 2;
        return (suite & SUITE_DATACENTER) ? 22 : (suite & SUITE_ENTERPRISE) ? 23 : 24;
    }
    if (major == 5 && minor == 1)
        return (suite & SUITE_PERSONAL) ? 21 : 2;
    if (major == 5 && minor == 2) {
        if (isWorkstation())
            return m_architecture == ARCH_AMD64 ? 2 : 0;
        if (m_architecture == ARCH_IA64)
            return (suite & SUITE_DATACENTER) ? 18 : 12;
        if (m_architecture == ARCH_AMD64)
            return (suite & SUITE_DATACENTER) ? 9 : (suite & SUITE_ENTERPRISE) ? 5 : 15;
        if (suite & SUITE_COMPUTE_SERVER)
            return 19;
        if (suite & SUITE_DATACENTER)
            return 9;
        if (suite & SUITE_ENTERPRISE)
            return 5;
        if (suite & SUITE_BLADE)
            return 20;
        return 15;
    }
    if (major == 6)
        return editionOfProductInfo(m_version.productInfo);
    return 0;
}

CString SystemPlatform::getEditionName() const
{
    if (!m_valid)
        return CString();
    return kEditionNames[getEditionCode()];
}

CString SystemPlatform::getServicePackText() const
{
    if (!m_valid)
        return CString();
    const DWORD build = m_version.buildNumber;
    if (m_platformId == PLATFORM_WIN95) {
        const bool sp1 = m_minorVersion == 10 ? (build >= 1999 && build <= 2182) : (build >= 951 && build <= 1080);
        return sp1 ? "SP1" : "";
    }
    if (m_platformId == PLATFORM_NT)
        return m_version.servicePack;
    return CString();
}

CString SystemPlatform::getBitnessText() const
{
    if (!m_valid)
        return "32Bit";
    if (!isWindows())
        return is64BitMachine(m_machine) ? "64Bit" : "32Bit";
    bool wide = false;
    if (m_platformId == PLATFORM_NT) {
        const DWORD major = m_version.majorVersion;
        if (major == 5 && m_version.minorVersion == 2)
            wide = m_architecture == ARCH_AMD64 || (m_architecture == ARCH_IA64 && !isWorkstation());
        else if (major > 5)
            wide = m_architecture == ARCH_AMD64;
    }
    return wide ? "64Bit" : "32Bit";
}
