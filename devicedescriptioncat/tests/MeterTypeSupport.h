#pragma once
// The fixture of the meter-query tests: one description of the catalogue
// meter, whose identity texts (type designation, software version, user
// configuration) each test sets, and helpers that write texts for a
// meter family with the characters a test reads at their positions.
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "base/ToolKind.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/tests/DDTestSupport.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "platform/StringTable.h"

// A text of the given length: the first character, '0' elsewhere, and the
// listed characters at their positions.
inline std::string textWith(char first, std::initializer_list<std::pair<int, char>> at = {}, int length = 45)
{
    std::string text(static_cast<size_t>(length), '0');
    if (length > 0)
        text[0] = first;
    for (const auto& [position, c] : at)
        if (position < length)
            text[static_cast<size_t>(position)] = c;
    return text;
}

// The identity texts of one meter. An empty user configuration keeps the
// meter out of the configuration-pair family.
struct Identity {
    std::string designation;
    std::string version;
    std::string user;
};

// Family letters of the second generation: '0' or 'T' T, 'I', 'M', 'P'/'Q'/'R'
// P/Q/R, anything else classic.
inline Identity classic(std::initializer_list<std::pair<int, char>> at = {}, const char* version = "B20")
{
    return {textWith('B', at), version, ""};
}
inline Identity familyI(std::initializer_list<std::pair<int, char>> at = {}, const char* version = "I05")
{
    return {textWith('I', at), version, ""};
}
inline Identity familyPQR(std::initializer_list<std::pair<int, char>> at = {}, const char* version = "P05",
                          char letter = 'P')
{
    return {textWith(letter, at), version, ""};
}
inline Identity familyT(std::initializer_list<std::pair<int, char>> at = {}, const char* version = "T23")
{
    return {textWith('T', at), version, ""};
}
inline Identity familyM(std::initializer_list<std::pair<int, char>> at = {}, const char* version = "M13")
{
    return {textWith('M', at), version, ""};
}
// The user configuration carries the characters; the meter configuration
// (the type designation of this family) is given whole.
inline Identity pair(std::initializer_list<std::pair<int, char>> at = {}, const char* version = "H03",
                     std::string meterConfiguration = "QJRM0205000p0000")
{
    return {std::move(meterConfiguration), version, textWith('4', at, 30)};
}

class MeterTypeTest : public DDTest {
protected:
    void SetUp() override
    {
        DDTest::SetUp();
        copyCatalogue();
        m_toolKind.emplace(ToolKind::Further);
        dd = makeMeter();
    }
    void TearDown() override
    {
        dd.reset();
        m_toolKind.reset();
        if (m_stringsLoaded)
            platform::setProgramModule(m_previousStrings);
        DDTest::TearDown();
    }

    // The catalogue meter without default values: every part empty or 0.
    std::unique_ptr<DeviceDescription> makeMeter(bool withDefaults = false)
    {
        auto description = std::make_unique<DeviceDescription>();
        EXPECT_TRUE(description->createFromLogicalModel("Param21", withDefaults));
        return description;
    }

    DD_Helper& helper() { return *dd->getHelper(); }

    // Sets the identity texts and classifies the family again.
    DD_Helper& meter(const Identity& identity)
    {
        setText("CFG01.MeterConfiguration.0", identity.designation);
        setText("CFG01.SoftwareVersion.0", identity.version);
        setText("CFG01.UserConfiguration.0", identity.user);
        dd->refreshHelper();
        return helper();
    }

    // Rows of a description, a meter, the question and its answer.
    template <class Row, size_t N>
    void checkRows(const Row (&rows)[N])
    {
        for (const Row& row : rows)
            EXPECT_EQ(row.holds(meter(row.meter)), row.expected) << row.what;
    }

    void setText(const char* path, const std::string& text)
    {
        auto* part = dynamic_cast<MorivaVisibleString*>(dd->findPart(path));
        ASSERT_NE(part, nullptr) << path;
        part->setValue(text.c_str());
    }
    void setNumber(const char* path, std::int64_t value)
    {
        auto* part = dynamic_cast<MorivaNumValue*>(dd->findPart(path));
        ASSERT_NE(part, nullptr) << path;
        part->setValue64(value);
    }
    std::int64_t number(const char* path)
    {
        auto* part = dynamic_cast<MorivaNumValue*>(dd->findPart(path));
        return part != nullptr ? part->getValue64() : -999;
    }
    std::string text(const char* path)
    {
        auto* part = dynamic_cast<MorivaVisibleString*>(dd->findPart(path));
        return part != nullptr ? part->getValue().GetString() : "<none>";
    }

    // The program's own string table from its source.
    void loadProgramStrings()
    {
        CString error;
        ASSERT_TRUE(m_strings.load((std::string(QUORLA_SOURCE_DIR) + "/resources/quorla/strings.txt").c_str(), &error))
            << error.GetString();
        m_previousStrings = platform::setProgramModule(&m_strings);
        m_stringsLoaded = true;
    }

    std::unique_ptr<DeviceDescription> dd;

private:
    std::optional<ToolKindScope> m_toolKind;
    StringTable m_strings;
    HMODULE m_previousStrings = nullptr;
    bool m_stringsLoaded = false;
};
