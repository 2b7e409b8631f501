// Object filters: which entries of an association view they accept, and the
// profile files that hold them.
#include <gtest/gtest.h>

#include "devicedescriptioncat/DD_ObjectsFilter.h"
#include "devicedescriptioncat/DD_Object_Element.h"
#include "devicedescriptioncat/tests/DDTestSupport.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"

namespace {

struct Entry {
    explicit Entry(WORD classId, const ByteArray& logicalName) : element(nullptr)
    {
        MorivaUInt16 id;
        id.setValue(classId);
        element.setClassId(&id);
        MorivaOctetString name;
        name.setValue(logicalName);
        element.setLogicalName(&name);
    }
    DD_Object_Element element;
};

DD_ObjectsFilterElement* elementOf(std::optional<WORD> classId, const char* pattern)
{
    auto* element = new DD_ObjectsFilterElement;
    element->setClassId(classId);
    element->setPattern(pattern);
    return element;
}

class ObjectsFilterTest : public DDTest {
protected:
    // A profile of four filters; the third is the maker's own.
    void writeProfile(const std::string& name, const char* resourceLibrary = nullptr)
    {
        std::string body = "DD_ObjectsFilterCount 4\r\n";
        const struct {
            const char* name;
            int maker;
            const char* classId;
            const char* pattern;
        } filters[] = {{"Registers", 0, "3", ""},
                       {"Clock", 0, "8", "0000010000FF"},
                       {"Maker", 1, "", "00006001????"},
                       {"Billing values", 0, "", "0100??08"}};
        for (const auto& f : filters) {
            body += std::string("begin class DD_ObjectsFilter\r\nFilterName \"") + f.name + "\"\r\nVostelOnly " +
                    std::to_string(f.maker) + "\r\nElementCount 1\r\n";
            body += std::string("\tbegin class DD_ObjectsFilterElement\r\n\t\tFilterElementName \"e\"\r\n\t\tClassID \"") +
                    f.classId + "\"\r\n\t\tLogicalName \"" + f.pattern + "\"\r\n\tend\r\n";
            body += "end\r\n";
        }
        writeDataFile(dataFolder + name, DD_ObjectsFilterInfo::kFormatName, "CORVELL", body, resourceLibrary);
    }
};

TEST_F(ObjectsFilterTest, ElementsMatchByClassPatternAndVisibility)
{
    const Entry reg(3, {1, 0, 1, 8, 0, 0xFF});
    const Entry hidden(3, {1, 0, 127, 8, 0, 0xFF});
    const Entry clock(8, {0, 0, 1, 0, 0, 0xFF});
    struct Case {
        const char* what;
        std::optional<WORD> classId;
        const char* pattern;
        bool visibleOnly;
        bool reg;
        bool hidden;
        bool clock;
    };
    const Case cases[] = {
        {"no rule", std::nullopt, "", true, true, false, true},
        {"hidden ones too", std::nullopt, "", false, true, true, true},
        {"class", 3, "", true, true, false, false},
        {"pattern with wildcards", std::nullopt, "01??01", true, true, false, false},
        {"short pattern of wildcards", std::nullopt, "??", true, true, false, true},
        {"class and pattern", 8, "000001", true, false, false, true},
        {"longer pattern than the name", std::nullopt, "0100010800FF77", true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<DD_ObjectsFilterElement> element(elementOf(c.classId, c.pattern));
        element->setVisibleOnly(c.visibleOnly);
        EXPECT_EQ(element->matches(reg.element), c.reg);
        EXPECT_EQ(element->matches(hidden.element), c.hidden);
        EXPECT_EQ(element->matches(clock.element), c.clock);
    }
}

TEST_F(ObjectsFilterTest, RangeLetsTheResetObjectThroughAndTheDefaultElementHidesGroup127)
{
    DD_ObjectsFilter filter;
    filter.setClassIdRange(1, 9);
    EXPECT_TRUE(filter.accepts(Entry(8, {0, 0, 1, 0, 0, 0xFF}).element));
    EXPECT_FALSE(filter.accepts(Entry(41, {0, 0, 25, 0, 0, 0xFF}).element));
    EXPECT_TRUE(filter.accepts(Entry(10100, {0, 0, 96, 1, 0, 0xFF}).element));
    EXPECT_FALSE(filter.accepts(Entry(1, {0, 0, 127, 0, 0, 0xFF}).element));
    EXPECT_EQ(filter.getElementCount(), 1);

    CAppRegistry().writeNumber("ZuraViv", "VisibleElementsOnly", 0);
    DD_ObjectsFilter all;
    EXPECT_TRUE(all.accepts(Entry(1, {0, 0, 127, 0, 0, 0xFF}).element));
}

TEST_F(ObjectsFilterTest, MergingCopiesElementsAndOnlyARangeAboveZero)
{
    DD_ObjectsFilter target;
    DD_ObjectsFilter low;
    low.setClassIdRange(0, 100);
    low.addElement(elementOf(3, "0100"));
    target.addElementsOf(low);
    EXPECT_EQ(target.getMinClassId(), -1);
    EXPECT_EQ(target.getElementCount(), 1);
    DD_ObjectsFilter ranged;
    ranged.setClassIdRange(5, 100);
    target.addElementsOf(ranged);
    EXPECT_EQ(target.getMinClassId(), 5);
    EXPECT_EQ(target.getMaxClassId(), 100);
    EXPECT_FALSE(target.accepts(Entry(8, {1, 0, 1, 8, 0, 0xFF}).element));
}

TEST_F(ObjectsFilterTest, ProfileLoadsItsFiltersAndMergesTheSelection)
{
    writeProfile("DDObjectFilter.ofp");
    DD_ObjectsFilterProfile profile;
    ASSERT_TRUE(profile.load(CString()));
    ASSERT_EQ(profile.getFilterCount(), 4);
    EXPECT_EQ(profile.getFilter(1)->getName(), "Clock");
    EXPECT_TRUE(profile.getFilter(2)->isManufacturerSpecific());
    EXPECT_EQ(profile.getFilterNames().getCount(), 4);

    EXPECT_EQ(profile.getSelectedFilter("Session"), nullptr); // no selection stored
    ASSERT_TRUE(CAppRegistry().writeString("Session", "Selection", "010100"));
    std::unique_ptr<DD_ObjectsFilter> selected(profile.getSelectedFilter("Session"));
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->getElementCount(), 2);
    EXPECT_TRUE(selected->accepts(Entry(8, {0, 0, 1, 0, 0, 0xFF}).element));
    EXPECT_TRUE(selected->accepts(Entry(5, {1, 0, 1, 8, 0, 0xFF}).element));
    EXPECT_FALSE(selected->accepts(Entry(3, {1, 0, 2, 7, 0, 0xFF}).element));
}

TEST_F(ObjectsFilterTest, NamesLeaveOutTheMakersFiltersAndAMissingFileIsReported)
{
    std::vector<std::pair<UINT, std::string>> shown;
    setFilterFileMessage([&shown](UINT id, const CString& path) { shown.emplace_back(id, path.GetString()); });
    writeProfile("Names.ofp", "../../outside");
    DD_ObjectsFilterProfile profile;
    ASSERT_TRUE(profile.loadFilterNames(false, (dataFolder + "Names.ofp").c_str()));
    std::vector<std::string> names;
    for (int i = 0; i < profile.getFilterNames().getCount(); ++i)
        names.emplace_back(profile.getFilterNames().getAt(i)->GetString());
    EXPECT_EQ(names, (std::vector<std::string>{"Registers", "Clock", "Billing values"}));
    ASSERT_TRUE(profile.loadFilterNames(true, (dataFolder + "Names.ofp").c_str()));
    EXPECT_EQ(profile.getFilterNames().getCount(), 4);
    EXPECT_TRUE(shown.empty());

    // Each missing file is named with its path.
    EXPECT_FALSE(profile.loadFilterNames(false, (dataFolder + "Missing.ofp").c_str()));
    EXPECT_EQ(profile.getBillingFilter(), nullptr);
    const std::vector<std::pair<UINT, std::string>> named{
        {2733, dataFolder + "Missing.ofp"}, {2733, DD_ObjectsFilterProfile::getBillingFilePath().GetString()}};
    EXPECT_EQ(shown, named);
    EXPECT_NE(named[1].second.find("DDObjectBillingFilter.ofp"), std::string::npos) << named[1].second;
    setFilterFileMessage(nullptr);
}

TEST_F(ObjectsFilterTest, BillingProfileMergesAllItsFilters)
{
    writeProfile("DDObjectBillingFilter.ofp");
    DD_ObjectsFilterProfile profile;
    std::unique_ptr<DD_ObjectsFilter> billing(profile.getBillingFilter());
    ASSERT_NE(billing, nullptr);
    EXPECT_EQ(billing->getElementCount(), 4);
}

// The billing values' filter the program ships, as the data folder beside
// the program holds it: whole, and keeping the standard's billing objects
// of a meter's association view, not its instantaneous values nor its
// other objects.
TEST_F(ObjectsFilterTest, TheShippedBillingFilterKeepsTheStandardsBillingObjects)
{
    const std::string shipped = std::string(QUORLA_APP_DIR) + "/DDObjectBillingFilter.ofp";
    DD_ObjectsFilterInfo file(shipped.c_str());
    int cutLine = 0;
    ASSERT_EQ(file.checkDataSet(0, cutLine), GeneralFileInfo::DataSetCheck::Whole) << file.checkFailureText();
    file.close();
    ASSERT_TRUE(CAppRegistry().writeString("Path", "DataPath", (std::string(QUORLA_APP_DIR) + "/").c_str()));
    DD_ObjectsFilterProfile profile;
    std::unique_ptr<DD_ObjectsFilter> billing(profile.getBillingFilter());
    ASSERT_NE(billing, nullptr);
    const struct {
        const char* what;
        WORD classId;
        ByteArray logicalName;
        bool kept;
    } cases[] = {
        {"clock", 8, {0, 0, 1, 0, 0, 0xFF}, true},
        {"logical device name", 1, {0, 0, 42, 0, 0, 0xFF}, true},
        {"serial number", 1, {0, 0, 96, 1, 0, 0xFF}, true},
        {"active energy import, total", 3, {1, 0, 1, 8, 0, 0xFF}, true},
        {"reactive energy of tariff 2, channel 1", 3, {1, 1, 3, 8, 2, 0xFF}, true},
        {"energy of the billing period", 3, {1, 0, 1, 9, 0, 0xFF}, true},
        {"maximum demand with its time", 4, {1, 0, 1, 6, 0, 0xFF}, true},
        {"maximum demand without", 3, {1, 0, 1, 6, 1, 0xFF}, true},
        {"cumulative maximum demand", 3, {1, 0, 1, 2, 0, 0xFF}, true},
        {"demand register", 5, {1, 0, 1, 4, 0, 0xFF}, true},
        {"billing period counter", 1, {1, 0, 0, 1, 0, 0xFF}, true},
        {"billing period time stamp", 3, {1, 0, 0, 1, 2, 0xFF}, true},
        {"load profile", 7, {1, 0, 99, 1, 0, 0xFF}, true},
        {"event log", 7, {0, 0, 99, 98, 0, 0xFF}, true},
        {"voltage L1, instantaneous", 3, {1, 0, 32, 7, 0, 0xFF}, false},
        {"energy held as data", 1, {1, 0, 1, 8, 0, 0xFF}, false},
        {"firmware identification", 1, {1, 0, 0, 2, 0, 0xFF}, false},
        {"association", 15, {0, 0, 40, 0, 0, 0xFF}, false},
        {"gas volume", 3, {7, 0, 3, 0, 0, 0xFF}, false},
        {"hidden energy register", 3, {1, 0, 127, 8, 0, 0xFF}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(billing->accepts(Entry(c.classId, c.logicalName).element), c.kept) << c.what;
}

TEST_F(ObjectsFilterTest, BodyWithoutTheCountGivesAnEmptyProfile)
{
    writeDataFile(dataFolder + "Empty.ofp", DD_ObjectsFilterInfo::kFormatName, "CORVELL", "Nothing 3");
    DD_ObjectsFilterProfile profile;
    EXPECT_TRUE(profile.load((dataFolder + "Empty.ofp").c_str()));
    EXPECT_EQ(profile.getFilterCount(), 0);
    EXPECT_EQ(profile.getMinClassId(), -1);
}

TEST_F(ObjectsFilterTest, ElementReadsItsKeysAndAnEmptyClassIdIsNone)
{
    StreamReader reader(CString("begin class DD_ObjectsFilterElement FilterElementName \"e\" ClassID \"\" "
                                "LogicalName \"0100??08\" end begin class Other ClassID \"3\""));
    DD_ObjectsFilterElement element;
    element.read(reader);
    EXPECT_EQ(element.getName(), "e");
    EXPECT_FALSE(element.getClassId().has_value());
    EXPECT_EQ(element.getPattern(), "0100??08");
    DD_ObjectsFilterElement other;
    other.read(reader);
    EXPECT_FALSE(other.getClassId().has_value());
}


} // namespace
