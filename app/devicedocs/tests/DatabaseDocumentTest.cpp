// The plain document over the local database: a save of a description that
// another user changed since the document read it is refused, says so and
// offers the stored one instead of the emergency save; a new document made
// from a stored one, and a save under another name, leave the stored one
// its lock and give back its check-out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/devicedocs/tests/DeviceDocsTestSupport.h"
#include "dbinterfacecat/DDFilters.h"
#include "dbinterfacecat/PersistenceInterfaceFactory.h"
#include "dbstorecat/DDMainList.h"
#include "dbstorecat/DataSetOpening.h"
#include "dbstorecat/SqlitePersistenceFactory.h"
#include "dbstorecat/SqliteStore.h"

namespace devicedocsTest {
namespace {

class DatabaseDocumentTest : public DeviceDocsTest {
protected:
    void SetUp() override
    {
        DeviceDocsTest::SetUp();
        createSqlitePersistenceFactory();
        // The program opens a data set in a new document (here without its
        // tree).
        DataSetOpening::setOpener([this](ObjectInfo& info) {
            static_cast<DDObjectInfo&>(info).setInitAfterLoad(false);
            auto doc = std::make_unique<DeviceDoc>();
            if (!doc->loadFromObjectInfo(&info, true))
                return false;
            opened.push_back(std::move(doc));
            return true;
        });
    }
    void TearDown() override
    {
        opened.clear();
        DataSetOpening::setOpener({});
        releasePersistence();
        DeviceDocsTest::TearDown();
    }
    // The stored description of the id, opened for editing in the document
    // as the browser's list hands it over.
    static bool openForEditing(DeviceDoc& doc, int id, BYTE state = 2)
    {
        std::unique_ptr<ObjectInfo> request(DDMainList().createObjectInfoById(id));
        if (!request)
            return false;
        request->setState(state);
        static_cast<DDObjectInfo&>(*request).setInitAfterLoad(false);
        const bool ok = doc.loadFromObjectInfo(request.get(), true);
        if (!ok && doc.getApplicationObject().hasError())
            ADD_FAILURE() << doc.getApplicationObject().getAllErrorTexts().GetString();
        return ok;
    }
    // Another user's statement on the file.
    static void behindItsBack(const char* sql)
    {
        auto* factory = static_cast<SqlitePersistenceFactory*>(getPersistenceFactory());
        SqliteStore other(factory->getStore()->getPath());
        StoreErrorState error;
        ASSERT_TRUE(other.open(false, error)) << error.getText().GetString();
        EXPECT_EQ(other.prepare(sql)->step(), SqlStatement::Step::Done);
    }
    static std::unique_ptr<DeviceDescription> fetchStored(int id)
    {
        DBObjectMgmt* target = nullptr;
        EXPECT_TRUE(DDFilters().getById(id, &target, true));
        return std::unique_ptr<DeviceDescription>(dynamic_cast<DeviceDescription*>(target));
    }
    bool shown(const std::string& part) const
    {
        for (const std::string& box : boxes)
            if (box.find(part) != std::string::npos)
                return true;
        return false;
    }

    std::vector<std::unique_ptr<DeviceDoc>> opened;
};

TEST_F(DatabaseDocumentTest, ASaveOfWhatAnotherUserChangedMeanwhileIsRefusedAndOffersTheStoredOne)
{
    std::unique_ptr<DeviceDescription> stored(catalogueDescription());
    stored->setName("Stored");
    ASSERT_TRUE(stored->store(false)) << stored->getErrorText().GetString();
    DeviceDoc doc;
    ASSERT_TRUE(openForEditing(doc, stored->getPersistenceId())) << ::testing::PrintToString(boxes);
    behindItsBack("UPDATE DeviceDescriptions SET RowVersion = RowVersion + 1, ModificatorName = 'kim'");

    // No: the document stays as it is, unsaved.
    buttons = {ui::IDNO};
    EXPECT_TRUE(doc.onCommand(DeviceDoc::kSave));
    EXPECT_TRUE(shown("Device description 'Stored' was changed by another user since it was read"))
        << ::testing::PrintToString(boxes);
    EXPECT_TRUE(shown("Reload the description from the database?")) << ::testing::PrintToString(boxes);
    EXPECT_FALSE(shown("emergency-save")) << ::testing::PrintToString(boxes);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(closed.empty());

    // Yes: the stored one opens for editing, and the document goes.
    boxes.clear();
    buttons = {ui::IDYES};
    EXPECT_TRUE(doc.onCommand(DeviceDoc::kSave));
    ASSERT_EQ(opened.size(), 1u) << ::testing::PrintToString(boxes);
    EXPECT_EQ(closed, std::vector<DeviceDoc*>{&doc});
    DeviceDescription* fresh = opened[0]->getDeviceDescription();
    EXPECT_EQ(fresh->getModifierName(), "kim");
    EXPECT_EQ(fresh->getCheckOutState(), 2);
    boxes.clear();
    EXPECT_TRUE(opened[0]->onCommand(DeviceDoc::kSave));
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
}

// Answers the name dialog of a save under another name.
class NamingShell : public DocumentShell {
public:
    bool askDataSetName(CString& name, const CString&, bool&, bool&) override
    {
        name = "Copy";
        return true;
    }
};

TEST_F(DatabaseDocumentTest, ANewDocumentFromAStoredOneAndASaveUnderAnotherNameLeaveItItsLock)
{
    std::unique_ptr<DeviceDescription> stored(catalogueDescription());
    stored->setName("Original");
    ASSERT_TRUE(stored->store(false)) << stored->getErrorText().GetString();
    const int id = stored->getPersistenceId();
    ASSERT_TRUE(DDFilters().lockById(id, 3));

    DeviceDoc made;
    ASSERT_TRUE(openForEditing(made, id, 0)) << ::testing::PrintToString(boxes);
    EXPECT_EQ(made.getDeviceDescription()->getPersistenceId(), 0);
    EXPECT_TRUE(fetchStored(id)->isLocked());

    DeviceDoc editing;
    ASSERT_TRUE(openForEditing(editing, id)) << ::testing::PrintToString(boxes);
    EXPECT_EQ(fetchStored(id)->getCheckOutState(), 2);
    NamingShell shell;
    DocumentShell* previous = DocumentShell::install(&shell);
    EXPECT_TRUE(editing.onCommand(DeviceDoc::kSaveAs));
    DocumentShell::install(previous);
    EXPECT_TRUE(DDFilters().existsByName("Copy")) << ::testing::PrintToString(boxes);
    std::unique_ptr<DeviceDescription> original = fetchStored(id);
    EXPECT_TRUE(original->isLocked());
    EXPECT_EQ(original->getCheckOutState(), 0) << "given back";
}

} // namespace
} // namespace devicedocsTest
