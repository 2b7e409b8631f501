#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "meterinterfacecat/morivacat/PhysicalModel.h"
#include "meterinterfacecat/tests/ModelTestSupport.h"

namespace {

// One element entry in the file layout.
std::string element(int classId, const char* name, const char* address)
{
    return "MorivaObject Nr 0 \n\tclass name " + std::to_string(classId) +
           " \n\tsubTypeId 0 \n\tversion 0 \n\tIsVostel 0 \n\tOwnClassVersion 0\n\tobject name \"" + name +
           "\" \n\tobjectId 9 \n\tDLMSAdress: " + address + " \n";
}

std::string body(const std::string& count, const std::string& elements)
{
    return "Physical_Model_Version_V_1_0 \nP1 \nP1 \n\"Info\" \nId Breva \nObject Count " + count + " \n" +
           elements;
}

} // namespace

class PhysicalModelTest : public ModelFileTest {
protected:
    void SetUp() override
    {
        ModelFileTest::SetUp();
        describeClasses();
    }

    static void readBody(PhysicalModel& model, const std::string& text)
    {
        std::istringstream in(text);
        model.read(in);
    }
};

TEST_F(PhysicalModelTest, WrittenModelReadsBack)
{
    PhysicalModel model;
    model.setName("Meter");
    model.setInfoText("Addresses of firmware 2.1");
    const struct {
        MorivaClassDescr* descr;
        const char* name;
        WORD number;
        WORD address;
    } elements[] = {{registerClass, "ENERGY", 1, 0x1A2B}, {vostelClass, "LOAD PROFILE 1", 2, 0xFFF8},
                    {ownVersionClass, "ENERGY2", 3, 0}};
    for (const auto& e : elements) {
        auto* item = new PhysicalModelElement();
        item->setClassDescr(e.descr);
        item->setName(e.name);
        item->setObjectNumber(e.number);
        item->setAddress(e.address);
        model.getElements().add(item);
    }
    const std::string path = dataFolder + "Written.pmo";
    ASSERT_TRUE(model.store(PMObjectInfo(path.c_str()), false));
    const std::string written = readWholeFile(path);
    EXPECT_NE(written.find("\tDLMSAdress: 0x1A2B \r\n"), std::string::npos) << written;
    EXPECT_NE(written.find("\tOwnClassVersion 2\r\n"), std::string::npos);

    PhysicalModel* back = PhysicalModel::getCached("Written");
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->hasError()) << back->getDetailText();
    EXPECT_EQ(back->getName(), "Meter");
    EXPECT_EQ(back->getInfoText(), "Addresses of firmware 2.1");
    ASSERT_EQ(back->getElements().getCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const PhysicalModelElement* e = back->getElements().getAt(i);
        EXPECT_EQ(e->getClassDescr(), elements[i].descr);
        EXPECT_EQ(e->getName(), elements[i].name);
        EXPECT_EQ(e->getObjectNumber(), elements[i].number);
        EXPECT_EQ(e->getAddress(), elements[i].address);
    }
}

TEST_F(PhysicalModelTest, FixtureAddressesAreHexOrDecimal)
{
    copyFixture("Meter.pmo", "Meter.pmo");
    PhysicalModel* model = PhysicalModel::getCached("Meter");
    ASSERT_NE(model, nullptr);
    EXPECT_FALSE(model->hasError()) << model->getDetailText();
    ASSERT_EQ(model->getElements().getCount(), 3);
    EXPECT_EQ(model->getElements().getAt(0)->getAddress(), 6699);
    EXPECT_EQ(model->getElements().getAt(1)->getAddress(), 300);
    EXPECT_EQ(model->getElements().getAt(1)->getName(), "LOAD PROFILE 1");
    EXPECT_EQ(model->getElements().getAt(2)->getClassDescr(), vostelClass);

    // Loaded once, whatever the case of the name.
    std::filesystem::remove(dataFolder + "Meter.pmo");
    EXPECT_EQ(PhysicalModel::getCached("METER"), model);
    EXPECT_EQ(PhysicalModel::getCachedCount(), 1);
}

TEST_F(PhysicalModelTest, OlderBodyWithoutVersionLineReads)
{
    PhysicalModel model;
    readBody(model, "\"Old info\" x Old Object Count 1 \n" + element(3, "E", "0x0010"));
    EXPECT_FALSE(model.hasError()) << model.getDetailText();
    EXPECT_EQ(model.getInfoText(), "Old info");
    EXPECT_EQ(model.getName(), "Old");
    ASSERT_EQ(model.getElements().getCount(), 1);
    EXPECT_EQ(model.getElements().getAt(0)->getAddress(), 0x10);
}

TEST_F(PhysicalModelTest, BodyFaultsAreReported)
{
    const struct {
        const char* label;
        std::string text;
        DWORD code;
        const char* detail;
        int elements;
    } cases[] = {
        {"no count", body("Breva", element(3, "E", "1")), PhError::kModelCorrupted, "Object Count Breva", 0},
        {"count above 16 bits", body("70000", element(3, "E", "1")), PhError::kModelCorrupted,
         "Object Count 70000", 0},
        {"negative count", body("-3", element(3, "E", "1")), PhError::kNoError, "", 0},
        {"zero count", body("0", ""), PhError::kNoError, "", 0},
        {"unknown class", body("3", element(3, "A", "1") + element(55, "NO CLASS", "2") + element(7, "B", "3")),
         PhError::kClassDescriptionNotFound, "c=55 v=0 s=0 o=0 i=false   NO CLASS", 1},
        {"class id not a number", body("1", "MorivaObject Nr 0 \n\tclass name three \n"), PhError::kModelCorrupted,
         "0 of 1 elements read", 0},
        {"cut off", body("2", element(3, "A", "1") + "MorivaObject Nr 1 \n\tclass name 3 \n"),
         PhError::kModelCorrupted, "1 of 2 elements read", 1},
        {"empty", "", PhError::kModelCorrupted, "Object Count ", 0},
        // Texts with a quote, which no quoted text of the layout gives back.
        {"quote in a name", body("2", element(3, "A", "1") + "MorivaObject Nr 1 \n\tclass name 3 \n\tsubTypeId 0 "
                                      "\n\tversion 0 \n\tIsVostel 0 \n\tOwnClassVersion 0\n\tobject name a\"b "
                                      "\n\tobjectId 9 \n\tDLMSAdress: 2 \n"),
         PhError::kModelCorrupted, "object name a\"b", 1},
        {"quote in the info text", "Physical_Model_Version_V_1_0 \nP1 \nP1 \nIn\"fo \nId Breva \nObject Count 0 \n",
         PhError::kModelCorrupted, "ID P1 In\"fo", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        PhysicalModel model;
        readBody(model, c.text);
        EXPECT_EQ(model.getErrorCode(), c.code);
        EXPECT_EQ(model.getDetailText(), c.detail);
        EXPECT_EQ(model.getElements().getCount(), c.elements);
        if (c.code != PhError::kNoError) {
            EXPECT_EQ(model.getCategory(), "DeviceModelCat");
        }
    }
    // 7/1 is described, but the entry says version 0.
    PhysicalModel model;
    readBody(model, body("1", element(7, "B", "3")));
    EXPECT_EQ(model.getErrorCode(), PhError::kClassDescriptionNotFound);
}

TEST_F(PhysicalModelTest, FailedLoadsLeaveTheCache)
{
    copyFixture("Meter.pmo", "Good.pmo");
    PhysicalModel* good = PhysicalModel::getCached("Good");
    ASSERT_NE(good, nullptr);

    EXPECT_EQ(PhysicalModel::getCached("Missing"), nullptr);
    EXPECT_EQ(PhysicalModel::getCached("../data/Good"), nullptr);
    EXPECT_EQ(PhysicalModel::getCached("/etc/Good"), nullptr);
    // A corrupted model is kept; the description reports it as corrupted.
    writeDataFile(dataFolder + "Bad.pmo", PhysicalFileInfo::kFormatName, body("Breva", ""));
    PhysicalModel* bad = PhysicalModel::getCached("Bad");
    ASSERT_NE(bad, nullptr);
    EXPECT_TRUE(bad->hasError());

    EXPECT_EQ(PhysicalModel::getCached("Good"), good);
    EXPECT_EQ(good->getElements().getCount(), 3);
    EXPECT_EQ(PhysicalModel::getCachedCount(), 2);
}
