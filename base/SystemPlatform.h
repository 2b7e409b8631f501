#pragma once
// The operating system the program runs on, named for the About box, and the
// platform questions of the serial port and the menu handlers.
//
// The names and editions are those of the Windows versions, computed from a
// version record. On this machine the record is filled from uname(): the NT
// family (platform id 2), the kernel's version numbers and the machine's
// processor architecture; a kernel that is not Windows is not given a Windows
// name or edition, and its bit width follows its architecture.
#include "platform/CString.h"
#include "platform/Types.h"

class SystemPlatform {
public:
    enum : DWORD { PLATFORM_WIN32S = 0, PLATFORM_WIN95 = 1, PLATFORM_NT = 2, PLATFORM_CE = 3 };
    enum : WORD {
        ARCH_INTEL = 0,
        ARCH_ARM = 5,
        ARCH_IA64 = 6,
        ARCH_AMD64 = 9,
        ARCH_ARM64 = 12,
        ARCH_UNKNOWN = 0xFFFF,
    };
    enum : BYTE { PRODUCT_WORKSTATION = 1, PRODUCT_DOMAIN_CONTROLLER = 2, PRODUCT_SERVER = 3 };

    // The extended version information of a Windows system.
    struct VersionRecord {
        DWORD majorVersion = 0;
        DWORD minorVersion = 0;
        DWORD buildNumber = 0;
        DWORD platformId = 0;
        CString servicePack;
        WORD suiteMask = 0;
        BYTE productType = 0;
        // Answers of the system's further queries: the R2 server release and
        // the product type of the product-information query (major 6).
        bool serverR2 = false;
        DWORD productInfo = 0;
    };

    // Reads this machine.
    SystemPlatform();
    // A Windows system with that version record and processor architecture.
    SystemPlatform(const VersionRecord& version, WORD processorArchitecture);
    virtual ~SystemPlatform() = default;

    bool isValid() const { return m_valid; }
    DWORD getPlatformId() const { return m_platformId; }
    DWORD getMinorVersion() const { return m_minorVersion; }
    const VersionRecord& getVersionRecord() const { return m_version; }
    WORD getProcessorArchitecture() const { return m_architecture; }
    // This machine's kernel as uname() reports it; empty for a Windows record.
    const CString& getKernelName() const { return m_kernelName; }
    const CString& getKernelRelease() const { return m_kernelRelease; }
    const CString& getMachine() const { return m_machine; }

    bool isWin95() const;
    bool isWin98OrMe() const;
    bool isWinNT() const;

    // 0..21; 0 when the system has no name in the table.
    int getVersionCode() const;
    CString getVersionName() const;
    // 0..26; 0 when unknown.
    int getEditionCode() const;
    CString getEditionName() const;
    CString getServicePackText() const;
    // "32Bit" or "64Bit".
    CString getBitnessText() const;

private:
    bool isWorkstation() const { return m_version.productType == PRODUCT_WORKSTATION; }
    bool isWindows() const { return m_valid && m_kernelName.IsEmpty(); }

    VersionRecord m_version;
    DWORD m_platformId = 0;
    DWORD m_minorVersion = 0;
    WORD m_architecture = ARCH_UNKNOWN;
    bool m_valid = false;
    CString m_kernelName;
    CString m_kernelRelease;
    CString m_machine;
};
