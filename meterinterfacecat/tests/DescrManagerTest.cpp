#include <gtest/gtest.h>

#include "meterinterfacecat/morivacat/MorivaDescrManager.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdlib.h>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "base/CAppRegistry.h"
#include "base/StreamReader.h"
#include "meterinterfacecat/morivacat/MorivaAny.h"
#include "meterinterfacecat/morivacat/MorivaArrayDescr.h"
#include "meterinterfacecat/morivacat/MorivaBool.h"
#include "meterinterfacecat/morivacat/MorivaEnum.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaObjectInfo.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"
#include "meterinterfacecat/morivacat/MorivaStructDescr.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"
#include "meterinterfacecat/morivacat/MorivaSubClassDescr.h"
#include "meterinterfacecat/morivacat/MorivaVostelClassDescr.h"
#include "platform/Folders.h"
#include "platform/Registry.h"

namespace {

namespace fs = std::filesystem;

const std::string kFixture = std::string(QUORLA_SOURCE_DIR) + "/meterinterfacecat/tests/data/Sample.td";
const char kHeader[] = "TypeDescription_Version_V_1_0 \r\n\"\" \r\nTypeDescription \r\n"
                       "Begin_Additional_Declaration \r\nEnd_Additional_Declaration \r\n";

std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A manager with the built-ins only, then the body read as a file body.
std::unique_ptr<MorivaDescrManager> readBody(const char* body)
{
    auto manager = std::make_unique<MorivaDescrManager>(CString());
    StreamReader reader{CString(body)};
    manager->read(reader);
    return manager;
}

std::string writeBody(MorivaDescrManager& manager)
{
    std::ostringstream out;
    manager.write(out);
    return out.str();
}

class TempFolder {
public:
    TempFolder()
    {
        char templ[] = "/tmp/quorla-descr-XXXXXX";
        path = ::mkdtemp(templ) != nullptr ? templ : "";
    }
    ~TempFolder() { fs::remove_all(path); }
    std::string file(const char* name) const { return path + "/" + name; }
    void write(const char* name, const std::string& bytes) const
    {
        std::ofstream(file(name), std::ios::binary) << bytes;
    }
    std::string path;
};

TEST(DescrManagerTest, BuiltinTypesAreThereBeforeAnyFile)
{
    MorivaDescrManager manager{CString()};
    EXPECT_EQ(MorivaDescrManager::getLastError(), MorivaError::kTypeDescriptionNotRead);
    EXPECT_EQ(manager.getTypeCount(), 24);
    EXPECT_EQ(manager.getNextTypeId(), 24);
    // Without a file the names are not registered; the ids are.
    EXPECT_EQ(manager.getTypeByName("Int8"), nullptr);
    ASSERT_NE(manager.getTypeById(23), nullptr);
    EXPECT_EQ(manager.getTypeById(23)->getName(), "UtcOctetString");
    EXPECT_EQ(manager.getTypeById(24), nullptr);
    EXPECT_EQ(MorivaDescrManager::getLastError(), MorivaError::kClassOrTypeNotFound);

    auto read = readBody("Begin MorivaDescrManager End MorivaDescrManager");
    const struct {
        const char* name;
        WORD id;
        const std::type_info& part;
    } cases[] = {
        {"any", 0, typeid(MorivaAny)},
        {"BOOLEAN", 1, typeid(MorivaBool)},
        {"ClockBaseEnum", 2, typeid(MorivaClockBaseENUM)},
        {"ClockStatus", 3, typeid(MorivaUInt8)},
        {"UTC", 10, typeid(MorivaOctetString)},
        {"writability_enum", 13, typeid(MorivaWritabilityENUM)},
        {"UInt64", 17, typeid(MorivaUInt64)},
    };
    for (const auto& c : cases) {
        const MorivaTypeDescr* type = read->getTypeByName(c.name);
        ASSERT_NE(type, nullptr) << c.name;
        EXPECT_EQ(type->getId(), c.id) << c.name;
        std::unique_ptr<MorivaPart> part(read->createPartByName(c.name));
        ASSERT_NE(part, nullptr) << c.name;
        EXPECT_EQ(typeid(*part), c.part) << c.name;
    }
    EXPECT_EQ(read->createPartByName("NoSuchType"), nullptr);
}

TEST(DescrManagerTest, EntriesTakeIdsAndNumbersReadAsSixteenBits)
{
    auto manager = readBody("Begin MorivaDescrManager\n"
                            "Type Struct Pair a Int8 b UInt8 end\n"
                            "Class Thing 0x10 Undefined 0016 0 NoSuperClass 65537\n"
                            "  first Pair\n"
                            "end\n"
                            "End MorivaDescrManager");
    EXPECT_EQ(MorivaDescrManager::getLastError(), MorivaError::kNoError);
    // Id 24 goes to the counter raised before the first keyword.
    ASSERT_NE(manager->getTypeByName("Pair"), nullptr);
    EXPECT_EQ(manager->getTypeByName("Pair")->getId(), 25);
    ASSERT_NE(manager->getTypeByName("thing"), nullptr);
    EXPECT_EQ(manager->getTypeByName("thing")->getId(), 26);
    EXPECT_EQ(manager->getNextTypeId(), 27);

    const MorivaClassDescr* descr = manager->getClassDescr(MorivaClassKey(16, 0, 16, false, 1));
    ASSERT_NE(descr, nullptr);
    EXPECT_EQ(descr->getName(), "Thing");
    EXPECT_EQ(descr->getAttributeName(0), "first");
    EXPECT_EQ(descr->getStructDescr(), manager->getTypeByName("Thing"));
}

TEST(DescrManagerTest, KeywordsAndClosingWords)
{
    const struct {
        const char* body;
        bool structRead;
        int members;
    } cases[] = {
        {"Begin M Type Struct S a Int8 END Type Struct T end End M", true, 1},
        {"Begin M Type Struct S a Int8 End Type Struct T end End M", true, 1},
        {"Begin M Type Struct S a Int8 end Type Struct T end End M", true, 1},
        // Entry keywords count only in exactly this form.
        {"Begin M type Struct S a Int8 end End M", false, 0},
        {"Begin M Type Struct T end CLASS X 1 Undefined 0 0 NoSuperClass 0 end End M", false, 0},
        // An unknown kind leaves the body tokens to end the reading.
        {"Begin M Type Bogus B a Int8 end Type Struct S a Int8 end End M", false, 0},
        // An unknown type name drops the member line.
        {"Begin M Type Struct S a Nothing b Int8 end Type Struct T end End M", true, 1},
    };
    for (const auto& c : cases) {
        auto manager = readBody(c.body);
        auto* s = dynamic_cast<MorivaStructDescr*>(manager->getTypeByName("S"));
        EXPECT_EQ(s != nullptr, c.structRead) << c.body;
        if (s != nullptr) {
            EXPECT_EQ(s->getMembers().getCount(), c.members) << c.body;
            EXPECT_NE(manager->getTypeByName("T"), nullptr) << c.body;
        }
    }
}

TEST(DescrManagerTest, ClassKindsAndTheirSuperClasses)
{
    auto manager = readBody("Begin M\n"
                            "Class Late 5 Vostel 0 0 Base 0 x Int8 end\n"
                            "Class Base 3 Cosem 2 0 NoSuperClass 0 a Int8 end\n"
                            "Class Ext 3 Vostel 2 0 Base 1 b Int8 end\n"
                            "Class Sub 0 Application 0 9 Ext 4 c Int8 end\n"
                            "Class Orphan 0 Vostel 0 8 Base 0 d Int8 end\n"
                            "End M");
    // A super class named before it is read is not found.
    auto* late = dynamic_cast<MorivaVostelClassDescr*>(manager->getClassDescr(MorivaClassKey(5, 0, 0, true, 0)));
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->getSuperClass(), nullptr);

    // "Cosem" is kept as a plain class of group 0.
    const MorivaClassDescr* base = manager->getClassDescr(MorivaClassKey(3, 0, 2, false, 0));
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->getGroup().getKind(), MorivaClassDescr::Group::kUndefined);

    auto* ext = dynamic_cast<MorivaVostelClassDescr*>(manager->getClassDescr(MorivaClassKey(3, 0, 2, true, 1)));
    ASSERT_NE(ext, nullptr);
    EXPECT_EQ(ext->getSuperClass(), base);

    // A sub-class takes class id and version from its base.
    auto* sub = dynamic_cast<MorivaSubClassDescr*>(manager->getClassDescr(MorivaClassKey(3, 9, 2, true, 4)));
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->getBase(), ext);
    EXPECT_EQ(sub->getAttributeName(2), "c");

    // Its base must be manufacturer-specific.
    auto* orphan = dynamic_cast<MorivaSubClassDescr*>(manager->getClassDescr(MorivaClassKey(0, 8, 0, true, 0)));
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(orphan->getBase(), nullptr);

    const std::string written = writeBody(*manager);
    EXPECT_NE(written.find("Class\t Base\n \t 3\t Undefined\t 2\t 0\t NoSuperClass\t 0\t \n"), std::string::npos);
    EXPECT_NE(written.find("Class\t Sub\n \t 3\t Vostel\t 2\t 9\t Ext\t 4\t \n"), std::string::npos);
    EXPECT_NE(written.find("Class\t Late\n \t 5\t Vostel\t 0\t 0\t NoSuperClass\t 0\t \n"), std::string::npos);
    // Extended classes stand before the classes that extend them.
    EXPECT_LT(written.find("Class\t Base"), written.find("Class\t Ext"));
    EXPECT_LT(written.find("Class\t Ext"), written.find("Class\t Sub"));
}

TEST(DescrManagerTest, DuplicatesReplaceEarlierEntriesAndReportTheLastOne)
{
    const struct {
        const char* body;
        WORD error;
    } cases[] = {
        {"Begin M Class A 1 Undefined 0 0 NoSuperClass 0 end Class B 1 Undefined 0 0 NoSuperClass 0 end End M",
         MorivaError::kAlreadyRegistered},
        {"Begin M Type Struct A end Class A 1 Undefined 0 0 NoSuperClass 0 end End M", MorivaError::kClassNameExists},
        {"Begin M Class Int8 1 Undefined 0 0 NoSuperClass 0 end End M", MorivaError::kClassNameExists},
        {"Begin M Class A 1 Undefined 0 0 NoSuperClass 0 end End M", MorivaError::kNoError},
    };
    for (const auto& c : cases) {
        auto manager = readBody(c.body);
        EXPECT_EQ(MorivaDescrManager::getLastError(), c.error) << c.body;
    }

    auto manager = readBody(cases[0].body);
    const MorivaClassDescr* later = manager->getClassDescr(MorivaClassKey(1, 0, 0, false, 0));
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->getName(), "B");
    EXPECT_EQ(manager->getClassCount(), 1);

    // Opened files end with 0 whatever the reading met.
    TempFolder folder;
    folder.write("dup.td", std::string(kHeader) + cases[0].body + " TypeDescription_Version_V_1_0_end 0x0000\r\n");
    MorivaDescrManager fromFile{CString(folder.file("dup.td").c_str())};
    bool notLoaded = true;
    EXPECT_FALSE(MorivaDescrManager::hasError(notLoaded));
    EXPECT_FALSE(notLoaded);
    EXPECT_EQ(fromFile.getClassCount(), 1);
}

TEST(DescrManagerTest, RegisteringByHandReportsTakenIdsAndKeys)
{
    MorivaDescrManager manager{CString()};
    manager.addTypeDescr(new MorivaStructDescr(4, "NewInt8"));
    EXPECT_EQ(MorivaDescrManager::getLastError(), MorivaError::kAlreadyRegistered);
    EXPECT_EQ(manager.getTypeById(4)->getName(), "NewInt8");

    auto* structure = new MorivaStructDescr(100, "S");
    manager.addTypeDescr(structure);
    manager.addClassDescr(new MorivaClassDescr(7, 0, 0, structure, nullptr));
    EXPECT_EQ(MorivaDescrManager::getLastError(), MorivaError::kNoError);
    manager.addClassDescr(new MorivaClassDescr(7, 0, 0, structure, &MorivaObject::create));
    EXPECT_EQ(MorivaDescrManager::getLastError(), MorivaError::kAlreadyRegistered);
    EXPECT_EQ(manager.getClassDescr(MorivaClassKey(7, 0, 0, false, 0))->getObjectCreator(), &MorivaObject::create);
}

MorivaObject* createSpecial()
{
    return MorivaObject::create();
}

TEST(DescrManagerTest, ObjectCreatorsByClassName)
{
    MorivaDescrManager manager{CString()};
    EXPECT_EQ(manager.getObjectCreator("Register"), &MorivaObject::create);
    manager.registerObjectCreator("Register", nullptr);
    EXPECT_EQ(manager.getObjectCreator("REGISTER"), nullptr);
    EXPECT_EQ(MorivaDescrManager::getLastError(), MorivaError::kClassOrTypeNotFound);
    manager.registerObjectCreator("register", &createSpecial);
    EXPECT_EQ(manager.getObjectCreator("Register"), &createSpecial);

    StreamReader reader{CString("Begin M Class Register 3 Undefined 0 0 NoSuperClass 0 end End M")};
    manager.read(reader);
    EXPECT_EQ(manager.getClassDescr(MorivaClassKey(3, 0, 0, false, 0))->getObjectCreator(), &createSpecial);
}

TEST(DescrManagerTest, HandWrittenFileIsWrittenBackByteForByte)
{
    MorivaDescrManager manager{CString(kFixture.c_str())};
    ASSERT_EQ(MorivaDescrManager::getLastError(), MorivaError::kNoError);

    TempFolder folder;
    const MorivaObjectInfo request(folder.file("out.td").c_str(), 1);
    ASSERT_TRUE(manager.save(request, false));
    EXPECT_EQ(fileBytes(folder.file("out.td")), fileBytes(kFixture));

    // What was read: members of a sub-class follow those of its base chain.
    const MorivaClassDescr* sub = manager.getClassDescr(MorivaClassKey(3, 7, 0, true, 2));
    ASSERT_NE(sub, nullptr);
    int position = -1;
    EXPECT_TRUE(sub->findMember("LIMIT", position));
    EXPECT_EQ(position, 8);
    // Services and reserved slots are no attributes.
    EXPECT_EQ(sub->getAttributeName(4), "identifier");
    EXPECT_EQ(sub->getAttributeName(6), "limit");
    EXPECT_EQ(sub->getAttributeEntry(7), nullptr);
    const auto* capture = dynamic_cast<MorivaArrayDescr*>(manager.getTypeByName("CaptureObjects"));
    ASSERT_NE(capture, nullptr);
    EXPECT_EQ(capture->getElementType(), manager.getTypeByName("ScalerUnit"));

    // Loading a second file adds to what is there.
    const int classes = manager.getClassCount();
    folder.write("more.td", std::string(kHeader) +
                                "Begin M Class Extra 99 Undefined 0 0 NoSuperClass 0 ln OctetString end End M "
                                "TypeDescription_Version_V_1_0_end 0x0000\r\n");
    const WORD next = manager.getNextTypeId();
    EXPECT_TRUE(manager.load(MorivaObjectInfo(folder.file("more.td").c_str(), 1)));
    EXPECT_EQ(manager.getClassCount(), classes + 1);
    EXPECT_EQ(manager.getTypeByName("Extra")->getId(), next + 1);
    EXPECT_FALSE(manager.load(MorivaObjectInfo(folder.file("missing.td").c_str(), 1)));
    EXPECT_FALSE(manager.save(MorivaObjectInfo((folder.path + "/no/such/dir/x.td").c_str(), 1), false));
}

TEST(DescrManagerTest, WritingEndsOnEntriesThatNameThemselves)
{
    const char* body = "Begin M\n"
                       "Type Struct Node value Int8 next Node end\n"
                       "Type Array Chain of Chain\n"
                       "Type Array Loose of Nothing\n"
                       "Class Register 3 Undefined 0 0 NoSuperClass 0 value Any end\n"
                       "Type Array Registers of Register\n"
                       "Type Struct UsesNode n Node end\n"
                       "End M";
    auto manager = readBody(body);
    const std::string written = writeBody(*manager);
    EXPECT_NE(written.find("Type Struct Node \t\n \t\"value\" \tInt8 \t\n \t\"next\" \tNode \t\nEnd \t \n\n"),
              std::string::npos);
    EXPECT_NE(written.find("Type Array Chain\t of \tChain \n\n"), std::string::npos);
    EXPECT_NE(written.find("Type Array Loose\t of \t\"\" \n\n"), std::string::npos);
    EXPECT_NE(written.find("Type Array Registers\t of \tRegister \n\n"), std::string::npos);
    EXPECT_NE(written.find("Class\t Register"), std::string::npos);
    EXPECT_LT(written.find("Type Struct Node"), written.find("Type Struct UsesNode"));
    EXPECT_EQ(written.substr(written.size() - 23), "End MorivaDescrManager\n");

    // What names itself is read back as it was.
    StreamReader again{CString(written.c_str())};
    MorivaDescrManager reread{CString()};
    reread.read(again);
    auto* node = dynamic_cast<MorivaStructDescr*>(reread.getTypeByName("Node"));
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->getMembers().getCount(), 2);
    EXPECT_EQ(node->getMembers().getAt(1)->getTypeDescr(), node);
    EXPECT_NE(writeBody(reread).find("Type Struct Node \t\n \t\"value\" \tInt8 \t\n \t\"next\" \tNode \t\n"),
              std::string::npos);
}

TEST(DescrManagerTest, MalformedBodiesEndTheReadingQuietly)
{
    const std::string longToken(StreamReader::kMaxTokenLength + 10, 'x');
    const std::string cases[] = {
        "",
        "Begin",
        "Begin M Class",
        "Begin M Class X 1 Vostel",
        "Begin M Class X 1 Undefined 0 0 NoSuperClass 0 a",
        "Begin M Class X 1 Undefined 0 7 X 0 end Class Y 1 Vostel 0 7 X 0 end",
        "Begin M Type",
        "Begin M Type Struct",
        "Begin M Type Struct S a",
        "Begin M Type Service S Begin a b",
        "Begin M Type Array",
        "Begin M Type TypeDefine T",
        "Begin M Type Struct \"\" \"\" Int8 end",
        "Begin M Class \"unterminated",
        "Begin M Type Struct S " + longToken + " Int8 end End M",
        "Begin M Class -1 -99999999999 xxx 0x 0xFFFFFFFFF NoSuperClass // comment\n end",
    };
    for (const std::string& body : cases) {
        auto manager = readBody(body.c_str());
        const WORD error = MorivaDescrManager::getLastError();
        EXPECT_TRUE(error == 0 || (error >= 26 && error <= 29)) << body.substr(0, 60);
        const std::string written = writeBody(*manager);
        EXPECT_EQ(written.rfind("End MorivaDescrManager\n"), written.size() - 23) << body.substr(0, 60);
    }
}

TEST(DescrManagerTest, FilesThatCannotBeReadLeaveOnlyTheBuiltins)
{
    TempFolder folder;
    folder.write("empty.td", "");
    folder.write("other.td", "Logical_Model_Version_V_1_0 \r\n\"\" \r\nX \r\nBegin M End M\r\n");
    folder.write("cut.td", "TypeDescription_Version_V_1_0 \r\n\"\" \r\nTypeDescription \r\n"
                           "Begin_Additional_Declaration \r\n Key");
    for (const char* name : {"missing.td", "empty.td", "other.td", "cut.td"}) {
        MorivaDescrManager manager{CString(folder.file(name).c_str())};
        bool notLoaded = false;
        EXPECT_TRUE(MorivaDescrManager::hasError(notLoaded)) << name;
        EXPECT_TRUE(notLoaded) << name;
        EXPECT_EQ(manager.getTypeCount(), 24) << name;
        EXPECT_EQ(manager.getTypeByName("Int8"), nullptr) << name;
    }
}

// The process-wide manager, with its file named by the settings.
class DescrManagerSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MorivaDescrManager::destroyInstance();
        platform::setFolderRootForTesting(folder_.path);
        platform::setMachineRegistryWritableForTesting(true);
        CAppRegistry::setApplicationNames({"Norvane", "Quorla\\2.1", "Quorla"});
    }
    void TearDown() override
    {
        MorivaDescrManager::destroyInstance();
        CAppRegistry::clearApplicationNames();
        platform::setMachineRegistryWritableForTesting(false);
        platform::setFolderRootForTesting("");
    }
    static void setTypeDescription(const std::string& name)
    {
        ASSERT_TRUE(CAppRegistry(HKEY_LOCAL_MACHINE).writeString("ZuraViv", "TypeDescription", name.c_str()));
    }

    TempFolder folder_;
};

TEST_F(DescrManagerSettingsTest, FileNameComesFromTheMachineSettings)
{
    ASSERT_TRUE(CAppRegistry().writeString("Path", "DataPath", (folder_.path + "/data").c_str()));
    EXPECT_EQ(MorivaDescrManager::resolveFileName(), (folder_.path + "/data/ClassDescriptions.td").c_str());

    setTypeDescription("Meters");
    EXPECT_EQ(MorivaDescrManager::resolveFileName(), (folder_.path + "/data/Meters.td").c_str());

    // The user's tree does not name the file.
    ASSERT_TRUE(CAppRegistry().writeString("ZuraViv", "TypeDescription", "/elsewhere/Other"));
    EXPECT_EQ(MorivaDescrManager::resolveFileName(), (folder_.path + "/data/Meters.td").c_str());

    const std::string fixture = kFixture.substr(0, kFixture.size() - 3);
    setTypeDescription(fixture);
    EXPECT_EQ(MorivaDescrManager::resolveFileName(), kFixture.c_str());
}

TEST_F(DescrManagerSettingsTest, LookupsCreateTheManagerOnce)
{
    setTypeDescription(kFixture);
    std::vector<MorivaDescrManager*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (auto& slot : seen)
        threads.emplace_back([&slot] { slot = MorivaDescrManager::getInstance(); });
    for (auto& thread : threads)
        thread.join();
    for (MorivaDescrManager* manager : seen)
        EXPECT_EQ(manager, seen.front());

    ASSERT_NE(MorivaDescrManager::findClassDescr(3), nullptr);
    EXPECT_EQ(MorivaDescrManager::getLastError(), MorivaError::kNoError);
    EXPECT_NE(MorivaDescrManager::findClassDescr(3, 0, 0, true, 1), nullptr);
    EXPECT_FALSE(MorivaDescrManager::hasVostelClass(3, 0)); // its own class version is 1
    EXPECT_EQ(MorivaDescrManager::findClassDescr(3, 1), nullptr);
    bool notLoaded = true;
    EXPECT_TRUE(MorivaDescrManager::hasError(notLoaded));
    EXPECT_FALSE(notLoaded);
    ASSERT_NE(MorivaDescrManager::findTypeById(27), nullptr);
    EXPECT_EQ(MorivaDescrManager::findTypeById(27)->getName(), "ScalerUnit");
    std::unique_ptr<MorivaPart> part(MorivaDescrManager::findDescrByName("scalerunit"));
    EXPECT_NE(dynamic_cast<MorivaStructure*>(part.get()), nullptr);

    EXPECT_EQ(MorivaDescrManager::findClassDescr(3, 7, 0, true), nullptr) << "its own class version is 2";
    std::unique_ptr<MorivaObject> object(MorivaDescrManager::findClassDescr(3, 7, 0, true, 2)->createObject());
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->getClassId(), 3);
    EXPECT_EQ(object->getSubType(), 7);
    EXPECT_TRUE(object->isVostel());
    EXPECT_EQ(object->getOwnClassVersion(), 2);
    EXPECT_EQ(object->getMemberCount(), 9);

    MorivaDescrManager::destroyInstance();
    setTypeDescription(folder_.file("missing"));
    EXPECT_EQ(MorivaDescrManager::findClassDescr(3), nullptr);
    EXPECT_TRUE(MorivaDescrManager::hasError(notLoaded));
    EXPECT_FALSE(notLoaded) << "the failed lookup replaced 26 by 27";
    MorivaDescrManager::destroyInstance();
    EXPECT_EQ(MorivaDescrManager::findDescrByName("Int8"), nullptr);
    EXPECT_TRUE(MorivaDescrManager::hasError(notLoaded));
    EXPECT_TRUE(notLoaded);
}

// Each document, and each test with folders of its own, makes the manager
// anew: one let go unchanged serves the same text again, wherever it lies.
TEST_F(DescrManagerSettingsTest, AManagerLetGoUnchangedServesTheSameTextAgain)
{
    const std::string text = fileBytes(kFixture);
    fs::create_directories(folder_.file("a"));
    fs::create_directories(folder_.file("b"));
    folder_.write("a/Types.td", text);
    folder_.write("b/Types.td", text);
    setTypeDescription(folder_.file("a/Types.td"));
    MorivaDescrManager* first = MorivaDescrManager::getInstance();
    ASSERT_NE(MorivaDescrManager::findClassDescr(3), nullptr);
    MorivaDescrManager::destroyInstance();

    setTypeDescription(folder_.file("b/Types.td"));
    MorivaDescrManager* second = MorivaDescrManager::getInstance();
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->getFileName(), folder_.file("b/Types.td").c_str()) << "what it writes goes to its own file";
    EXPECT_EQ(MorivaDescrManager::getLastError(), MorivaError::kNoError);

    // What a caller added is not handed on.
    auto creator = []() -> MorivaObject* { return nullptr; };
    second->registerObjectCreator("Register", creator);
    MorivaDescrManager::destroyInstance();
    EXPECT_NE(MorivaDescrManager::getInstance()->getObjectCreator("Register"), creator);
    ASSERT_NE(MorivaDescrManager::findClassDescr(3), nullptr);
    MorivaDescrManager::destroyInstance();

    // Another text is read.
    folder_.write("b/Types.td", std::string(kHeader) + "TypeDescription_Version_V_1_0_end 0x0000\r\n");
    EXPECT_EQ(MorivaDescrManager::findClassDescr(3), nullptr);
    MorivaDescrManager::destroyInstance();
}

} // namespace
