#pragma once
// A settings store of its own for each test, below a temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdlib.h>
#include <string>

#include "base/CAppRegistry.h"
#include "base/CRegistryEdit.h"
#include "platform/Folders.h"
#include "platform/Registry.h"
#include "views/tests/ControlsFixture.h"

class RegistryFixture : public ControlsFixture {
protected:
    static constexpr const char* kProfile = "Software\\Norvane\\Quorla\\2.1";

    void SetUp() override
    {
        ControlsFixture::SetUp();
        char folder[] = "/tmp/quorla-views-reg-XXXXXX";
        ASSERT_NE(::mkdtemp(folder), nullptr);
        m_root = folder;
        platform::setFolderRootForTesting(m_root);
        CAppRegistry::setApplicationNames({"Norvane", "Quorla\\2.1", "Quorla"});
    }
    void TearDown() override
    {
        CAppRegistry::clearApplicationNames();
        platform::setMachineRegistryWritableForTesting(false);
        platform::setFolderRootForTesting("");
        std::filesystem::remove_all(m_root);
        ControlsFixture::TearDown();
    }

    static CString readString(const CString& section, const CString& name)
    {
        return CAppRegistry(HKEY_CURRENT_USER, RegistryScope::Profile, CString(), false)
            .readString(section, name, "<none>");
    }
    static DWORD readNumber(const CString& section, const CString& name)
    {
        return CAppRegistry(HKEY_CURRENT_USER, RegistryScope::Profile, CString(), false)
            .readNumber(section, name, 0xDEAD);
    }
    static void write(const CString& section, const CString& name, const CString& text)
    {
        CAppRegistry().writeString(section, name, text);
    }
    static void write(const CString& section, const CString& name, DWORD n) { CAppRegistry().writeNumber(section, name, n); }
    static void writeMachine(const CString& section, const CString& name, DWORD n)
    {
        inMachineKey(section, [&](CRegistryEdit& edit) { return edit.writeDword(name, n); });
    }
    static void writeMachine(const CString& section, const CString& name, const CString& text)
    {
        inMachineKey(section, [&](CRegistryEdit& edit) { return edit.writeString(name, text); });
    }
    template <class Write>
    static void inMachineKey(const CString& section, Write write)
    {
        platform::setMachineRegistryWritableForTesting(true);
        CRegistryEdit edit;
        ASSERT_EQ(edit.create(HKEY_LOCAL_MACHINE, CString(kProfile) + "\\" + section, nullptr, 0, KEY_WRITE, nullptr,
                              nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(write(edit), ERROR_SUCCESS);
        platform::setMachineRegistryWritableForTesting(false);
    }

    std::string m_root;
};
