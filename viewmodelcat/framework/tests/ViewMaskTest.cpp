#include <gtest/gtest.h>

#include <algorithm>

#include "viewmodelcat/framework/ViewMask.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <sys/stat.h>

#include "base/Crc16.h"
#include "dbinterfacecat/PersistenceInterfaceFactory.h"
#include "platform/tests/PipeGuard.h"
#include "viewmodelcat/framework/ViewMaskObjectInfo.h"
#include "viewmodelcat/tests/ViewModelTestSupport.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

class MaskCounter : public AdvObserver {
public:
    void updateWithHint(AdvSubject*, const Hint*) override { ++count; }
    int count = 0;
};

// Masks against a data folder of their own; the database is the
// placeholder, in which nothing is stored.
class ViewMaskTest : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        m_data = path("data");
        fs::create_directories(m_data);
        setText("Path", "DataPath", m_data.c_str());
        createPersistenceFactory();
    }
    void TearDown() override
    {
        releasePersistence();
        SandboxTest::TearDown();
    }

    static void fill(ViewMask& mask, const CString& name, std::uint32_t firstKey)
    {
        mask.setName(name);
        mask.setViewModelName("Param21_Ppara_OP");
        ViewMaskElement* a = mask.findOrCreateElement(firstKey);
        a->setVisible(false, true);
        a->setAccessMask(0x80000001u, 0x5u, true); // the high half does not reach the file
        a->setText("first node");
        ViewMaskElement* b = mask.findOrCreateElement(firstKey + 1);
        b->setReadWrite(false, true);
        b->setHiddenMask(7, 0xFFFFFFFFu, true);
    }

    static bool write(ViewMask& mask, const std::string& file, bool append)
    {
        ViewMaskObjectInfo request(file.c_str(), 1);
        request.setAppend(append);
        return mask.writeToFile(request);
    }

    static bool read(ViewMask& mask, const std::string& file, int dataSet, bool outsideAllowed = false)
    {
        ViewMaskObjectInfo request(file.c_str(), 1);
        request.setSection(dataSet);
        request.setOutsideMaskFolderAllowed(outsideAllowed);
        return mask.readFromFile(request);
    }

    static void expectSameApartFromHighHalves(const ViewMask& written, const ViewMask& read)
    {
        EXPECT_EQ(read.getName(), written.getName());
        EXPECT_EQ(read.getViewModelName(), written.getViewModelName());
        EXPECT_EQ(read.getFileVersionNr(), written.getFileVersionNr());
        EXPECT_EQ(read.getLockLevel(), written.getLockLevel());
        ASSERT_EQ(read.getElementCount(), written.getElementCount());
        std::unique_ptr<ViewMask::ElementIterator> it(written.createElementIterator());
        for (; it->hasMore(); it->next()) {
            const ViewMaskElement* w = it->current();
            const ViewMaskElement* r = read.findElement(w->getNodeKey());
            ASSERT_NE(r, nullptr) << w->getNodeKey();
            EXPECT_EQ(r->isReadWrite(), w->isReadWrite());
            EXPECT_EQ(r->isVisible(), w->isVisible());
            EXPECT_EQ(r->getAccessMask(), w->getAccessMask() & 0xFFFFFFFFu);
            EXPECT_EQ(r->getHiddenMask(), w->getHiddenMask() & 0xFFFFFFFFu);
            EXPECT_EQ(r->getText(), w->getText());
            EXPECT_EQ(r->getOwner(), &read);
        }
    }

    std::string m_data;
};

TEST_F(ViewMaskTest, TwoMasksInOneFileReadBackByIndex)
{
    const std::string file = m_data + "/Masks.ttm";
    ViewMask first, second;
    fill(first, "Restriction", 100);
    first.setLockLevel(1);
    first.setFileVersionNr(4);
    fill(second, "Service", 200);
    second.setViewModelName("Param21_Rpara_OP");
    second.setLockLevel(0);
    ASSERT_TRUE(write(first, file, false)) << first.getAllErrorTexts().GetString();
    ASSERT_TRUE(write(second, file, true)) << second.getAllErrorTexts().GetString();
    EXPECT_FALSE(first.isModified());

    for (int index = 0; index < 2; ++index) {
        SCOPED_TRACE(index);
        const ViewMask& written = index == 0 ? first : second;
        ViewMask back;
        ASSERT_TRUE(read(back, file, index)) << back.getAllErrorTexts().GetString();
        expectSameApartFromHighHalves(written, back);

        ViewModelMaskInfo header;
        header.setFileName(file.c_str());
        ASSERT_TRUE(header.openForReading(index));
        EXPECT_TRUE(header.verifyCheckValue());
    }
    ViewMask none;
    EXPECT_FALSE(read(none, file, 2));
    EXPECT_EQ(none.getErrorCode(), ViewMask::ERR_LOWER_LAYER);
}

TEST_F(ViewMaskTest, WritesTheFormatLineByLine)
{
    ViewMask mask;
    mask.setName("/some/folder/Service.Mask.v2");
    mask.setViewModelName("My Tree");
    mask.setLockLevel(2);
    ViewMaskElement* e = mask.findOrCreateElement(4000000000u);
    e->setAccessMask(3, 1, true);
    e->setText("say \"hi\"");
    const std::string file = m_data + "/One.ttm";
    ASSERT_TRUE(write(mask, file, false));

    const std::string text = readFile(file);
    const std::string expectedStart = "View_Model_Mask_Version_V_1_3 \r\n"
                                      "\"My Tree\" \r\n"
                                      "Service.Mask \r\n"
                                      "Begin_Additional_Declaration \r\n";
    EXPECT_EQ(text.substr(0, expectedStart.size()), expectedStart);
    EXPECT_NE(text.find(" FileVersionNr 0 \r\n"), std::string::npos);
    EXPECT_NE(text.find(" LockLevel 2 \r\n"), std::string::npos);
    const std::string expectedEnd = "End_Additional_Declaration \r\n"
                                    "count 1 \r\n"
                                    "4000000000 1 1 3 0 \"say 'hi'\" \r\n"
                                    "View_Model_Mask_Version_V_1_3_end ";
    const std::size_t end = text.find(expectedEnd);
    ASSERT_NE(end, std::string::npos) << text;
    const std::string checkValue = text.substr(end + expectedEnd.size());
    ASSERT_EQ(checkValue.size(), 9u) << checkValue;
    EXPECT_EQ(checkValue.substr(0, 2), "0x");
    EXPECT_EQ(checkValue.substr(6), " \r\n");

    ViewMask back;
    ASSERT_TRUE(read(back, file, 0));
    EXPECT_EQ(back.getName(), "Service.Mask");
    EXPECT_EQ(back.findElement(4000000000u)->getText(), "say 'hi'");
}

TEST_F(ViewMaskTest, AnEmptyMaskWritesOnlyItsFrame)
{
    ViewMask mask;
    mask.setName("Empty");
    const std::string file = m_data + "/Empty.ttm";
    ASSERT_TRUE(write(mask, file, false));
    const std::string text = readFile(file);
    EXPECT_NE(text.find("End_Additional_Declaration \r\ncount 0 \r\nView_Model_Mask_Version_V_1_3_end 0x"),
              std::string::npos)
        << text;
    ViewMask back;
    ASSERT_TRUE(read(back, file, 0));
    EXPECT_EQ(back.getElementCount(), 0);
}

TEST_F(ViewMaskTest, AChangedFileIsRefusedAndLeavesTheMaskAlone)
{
    const std::string file = m_data + "/Tampered.ttm";
    ViewMask mask;
    fill(mask, "Restriction", 10);
    mask.setLockLevel(1);
    ASSERT_TRUE(write(mask, file, false));
    std::string text = readFile(file);

    struct Case {
        const char* what;
        std::string from;
        std::string to;
    };
    const Case cases[] = {
        {"element shown", "10 1 0 ", "10 1 1 "},
        {"lock lifted", "LockLevel 1 ", "LockLevel 0 "},
        {"element added", "count 2 \r\n", "count 3 \r\n12 1 1 0 0 \"\" \r\n"},
        {"check value cut", " 0x", " "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string changed = text;
        const std::size_t at = changed.find(c.from);
        ASSERT_NE(at, std::string::npos);
        changed.replace(at, c.from.size(), c.to);
        writeFile(file, changed);

        ViewMask target;
        ViewMaskElement* kept = target.findOrCreateElement(10);
        kept->setVisible(false, false);
        target.setLockLevel(5);
        EXPECT_FALSE(read(target, file, 0));
        EXPECT_EQ(target.getErrorCode(), ViewMask::ERR_CHECK_VALUE);
        EXPECT_FALSE(kept->isVisible());
        EXPECT_EQ(target.getElementCount(), 1);
        EXPECT_EQ(target.getLockLevel(), 5);
    }
}

// A mask file cut short at the end of any of its lines is refused as a
// damaged file that ends early, at that line, and leaves the mask alone.
TEST_F(ViewMaskTest, AFileCutShortIsRefusedAsEndingEarlyAtItsLine)
{
    const std::string file = m_data + "/Cut.ttm";
    ViewMask mask;
    fill(mask, "Restriction", 10);
    ASSERT_TRUE(write(mask, file, false));
    const std::string text = readFile(file);
    int cuts = 0;
    for (size_t cut = text.find('\n') + 1; cut < text.size(); cut = text.find('\n', cut) + 1) {
        const std::string kept = text.substr(0, cut);
        SCOPED_TRACE(kept.substr(kept.size() - std::min<size_t>(kept.size(), 40)));
        writeFile(file, kept);
        ViewMask target;
        target.findOrCreateElement(10)->setVisible(false, false);
        EXPECT_FALSE(read(target, file, 0));
        EXPECT_EQ(target.getErrorCode(), ViewMask::ERR_CHECK_VALUE);
        const int lines = static_cast<int>(std::count(kept.begin(), kept.end(), '\n'));
        EXPECT_EQ(std::string(target.getDetailText()), file + ": the file ends early, at line " + std::to_string(lines + 1));
        EXPECT_EQ(target.getElementCount(), 1);
        ++cuts;
    }
    EXPECT_GT(cuts, 8);
}

// A mask the user chose that is a named pipe or a folder is refused at
// once, in words that say what stands there, and leaves the mask alone.
TEST_F(ViewMaskTest, WhatIsNoFileIsRefusedAtOnceInWords)
{
    const std::string pipe = m_data + "/Pipe.ttm";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string folder = m_data + "/Folder.ttm";
    fs::create_directory(folder);
    const struct {
        std::string file;
        std::string words;
    } cases[] = {
        {pipe, pipe + " cannot be read: it is a named pipe, not a file."},
        {folder, folder + " is a folder."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ViewMask target;
        target.findOrCreateElement(10)->setVisible(false, false);
        PipeGuard guard(c.file);
        EXPECT_FALSE(read(target, c.file, 0, true));
        EXPECT_FALSE(guard.stop()) << "the read waited for a writer";
        std::vector<std::string> details;
        for (WORD i = 0; i < target.getErrorCount(); ++i)
            details.push_back(target.getDetailTextAt(i).str());
        EXPECT_NE(std::find(details.begin(), details.end(), c.words), details.end()) << ::testing::PrintToString(details);
        EXPECT_EQ(target.getElementCount(), 1);
    }
}

TEST_F(ViewMaskTest, ReadingKeepsTheLockLevelAndOverwritesOnlyNamedElements)
{
    const std::string file = m_data + "/Locked.ttm";
    ViewMask mask;
    fill(mask, "Article", 1);
    mask.setLockLevel(3);
    ASSERT_TRUE(write(mask, file, false));

    ViewMask target;
    target.findOrCreateElement(2)->setText("replaced");
    ViewMaskElement* other = target.findOrCreateElement(99);
    other->setVisible(false, false);
    target.setModified(false);
    MaskCounter observer;
    target.attach(&observer);
    ASSERT_TRUE(read(target, file, 0));
    EXPECT_EQ(target.getLockLevel(), 3);
    EXPECT_TRUE(target.isLocked());
    EXPECT_EQ(target.getElementCount(), 3);
    EXPECT_EQ(target.findElement(2)->getText(), "");
    EXPECT_FALSE(target.findElement(2)->isReadWrite());
    EXPECT_FALSE(other->isVisible()); // not in the file: unchanged
    // Modified while reading, clean after it: observers heard both.
    EXPECT_FALSE(target.isModified());
    EXPECT_EQ(observer.count, 2);
    target.detach(&observer);
}

TEST_F(ViewMaskTest, BodyReading)
{
    struct Case {
        const char* what;
        const char* body;
        bool complete;
        int elements;
        bool visible; // of key 5
    };
    const Case cases[] = {
        {"flags other than 1 are false", "count 1\n5 1 2 0 0 \"\"\n", true, 1, false},
        {"a key twice is one element", "count 2\n5 1 0 0 0 \"a\"\n5 1 1 0 0 \"b\"\n", true, 1, true},
        {"signed keys of older files", "count 1\n-1 1 1 0 0 \"\"\n", true, 1, true},
        {"stops at a value that is no number", "count 2\n5 1 0 x 0 \"\"\n6 1 1 0 0 \"\"\n", false, 1, false},
        {"stops at the end of data", "count 900000000\n5 1 0 0 0 \"\"\n", false, 1, false},
        {"no elements for a negative count", "count -3\n5 1 1 0 0 \"\"\n", true, 0, true},
        {"comments end an unquoted text", "count 1\n5 1 0 1 1 text//note\n", true, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ViewMask mask;
        std::istringstream in(c.body);
        EXPECT_EQ(mask.readBody(in), c.complete);
        EXPECT_EQ(mask.getElementCount(), c.elements);
        const ViewMaskElement* e = mask.findElement(5);
        EXPECT_EQ(e ? e->isVisible() : true, c.visible);
        EXPECT_FALSE(mask.isModified());
    }
    ViewMask mask;
    std::istringstream in("count 1\n5 1 0 1 1 text//note\n");
    mask.readBody(in);
    EXPECT_EQ(mask.findElement(5)->getText(), "text");
}

TEST_F(ViewMaskTest, FilesComeFromTheMaskFolder)
{
    ViewMask source;
    fill(source, "Security", 7);
    ASSERT_TRUE(write(source, "Security", false)); // a bare name goes into the folder
    ASSERT_TRUE(fs::exists(m_data + "/Security.ttm"));

    const std::string outside = path("elsewhere");
    fs::create_directories(outside);
    fs::copy_file(m_data + "/Security.ttm", outside + "/Security.ttm");
    fs::create_directory_symlink(outside, m_data + "/link");

    struct Case {
        std::string name;
        bool allowed;
        bool ok;
    };
    const Case cases[] = {
        {"Security", false, true},
        {"Security.ttm", false, true},
        {m_data + "/Security.ttm", false, true},
        {m_data + "/../elsewhere/Security.ttm", false, false},
        {"../elsewhere/Security", false, false},
        {outside + "/Security.ttm", false, false},
        {m_data + "/link/Security.ttm", false, false}, // a link that leads out
        {outside + "/Security.ttm", true, true},       // a file the user chose
        {"..", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewMask mask;
        EXPECT_EQ(read(mask, c.name, 0, c.allowed), c.ok);
        EXPECT_EQ(mask.hasError(), !c.ok);
        EXPECT_EQ(mask.getElementCount(), c.ok ? 2 : 0);
    }

    // The folder a setting names takes the place of the data folder.
    const std::string masks = path("masks");
    fs::create_directories(masks);
    setText("ZuraViv", "ViewModelMaskPath", masks.c_str());
    EXPECT_EQ(ViewMask::maskFolder(), (masks + "/").c_str());
    ViewMask moved;
    EXPECT_FALSE(read(moved, m_data + "/Security.ttm", 0));
    EXPECT_EQ(moved.getErrorCode(), ViewMask::ERR_OUTSIDE_FOLDER);
}

TEST_F(ViewMaskTest, WritesOnlyToAFullPathOrABareName)
{
    ViewMask mask;
    fill(mask, "User", 1);
    EXPECT_FALSE(write(mask, "sub/User.ttm", false));
    EXPECT_EQ(mask.getErrorCode(), ViewMask::ERR_NOT_A_FULL_PATH);
    mask.resetError();
    EXPECT_FALSE(write(mask, "..", false));
    EXPECT_EQ(mask.getErrorCode(), ViewMask::ERR_OUTSIDE_FOLDER);
    mask.resetError();
    EXPECT_FALSE(write(mask, m_data + "/missing/User.ttm", false));
    EXPECT_EQ(mask.getErrorCode(), ViewMask::ERR_LOWER_LAYER);
    EXPECT_TRUE(mask.isModified()); // nothing was saved

    ViewMaskObjectInfo unnamed(true);
    EXPECT_FALSE(mask.writeToFile(unnamed));
    ObjectInfo other("User", 1, false);
    EXPECT_FALSE(mask.writeToFile(other));
    EXPECT_FALSE(mask.readFromFile(other));
}

TEST_F(ViewMaskTest, ViewModelNamesAndVersions)
{
    ViewMask mask;
    struct Case {
        const char* given;
        const char* stored;
    };
    const Case cases[] = {
        {"param21_rpara_op", "Param21_Rpara_OP"},
        {"PARAM21_PPARA_OP", "Param21_Ppara_OP"},
        {"param21_xpara_op", "param21_xpara_op"},
    };
    for (const Case& c : cases) {
        mask.setViewModelName(c.given);
        EXPECT_EQ(mask.getViewModelName(), c.stored);
        EXPECT_EQ(mask.getHeader().getHeaderText(), c.stored);
    }

    // A header without the version key reads version 0.
    const std::string file = m_data + "/NoVersion.ttm";
    {
        ViewModelMaskInfo header;
        header.setSourceName("NoVersion");
        header.setFileName(file.c_str());
        ASSERT_TRUE(header.openForWritingChecked(false));
        *header.getOutputStream() << "count 0 \n";
        header.close();
    }
    mask.setFileVersionNr(65535);
    mask.setFileVersionNr(static_cast<std::uint16_t>(mask.getFileVersionNr() + 1));
    EXPECT_EQ(mask.getFileVersionNr(), 0);
    mask.setFileVersionNr(9);
    ASSERT_TRUE(read(mask, file, 0));
    EXPECT_EQ(mask.getFileVersionNr(), 0);
    EXPECT_EQ(mask.getName(), "NoVersion");
}

// A database that answers as the test says.
struct ScriptedDatabase {
    bool answer = false;
    int errorCode = 0;
    int stores = 0;
    int loads = 0;
    bool lastOpen = false;
};

class ScriptedMaskData : public PersistentViewMaskDataInterface {
public:
    explicit ScriptedMaskData(ScriptedDatabase& db) : m_db(db) {}
    int getLastErrorCode() override { return m_db.errorCode; }
    CString getLastErrorInfo() override { return CString(); }
    CString getLastErrorText() override { return "View mask data cannot be loaded."; }
    bool storeDataSet(bool, bool flag) override
    {
        ++m_db.stores;
        return flag && m_db.answer;
    }
    bool deleteDataSet(int) override { return false; }
    bool close() override { return true; }
    bool loadDataSet(bool, bool open) override
    {
        ++m_db.loads;
        m_db.lastOpen = open;
        return m_db.answer;
    }
    bool setLockLevel(BYTE) override { return false; }
    bool unlock() override { return false; }

private:
    ScriptedDatabase& m_db;
};

class ScriptedFactory : public DummyPersistenceInterfaceFactory {
public:
    explicit ScriptedFactory(ScriptedDatabase& db) : m_db(db) {}
    PersistentViewMaskDataInterface* createViewMaskDataInterface(DBObjectMgmt*) override
    {
        return new ScriptedMaskData(m_db);
    }

private:
    ScriptedDatabase& m_db;
};

TEST_F(ViewMaskTest, DatabaseDataSets)
{
    releasePersistence();
    ScriptedDatabase db;
    installPersistenceFactory(new ScriptedFactory(db));

    ViewMask mask;
    fill(mask, "Service", 1);
    mask.setDataSetHandle(42);
    EXPECT_EQ(mask.getPersistenceId(), 42);
    MaskCounter observer;
    mask.attach(&observer);

    db.answer = true;
    EXPECT_TRUE(mask.store(false));
    EXPECT_FALSE(mask.isModified());
    EXPECT_EQ(observer.count, 1);

    db.answer = false;
    db.errorCode = 33;
    EXPECT_FALSE(mask.store(false));
    EXPECT_EQ(mask.getErrorCode(), ViewMask::ERR_LOWER_LAYER);
    ASSERT_GE(mask.getErrorCount(), 2);
    EXPECT_EQ(mask.getErrorCategoryAt(1), "DBInterfaceCat");
    mask.resetError();

    // A load under no name asks nothing.
    ViewMask unnamed;
    const int loads = db.loads;
    EXPECT_FALSE(unnamed.load(false));
    EXPECT_EQ(db.loads, loads);

    db.answer = true;
    db.errorCode = 0;
    mask.setFileVersionNr(3);
    EXPECT_TRUE(mask.load(true));
    EXPECT_FALSE(db.lastOpen);
    EXPECT_EQ(mask.getHeader().getSourceName(), "Service");
    EXPECT_EQ(mask.getHeader().getFileVersionNr(), 3);

    EXPECT_TRUE(mask.open(false));
    EXPECT_TRUE(db.lastOpen);
    EXPECT_EQ(mask.getElementCount(), 0);
    EXPECT_EQ(mask.getHeader().getHeaderText(), "Param21_Ppara_OP");
    mask.detach(&observer);
}

TEST(ViewMaskKinds, NamesByIndex)
{
    ProgramStrings strings;
    ASSERT_TRUE(strings.isLoaded());
    const char* const names[] = {"User Mask",      "Restriction Mask", "Instance Mask", "Article Mask",
                                 "Marketing Mask", "Country Mask",     "Device Mask",   "LORNE Mask",
                                 "Security Mask",  "Rule Mask"};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(ViewMask::maskKindText(i), names[i]) << i;
    EXPECT_EQ(ViewMask::maskKindText(10), "");
    EXPECT_EQ(ViewMask::maskKindText(-1), "");
}

TEST(ViewMaskElement, EditsMarkTheOwnerModifiedOnce)
{
    ViewMaskElement loose(3);
    loose.setVisible(false, true); // no owner: nothing to mark
    EXPECT_TRUE(loose.isInForce());
    EXPECT_FALSE(loose.isEffectivelyVisible());

    ViewMask mask;
    MaskCounter observer;
    mask.attach(&observer);
    ViewMaskElement* e = mask.findOrCreateElement(3);
    EXPECT_EQ(mask.findOrCreateElement(3), e);
    EXPECT_TRUE(mask.hasElement(3));
    e->setReadWrite(false, false);
    EXPECT_FALSE(mask.isModified());
    e->setReadWrite(false, true);
    e->setVisible(false, true);
    EXPECT_TRUE(mask.isModified());
    EXPECT_EQ(observer.count, 1);
    mask.setModified(false);
    EXPECT_EQ(observer.count, 2);
    e->setText("note");
    EXPECT_TRUE(mask.isModified());

    EXPECT_FALSE(e->isEffectivelyVisible());
    EXPECT_FALSE(e->isEffectivelyReadWrite());
    mask.setDisabled(true);
    EXPECT_TRUE(e->isEffectivelyVisible());
    EXPECT_TRUE(e->isEffectivelyReadWrite());
    EXPECT_FALSE(e->isInForce());
    EXPECT_FALSE(e->isVisible());
    mask.detach(&observer);
}

} // namespace
