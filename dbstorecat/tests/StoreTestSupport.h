#pragma once
// The fixture of the local-database tests: the test meter's models in a
// data folder of the test's own, the program's strings, the local database
// installed as the back end (its file under the test's user data folder),
// and message boxes answered by the test.
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "dbinterfacecat/DBConnectionMgmt.h"
#include "dbinterfacecat/DBInterfaceMgmt.h"
#include "dbinterfacecat/DDFilters.h"
#include "dbinterfacecat/PersistenceInterfaceFactory.h"
#include "dbstorecat/SqlitePersistenceFactory.h"
#include "dbstorecat/SqliteStore.h"
#include "devicedescriptioncat/tests/DDTestSupport.h"
#include "platform/StringTable.h"
#include "ui/Services.h"

// The stored description of the id as the program's lists fetch it; null
// when it cannot be fetched (the shared error says why).
inline std::unique_ptr<DeviceDescription> fetchById(int id, bool onlyHeader = false)
{
    DDFilters filters;
    DBObjectMgmt* target = nullptr;
    if (!filters.getById(id, &target, onlyHeader))
        return nullptr;
    return std::unique_ptr<DeviceDescription>(dynamic_cast<DeviceDescription*>(target));
}

class StoreTest : public DDTest {
protected:
    void SetUp() override
    {
        DDTest::SetUp();
        m_strings.load((std::string(QUORLA_APP_DIR) + "/Quorla.str").c_str());
        m_previousModule = platform::setProgramModule(&m_strings);
        m_previousBoxes = ui::setMessageBoxSink([this](const ui::MessageBoxRequest& request) {
            boxes.push_back(request.text);
            return int(ui::IDOK);
        });
        createSqlitePersistenceFactory();
        DBInterfaceMgmt::getInstance()->resetError();
    }
    void TearDown() override
    {
        releasePersistence();
        ui::setMessageBoxSink(m_previousBoxes);
        platform::setProgramModule(m_previousModule);
        DDTest::TearDown();
    }
    SqliteStore& store() { return *static_cast<SqlitePersistenceFactory*>(getPersistenceFactory())->getStore(); }
    bool fileExists() const { return std::filesystem::exists(store_path()); }
    std::string store_path() const
    {
        return static_cast<SqlitePersistenceFactory*>(getPersistenceFactory())->getStore()->getPath();
    }
    // A statement on the file behind the program's back.
    void execute(const char* sql)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(store_path().c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    // The test meter with values, named.
    std::unique_ptr<DeviceDescription> makeFixture(const CString& name)
    {
        auto d = makeMini();
        fillValues(*d);
        d->setName(name);
        d->setViewMaskName("Restriction M", DeviceDescription::kRestrictionMaskLayer);
        d->setViewMaskName("Article M", DeviceDescription::kArticleMaskLayer);
        d->setUpdateVersion(3);
        d->setModifierName("abc");
        d->setCreatorName("kim");
        return d;
    }
    static DBInterfaceMgmt* shared() { return DBInterfaceMgmt::getInstance(); }

    std::vector<std::string> boxes;

private:
    StringTable m_strings;
    HMODULE m_previousModule = nullptr;
    ui::MessageBoxSink m_previousBoxes;
};
