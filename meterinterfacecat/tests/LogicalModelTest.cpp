#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "base/StreamReader.h"
#include "meterinterfacecat/morivacat/LogicalModel.h"
#include "meterinterfacecat/tests/ModelTestSupport.h"

namespace {

const char kEntryHead[] = "MorivaObject Nr 0 \n\tclass name ";

// One object entry in the file layout.
std::string entry(int classId, int version, bool vostel, const char* ownClassVersion, const char* name, int number)
{
    std::string text = "MorivaObject Nr 0 \n\tclass name " + std::to_string(classId) + " \n\tsubTypeId 0 \n\tversion " +
                       std::to_string(version) + " \n\tIsVostel " + (vostel ? "1" : "0") + " \n";
    if (ownClassVersion != nullptr)
        text += std::string("\tOwnClassVersion ") + ownClassVersion + " \n";
    return text + "\tobject name \"" + name + "\" \n\tobjectId " + std::to_string(number) + " \n";
}

} // namespace

class LogicalModelTest : public ModelFileTest {
protected:
    void SetUp() override
    {
        ModelFileTest::SetUp();
        describeClasses();
    }

    static void readBody(LogicalModel& model, const std::string& body)
    {
        StreamReader reader(CString(body.c_str()));
        model.read(reader);
    }
};

TEST_F(LogicalModelTest, FixtureLoadsAndSurvivesAStoreAndLoad)
{
    copyFixture("Meter.lmo", "Meter.lmo");
    LogicalModel* model = LogicalModel::getCached("Meter");
    ASSERT_NE(model, nullptr);
    EXPECT_FALSE(model->hasError()) << model->getDetailText();

    auto check = [this](const LogicalModel& m) {
        EXPECT_EQ(m.getName(), "Meter");
        ASSERT_EQ(m.getObjects().getCount(), 4);
        const struct {
            const char* name;
            WORD number;
            MorivaClassDescr* descr;
        } expected[] = {{"ENERGY", 1, registerClass},
                        {"LOAD PROFILE 1", 2, profileClass}, // no own-class-version line
                        {"CFG01", 3, vostelClass},
                        {"ENERGY2", 65535, ownVersionClass}};
        for (int i = 0; i < 4; ++i) {
            const LogicalObjectModel* object = m.getObjects().getAt(i);
            EXPECT_EQ(object->getName(), expected[i].name);
            EXPECT_EQ(object->getObjectNumber(), expected[i].number);
            EXPECT_EQ(object->getClassDescr(), expected[i].descr) << expected[i].name;
        }
    };
    check(*model);

    ASSERT_TRUE(model->store(LMObjectInfo("Copy", 1, false), false));
    const std::string written = readWholeFile(dataFolder + "Copy.lmo");
    EXPECT_NE(written.find("ID Meter \r\nObject Count 4 \r\n"), std::string::npos) << written;
    EXPECT_NE(written.find("\tobject name \"LOAD PROFILE 1\" \r\n"), std::string::npos);
    EXPECT_NE(written.find("\tOwnClassVersion 2 \r\n"), std::string::npos);

    LogicalModel copy;
    ASSERT_TRUE(copy.load(LMObjectInfo("Copy", 1, false)));
    check(copy);
}

TEST_F(LogicalModelTest, CacheLoadsOnceWhateverTheCaseOfTheName)
{
    copyFixture("Meter.lmo", "Meter.lmo");
    LogicalModel* first = LogicalModel::getCached("Meter");
    ASSERT_NE(first, nullptr);
    std::filesystem::remove(dataFolder + "Meter.lmo");
    EXPECT_EQ(LogicalModel::getCached("METER"), first);
    EXPECT_EQ(LogicalModel::getCachedCount(), 1);
    EXPECT_EQ(LogicalModel::getCached("Missing"), nullptr);
}

TEST_F(LogicalModelTest, BodiesReadWithoutError)
{
    LogicalModel empty;
    readBody(empty, "ID Empty \nObject Count 0 \n");
    EXPECT_FALSE(empty.hasError());
    EXPECT_EQ(empty.getName(), "Empty");
    EXPECT_EQ(empty.getObjects().getCount(), 0);

    // A failed lookup elsewhere leaves the last error at 27; that says
    // nothing about this read.
    EXPECT_EQ(MorivaDescrManager::findClassDescr(4711), nullptr);
    LogicalModel one;
    readBody(one, "ID One \nObject Count 1 \n" + entry(3, 0, false, nullptr, "A", 5));
    EXPECT_FALSE(one.hasError()) << one.getDetailText();
    ASSERT_EQ(one.getObjects().getCount(), 1);
    EXPECT_EQ(one.getObjects().getAt(0)->getClassDescr(), registerClass);
}

TEST_F(LogicalModelTest, MalformedBodiesAreReportedAndNeverCached)
{
    copyFixture("Meter.lmo", "Good.lmo");
    LogicalModel* good = LogicalModel::getCached("Good");
    ASSERT_NE(good, nullptr);

    const struct {
        const char* label;
        std::string body;
        DWORD code;
        const char* detail;
        int objects;
    } cases[] = {
        {"unknown class", "ID M \nObject Count 3 \n" + entry(3, 0, false, "0", "A", 1) +
                              entry(99, 4, true, "1", "NO CLASS", 2) + entry(7, 1, false, "0", "B", 3),
         LogicalError::kClassDescriptionNotFound, "c=99 v=4 s=0 o=1 i=true   NO CLASS", 2},
        {"count not a number", "ID M \nObject Count many \n" + entry(3, 0, false, "0", "A", 1),
         LogicalError::kModelCorrupted, "Object Count many", 0},
        {"cut off", "ID M \nObject Count 2 \n" + entry(3, 0, false, "0", "A", 1) + kEntryHead,
         LogicalError::kModelCorrupted, "1 of 2 objects read", 1},
        {"empty body", "", LogicalError::kModelCorrupted, "Object Count ", 0},
        // Names that no quoted text would give back.
        {"quote in a name", "ID M \nObject Count 2 \n" + entry(3, 0, false, "0", "A", 1) +
                                entry(3, 0, false, "0", "a\\\"b", 2),
         LogicalError::kModelCorrupted, "object name a\"b", 1},
        {"backslash ending a name", "ID M\\ \nObject Count 1 \n" + entry(3, 0, false, "0", "A", 1),
         LogicalError::kModelCorrupted, "ID M\\", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        LogicalModel model;
        readBody(model, c.body);
        EXPECT_EQ(model.getErrorCode(), c.code);
        EXPECT_EQ(model.getCategory(), "DeviceModelCat");
        EXPECT_EQ(model.getDetailText(), c.detail);
        EXPECT_EQ(model.getObjects().getCount(), c.objects);

        writeDataFile(dataFolder + "Bad.lmo", LogicalFileInfo::kFormatName, c.body);
        EXPECT_EQ(LogicalModel::getCached("Bad"), nullptr);
        // The models that descriptions use stay.
        EXPECT_EQ(LogicalModel::getCached("Good"), good);
        EXPECT_EQ(good->getObjects().getCount(), 4);
        EXPECT_EQ(LogicalModel::getCachedCount(), 1);
    }
}

TEST_F(LogicalModelTest, WithoutTypeDescriptionsNothingIsRead)
{
    MorivaDescrManager::destroyInstance(); // the next use finds no file
    LogicalModel model;
    readBody(model, "ID M \nObject Count 1 \n" + entry(3, 0, false, "0", "A", 1));
    EXPECT_EQ(model.getErrorCode(), LogicalError::kClassDescriptionNotFound);
    EXPECT_EQ(model.getCategory(), "DeviceModelCat");
    EXPECT_EQ(model.getName(), "LogicalModel1");
    EXPECT_EQ(model.getObjects().getCount(), 0);
}

TEST_F(LogicalModelTest, NamesThatLeaveTheDataFolderAreRefused)
{
    copyFixture("Meter.lmo", "Meter.lmo");
    std::filesystem::copy_file(modelFixturePath("Meter.lmo"), outsideFolder() + "Outside.lmo");
    const std::string absolute = outsideFolder() + "Outside";
    for (const char* name : {"../Outside", "..\\Outside", absolute.c_str(), "data/Meter", "data\\Meter", "C:Meter",
                             "C:\\Meter", "CON", "nul.lmo", "Com1", "LPT9.lmo", "..", ".", "", " Meter", "Meter.",
                             "Me*ter", "Me\tter"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(LogicalModel::getCached(name), nullptr);
    }
    EXPECT_EQ(LogicalModel::getCachedCount(), 0);
    EXPECT_NE(LogicalModel::getCached("Meter.lmo"), nullptr); // a bare name may carry the extension
}

TEST_F(LogicalModelTest, ModelNameThatIsNoPlainTokenReadsBack)
{
    for (const char* name : {"My Meter", "", "a//b"}) {
        SCOPED_TRACE(name);
        LogicalModel model;
        readBody(model, "ID x \nObject Count 1 \n" + entry(3, 0, false, "0", "A", 1));
        model.setName(name);
        std::ostringstream out;
        model.write(out);
        LogicalModel back;
        readBody(back, out.str());
        EXPECT_FALSE(back.hasError()) << back.getDetailText();
        EXPECT_EQ(back.getName(), name);
        EXPECT_EQ(back.getObjects().getCount(), 1);
    }
}

TEST_F(LogicalModelTest, HasObjectComparesExactly)
{
    LogicalModel model;
    readBody(model, "ID M \nObject Count 1 \n" + entry(3, 0, false, "0", "Energy A", 1));
    EXPECT_TRUE(LogicalModel::hasObject("Energy A", &model));
    EXPECT_FALSE(LogicalModel::hasObject("ENERGY A", &model));
    EXPECT_FALSE(LogicalModel::hasObject("Energy A", nullptr));
}
