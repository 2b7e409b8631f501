/*
 * Gives tests a throwaway data folder, hand-made classes, and simple rules and a device
 * description that live in memory. ModelFileTest makes the folder, points the "DataPath" setting
 * at it and then empties the model caches; a test calls describeClasses and copyFixture afterwards
 * as it needs them. FakeRuleFactory reads rules in the same "class name number" form in which the
 * two rule types write themselves. FakeDescription owns its objects and answers each lookup by a
 * linear search over them, so the order of adding decides the indexes.
 */
#pragma once
// Shared helpers of the model-file and reference tests: a data folder named
// by the settings, described classes, model files with a body of the test's
// choosing, a rule engine double and a device description over a list of
// objects.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "base/CAppRegistry.h"
#include "base/GeneralFileInfo.h"
#include "base/StreamReader.h"
#include "meterinterfacecat/morivacat/DeviceDescriptionBase.h"
#include "meterinterfacecat/morivacat/LogicalModel.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaClassDescr.h"
#include "meterinterfacecat/morivacat/MorivaDescrManager.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"
#include "meterinterfacecat/morivacat/MorivaStructDescr.h"
#include "meterinterfacecat/morivacat/PhysicalModel.h"
#include "meterinterfacecat/morivacat/RuleBase.h"
#include "meterinterfacecat/tests/ObjectTestSupport.h"

// QUORLA_SOURCE_DIR has to be defined as a string when the tests are compiled. The fixtures are
// read from the source tree, not from a copy.
inline std::string modelFixturePath(const char* name)
{
    return std::string(QUORLA_SOURCE_DIR) + "/meterinterfacecat/tests/data/models/" + name;
}

// Binary mode keeps the line ends as they are in the file. A file that cannot be opened gives an
// empty string and no failure, so a caller that expects content must compare it.
inline std::string readWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A typed data file of that format whose body is the text given.
inline void writeDataFile(const std::string& path, const char* formatName, const std::string& body)
{
    GeneralFileInfo file;
    file.setFormatName(formatName);
    file.setFileName(path.c_str());
    // A failed assertion leaves just this function. The calling test goes on unless it looks for
    // the failure itself.
    ASSERT_TRUE(file.openForWritingChecked(false)) << path;
    // The end marker follows on its own line.
    *file.getOutputStream() << body << " \n";
    file.close();
}

// The test's data folder is the "DataPath" setting; the model caches start
// and end empty. Classes: 3/0 register, 7/1 profile, 9000/0 manufacturer
// specific, and 3/0 with own class version 2.
class ModelFileTest : public ObjectTest {
protected:
    void SetUp() override
    {
        ObjectTest::SetUp();
        // mkdtemp writes the chosen name over the six X characters, so this must be a writable
        // array and not a pointer to a literal.
        char templ[] = "/tmp/modeltestXXXXXX";
        ASSERT_NE(::mkdtemp(templ), nullptr);
        m_base = templ;
        // The closing slash is needed, because file names are appended directly to this text.
        dataFolder = m_base + "/data/";
        std::filesystem::create_directories(dataFolder);
        ASSERT_TRUE(CAppRegistry().writeString("Path", "DataPath", dataFolder.c_str()));
        // The caches are shared by all tests of the process. Emptying them here keeps a model
        // loaded by an earlier test, from a folder that is gone by now, from being found in this
        // one.
        LogicalModel::deleteCache();
        PhysicalModel::deleteCache();
    }
    void TearDown() override
    {
        // Empties the caches first, then removes the folder with everything a test put there, and
        // leaves the base fixture for last, the reverse of SetUp.
        LogicalModel::deleteCache();
        PhysicalModel::deleteCache();
        std::filesystem::remove_all(m_base);
        ObjectTest::TearDown();
    }

    // Not called by SetUp: the four class pointers stay null until a test calls this.
    void describeClasses()
    {
        registerClass = addClass(3, 0, "RegisterStruct", {{"LogicalName", t.oct}, {"Value", t.u16}});
        profileClass = addClass(7, 1, "ProfileStruct", {{"LogicalName", t.oct}, {"Buffer", t.u16}});
        vostelClass = addClass(9000, 0, "VostelStruct", {{"LogicalName", t.oct}}, true);
        // The structure is kept in m_structs because the class description gets a plain pointer to
        // it. Members of the fixture live until after TearDown, so the structure is there as long
        // as the test can use the class.
        m_structs.emplace_back(new MorivaStructDescr(777, "RegisterV2Struct"));
        m_structs.back()->addMember("LogicalName", t.oct, 0);
        // Has the numbers 3 and 0 in common with registerClass; the third number, 2, is what sets
        // the two apart.
        ownVersionClass = new MorivaClassDescr(3, 0, 2, m_structs.back().get(), &MorivaObject::create);
        MorivaDescrManager::getInstance()->addClassDescr(ownVersionClass);
    }

    // Copies a fixture into the data folder under the name given.
    void copyFixture(const char* fixture, const std::string& name)
    {
        // Overwriting is allowed so that a test can put another fixture in the place of one copied
        // earlier under the same name.
        std::filesystem::copy_file(modelFixturePath(fixture), dataFolder + name,
                                   std::filesystem::copy_options::overwrite_existing);
    }

    std::string dataFolder;
    // The parent of the data folder: files put here are not inside the data folder, yet TearDown
    // removes them too.
    std::string outsideFolder() const { return m_base + "/"; }
    MorivaClassDescr* registerClass = nullptr;
    MorivaClassDescr* profileClass = nullptr;
    MorivaClassDescr* vostelClass = nullptr;
    MorivaClassDescr* ownVersionClass = nullptr;

private:
    std::string m_base;
    std::vector<std::unique_ptr<MorivaStructDescr>> m_structs;
};

// ---- rule engine double

// "class CountingRule <number>": makes bound instances of itself.
class CountingRule : public RuleBase {
public:
    // Agrees to any part and names none of its own, so this rule has no influence on the outcome
    // of a check.
    bool checkPart(MorivaPart*) override { return true; }
    int getPartCount() const override { return 0; }
    MorivaPart* getPart(int) const override { return nullptr; }
    bool isEnabled() const override { return true; }

    // The new rule is a blank one: it does not take over the number or the description of this
    // rule. The caller gets a plain pointer and has to own it.
    RuleBase* createInstance() override { return new CountingRule(); }
    // Just remembers the description, without owning it, so that a test can see whether and to
    // what an instance was bound.
    void bind(DeviceDescriptionBase* description) override { boundTo = description; }
    // Writes what FakeRuleFactory accepts: number 5 gives "class CountingRule 5" with a blank and
    // a newline after it.
    void writeText(std::ostream& out, int) override { out << "class CountingRule " << getNumber() << " \n"; }

    DeviceDescriptionBase* boundTo = nullptr;
};

// "class InertRule <number> (<text>)": makes no instances.
class InertRule : public CountingRule {
public:
    // Null is a valid answer here and stands for a rule without instances, so a caller has to test
    // the result.
    RuleBase* createInstance() override { return nullptr; }
    void writeText(std::ostream& out, int) override
    {
        out << "class InertRule " << getNumber() << " (" << text.GetString() << ") \n";
    }
    CString text;
};

class FakeRuleFactory : public RuleFactoryBase {
public:
    RuleBase* createRule(StreamReader& reader) override
    {
        for (;;) {
            const CString token = reader.getToken();
            // An empty token alone does not mean the end, since the text may hold an empty word;
            // only together with the end of the stream does the search stop.
            if (token.IsEmpty() && reader.isEof())
                return nullptr;
            // Words in front of "class" are passed over, so the reader may stand before other text
            // when this is called.
            if (token == "class")
                break;
        }
        const CString name = reader.getToken();
        RuleBase* rule = nullptr;
        if (name == "CountingRule") {
            rule = new CountingRule();
        } else if (name == "InertRule") {
            // Kept under its own type as well, because text is not a member of RuleBase. The
            // number has to be read before the text, as they stand in that order.
            auto* inert = new InertRule();
            rule = inert;
            rule->setNumber(stringToInt(reader.getToken()));
            inert->text = reader.getToken();
            return rule;
        } else {
            // An unknown rule gives null just as the end of the stream does. The reader then
            // stands behind the name, with the number still unread.
            return nullptr;
        }
        rule->setNumber(stringToInt(reader.getToken()));
        return rule;
    }
    static std::unique_ptr<RuleFactoryBase> make() { return std::make_unique<FakeRuleFactory>(); }
};

// ---- device description double over objects it owns

class FakeDescription : public DeviceDescriptionBase {
public:
    MorivaObject* add(MorivaObject* object)
    {
        // From here on the description deletes the object, so it must come from new, must not be
        // null and must not be added twice.
        m_objects.emplace_back(object);
        return object;
    }

    MorivaObject* getObject(int index) const override
    {
        // The test for a negative index has to come before the cast, which would turn it into a
        // huge number.
        return index >= 0 && index < getObjectCount() ? m_objects[static_cast<std::size_t>(index)].get()
                                                      : nullptr;
    }
    int getObjectCount() const override { return static_cast<int>(m_objects.size()); }

    MorivaObject* findObjectByName(const CString& name) const override
    {
        // A dash and all that follows is ignored: CFG01-A looks for CFG01. The comparison keeps
        // upper and lower case apart, and of two objects with the same name the one added first is
        // found.
        const int dash = name.Find('-');
        const CString plain = dash >= 0 ? name.Left(dash) : name;
        for (const auto& object : m_objects)
            if (object->getName() == plain)
                return object.get();
        return nullptr;
    }
    MorivaAttribute* findAttribute(const CString& objectName, const CString& attributeName) const override
    {
        // The cast turns a member of another kind, such as a service, into null, and it passes on
        // the null of a member that was not found.
        return dynamic_cast<MorivaAttribute*>(findMember(objectName, attributeName));
    }
    MorivaMember* findMember(const CString& objectName, const CString& memberName) const override
    {
        MorivaObject* object = findObjectByName(objectName);
        return object != nullptr ? object->findMember(memberName) : nullptr;
    }
    MorivaPart* findPartByIndex(const CString& objectName, const CString& memberName, int n) const override
    {
        MorivaMember* member = findMember(objectName, memberName);
        // Counting starts at 0 for this one value, so n is relative to the member and not to the
        // whole object.
        int counter = 0;
        return member != nullptr && member->getValuePart() != nullptr
                   ? member->getValuePart()->findByIndex(n, counter)
                   : nullptr;
    }
    MorivaPart* findPartByPath(const CString& objectName, const CString& memberName,
                               const CString& path) const override
    {
        MorivaMember* member = findMember(objectName, memberName);
        // The path is the member's own, so it begins with 0 for the value part; "0.1" is element 1
        // of the value.
        return member != nullptr ? member->getSubPart(path) : nullptr;
    }
    bool hasObject(const CString& name) const override { return findObjectByName(name) != nullptr; }
    bool hasAttribute(const CString& objectName, const CString& attributeName) const override
    {
        return findAttribute(objectName, attributeName) != nullptr;
    }
    bool hasPart(const CString& objectName, const CString& attributeName, int n) const override
    {
        MorivaAttribute* attribute = findAttribute(objectName, attributeName);
        return attribute != nullptr && attribute->getValuePart() != nullptr &&
               attribute->getValuePart()->getValueCount() >= n;
    }
    bool locateObject(const MorivaObject* object, int& objectIndex) const override
    {
        // Compares addresses and not names. The index is written only on a hit, so after false the
        // caller's variable is as it was.
        for (int i = 0; i < getObjectCount(); ++i)
            if (getObject(i) == object) {
                objectIndex = i;
                return true;
            }
        return false;
    }
    bool locateAttribute(const MorivaAttribute* attribute, int& objectIndex, int& attributeIndex) const override
    {
        for (int i = 0; i < getObjectCount(); ++i)
            for (int j = 0; j < getObject(i)->getAttributeCount(); ++j)
                if (getObject(i)->getAttribute(j) == attribute) {
                    // Both indexes are set together at the first hit. An attribute of no listed
                    // object leaves them untouched.
                    objectIndex = i;
                    attributeIndex = j;
                    return true;
                }
        return false;
    }
    bool locatePart(const MorivaPart* part, int& objectIndex, int& attributeIndex, int& leaf) const override
    {
        for (int i = 0; i < getObjectCount(); ++i)
            for (int j = 0; j < getObject(i)->getAttributeCount(); ++j) {
                const MorivaPart* value = getObject(i)->getAttribute(j)->getValuePart();
                // Starts anew for each attribute, so leaf is the number that findPartByIndex
                // expects for the same member: for b in a record of a and b it is 1. An attribute
                // without a value part counts as not found and the search goes on.
                int counter = 0;
                const int found = value != nullptr ? value->indexOf(part, counter) : -1;
                if (found >= 0) {
                    objectIndex = i;
                    attributeIndex = j;
                    leaf = found;
                    return true;
                }
            }
        return false;
    }
    Tracer* getTracer() const override { return tracer; }

    // Set by the test and not owned. Until then getTracer gives null, so callers have to expect
    // that.
    Tracer* tracer = nullptr;

private:
    // The position in this list is the object index that the locate functions report. Destroying
    // the description deletes the objects, and pointers returned by add end with it.
    std::vector<std::unique_ptr<MorivaObject>> m_objects;
};
