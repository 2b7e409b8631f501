#include <gtest/gtest.h>

#include "meterinterfacecat/morivacat/DeviceDescInfo.h"

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdlib.h>
#include <string>

namespace {

CString headerValue(DeviceDescInfo& info, const char* key)
{
    CString value = "<none>";
    info.getValue(key, value);
    return value;
}

// What the header needs of a device description.
struct HeaderSource {
    int getPersistenceId() const { return 4711; }
    bool isLocked() const { return true; }
    WORD getUpdateVersion() const { return 12; }
    CString getTreeType() const { return "Rpara"; }
};

TEST(FileHeaderTest, HeaderKeysLeaveOutUnsetValues)
{
    const struct {
        int persistenceId;
        bool locked;
        WORD updateVersion;
        const char* treeType;
        const char* expectedId;
        const char* expectedUpdate;
        const char* expectedTree;
    } cases[] = {
        {7, false, 0, "Ppara", "7", "<none>", "Ppara"},
        {-1, true, 12, "", "4294967295", "12", "<none>"},
        {0, false, 65535, "undefined", "0", "65535", "<none>"},
        {0, false, 1, "Other", "0", "1", "Other"},
    };
    for (const auto& c : cases) {
        DeviceDescInfo info;
        info.setHeaderValues(c.persistenceId, c.locked, c.updateVersion, c.treeType);
        EXPECT_EQ(headerValue(info, "PersitanceID"), c.expectedId) << c.treeType;
        EXPECT_EQ(headerValue(info, "Locked"), c.locked ? "1" : "0");
        EXPECT_EQ(headerValue(info, "UpdateVersion"), c.expectedUpdate);
        EXPECT_EQ(headerValue(info, "TreeType"), c.expectedTree);
    }

    DeviceDescInfo info;
    info.setHeaderValues(static_cast<const HeaderSource*>(nullptr));
    EXPECT_EQ(info.getDeclarationCount(), 0);
    const HeaderSource description;
    info.setHeaderValues(&description);
    EXPECT_EQ(headerValue(info, "PersitanceID"), "4711");
    EXPECT_EQ(headerValue(info, "TreeType"), "Rpara");
    EXPECT_FALSE(info.getOpFlag());
    info.setOpFlag(true);
    EXPECT_TRUE(info.getOpFlag());
}

TEST(FileHeaderTest, WrittenHeaderReadsBack)
{
    char templ[] = "/tmp/quorla-ddinfo-XXXXXX";
    ASSERT_NE(::mkdtemp(templ), nullptr);
    const std::string path = std::string(templ) + "/meter.dd";
    {
        DeviceDescInfo info;
        info.setFileName(path.c_str());
        info.setSourceName("Meter");
        info.setHeaderValues(12, false, 12, "Ppara");
        ASSERT_TRUE(info.openForWritingChecked(false));
        info.close();
    }
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(bytes.rfind("Device_Model_Version_V_2_0 \r\n", 0), 0u);
    EXPECT_NE(bytes.find("Device_Model_Version_V_2_0_end"), std::string::npos);

    DeviceDescInfo reader;
    reader.setFileName(path.c_str());
    ASSERT_TRUE(reader.openForReadingDefault());
    EXPECT_EQ(headerValue(reader, "UpdateVersion"), "12");
    EXPECT_EQ(headerValue(reader, "TreeType"), "Ppara");
    reader.close();
    std::filesystem::remove_all(templ);
}

TEST(FileHeaderTest, DateKeysOfALocalTime)
{
    const char* zone = ::getenv("TZ");
    const std::string saved = zone != nullptr ? zone : "";
    ::setenv("TZ", "UTC", 1);
    ::tzset();

    DeviceDescInfo info;
    info.setDateValues("Created", 31536000 + 3 * 3600 + 4 * 60 + 5); // 1971-01-01 03:04:05
    info.setDateValues("Bad", std::numeric_limits<std::int64_t>::max());
    const struct {
        const char* key;
        const char* value;
    } cases[] = {
        {"Created_Day", "1"},    {"Created_Month", "1"}, {"Created_Year", "1971"}, {"Created_Hour", "3"},
        {"Created_Minute", "4"}, {"Created_Second", "5"}, {"Bad_Day", "0"},          {"Bad_Month", "0"},
        {"Bad_Year", "0"},       {"Bad_Hour", "-1"},     {"Bad_Minute", "-1"},      {"Bad_Second", "-1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(headerValue(info, c.key), c.value) << c.key;

    if (zone != nullptr)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

} // namespace
