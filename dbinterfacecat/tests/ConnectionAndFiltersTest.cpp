#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dbinterfacecat/DBConnectionMgmt.h"
#include "dbinterfacecat/DBFilters.h"
#include "dbinterfacecat/DBObjectMgmt.h"
#include "dbinterfacecat/DDFilters.h"
#include "dbinterfacecat/MemoryRecordset.h"
#include "dbinterfacecat/PersistenceInterfaceFactory.h"
#include "dbinterfacecat/tests/DBTestSupport.h"

namespace {

class NamedDataSet : public DBObjectMgmt {
public:
    int getPersistenceId() const override { return 3; }
    CString getDataSetName() const override { return "Meter B"; }
};

// Answers every request with success and counts the fetches; a fetch into
// an empty target makes a data set.
class ScriptedHeader : public DummyDeviceDescHeaderInterface {
public:
    int getCount() override { return 3; }
    bool fetchAtBrowserIndex(DBObjectMgmt** target, int, bool, bool) override { return fetch(target); }
    bool fetchByName(DBObjectMgmt** target, const CString&, bool, bool) override { return fetch(target); }
    bool fetchById(DBObjectMgmt** target, int, bool, bool) override { return fetch(target); }
    bool existsById(int) override { return true; }
    bool existsByName(const CString&) override { return true; }
    bool lockAtBrowserIndex(int, BYTE) override { return true; }
    bool unlockAtBrowserPosition(int) override { return true; }
    bool storeDataSet(DBObjectMgmt*) override { return true; }
    bool closeDataSet(DBObjectMgmt*) override { return true; }
    bool removeAtBrowserIndex(int) override { return true; }
    bool lockById(int, BYTE) override { return true; }
    bool unlockById(int) override { return true; }
    bool setViewMaskFilter(const CString&) override { return true; }

    int fetches = 0;

private:
    bool fetch(DBObjectMgmt** target)
    {
        ++fetches;
        if (*target == nullptr)
            *target = new NamedDataSet;
        return true;
    }
};

// A connection whose error and answers the test sets.
class ScriptedDatabase : public DummyDatabaseInterface {
public:
    explicit ScriptedDatabase(int state, int* calls = nullptr) : m_state(state), m_calls(calls) {}
    int getLastErrorCode() override { return code; }
    CString getLastErrorText() override { return text; }
    int getConnectionState() override
    {
        if (m_calls)
            ++*m_calls;
        return m_state;
    }
    bool selectAll(RecordsetInterface** recordset, const TableRequest&) override
    {
        auto* rows = new MemoryRecordset({{"ID", RecordsetInterface::FieldInteger}});
        rows->appendRow({RecordsetValue::ofInt(41)});
        *recordset = rows;
        return true;
    }

    int code = 0;
    CString text;

private:
    int m_state;
    int* m_calls;
};

class ConnectionAndFiltersTest : public DBTest {
protected:
    void TearDown() override
    {
        releasePersistence();
        DBTest::TearDown();
    }
};

TEST_F(ConnectionAndFiltersTest, EveryFilterAndDataSetOperationWritesItsTraceText)
{
    auto* header = new ScriptedHeader;
    DBFilters filters(header);
    NamedDataSet dataSet;
    struct Case {
        std::function<void()> call;
        const char* line;
    };
    const Case cases[] = {
        {[&] { filters.existsById(5); }, "[DBFilters] Verify existence of data set 5"},
        {[&] { filters.existsByName("O'Neil"); }, "[DBFilters] Verify existence of data set 'O'Neil'"},
        {[&] {
             DBObjectMgmt* t = nullptr;
             filters.openAtBrowserIndex(2, &t, true);
             delete t;
         },
         "[DBFilters] Open data set at browser index 2 (flag 'OnlyHeader'=1)"},
        {[&] {
             DBObjectMgmt* t = nullptr;
             filters.openByName("abc", &t, false);
             delete t;
         },
         "[DBFilters] Open data set 'abc' (flag 'OnlyHeader'=0)"},
        {[&] {
             DBObjectMgmt* t = nullptr;
             filters.openById(9, &t, true);
             delete t;
         },
         "[DBFilters] Open data set 9 (flag 'OnlyHeader'=1)"},
        {[&] {
             DBObjectMgmt* t = nullptr;
             filters.getByName("abc", &t, true);
             delete t;
         },
         "[DBFilters] Get data set 'abc' (flag 'OnlyHeader'=1)"},
        {[&] {
             DBObjectMgmt* t = nullptr;
             filters.getById(9, &t, false);
             delete t;
         },
         "[DBFilters] Get data set 9 (flag 'OnlyHeader'=0)"},
        {[&] { filters.getCount(); }, "[DBFilters] Get data set count=3"},
        {[&] { filters.lockAtBrowserIndex(1, 4); }, "[DBFilters] Lock data set at browser index 1 with level 4"},
        {[&] { filters.unlockAtBrowserPosition(1); }, "[DBFilters] Unlock data set at browser position 1"},
        {[&] { filters.storeDataSet(&dataSet); }, "[DBFilters] Store data set 'Meter B'"},
        {[&] { filters.closeDataSet(&dataSet); }, "[DBFilters] Close data set 'Meter B'"},
        {[&] { filters.removeAtBrowserIndex(0); }, "[DBFilters] Remove data set at browser index 0"},
        {[&] { filters.lockById(8, 1); }, "[DBFilters] Lock data set 8 with level 1"},
        {[&] { filters.unlockById(8); }, "[DBFilters] Unlock data set 8"},
        {[&] { dataSet.deleteDataSet(0); }, "[DBObjectMgmt] Delete data set 'Meter B'"},
        {[&] { dataSet.store(true); }, "[DBObjectMgmt] Store data set 'Meter B' (flag 'OnlyHeader'=1)"},
        {[&] { dataSet.load(false); }, "[DBObjectMgmt] Load data set 'Meter B' (flag 'OnlyHeader'=0)"},
        {[&] { dataSet.open(true); }, "[DBObjectMgmt] Open data set 'Meter B'"},
        {[&] { dataSet.setDataSetLockLevel(1); }, "[DBObjectMgmt] Set lock level of data set 'Meter B' to 1"},
        {[&] { dataSet.unlock(); }, "[DBObjectMgmt] Unlock data set 'Meter B'"},
        {[&] { dataSet.setListIndex(4); }, "[DBObjectMgmt] Set list index of data set 'Meter B' to 4"},
    };
    for (const Case& c : cases) {
        const std::size_t before = m_trace.lines().size();
        c.call();
        const std::vector<std::string> lines = m_trace.lines();
        ASSERT_GT(lines.size(), before) << c.line;
        EXPECT_NE(lines[before].find(c.line), std::string::npos) << lines[before];
    }
}

TEST_F(ConnectionAndFiltersTest, FilterGuardsRefuseAFilledTargetExceptARefillOfAHeader)
{
    auto* header = new ScriptedHeader;
    DBFilters filters(header);
    NamedDataSet held;
    DBObjectMgmt* target = &held;
    EXPECT_FALSE(filters.openAtBrowserIndex(0, &target, true));
    EXPECT_FALSE(filters.openById(1, &target, true));
    EXPECT_FALSE(filters.getById(1, &target, true));
    EXPECT_FALSE(filters.getAtBrowserIndex(0, &target, false));
    EXPECT_EQ(header->fetches, 0);
    EXPECT_TRUE(filters.getAtBrowserIndex(0, &target, true));
    EXPECT_TRUE(filters.getByName("x", &target, false));
    EXPECT_EQ(header->fetches, 2);
    EXPECT_EQ(target, &held);
}

TEST_F(ConnectionAndFiltersTest, ACodeWithoutTextIsRecordedAndTracedAsTheCodeAlone)
{
    auto* database = new ScriptedDatabase(1);
    database->code = 7;
    installDatabaseInterface(database);
    DBConnectionMgmt* connection = DBConnectionMgmt::getInstance();
    EXPECT_EQ(connection->getConnectionState(), 1);
    const std::vector<std::string> texts = m_trace.textsAfter("ERROR ------>: ");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "7");
    EXPECT_EQ(DBInterfaceMgmt::getInstance()->getErrorCode(), 7u);
    EXPECT_EQ(connection->getErrorCode(), 7u) << "the manager's error part is the shared state";
}

TEST_F(ConnectionAndFiltersTest, TheConnectionAsksTheInterfaceInstalledAtEachCall)
{
    int firstCalls = 0;
    int secondCalls = 0;
    installDatabaseInterface(new ScriptedDatabase(1, &firstCalls));
    DBConnectionMgmt* connection = DBConnectionMgmt::getInstance();
    EXPECT_EQ(connection->getConnectionState(), 1);
    installDatabaseInterface(new ScriptedDatabase(2, &secondCalls)); // deletes the first
    EXPECT_EQ(connection->getConnectionState(), 2);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 1);
    installDatabaseInterface(nullptr);
    EXPECT_EQ(connection->getConnectionState(), 0) << "no interface: no database";
    EXPECT_FALSE(connection->selectAllDeviceDescriptions());
}

TEST_F(ConnectionAndFiltersTest, AListSelectionFillsTheManagersRecordset)
{
    installDatabaseInterface(new ScriptedDatabase(1));
    DBConnectionMgmt* connection = DBConnectionMgmt::getInstance();
    EXPECT_EQ(connection->getDeviceDescriptionRecordset(), nullptr);
    ASSERT_TRUE(connection->selectAllDeviceDescriptions());
    RecordsetInterface* rows = connection->getDeviceDescriptionRecordset();
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->getRecordCount(), 1);
    EXPECT_EQ(rows->getValue(0).toText(), "41");
    EXPECT_TRUE(rows->moveNext() == false && rows->isEnd());
    EXPECT_TRUE(rows->getValue(0).isNull());
}

TEST_F(ConnectionAndFiltersTest, ReleasingMakesNothingThatDoesNotExist)
{
    DBInterfaceMgmt::getInstance()->deleteInstance();
    ASSERT_EQ(DBInterfaceMgmt::peekInstance(), nullptr);
    releasePersistence();
    EXPECT_EQ(DBInterfaceMgmt::peekInstance(), nullptr);
    EXPECT_EQ(DBConnectionMgmt::peekInstance(), nullptr);

    createPersistenceFactory();
    DBConnectionMgmt::getInstance();
    releasePersistence();
    EXPECT_EQ(DBConnectionMgmt::peekInstance(), nullptr);
    EXPECT_EQ(getPersistenceFactory(), nullptr);
    EXPECT_EQ(getDatabaseInterface(), nullptr);
    EXPECT_EQ(DBInterfaceMgmt::peekInstance(), nullptr);
}

TEST_F(ConnectionAndFiltersTest, AMaskIsUsedWhenTheFilteredListHasARow)
{
    createPersistenceFactory();
    DDFilters dummy;
    EXPECT_FALSE(dummy.isViewMaskUsed("M1")) << "the placeholder's filter fails";
    std::vector<CString> names;
    EXPECT_FALSE(dummy.listDescriptionsUsingMask(names, "M1"));
    EXPECT_TRUE(names.empty());
}

} // namespace
