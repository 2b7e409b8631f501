/*
 * Supplies a modem under test with lines that follow a script and records what comes of it. A test
 * sets the public fields of ScriptedLineStock before it dials; createLine() puts them on a new
 * line, hands that to the modem and keeps a plain pointer for the test to steer the call.
 * RecordingLine counts calls in a LineLog shared with the stock, while HintLog collects the
 * modem's reports. ModemTestBase sets up the string table and settings folder these need and
 * undoes both afterwards.
 */
#pragma once
// Shared pieces of the modem tests: the program's string table, a settings
// store of the test's own, a line stock of scripted lines and a recorder of
// the modem's hints.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/AdvObserver.h"
#include "comm/physical/Modem.h"
#include "comm/physical/ModemLineProvider.h"
#include "comm/physical/TapiHint.h"
#include "platform/DebugOutput.h"
#include "platform/Folders.h"
#include "platform/StringTable.h"
#include "platform/Telephony.h"

namespace modemtest {

// A copy of what a hint said, so that it can be read after the hint itself is gone.
struct HintRecord {
    int kind;
    int code;
    CString text;
};

class HintLog : public AdvObserver {
public:
    void updateWithHint(AdvSubject*, const Hint* hint) override
    {
        if (const auto* tapi = dynamic_cast<const TapiHint*>(hint))
            records.push_back({tapi->getKind(), tapi->getCode(), tapi->getText()});
    }
    // Keeps the order of arrival, so tests can compare whole sequences.
    std::vector<int> codes(int kind) const
    {
        std::vector<int> out;
        for (const HintRecord& r : records)
            if (r.kind == kind)
                out.push_back(r.code);
        return out;
    }
    bool has(int kind, int code) const
    {
        for (const HintRecord& r : records)
            if (r.kind == kind && r.code == code)
                return true;
        return false;
    }
    // Gives the first match or null. The pointer leads into records and is no longer valid once
    // another hint is added or the log is cleared.
    const HintRecord* find(int kind, int code) const
    {
        for (const HintRecord& r : records)
            if (r.kind == kind && r.code == code)
                return &r;
        return nullptr;
    }
    std::vector<HintRecord> records;
};

// What happened to the lines of a stock, kept beyond the lines' lives.
struct LineLog {
    int opened = 0;
    int hangUps = 0;
    int closed = 0;
};

class RecordingLine : public platform::ScriptedTelephonyLine {
public:
    explicit RecordingLine(std::shared_ptr<LineLog> log) : m_log(std::move(log)) {}
    ~RecordingLine() override = default;
    bool open() override
    {
        const bool ok = ScriptedTelephonyLine::open();
        // Counts successful opens, whereas hangUps and closed count every call, whatever comes of
        // it.
        m_log->opened += ok ? 1 : 0;
        return ok;
    }
    bool hangUp() override
    {
        ++m_log->hangUps;
        return ScriptedTelephonyLine::hangUp();
    }
    void close() override
    {
        ++m_log->closed;
        ScriptedTelephonyLine::close();
    }

private:
    // Shared with the stock, so the counts can still be read after the modem has destroyed the
    // line.
    std::shared_ptr<LineLog> m_log;
};

// Lines made by a factory the test sets; all share one set of capabilities.
class ScriptedLineStock : public ModemLineProvider {
public:
    using Factory = std::function<std::unique_ptr<platform::ScriptedTelephonyLine>(std::shared_ptr<LineLog>)>;

    explicit ScriptedLineStock(int count = 2) : m_count(count) {}

    DWORD initialize(int& deviceCount) override
    {
        // The count is set even when initResult reports a failure.
        deviceCount = m_count;
        return initResult;
    }
    CString getLineName(int deviceId) const override
    {
        return deviceId < static_cast<int>(names.size()) ? names[deviceId] : CString("Scripted line");
    }
    bool getCaps(int deviceId, ModemLineCaps& out) const override
    {
        // The capabilities are filled in for an unavailable device too; the return value alone
        // tells it apart.
        out = caps;
        return deviceId != unavailableId;
    }
    std::unique_ptr<platform::TelephonyLine> createLine(int) override
    {
        // A factory gets the stock's log but need not use it; lines that ignore it leave the
        // counts at zero.
        auto line = factory ? factory(log) : std::make_unique<RecordingLine>(log);
        line->setDataLine(dataLine);
        if (openResult != 0)
            line->setOpenResult(openResult);
        if (!script.empty())
            line->setDialScript(script);
        // Taken before the return, which moves the ownership to the caller and leaves line empty.
        current = line.get();
        return line;
    }

    int m_count;
    DWORD initResult = 0;
    DWORD openResult = 0;
    int unavailableId = -1;
    ModemLineCaps caps;
    std::vector<CString> names;
    std::vector<platform::LineEvent> script;
    std::shared_ptr<platform::SerialPort> dataLine;
    Factory factory;
    std::shared_ptr<LineLog> log = std::make_shared<LineLog>();
    // The line the modem holds; valid while the modem has it.
    platform::ScriptedTelephonyLine* current = nullptr;
};

inline platform::LineEvent callState(platform::CallState state,
                                      platform::DisconnectReason reason = platform::DisconnectReason::None)
{
    platform::LineEvent e;
    e.state = state;
    e.reason = reason;
    return e;
}

// The program's texts, a settings store of the test's own, quiet debugger output.
class ModemTestBase : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_table.load(QUORLA_SOURCE_DIR "/resources/quorla/strings.txt"));
        // The module set before is kept, so that TearDown() can put it back before m_table is
        // destroyed.
        m_previousModule = platform::setProgramModule(&m_table);
        // A writable array and not a pointer to a literal, because mkdtemp() writes the folder's
        // real name over the Xs.
        char folder[] = "/tmp/quorla-modem-XXXXXX";
        ASSERT_NE(::mkdtemp(folder), nullptr);
        m_root = folder;
        platform::setFolderRootForTesting(m_root);
    }
    void TearDown() override
    {
        // The folder root is reset before the folder is removed, so that nothing is looked up in a
        // deleted folder.
        platform::setFolderRootForTesting("");
        std::filesystem::remove_all(m_root);
        platform::setProgramModule(m_previousModule);
    }

    static CString text(UINT id)
    {
        const CString* found = nullptr;
        static StringTable table;
        if (table.size() == 0)
            table.load(QUORLA_SOURCE_DIR "/resources/quorla/strings.txt");
        found = table.find(id);
        return found ? *found : CString();
    }

    StringTable m_table;
    HMODULE m_previousModule = nullptr;
    std::string m_root;
    // Captures debugger output for as long as the fixture lives and drops it, as the callback does
    // nothing.
    platform::ScopedDebugOutputCapture m_quiet{[](std::string_view) {}};
};

} // namespace modemtest
