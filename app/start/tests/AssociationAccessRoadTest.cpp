// What a standard meter's association grants this client, read by the
// association's version: up to version 2 an enumeration of read and write,
// from version 3 bits of read and write beside bits that ask protection of
// the requests and responses. The tree shows each mode in the words of its
// version; a Load reads what is granted for reading, whatever protection it
// asks, and asks the meter nothing it withholds; a Send writes what is
// granted for writing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/start/tests/StandardMeterRoadSupport.h"
#include "testmeter/Axdr.h"
#include "testmeter/CosemObjects.h"

namespace devicedocsTest {
namespace {

using testmeter::DataWriter;
namespace obis = testmeter::obis;

constexpr BYTE kAuthenticatedRequest = 0x04;
constexpr BYTE kEncryptedRequest = 0x08;
constexpr BYTE kEncryptedResponse = 0x40;
constexpr int kSecret = 7;

class AssociationAccessRoadTest : public StandardMeterRoadTest {
protected:
    void SetUp() override
    {
        StandardMeterRoadTest::SetUp();
        // A version before 3 lists none of these.
        meter->protect(obis::kActiveEnergyImport, 2, kAuthenticatedRequest);
        meter->protect(obis::kAssociation, kSecret, kAuthenticatedRequest);
        meter->protect(obis::kSiteName, 2, kEncryptedRequest | kEncryptedResponse);
    }

    // The access items of the association list's entry of the object, as
    // the tree shows them: "attribute 2: read only", "method 1: access".
    std::vector<std::string> accessShown(const std::string& logicalName)
    {
        CAdvancedTreeCtrl& tree = *treeCtrl();
        const auto after = [](const std::string& text, const std::string& start) {
            return text.rfind(start, 0) == 0 ? text.substr(start.size()) : std::string();
        };
        std::vector<std::string> shown;
        std::function<void(ui::TreeItem)> walk = [&](ui::TreeItem at) {
            std::string id;
            std::string mode;
            for (ui::TreeItem c = tree.getChild(at); c; c = tree.getNextSibling(c)) {
                const std::string text = tree.getItemText(c);
                if (const std::string n = after(text, "attribute_id =  "); !n.empty())
                    id = "attribute " + n;
                else if (const std::string n = after(text, "method_id =  "); !n.empty())
                    id = "method " + n;
                else if (text.rfind("access_mode =  ", 0) == 0)
                    mode = after(text, "access_mode =  ");
                else
                    walk(c);
            }
            if (!id.empty())
                shown.push_back(id + ": " + mode);
        };
        ui::TreeItem list = itemNamed("ObjectList", objectItem("0000280000FF"));
        for (ui::TreeItem entry = list ? tree.getChild(list) : nullptr; entry; entry = tree.getNextSibling(entry)) {
            bool named = false;
            for (ui::TreeItem c = tree.getChild(entry); c; c = tree.getNextSibling(c))
                named = named || tree.getItemText(c) == "LogicalName =  " + logicalName;
            if (named)
                walk(entry);
        }
        return shown;
    }
};

TEST_P(AssociationAccessRoadTest, TheTreeShowsEachAccessModeInTheWordsOfItsVersion)
{
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    const bool bits = GetParam().associationVersion >= 3;
    const struct {
        const char* logicalName;
        std::vector<std::string> shown;
    } entries[] = {
        {"0100010800FF",
         {"attribute 1: read only", bits ? "attribute 2: read only, authenticated request" : "attribute 2: read only",
          "attribute 3: read only", "method 1: access"}},
        {"0000600101FF",
         {"attribute 1: read only", bits ? "attribute 2: read and write, encrypted request, encrypted response"
                                         : "attribute 2: read and write"}},
    };
    for (const auto& entry : entries)
        EXPECT_EQ(accessShown(entry.logicalName), entry.shown) << entry.logicalName;
    const std::vector<std::string> association = accessShown("0000280000FF");
    ASSERT_GE(association.size(), 7u);
    EXPECT_EQ(association[6], bits ? "attribute 7: write only, authenticated request" : "attribute 7: write only");
}

const RoadCase kVersions[] = {
    {"Version1", Referencing::LogicalNames, Transport::Wrapper, LineKind::Tcp, FaultyList::None, true, 0, 1},
    {"Version3", Referencing::LogicalNames, Transport::Wrapper, LineKind::Tcp, FaultyList::None, true, 0, 3},
};

INSTANTIATE_TEST_SUITE_P(Associations, AssociationAccessRoadTest, ::testing::ValuesIn(kVersions), roadCaseName);

using ProtectedAccessRoadTest = AssociationAccessRoadTest;

// A value granted for reading with an authenticated request is read; the
// secret, granted for writing only, is not asked for and the Load says so;
// the site name, granted for reading and writing with encrypted requests
// and responses, is sent and read back.
TEST_P(ProtectedAccessRoadTest, EachAttributeIsReadAndWrittenAsItsBitsGrant)
{
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    ASSERT_TRUE(meter->setValue(obis::kActiveEnergyImport, 2, DataWriter().doubleLongUnsigned(120000).octets()));
    const auto energy = [&] { return itemNamed("Value", objectItem("0100010800FF")); };
    ASSERT_NO_FATAL_FAILURE(runFromItsMenu(energy(), ServiceDeviceDoc::kLoadSelected));
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    boxes.clear();
    EXPECT_EQ(treeCtrl()->getItemText(energy()), "Value =  120000");

    meter->resetCounts();
    ASSERT_NO_FATAL_FAILURE(
        runFromItsMenu(itemNamed("Secret", objectItem("0000280000FF")), ServiceDeviceDoc::kLoadSelected));
    EXPECT_EQ(boxes, std::vector<std::string>{
                         "Nothing was read.\nThe meter's association view grants this client no read access "
                         "to what was chosen.\nAssociationLN_v3 / CosemObject_Nr_0\n  Secret: not read, the "
                         "meter's association view grants this client no read access to it"});
    EXPECT_EQ(meter->counts().getNormal + meter->counts().getWithList, 0);
    boxes.clear();

    ASSERT_NO_FATAL_FAILURE(writeAndReadBackTheSiteName());
}

const RoadCase kProtected[] = {
    {"Version3", Referencing::LogicalNames, Transport::Wrapper, LineKind::Tcp, FaultyList::None, true, 0, 3},
};

INSTANTIATE_TEST_SUITE_P(Associations, ProtectedAccessRoadTest, ::testing::ValuesIn(kProtected), roadCaseName);

} // namespace
} // namespace devicedocsTest
