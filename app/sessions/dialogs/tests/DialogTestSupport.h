#pragma once
// What the tests of the communication dialogs share: a settings store and
// profile folder of the test's own, the program's texts, a machine of fixed
// serial ports, modem lines and adapters, a document that records what it
// is told, and a modem over scripted lines.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/sessions/ConnectionSettings.h"
#include "app/sessions/ParamSession.h"
#include "app/sessions/ParamSessionHandler.h"
#include "app/sessions/dialogs/SessionDocument.h"
#include "base/CAppRegistry.h"
#include "comm/physical/ModemInstance.h"
#include "comm/physical/Network_Adapter.h"
#include "comm/physical/tests/ModemTestSupport.h"
#include "platform/DebugOutput.h"
#include "platform/Folders.h"
#include "platform/StringTable.h"
#include "ui/Application.h"
#include "ui/testing/UiTest.h"
#include "views/dialogs/WindowTitle.h"

namespace dialogtest {

inline platform::NetworkAdapter adapter(const char* name, const char* address, BYTE last)
{
    platform::NetworkAdapter a;
    a.name = name;
    a.description = CString(name) + " adapter";
    a.type = 6;
    a.index = last;
    a.hardwareAddress = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, last};
    a.addresses.push_back({address, "255.0.0.0"});
    return a;
}

// Two adapters on loopback addresses, so that a client may bind to them.
class FakeAdapters : public Network_Adapter {
protected:
    bool readAdapters(std::vector<platform::NetworkAdapter>& adapters) override
    {
        adapters = {adapter("eth0", "127.0.0.2", 1), adapter("wlan0", "127.0.0.3", 2)};
        return true;
    }
};

class FakeMachine : public ConnectorInterfaces {
public:
    CStringArray serialPorts() override { return list(ports); }
    CStringArray modemLines() override { return list(lines); }
    Network_Adapter& adapters() override { return fakeAdapters; }

    std::vector<const char*> ports{"COM1", "COM2"};
    std::vector<const char*> lines{"Scripted line"};
    FakeAdapters fakeAdapters;

private:
    static CStringArray list(const std::vector<const char*>& names)
    {
        CStringArray out;
        for (const char* name : names)
            out.Add(name);
        return out;
    }
};

// The lowest row of the window's picture in which its text is drawn: a
// pixel much darker than the window's background at its right end; -1
// when there is none.
inline int lowestInkRow(const ui::Window& window)
{
    const ui::Image picture = window.grab();
    const ui::Size size = picture.size();
    const ui::Color background = picture.pixel(size.cx - 3, size.cy / 2);
    int lowest = -1;
    // Inside the frame: its lines are no text.
    for (int y = 2; y < size.cy - 2; ++y)
        for (int x = 2; x < size.cx - 2; ++x)
            if (picture.pixel(x, y).r + 40 < background.r) {
                lowest = y;
                break;
            }
    return lowest;
}

// Picks the entry of a drop list with the arrow keys, as the user would.
inline void pickEntry(ui::ComboBox& box, int index)
{
    box.setFocus();
    for (int i = 0; i < box.getCount(); ++i)
        ui::test::key(box, ui::VK_UP);
    for (int i = 0; i < index; ++i)
        ui::test::key(box, ui::VK_DOWN);
    ui::test::pump();
    ASSERT_EQ(box.getCurSel(), index);
}

class FakeDocument : public SessionDocument {
public:
    bool hasOwnConnectedSession() const override { return ownSession; }
    void forgetSession(ParamSession* session) override { forgotten.push_back(session); }
    CString getLogicalModelId() const override { return modelId; }
    ConnectionSettings* getConnectionSettings() override { return profile.get(); }
    void setConnectionSettings(ConnectionSettings* settings) override { profile.reset(settings); }

    bool ownSession = false;
    CString modelId;
    std::vector<ParamSession*> forgotten;
    std::unique_ptr<ConnectionSettings> profile;
};

class DialogFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        char folder[] = "/tmp/quorla-dialogs-XXXXXX";
        ASSERT_NE(::mkdtemp(folder), nullptr);
        m_root = folder;
        platform::setFolderRootForTesting(m_root);
        CAppRegistry::setApplicationNames({"Norvane", "Quorla\\2.1", "Quorla"});
        ASSERT_TRUE(m_texts.load(QUORLA_SOURCE_DIR "/resources/quorla/strings.txt"));
        m_previousModule = platform::setProgramModule(&m_texts);
        setApplicationTitle("Quorla");
        ConnectorInterfaces::set(&m_machine);
    }
    void TearDown() override
    {
        ParamSessionHandler::getInstance()->deleteInstance();
        ModemInstance::getInstance()->deleteInstance();
        ConnectorInterfaces::set(nullptr);
        setApplicationTitle("");
        platform::setProgramModule(m_previousModule);
        CAppRegistry::clearApplicationNames();
        platform::setFolderRootForTesting("");
        std::filesystem::remove_all(m_root);
    }

    // A modem over scripted lines, as the process's modem.
    Modem* scriptedModem()
    {
        m_stock = std::make_shared<modemtest::ScriptedLineStock>(1);
        m_stock->names = {"Scripted line"};
        auto* modem = new Modem(m_stock);
        ModemInstance::getInstance()->setModem(modem);
        return modem;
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

    std::string m_root;
    StringTable m_texts;
    HMODULE m_previousModule = nullptr;
    FakeMachine m_machine;
    std::shared_ptr<modemtest::ScriptedLineStock> m_stock;
    platform::ScopedDebugOutputCapture m_quiet{[](std::string_view) {}};
};

} // namespace dialogtest
