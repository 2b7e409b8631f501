#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "base/GeneralFileInfo.h"
#include "base/StreamReader.h"
#include "devicedescriptioncat/DDError.h"
#include "devicedescriptioncat/DDObjectInfo.h"
#include "devicedescriptioncat/DD_DefValueHandler.h"
#include "devicedescriptioncat/tests/DDTestSupport.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "platform/tests/PipeGuard.h"

namespace {

class DescriptionFileTest : public DDTest {
protected:
    // The body of a description without logical model: the physical model's
    // three objects.
    std::string physicalBody()
    {
        DeviceDescription dd;
        EXPECT_TRUE(dd.createFromPhysicalModel("Mini"));
        std::ostringstream out;
        dd.writeToStream(out);
        return out.str();
    }

    static std::string bodyHead(const char* masksAndFlags, int count = 0)
    {
        return "device_model_device_description V_1_0_0 \nObject Count " + std::to_string(count) +
               " \nDeviceDescName=  \"A\" \nLogicalModelID=  \"\" \nRestrictionViewMask  \"R\" \n"
               "ArticleViewMask  \"A\" \nDeviceTypeViewMask  \"D\" \n" +
               masksAndFlags;
    }
};

TEST_F(DescriptionFileTest, AWrittenFileReadsBackEqual)
{
    auto dd = makeMini();
    fillValues(*dd);
    dd->setName("Meter A");
    dd->setViewMaskName("Restriction", 0);
    dd->setViewMaskName("Device type", 5);
    dd->setUpdateVersion(3);
    dd->setTreeType("ppara");
    dd->setPersistenceId(17);
    dd->setArticle(true);
    const std::string path = outputPath("meter.ddm");
    DDObjectInfo save(false, path.c_str(), 1, true, false);
    ASSERT_TRUE(dd->writeToFile(save));

    const std::string text = readWholeFile(path);
    EXPECT_EQ(text.rfind("Device_Model_Version_V_2_0 \r\nMini \r\n\"Meter A\" \r\n", 0), 0u) << text.substr(0, 80);
    EXPECT_NE(text.find("KindOfDeviceDescription logical"), std::string::npos);
    EXPECT_NE(text.find("PersitanceID 17"), std::string::npos);
    EXPECT_NE(text.find("UpdateVersion 3"), std::string::npos);
    EXPECT_NE(text.find("TreeType Ppara"), std::string::npos);
    EXPECT_NE(text.find("Device_Model_Version_V_2_0_end"), std::string::npos);
    GeneralFileInfo check(path.c_str());
    check.setFormatName("Device_Model_Version_V_2_0");
    ASSERT_TRUE(check.openForReadingDefault());
    EXPECT_TRUE(check.verifyCheckValue());

    DeviceDescription back;
    DDObjectInfo load(false, path.c_str(), 1, true, false);
    ASSERT_TRUE(back.readFromFile(load)) << back.getErrorText().GetString();
    EXPECT_TRUE(back.isEqual(dd.get()));
    EXPECT_FALSE(back.differs(dd.get()));
    EXPECT_EQ(back.getName(), "Meter A");
    EXPECT_EQ(back.getLogicalModelId(), "Mini");
    EXPECT_EQ(back.getLogicalModel(), dd->getLogicalModel());
    EXPECT_EQ(back.getUpdateVersion(), 3);
    EXPECT_EQ(back.getTreeType(), "Ppara");
    EXPECT_TRUE(back.isArticle());
    EXPECT_EQ(back.getViewMaskCount(), 6);
    EXPECT_EQ(back.getRestrictionViewMaskName(), "Restriction");
    EXPECT_EQ(back.getDeviceTypeViewMaskName(), "Device type");

    // A changed value makes them differ.
    static_cast<MorivaNumValue*>(back.findPart("ERG01.Value.0"))->setValue64(1);
    EXPECT_TRUE(back.differs(dd.get()));
}

TEST_F(DescriptionFileTest, UnsetHeaderItemsWriteNoKey)
{
    DeviceDescription dd;
    ASSERT_TRUE(dd.createFromPhysicalModel("Mini"));
    dd.setTreeType("undefined");
    const std::string path = outputPath("physical.ddm");
    DDObjectInfo save(false, path.c_str(), 1, true, false);
    ASSERT_TRUE(dd.writeToFile(save));
    const std::string text = readWholeFile(path);
    EXPECT_EQ(text.find("UpdateVersion"), std::string::npos);
    EXPECT_EQ(text.find("TreeType"), std::string::npos);
    EXPECT_NE(text.find("KindOfDeviceDescription physical"), std::string::npos);

    // Read back through the physical model: the short names come along.
    DeviceDescription back;
    back.setUpdateVersion(9);
    DDObjectInfo load(false, path.c_str(), 1, true, false);
    ASSERT_TRUE(back.readFromFile(load)) << back.getErrorText().GetString();
    EXPECT_EQ(back.getUpdateVersion(), 0);
    EXPECT_EQ(back.getObjectCount(), 3);
    EXPECT_EQ(back.findObjectByName("ERG01")->getShortName(), 0x1A2B);
    EXPECT_TRUE(back.isEqual(&dd));
}

// A document or a values file the user picked that is a named pipe or a
// folder is refused at once, in the reader's words of what stands there,
// not as a file of a wrong version.
TEST_F(DescriptionFileTest, WhatIsNoFileIsRefusedAtOnceInWords)
{
    const std::string pipe = outputPath("pipe.ddm");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string folder = outputPath("folder.def");
    std::filesystem::create_directory(folder);
    const struct {
        std::string path;
        std::string words;
    } kinds[] = {
        {pipe, pipe + " cannot be read: it is a named pipe, not a file."},
        {folder, folder + " is a folder."},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.path);
        for (const bool values : {false, true}) {
            SCOPED_TRACE(values ? "values file" : "document");
            auto dd = makeMini();
            PipeGuard guard(kind.path);
            if (values) {
                EXPECT_FALSE(DD_DefValueHandler(dd.get(), kind.path.c_str(), false).apply());
            } else {
                DDObjectInfo load(false, kind.path.c_str(), 1, true, false);
                EXPECT_FALSE(dd->readFromFile(load));
            }
            EXPECT_FALSE(guard.stop()) << "the read waited for a writer";
            EXPECT_EQ(dd->getErrorCode(), DDError::kLowerLayer);
            std::vector<std::string> details;
            for (WORD i = 0; i < dd->getErrorCount(); ++i)
                details.push_back(dd->getDetailTextAt(i).str());
            EXPECT_NE(std::find(details.begin(), details.end(), kind.words), details.end())
                << ::testing::PrintToString(details);
        }
    }
}

TEST_F(DescriptionFileTest, ReadingAFileReportsWhatIsMissing)
{
    DeviceDescription dd;
    DDObjectInfo missing(false, outputPath("none.ddm").c_str(), 1, true, false);
    EXPECT_FALSE(dd.readFromFile(missing));
    EXPECT_EQ(dd.getErrorCode(), DDError::kWrongFileVersion);

    auto source = makeMini();
    const std::string path = outputPath("meter.ddm");
    DDObjectInfo save(false, path.c_str(), 1, true, false);
    ASSERT_TRUE(source->writeToFile(save));
    std::string text = readWholeFile(path);
    text.replace(text.find("Mini"), 4, "Gone");
    writeWholeFile(path, text);
    DeviceDescription other;
    DDObjectInfo load(false, path.c_str(), 1, true, false);
    EXPECT_FALSE(other.readFromFile(load));
    EXPECT_EQ(other.getErrorCode(), DDError::kLogicalModelNotFound);
    EXPECT_EQ(other.getDetailText(), "Gone");

    // Only the body into the description as it is.
    DeviceDescription bodyOnly;
    DDObjectInfo partial(false, path.c_str(), 1, false, false);
    partial.setWithObjects(0);
    EXPECT_TRUE(bodyOnly.readFromFile(partial));
    EXPECT_EQ(bodyOnly.getObjectCount(), 0);
    EXPECT_EQ(bodyOnly.getLogicalModelId(), "Mini");
}

TEST_F(DescriptionFileTest, ViewMaskListAndFlagsOfTheBody)
{
    struct Case {
        const char* tail;
        int layers;
        const char* layer2;
        bool consistent;
    };
    const Case cases[] = {
        {"Consistent 1 \nArticle 0 \nTemplate 0 \n", 7, "A", true},
        {"ViewMaskList \nViewMaskListEnd \nConsistent 0x10 \nArticle 0 \nTemplate 0 \n", 0, "", true},
        {"ViewMaskList \n ViewMaskLayer0 \"X  \"\n ViewMaskLayer1 \"\"\n ViewMaskLayer2 \"Z\"\nViewMaskListEnd \n"
         "Consistent 0 \nArticle 0 \nTemplate 0 \n",
         3, "Z", false},
    };
    for (const Case& c : cases) {
        DeviceDescription dd;
        std::istringstream in(bodyHead(c.tail));
        dd.readFromStream(in, true);
        EXPECT_FALSE(dd.hasError()) << c.tail;
        EXPECT_EQ(dd.getViewMaskCount(), c.layers) << c.tail;
        EXPECT_EQ(dd.getViewMaskNameAt(2), c.layer2) << c.tail;
        EXPECT_EQ(dd.isConsistent(), c.consistent) << c.tail;
        if (c.layers == 7) {
            EXPECT_EQ(dd.getRestrictionViewMaskName(), "R");
            EXPECT_EQ(dd.getDeviceTypeViewMaskName(), "D");
            EXPECT_EQ(dd.getViewMaskNameAt(1), "");
        }
    }
    DeviceDescription trimmed;
    std::istringstream in(bodyHead(cases[2].tail));
    trimmed.readFromStream(in, true);
    EXPECT_EQ(trimmed.getViewMaskNameAt(0), "X");
}

TEST_F(DescriptionFileTest, TheTemplateRuleFollowsArticleAndArticleMask)
{
    struct Case {
        const char* tail;
        bool isTemplate;
    };
    const Case cases[] = {
        {"Consistent 1 \nArticle 0 \nTemplate 0 \n", true},
        {"ViewMaskList \nViewMaskListEnd \nConsistent 1 \nArticle 0 \nTemplate 1 \n", false},
        {"ViewMaskList \nViewMaskListEnd \nConsistent 1 \nArticle 1 \nTemplate 0 \n", true},
    };
    for (const Case& c : cases) {
        DeviceDescription dd;
        std::istringstream in(bodyHead(c.tail));
        dd.readWithTemplateRule(in);
        EXPECT_EQ(dd.isTemplate(), c.isTemplate) << c.tail;
    }
}

TEST_F(DescriptionFileTest, AModelKeepsItsEntriesWhateverTheBodyHolds)
{
    // A body of three of the model's five objects, one with a value set.
    DeviceDescription source;
    ASSERT_TRUE(source.createFromPhysicalModel("Mini"));
    static_cast<MorivaNumValue*>(source.findPart("ERG01.Value.0"))->setValue64(5);
    std::stringstream body;
    source.writeToStream(body);

    auto dd = makeMini();
    dd->readFromStream(body, true);
    EXPECT_FALSE(dd->hasError()) << dd->getErrorText().GetString();
    ASSERT_EQ(dd->getObjectCount(), 5);
    // Read objects first, then the model's missing entries in model order.
    const char* order[] = {"CFG01", "ERG01", "IDN01", "ERG02", "IDN02"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(dd->getObject(i)->getName(), order[i]);
    EXPECT_EQ(static_cast<MorivaNumValue*>(dd->findPart("ERG01.Value.0"))->getValue64(), 5);

    // No more objects are read than the model has entries: a sixth object,
    // a second ERG02, would be a duplicate.
    std::ostringstream all;
    makeMini()->writeToStream(all);
    std::string six = all.str();
    size_t block = 0;
    for (int i = 0; i < 3; ++i)
        block = six.find("begin class MorivaObject", block + 1);
    six += six.substr(block, six.find("begin class MorivaObject", block + 1) - block);
    six.replace(six.find("Object Count 5"), 14, "Object Count 6");
    std::istringstream more(six);
    dd->readFromStream(more, true);
    EXPECT_FALSE(dd->hasError()) << dd->getErrorText().GetString();
    EXPECT_EQ(dd->getObjectCount(), 5);

    DeviceDescription free;
    std::istringstream again(six);
    free.readFromStream(again, true);
    EXPECT_EQ(free.getErrorCode(), DDError::kInvalidFileFormat);
    EXPECT_EQ(free.getObjectCount(), 6);
}

TEST_F(DescriptionFileTest, EmbeddedBodiesAndObjectValues)
{
    const std::string body = physicalBody();
    DeviceDescription dd;
    StreamReader reader(CString(("Exchange_File 3 \"header\" " + body).c_str()));
    dd.readEmbedded(reader);
    EXPECT_FALSE(dd.hasError());
    EXPECT_EQ(dd.getObjectCount(), 3);

    StreamReader nothing(CString("Exchange_File 3 nothing here"));
    dd.readEmbedded(nothing);
    EXPECT_EQ(dd.getErrorCode(), DDError::kWrongFileVersion);
    EXPECT_EQ(dd.getObjectCount(), 3);

    // Values of objects already there, by name; unknown names are passed by.
    // The parameter tool (tool kind 1) takes only the values marked defined.
    DeviceDescription values;
    ASSERT_TRUE(values.createFromPhysicalModel("Mini"));
    static_cast<MorivaNumValue*>(values.findPart("ERG01.Value.0"))->setValue64(-9);
    values.findAttribute("ERG01", "Value")->setTouched(true);
    static_cast<MorivaNumValue*>(values.findPart("ERG01.ScalerUnit.0"))->setValue64(-7);
    values.findObjectByName("CFG01")->setName("CFG01-SV");
    std::ostringstream out;
    values.writeToStream(out);
    auto target = makeMini();
    StreamReader valueReader(CString(out.str().c_str()));
    target->loadObjectValues(valueReader);
    EXPECT_FALSE(target->hasError());
    EXPECT_EQ(static_cast<MorivaNumValue*>(target->findPart("ERG01.Value.0"))->getValue64(), -9);
    EXPECT_EQ(static_cast<MorivaNumValue*>(target->findPart("ERG01.ScalerUnit.0"))->getValue64(), 0);

    std::ostringstream designations;
    target->writeDesignations(designations);
    EXPECT_EQ(designations.str().rfind("Designations made from DeviceDescriptionCatTest Class Designation\n", 0), 0u);
    EXPECT_NE(designations.str().find("ERG02,,0"), std::string::npos);
}

// A document cut short, at the end of any of its lines (the end of each of
// its objects among them), is refused for what is wrong with the file: it
// ends early, at that line. No object head is read from nothing, which
// would blame the installation for a class of none.
TEST_F(DescriptionFileTest, ADocumentCutShortSaysItEndsEarlyAndWhere)
{
    auto source = makeMini();
    fillValues(*source);
    const std::string path = outputPath("meter.ddm");
    DDObjectInfo save(false, path.c_str(), 1, true, false);
    ASSERT_TRUE(source->writeToFile(save));
    const std::string text = readWholeFile(path);
    const size_t body = text.find("device_model_device_description");
    const size_t lastObjectEnd = text.rfind("end class MorivaObject");
    int objectEnds = 0;
    forEachLineCut(text, 0, lastObjectEnd, [&](const std::string& kept, int endLine) {
        writeWholeFile(path, kept);
        DeviceDescription dd;
        DDObjectInfo load(false, path.c_str(), 1, true, false);
        EXPECT_FALSE(dd.readFromFile(load));
        for (WORD i = 0; i < dd.getErrorCount(); ++i)
            EXPECT_NE(dd.getErrorAt(i)->getCode(), static_cast<DWORD>(MorivaError::kClassDescriptionNotFound));
        if (kept.size() <= body) {
            EXPECT_EQ(dd.getErrorCode(), DDError::kWrongFileVersion);
            return;
        }
        EXPECT_EQ(dd.getErrorCode(), DDError::kInvalidFileFormat);
        const std::string where = "the file ends early, at line " + std::to_string(endLine) + ": ";
        EXPECT_EQ(std::string(dd.getDetailText()).substr(0, where.size()), where) << dd.getDetailText().GetString();
        const std::string objectEnd = "end class MorivaObject \r\n";
        if (kept.size() > objectEnd.size() && kept.compare(kept.size() - objectEnd.size(), objectEnd.size(), objectEnd) == 0) {
            ++objectEnds;
            EXPECT_EQ(std::string(dd.getDetailText()),
                      where + "after " + std::to_string(objectEnds) + " of its " +
                          std::to_string(source->getObjectCount()) + " objects");
        }
    });
    EXPECT_EQ(objectEnds, source->getObjectCount() - 1);

    // Cut after the last object: every object is there, and read.
    writeWholeFile(path, text.substr(0, text.find('\n', lastObjectEnd) + 1));
    DeviceDescription whole;
    DDObjectInfo load(false, path.c_str(), 1, true, false);
    EXPECT_TRUE(whole.readFromFile(load)) << whole.getErrorText().GetString();
}

TEST_F(DescriptionFileTest, MalformedBodiesEndInAReportedError)
{
    const std::string body = physicalBody();
    const size_t secondObject = body.find("begin class MorivaObject", body.find("begin class MorivaObject") + 1);
    ASSERT_NE(secondObject, std::string::npos);
    std::string undescribed = body;
    undescribed.replace(undescribed.find("class name 3"), 12, "class name 77");
    std::string badFlag = body;
    badFlag.replace(badFlag.find("Article 0"), 9, "Article yes");
    std::string badCount = body;
    badCount.replace(badCount.find("Count 3"), 7, "Count three");

    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"cut inside the second object", body.substr(0, secondObject + 40)},
        {"cut before the objects", body.substr(0, body.find("begin class MorivaObject"))},
        {"cut inside the head", body.substr(0, body.find("ArticleViewMask"))},
        {"huge count", bodyHead("Consistent 1 \nArticle 0 \nTemplate 0 \n", 999999999)},
        {"negative count", bodyHead("Consistent 1 \nArticle 0 \nTemplate 0 \n", -1)},
        {"count that is no number", badCount},
        {"flag that is no number", badFlag},
        {"object of an undescribed class", undescribed},
        {"view-mask list without its end", bodyHead("ViewMaskList \n ViewMaskLayer0 \"X\"\n")},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        DeviceDescription dd;
        std::istringstream in(c.text);
        dd.readFromStream(in, true);
        EXPECT_TRUE(dd.hasError()) << c.what;
        EXPECT_EQ(dd.getErrorCode(), DDError::kInvalidFileFormat) << c.what;
    }
}

} // namespace
