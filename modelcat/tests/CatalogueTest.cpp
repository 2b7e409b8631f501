#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/CAppRegistry.h"
#include "base/GeneralFileInfo.h"
#include "meterinterfacecat/morivacat/LogicalModel.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaClassDescr.h"
#include "meterinterfacecat/morivacat/MorivaClassKey.h"
#include "meterinterfacecat/morivacat/MorivaDescrManager.h"
#include "meterinterfacecat/morivacat/MorivaMember.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaObjectInfo.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "meterinterfacecat/morivacat/PhysicalModel.h"
#include "meterinterfacecat/morivacat/RuleModel.h"
#include "modelcat/CatalogueBuilder.h"
#include "modelcat/CatalogueRule.h"
#include "platform/Folders.h"

namespace {

namespace fs = std::filesystem;

const std::string kRoot = QUORLA_SOURCE_DIR;
const std::string kSources = kRoot + "/modelcat/source";
const std::string kCatalogue = kRoot + "/testdata/models";
const std::string kCosemFile = kRoot + "/resources/cosem/ClassDescriptions.td";
const std::string kInstalledCosemFile = std::string(QUORLA_APP_DIR) + "/ClassDescriptions.td";

std::string bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Equal bytes; otherwise the first line that differs.
::testing::AssertionResult sameBytes(const std::string& written, const std::string& expected)
{
    const std::string a = bytesOf(written);
    const std::string b = bytesOf(expected);
    if (!a.empty() && a == b)
        return ::testing::AssertionSuccess();
    std::istringstream la(a), lb(b);
    std::string x, y;
    int line = 1;
    while (std::getline(la, x) && std::getline(lb, y) && x == y)
        ++line;
    return ::testing::AssertionFailure() << written << " and " << expected << " differ in line " << line << ": ["
                                         << x << "] / [" << y << "]";
}

// The entries of a type-description file, each as written, in sorted order:
// the writer orders entries that do not depend on each other by the ids the
// reader gave them, so a file read back comes out in another order.
std::vector<std::string> typeEntries(const std::string& file)
{
    const std::string begin = "Begin MorivaDescrManager \r\n";
    const std::string end = "End MorivaDescrManager";
    const std::size_t from = file.find(begin);
    const std::size_t to = file.rfind(end);
    std::vector<std::string> entries;
    if (from == std::string::npos || to == std::string::npos || to < from)
        return entries;
    const std::string body = file.substr(from + begin.size(), to - from - begin.size());
    std::size_t start = 0;
    for (std::size_t cut; (cut = body.find("\r\n\r\n", start)) != std::string::npos; start = cut + 4)
        entries.push_back(body.substr(start, cut - start));
    if (start < body.size())
        entries.push_back(body.substr(start));
    std::sort(entries.begin(), entries.end());
    return entries;
}

// A data folder named by the settings holds a copy of the catalogue; the
// process-wide descriptor manager reads its type description from there.
class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char templ[] = "/tmp/catalogueXXXXXX";
        ASSERT_NE(::mkdtemp(templ), nullptr);
        m_root = templ;
        platform::setFolderRootForTesting(m_root + "/root");
        CAppRegistry::setApplicationNames({"Norvane", "Quorla\\2.1", "Quorla"});
        dataFolder = m_root + "/data/";
        fs::create_directories(dataFolder);
        for (const auto& file : fs::directory_iterator(kCatalogue))
            fs::copy_file(file.path(), dataFolder + file.path().filename().string());
        ASSERT_TRUE(CAppRegistry().writeString("Path", "DataPath", dataFolder.c_str()));
        MorivaDescrManager::destroyInstance();
        LogicalModel::deleteCache();
        PhysicalModel::deleteCache();
        RuleFactoryBase::setMaker(&modelcat::CatalogueRuleFactory::make);
    }
    void TearDown() override
    {
        RuleFactoryBase::setMaker(nullptr);
        LogicalModel::deleteCache();
        PhysicalModel::deleteCache();
        MorivaDescrManager::destroyInstance();
        CAppRegistry::clearApplicationNames();
        platform::setFolderRootForTesting("");
        fs::remove_all(m_root);
    }

    std::string scratch(const char* name) const { return m_root + "/" + name; }

    std::string dataFolder;

private:
    std::string m_root;
};

TEST_F(CatalogueTest, FilesAreWhatTheWritersMakeOfTheSources)
{
    const std::string out = scratch("generated");
    fs::create_directories(out);
    std::string error;
    ASSERT_TRUE(modelcat::writeCatalogue(kSources, out, error)) << error;
    ASSERT_TRUE(modelcat::writeCosemTypeDescription(kSources, out + "/Cosem.td", error)) << error;

    const struct {
        std::string generated;
        std::string committed;
    } files[] = {
        {out + "/ClassDescriptions.td", kCatalogue + "/ClassDescriptions.td"},
        {out + "/Param21.lmo", kCatalogue + "/Param21.lmo"},
        {out + "/Param21.pmo", kCatalogue + "/Param21.pmo"},
        {out + "/Param21.rul", kCatalogue + "/Param21.rul"},
        {out + "/Cosem.td", kCosemFile},
    };
    for (const auto& f : files) {
        EXPECT_TRUE(sameBytes(f.generated, f.committed)) << "stale: run quorla_modelcat";
    }
    EXPECT_TRUE(sameBytes(kInstalledCosemFile, kCosemFile)) << "the installed copy is stale";
}

TEST_F(CatalogueTest, EveryFileHoldsItsCheckValue)
{
    const struct {
        std::string path;
        const char* format;
    } files[] = {
        {kCatalogue + "/ClassDescriptions.td", MorivaFileInfo::kFormatName},
        {kCatalogue + "/Param21.lmo", LogicalFileInfo::kFormatName},
        {kCatalogue + "/Param21.pmo", PhysicalFileInfo::kFormatName},
        {kCatalogue + "/Param21.rul", RuleFileInfo::kFormatName},
        {kCosemFile, MorivaFileInfo::kFormatName},
    };
    for (const auto& f : files) {
        GeneralFileInfo file;
        file.setFormatName(f.format);
        file.setFileName(f.path.c_str());
        ASSERT_TRUE(file.openForReadingDefault()) << f.path;
        EXPECT_TRUE(file.verifyCheckValue()) << f.path;
        file.close();
    }
}

TEST_F(CatalogueTest, ModelsReadBackAndWriteTheSameBytes)
{
    LogicalModel* logical = LogicalModel::getCached(modelcat::kModelName);
    ASSERT_NE(logical, nullptr);
    EXPECT_FALSE(logical->hasError()) << logical->getDetailText();
    ASSERT_EQ(logical->getObjects().getCount(), 321);
    // The writers put the file's own name into its header: copies keep it.
    const std::string copies = scratch("copies/");
    fs::create_directories(copies);
    ASSERT_TRUE(logical->store(LMObjectInfo((copies + "Param21.lmo").c_str(), 1, false), false));
    EXPECT_TRUE(sameBytes(copies + "Param21.lmo", kCatalogue + "/Param21.lmo"));

    PhysicalModel* physical = PhysicalModel::getCached(modelcat::kModelName);
    ASSERT_NE(physical, nullptr);
    EXPECT_FALSE(physical->hasError()) << physical->getDetailText();
    const auto& elements = physical->getElements();
    ASSERT_EQ(elements.getCount(), logical->getObjects().getCount());
    for (int i = 0; i < elements.getCount(); ++i) {
        const PhysicalModelElement* element = elements.getAt(i);
        const LogicalObjectModel* entry = logical->getObjects().getAt(i);
        EXPECT_EQ(element->getName(), entry->getName());
        EXPECT_EQ(element->getClassDescr(), entry->getClassDescr()) << entry->getName();
        EXPECT_EQ(element->getAddress() % 8, 0) << entry->getName();
        if (i + 1 < elements.getCount()) {
            // Member k of an object sits at its base + 8 k: no two objects overlap.
            std::unique_ptr<MorivaObject> object(entry->getClassDescr()->createObject());
            EXPECT_LE(element->getAddress() + 8 * object->getChildCount(), elements.getAt(i + 1)->getAddress())
                << entry->getName();
        }
        // The meter answers these names with what the client reads by them
        // alone; a member there would get that answer.
        static const std::pair<unsigned, const char*> kClientsOwn[] = {
            {0x3848, "configuration id"}, {0x6760, "software reset"}, {0x6768, "software reset"},
            {0x6780, "software reset"},   {0xFA08, "object list"},    {0xFD08, "device id"},
            {0xFF08, "software id"}};
        std::unique_ptr<MorivaObject> object(entry->getClassDescr()->createObject());
        const unsigned from = element->getAddress();
        for (const auto& [name, what] : kClientsOwn)
            EXPECT_FALSE(name >= from && name < from + 8u * object->getChildCount())
                << entry->getName() << " covers the " << what;
    }
    ASSERT_TRUE(physical->store(PMObjectInfo((copies + "Param21.pmo").c_str()), false));
    EXPECT_TRUE(sameBytes(copies + "Param21.pmo", kCatalogue + "/Param21.pmo"));

    RuleModel rules;
    ASSERT_TRUE(rules.load(RuleObjectInfo(modelcat::kModelName)));
    ASSERT_EQ(rules.getRuleCount(), 4);
    ASSERT_TRUE(rules.store(ObjectInfo((copies + "Param21.rul").c_str(), 1, false), false));
    EXPECT_TRUE(sameBytes(copies + "Param21.rul", kCatalogue + "/Param21.rul"));
    // Every reference names a part of the catalogue.
    for (int i = 0; i < rules.getRuleCount(); ++i) {
        const auto* rule = dynamic_cast<const modelcat::CatalogueRule*>(rules.getRule(i));
        ASSERT_NE(rule, nullptr);
        CString object = rule->getPartRefs();
        object = object.Left(object.Find(','));
        EXPECT_TRUE(LogicalModel::hasObject(object, logical)) << rule->getPartRefs().GetString();
    }
}

TEST_F(CatalogueTest, TypeDescriptionsReadBackEntryForEntry)
{
    for (const std::string& path : {kCatalogue + "/ClassDescriptions.td", kCosemFile}) {
        MorivaDescrManager manager{CString(path.c_str())};
        ASSERT_EQ(MorivaDescrManager::getLastError(), MorivaError::kNoError) << path;
        const std::string copy = scratch("Copy.td");
        ASSERT_TRUE(manager.save(MorivaObjectInfo(copy.c_str(), 1), false));
        const std::string original = bytesOf(path);
        const std::string written = bytesOf(copy);
        EXPECT_EQ(written.size(), original.size()) << path;
        EXPECT_EQ(written.substr(0, written.find("Begin")), original.substr(0, original.find("Begin"))) << path;
        const std::vector<std::string> entries = typeEntries(original);
        EXPECT_GT(entries.size(), 40u) << path;
        EXPECT_EQ(typeEntries(written), entries) << path;
    }
}

// What the later work names in the catalogue: each object, the member, and
// the kind of value the member holds.
TEST_F(CatalogueTest, ObjectsCarryTheMembersLaterWorkNames)
{
    enum Kind { Text, Number, Octets, List, Structure, Method };
    const struct {
        const char* object;
        const char* member;
        Kind kind;
        const char* structType = nullptr;
    } cases[] = {
        {"CFG01", "MeterConfiguration", Text},
        {"CFG01", "SoftwareVersion", Text},
        {"CFG01", "UserConfiguration", Text},
        {"CFG01", "TransmittingContacts", Number},
        {"CFG01", "Num", List},
        {"CFG02", "ConfigurationId", Text},
        {"DMM01", "ArticleDefinition", Number},
        {"DMM01", "CountryCode", Number},
        {"PRV01", "VoltageRatio", Number},
        {"PRV01", "MeasurementScaler", Number},
        {"PRV01", "TotalRatio", Number},
        {"MMS01", "MeasurementScaler", Number},
        {"MQT01", "DynamicName", Text},
        {"MQT01", "Processing", Number},
        {"MQT06", "Phase", Number},
        {"MQT03", "Quadrants", Number},
        {"MQT04", "QuadrantOperation", Number},
        {"MQE02", "Scale", Number},
        {"MQE01", "DynamicNameERT", Text},
        {"ERT01", "LogicalName", Octets},
        {"ERT01", "ScalerUnit", Structure, "ScalerUnit"},
        {"ERT01", "MeasuredQuantity1", Text},
        {"ERG06", "ResetSourceSelection", Number},
        {"ERG06", "SecondaryValues", Number},
        {"ERG01", "IdString", Text},
        {"ERG01", "reset", Method},
        {"CAD01", "MeasuredQuantity1", Text},
        {"MDR02", "ObservedRegister", Text},
        {"DMC01", "MonitoredValue", Text},
        {"DMC01", "PrimaryValue", Number},
        {"DMT01", "PrimaryScaler", Number},
        {"PFR01", "Numerator", Text},
        {"MQT09", "ReverseStop", Number},
        {"MQT01", "Num", List},
        {"ERG07", "ControlSignal", Text},
        {"ERC01", "PostPointDeltaCertifyDelta", Number},
        {"LAD02", "MeasuredQuantity3", Text},
        {"CDR01", "Threshold", Number},
        {"CDM01", "MonitoredValue", Text},
        {"EPC01", "PulseConstant", Number},
        {"MCD02", "CurrentValue", Text},
        {"IDN03", "VisibleValue", Text},
        {"IMC02", "DynamicName", Text},
        {"CLK01", "Time", Octets},
        {"CLK01", "CalendarBase", Number},
        {"TOU01", "Calendar_name_passive", Octets},
        {"TOU01", "Day_profile_table_passive", List},
        {"TOU01", "activate_passive_calendar_time", Octets},
        {"TOU01", "activate_passive_calendar", Method},
        {"TOU01", "XMLData", Text},
        {"SDT01", "Entries", List},
        {"SCT01", "Scripts", List},
        {"DPL02", "DisplayList", List},
        {"ITP01", "CapturePeriod", Number},
        {"LDP01", "Buffer", List},
        {"LDP01", "CaptureObjects", List},
        {"LDP02", "CapturePeriod", Number},
        {"LDP01", "ProfileData", Structure, "LoadProfileData"},
        {"EVL01", "SnapshotFormat", Number},
        {"EVL01", "MaxNumberOfEntries", Number},
        {"STV01", "CaptureObjectList", List},
        {"ULV02", "Password", Octets},
        {"ULV07", "OpticalInterface", Number},
        {"SAL01", "WriteAccess", List},
        {"ALN01", "ObjectList", List},
        {"ALN01", "Secret", Octets},
        {"HDL01", "CommSpeed", Number},
        {"TCP01", "APN", Text},
        {"IEC01", "ReadR1", Structure, "IECCommandR1"},
        {"IEC01", "ReadR6Profile", Structure, "IECCommandR6Profile"},
        {"IEC01", "ReadWrite", Structure, "IECCommandReadWrite"},
        {"SIT01", "InputSignal", Text},
        {"SOT01", "ControlSignal", Text},
        {"CLR01", "reset", Method},
        {"DSC01", "remote_disconnect", Method},
        {"LIM01", "MonitoredValue", Structure, "ValueDefinition"},
    };
    LogicalModel* model = LogicalModel::getCached(modelcat::kModelName);
    ASSERT_NE(model, nullptr);
    std::vector<std::unique_ptr<MorivaObject>> objects;
    auto find = [&](const char* name) -> MorivaObject* {
        for (int i = 0; i < model->getObjects().getCount(); ++i) {
            const LogicalObjectModel* entry = model->getObjects().getAt(i);
            if (entry->getName() == name) {
                objects.emplace_back(entry->getClassDescr()->createObject());
                return objects.back().get();
            }
        }
        return nullptr;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.object) + "." + c.member);
        MorivaObject* object = find(c.object);
        ASSERT_NE(object, nullptr);
        MorivaMember* member = object->findMember(c.member);
        ASSERT_NE(member, nullptr);
        if (c.kind == Method) {
            EXPECT_EQ(dynamic_cast<MorivaAttribute*>(member), nullptr);
            continue;
        }
        ASSERT_NE(dynamic_cast<MorivaAttribute*>(member), nullptr);
        MorivaPart* value = member->getValuePart();
        switch (c.kind) {
        case Text: EXPECT_NE(dynamic_cast<MorivaVisibleString*>(value), nullptr); break;
        case Number: EXPECT_NE(dynamic_cast<MorivaNumValue*>(value), nullptr); break;
        case Octets: EXPECT_NE(dynamic_cast<MorivaOctetString*>(value), nullptr); break;
        case List: EXPECT_NE(dynamic_cast<MorivaArray*>(value), nullptr); break;
        case Structure: {
            auto* structure = dynamic_cast<MorivaStructure*>(value);
            ASSERT_NE(structure, nullptr);
            EXPECT_EQ(structure->getTypeName(), c.structType);
            break;
        }
        case Method: break;
        }
    }
}

// The installed standard classes, by class id and version; the first
// method's short-name offset shows the reserved slots before it.
TEST(CosemClassesTest, EachClassIsFoundByIdAndVersion)
{
    const struct {
        WORD classId;
        WORD version;
        const char* name;
        int attributes;
        const char* firstMethod;
        int methodOffset;
    } cases[] = {
        {1, 0, "Data", 2, nullptr, 0},
        {3, 0, "Register", 3, "reset", 0x28},
        {4, 0, "ExtendedRegister", 5, "reset", 0x38},
        {5, 0, "DemandRegister", 9, "reset", 0x48},
        {6, 0, "RegisterActivation", 4, "add_register", 0x30},
        {7, 1, "ProfileGeneric", 8, "reset", 0x58},
        {8, 0, "Clock", 9, "adjust_to_quarter", 0x60},
        {9, 0, "ScriptTable", 2, "execute", 0x20},
        {11, 0, "SpecialDaysTable", 2, "insert", 0x10},
        {12, 0, "AssociationSN_v0", 2, "read_by_logicalname", 0x20},
        {12, 1, "AssociationSN_v1", 4, "read_by_logicalname", 0x20},
        {12, 2, "AssociationSN_v2", 4, "read_by_logicalname", 0x20},
        {15, 0, "AssociationLN_v0", 8, "reply_to_HLS_authentication", 0x40},
        {15, 1, "AssociationLN_v1", 9, "reply_to_HLS_authentication", 0x48},
        {17, 0, "SapAssignment", 2, "connect_logical_device", 0x20},
        {18, 0, "ImageTransfer", 7, "image_transfer_initiate", 0x40},
        {19, 1, "IecLocalPortSetup", 9, nullptr, 0},
        {20, 0, "ActivityCalendar", 10, "activate_passive_calendar", 0x50},
        {21, 0, "RegisterMonitor", 4, nullptr, 0},
        {22, 0, "SingleActionSchedule", 4, nullptr, 0},
        {23, 1, "IecHdlcSetup", 9, nullptr, 0},
        {27, 1, "ModemConfiguration", 4, nullptr, 0},
        {28, 0, "AutoAnswer", 6, nullptr, 0},
        {29, 1, "AutoConnect", 6, nullptr, 0},
        {41, 0, "TcpUdpSetup", 6, nullptr, 0},
        {42, 0, "Ipv4Setup", 10, "add_mc_IP_address", 0x60},
        {44, 0, "PppSetup", 5, nullptr, 0},
        {45, 0, "GprsModemSetup", 4, nullptr, 0},
        {70, 0, "DisconnectControl", 4, "remote_disconnect", 0x20},
        {71, 0, "Limiter", 11, nullptr, 0},
        {7, 0, "ProfileGeneric_v0", 8, "reset", 0x58},
        {10, 0, "Schedule", 2, "enable_disable", 0x20},
        {15, 2, "AssociationLN_v2", 11, nullptr, 0},
        {15, 3, "AssociationLN_v3", 11, nullptr, 0},
        {27, 0, "ModemConfiguration_v0", 4, nullptr, 0},
        {29, 2, "AutoConnect_v2", 6, nullptr, 0},
        {40, 0, "PushSetup", 7, nullptr, 0},
        {43, 0, "MacAddressSetup", 2, nullptr, 0},
        {48, 0, "Ipv6Setup", 10, nullptr, 0},
        {64, 0, "SecuritySetup", 5, nullptr, 0},
        {64, 1, "SecuritySetup_v1", 6, nullptr, 0},
        {70, 1, "DisconnectControl_v1", 4, nullptr, 0},
        {76, 0, "MBusServerPortSetup", 3, nullptr, 0},
        {77, 0, "MBusDiagnostic", 9, nullptr, 0},
        {90, 1, "G3PlcMacLayerCounters", 10, nullptr, 0},
        {91, 3, "G3PlcMacSetup", 26, nullptr, 0},
        {92, 3, "G3Plc6LoWPan", 23, nullptr, 0},
        {100, 0, "NtpSetup", 7, nullptr, 0},
        {111, 0, "Account", 19, nullptr, 0},
        {123, 0, "CommunicationPortProtection", 10, nullptr, 0},
        {151, 1, "LteMonitoring", 3, nullptr, 0},
    };
    MorivaDescrManager manager{CString(kInstalledCosemFile.c_str())};
    ASSERT_EQ(MorivaDescrManager::getLastError(), MorivaError::kNoError) << kInstalledCosemFile;
    EXPECT_EQ(manager.getClassCount(), static_cast<int>(std::size(cases)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MorivaClassDescr* descr = manager.getClassDescr(MorivaClassKey(c.classId, 0, c.version, false, 0));
        ASSERT_NE(descr, nullptr);
        EXPECT_EQ(descr->getName(), c.name);
        EXPECT_EQ(descr->getAttributeName(0), "LogicalName");
        EXPECT_NE(descr->getAttributeEntry(static_cast<WORD>(c.attributes - 1)), nullptr);
        EXPECT_EQ(descr->getAttributeEntry(static_cast<WORD>(c.attributes)), nullptr);
        if (c.firstMethod != nullptr) {
            int position = -1;
            ASSERT_TRUE(descr->findMember(c.firstMethod, position));
            EXPECT_EQ(position * 8, c.methodOffset);
        }
    }
    // Nothing of a maker in it.
    EXPECT_EQ(manager.getClassDescr(MorivaClassKey(3, 0, 0, true, 0)), nullptr);
}

} // namespace
