#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "dbinterfacecat/DBObjectMgmt.h"
#include "dbinterfacecat/PersistenceInterfaceFactory.h"
#include "dbinterfacecat/TableRequest.h"
#include "dbinterfacecat/tests/DBTestSupport.h"
#include "meterinterfacecat/morivacat/ObjectInfo.h"
#include "platform/Time.h"

namespace {

// A data set of the tests; counts its destruction.
class TestDataSet : public DBObjectMgmt {
public:
    explicit TestDataSet(PersistentDataInterface* dataInterface = nullptr, int* deleted = nullptr)
        : m_deleted(deleted)
    {
        setDataInterface(dataInterface);
    }
    ~TestDataSet() override
    {
        if (m_deleted)
            ++*m_deleted;
        delete getDataInterface();
    }
    int getPersistenceId() const override { return 7; }
    CString getDataSetName() const override { return "Meter A"; }

private:
    int* m_deleted;
};

// Fails every operation with the code and text it is given.
class FailingDataInterface : public DummyDataInterface<PersistentDeviceDescDataInterface> {
public:
    FailingDataInterface(int code, const char* text) : m_code(code), m_text(text) {}
    int getLastErrorCode() override { return m_code; }
    CString getLastErrorText() override { return m_text; }

private:
    int m_code;
    CString m_text;
};

class PersistenceTest : public DBTest {
protected:
    void TearDown() override
    {
        releasePersistence();
        DBTest::TearDown();
    }
};

TEST_F(PersistenceTest, DummyDataInterfacesFailEveryOperationWithCodeMinusOne)
{
    createPersistenceFactory();
    PersistenceInterfaceFactory* factory = getPersistenceFactory();
    ASSERT_NE(factory, nullptr);
    std::unique_ptr<PersistentDataInterface> kinds[] = {
        std::unique_ptr<PersistentDataInterface>(factory->createDeviceDescDataInterface(nullptr)),
        std::unique_ptr<PersistentDataInterface>(factory->createViewMaskDataInterface(nullptr)),
    };
    EXPECT_NE(dynamic_cast<PersistentDeviceDescDataInterface*>(kinds[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<PersistentViewMaskDataInterface*>(kinds[1].get()), nullptr);
    for (auto& data : kinds) {
        EXPECT_FALSE(data->storeDataSet(false, false));
        EXPECT_FALSE(data->storeDataSet(true, true));
        EXPECT_FALSE(data->loadDataSet(false, true));
        EXPECT_FALSE(data->deleteDataSet(0));
        EXPECT_FALSE(data->close());
        EXPECT_FALSE(data->setLockLevel(4));
        EXPECT_FALSE(data->unlock());
        EXPECT_EQ(data->getLastErrorCode(), -1);
        EXPECT_EQ(data->getLastErrorText(), "");
        EXPECT_EQ(data->getLastErrorInfo(), "");
    }
}

TEST_F(PersistenceTest, DummyListsAreEmptyAndRefuseEveryRequest)
{
    createPersistenceFactory();
    std::unique_ptr<PersistentDeviceDescHeaderInterface> descriptions(
        getPersistenceFactory()->createDeviceDescHeaderInterface());
    std::unique_ptr<PersistentViewMaskHeaderInterface> masks(getPersistenceFactory()->createViewMaskHeaderInterface());
    DBObjectMgmt* fetched = nullptr;
    for (PersistentHeaderInterface* list : {static_cast<PersistentHeaderInterface*>(descriptions.get()),
                                            static_cast<PersistentHeaderInterface*>(masks.get())}) {
        EXPECT_EQ(list->getCount(), 0);
        EXPECT_FALSE(list->fetchAtBrowserIndex(&fetched, 0, true, false));
        EXPECT_FALSE(list->fetchByName(&fetched, "Meter A", true, false));
        EXPECT_FALSE(list->fetchById(&fetched, 7, false, true));
        EXPECT_FALSE(list->existsByName("Meter A"));
        EXPECT_FALSE(list->lockById(7, 4));
        EXPECT_FALSE(list->removeAtBrowserIndex(0));
        EXPECT_EQ(list->getLastErrorCode(), -1);
    }
    EXPECT_EQ(fetched, nullptr);
    EXPECT_FALSE(descriptions->setDateFilter(0));
    EXPECT_FALSE(descriptions->setViewMaskFilter("Mask"));
    EXPECT_FALSE(masks->setViewModelFilter("Tree"));
}

TEST_F(PersistenceTest, TheConnectionIsThereReadOnlyAndCreatedOnce)
{
    createPersistenceFactory();
    DatabaseInterface* database = getDatabaseInterface();
    ASSERT_NE(database, nullptr);
    EXPECT_NE(database->getConnectionState(), 0);
    EXPECT_TRUE(database->isReadOnly());
    EXPECT_EQ(database->getLastErrorCode(), -1);
    EXPECT_FALSE(getPersistenceFactory()->createDatabaseInterface());
    EXPECT_EQ(getDatabaseInterface(), database);
    EXPECT_FALSE(database->createTables());
    EXPECT_TRUE(linesWith("Create tables").empty());

    // The defaults of the connection trace and fail.
    EXPECT_FALSE(database->selectAll(nullptr, DeviceDescRequest()));
    EXPECT_FALSE(database->selectAll(nullptr, ViewMaskRequest()));
    EXPECT_FALSE(database->resynchronize(3, 0));
    EXPECT_EQ(linesWith("[DatabaseInterface] select all ('DeviceDescRequest')").size(), 1u);
    EXPECT_EQ(linesWith("[DatabaseInterface] select all ('ViewMaskRequest')").size(), 1u);
    EXPECT_EQ(linesWith("[DatabaseInterface] Resynchronize database ('Selection'=3, 'Mode'=0)").size(), 1u);

    releasePersistence();
    EXPECT_EQ(getPersistenceFactory(), nullptr);
    EXPECT_EQ(getDatabaseInterface(), nullptr);
}

TEST_F(PersistenceTest, DataSetOperationsTraceAndLeaveNoErrorWithTheDummy)
{
    createPersistenceFactory();
    TestDataSet dataSet(getPersistenceFactory()->createDeviceDescDataInterface(nullptr));
    EXPECT_FALSE(dataSet.store(true));
    EXPECT_FALSE(dataSet.load(false));
    EXPECT_FALSE(dataSet.open(false));
    EXPECT_FALSE(dataSet.deleteDataSet(1));
    EXPECT_FALSE(dataSet.setDataSetLockLevel(4));
    EXPECT_FALSE(dataSet.unlock());
    EXPECT_FALSE(dataSet.close());
    EXPECT_EQ(dataSet.takeDatabaseError(), nullptr);
    EXPECT_FALSE(DBInterfaceMgmt::getInstance()->hasError());

    const char* expected[] = {
        "[DBObjectMgmt] Store data set 'Meter A' (flag 'OnlyHeader'=1)",
        "[DBObjectMgmt] Load data set 'Meter A' (flag 'OnlyHeader'=0)",
        "[DBObjectMgmt] Open data set 'Meter A'",
        "[DBObjectMgmt] Delete data set 'Meter A'",
        "[DBObjectMgmt] Set lock level of data set 'Meter A' to 4",
        "[DBObjectMgmt] Unlock data set 'Meter A'",
    };
    const auto traced = linesWith("[DBObjectMgmt]");
    ASSERT_EQ(traced.size(), std::size(expected));
    for (size_t i = 0; i < traced.size(); ++i)
        EXPECT_NE(traced[i].find(expected[i]), std::string::npos) << traced[i];
}

TEST_F(PersistenceTest, AnInterfaceErrorBecomesTheSharedErrorAndATraceLine)
{
    TestDataSet dataSet(new FailingDataInterface(7, ""));
    EXPECT_FALSE(dataSet.unlock());
    DBInterfaceMgmt* manager = DBInterfaceMgmt::getInstance();
    ASSERT_TRUE(manager->hasError());
    EXPECT_EQ(manager->getErrorCode(), 7u);
    EXPECT_EQ(manager->getCategory(), "DBInterfaceCat");
    const auto errors = linesWith("ERROR ------>: ");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].substr(errors[0].size() - 1), "7");

    const RealError* taken = dataSet.takeDatabaseError();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->getCode(), 7u);
    dataSet.clearDatabaseError();
    EXPECT_FALSE(manager->hasError());

    TestDataSet withText(new FailingDataInterface(22, "already there"));
    EXPECT_FALSE(withText.deleteDataSet(0));
    EXPECT_EQ(manager->getErrorCode(), 22u);
    EXPECT_EQ(linesWith("already there").size(), 1u);
}

TEST_F(PersistenceTest, BookkeepingAndStateChangesTrace)
{
    TestDataSet dataSet;
    EXPECT_EQ(dataSet.getListIndex(), -1);
    EXPECT_EQ(linesWith("[DBObjectMgmt] Get list index=-1 of data set 'Meter A'").size(), 1u);
    EXPECT_EQ(dataSet.getLastModifier(), "unknown");
    dataSet.saveLastModifier("kim");
    EXPECT_EQ(dataSet.getLastModifier(), "kim");
    EXPECT_EQ(linesWith("[DBObjectMgmt] Save last modifier 'kim' of data set 'Meter A'").size(), 1u);
    EXPECT_EQ(linesWith("[DBObjectMgmt] Recover last modifier 'kim' of data set 'Meter A'").size(), 1u);

    ObjectInfo request("Meter A", 0, false);
    request.setObject(&dataSet);
    dataSet.setOpenState(2);
    dataSet.setOpenState(2);
    EXPECT_TRUE(request.isObjectOpen());
    EXPECT_EQ(linesWith("[DBObjectMgmt] Now is the data set 'Meter A' open read-write").size(), 1u);
    dataSet.setOpenState(5);
    EXPECT_EQ(dataSet.getOpenState(), 5);
    EXPECT_FALSE(request.isObjectOpen());
    EXPECT_EQ(linesWith("open read-write").size(), 2u);
    dataSet.setCheckOutState(1);
    EXPECT_EQ(linesWith("[DBObjectMgmt] Now is the data set 'Meter A' checked out by an other user").size(), 1u);
}

TEST_F(PersistenceTest, ARequestDeletesOnlyTheDataSetItOwns)
{
    int deleted = 0;
    auto* kept = new TestDataSet(nullptr, &deleted);
    {
        ObjectInfo borrowing("Meter A", 0, false);
        borrowing.setObject(kept);
    }
    EXPECT_EQ(deleted, 0);
    {
        ObjectInfo owning("Meter A", 0, true);
        owning.setObject(kept);
    }
    EXPECT_EQ(deleted, 1);
    ObjectInfo empty("Meter A", 0, true);
}

struct RequestCase {
    const char* text;
    std::function<void(DeviceDescRequest&)> expect;
};

TEST_F(PersistenceTest, RequestTextsSetTheFieldsTheyName)
{
    const RequestCase cases[] = {
        {"IDFrom=5|DDName='abc'|Colour=red",
         [](DeviceDescRequest& r) {
             r.idFrom = 5;
             r.name = "abc";
         }},
        {"FilterType=Order", [](DeviceDescRequest& r) { r.filterType = 2; }},
        {"FilterType=order", [](DeviceDescRequest& r) { r.filterType = -1; }},
        {"FilterType=Article||Country=49", [](DeviceDescRequest& r) {
             r.filterType = 1;
             r.country = 49;
         }},
        {"MeterFamily=Communication Unit", [](DeviceDescRequest& r) { r.meterFamily = 10; }},
        {"IDTo=x|ModifiedBy=kim", [](DeviceDescRequest& r) {
             r.idTo = 0;
             r.modifiedBy = "kim";
         }},
        {"ModificationDateFrom=02.03.2004 05:06:07", [](DeviceDescRequest& r) {
             r.modificationDateFrom = CTime(2004, 3, 2, 5, 6, 7).GetTime();
         }},
    };
    for (const RequestCase& c : cases) {
        DeviceDescRequest parsed;
        parsed.filterType = 0;
        EXPECT_TRUE(parsed.parse(c.text)) << c.text;
        DeviceDescRequest expected;
        expected.filterType = 0;
        c.expect(expected);
        EXPECT_TRUE(parsed == expected) << c.text;
    }
    DeviceDescRequest changed;
    changed.parse("DDName=x|IDFrom=3");
    changed.reset();
    EXPECT_TRUE(changed == DeviceDescRequest());
}

TEST_F(PersistenceTest, ADateThatIsNoTimeIsRefusedAndTheRestOfTheRequestTaken)
{
    for (const char* date : {"31.13.2004 00:00:00", "01.01.1969 00:00:00", "02.03.2004 24:00:00", "x", ""}) {
        SCOPED_TRACE(date);
        EXPECT_FALSE(DeviceDescRequest::parseDateTime(date).has_value());
        DeviceDescRequest request;
        const std::int64_t before = request.modificationDateTo;
        EXPECT_FALSE(request.parse(CString("DDName=abc|ModificationDateTo=") + date + "|IDTo=7"));
        EXPECT_EQ(request.modificationDateTo, before);
        EXPECT_EQ(request.name, "abc");
        EXPECT_EQ(request.idTo, 7);
    }
    DeviceDescRequest request;
    EXPECT_TRUE(request.parse("ModificationDateTo=02.03.2004"));
    EXPECT_EQ(request.modificationDateTo, CTime(2004, 3, 2, 0, 0, 0).GetTime());
}

} // namespace
