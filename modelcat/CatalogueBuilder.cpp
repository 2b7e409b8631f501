#include "modelcat/CatalogueBuilder.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <vector>

#include "base/Conversion.h"
#include "base/StreamReader.h"
#include "base/TByReferenceList.h"
#include "meterinterfacecat/morivacat/LogicalModel.h"
#include "meterinterfacecat/morivacat/MorivaClassDescr.h"
#include "meterinterfacecat/morivacat/MorivaClassKey.h"
#include "meterinterfacecat/morivacat/MorivaDescrManager.h"
#include "meterinterfacecat/morivacat/MorivaObjectInfo.h"
#include "meterinterfacecat/morivacat/MorivaStructDescr.h"
#include "meterinterfacecat/morivacat/PhysicalModel.h"
#include "meterinterfacecat/morivacat/RuleModel.h"
#include "modelcat/CatalogueRule.h"

namespace modelcat {

namespace {

const char kFamilyText[] = "the catalogue meter family";

bool readSource(const std::string& folder, const char* name, std::string& text, std::string& error)
{
    std::ifstream in(folder + "/" + name, std::ios::binary);
    if (!in) {
        error = "cannot read " + folder + "/" + name;
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        result.push_back(line);
    }
    return result;
}

std::vector<std::string> words(const std::string& line)
{
    std::vector<std::string> result;
    std::istringstream in(line);
    std::string word;
    while (in >> word)
        result.push_back(word);
    return result;
}

// The reader leaves out a member line whose type it does not know, without
// a word: every quoted member line of a structure or class in the source
// must have become a member.
bool checkMembers(const MorivaDescrManager& manager, const std::string& source, std::string& error)
{
    std::string entry;
    int expected = 0;
    auto finish = [&]() {
        if (entry.empty())
            return true;
        const auto* descr = dynamic_cast<const MorivaStructDescr*>(manager.getTypeByName(entry.c_str()));
        const int found = descr != nullptr ? descr->getMembers().getCount() : -1;
        if (found != expected) {
            error = entry + ": " + std::to_string(expected) + " member lines, " + std::to_string(found) + " read";
            return false;
        }
        entry.clear();
        return true;
    };
    for (const std::string& line : lines(source)) {
        const std::vector<std::string> w = words(line);
        if (w.empty() || w[0].rfind("//", 0) == 0)
            continue;
        if ((w[0] == "Type" && w.size() >= 3 && w[1] == "Struct") || (w[0] == "Class" && w.size() >= 2)) {
            if (!finish())
                return false;
            entry = w[0] == "Class" ? w[1] : w[2];
            expected = 0;
        } else if (w[0] == "end" || w[0] == "End") {
            if (!finish())
                return false;
        } else if (!entry.empty() && w[0][0] == '"') {
            ++expected;
        }
    }
    return finish();
}

// Reads the type-description sources into a manager of its own.
std::unique_ptr<MorivaDescrManager> readTypeDescription(const std::vector<std::string>& sources, std::string& error)
{
    std::string body = "Begin MorivaDescrManager\n";
    for (const std::string& source : sources)
        body += source + "\n";
    body += "End MorivaDescrManager\n";
    auto manager = std::make_unique<MorivaDescrManager>(CString());
    StreamReader reader{CString(body.c_str())};
    manager->read(reader);
    for (const std::string& source : sources)
        if (!checkMembers(*manager, source, error))
            return nullptr;
    return manager;
}

bool storeTypeDescription(MorivaDescrManager& manager, const std::string& path, std::string& error)
{
    if (!manager.save(MorivaObjectInfo(path.c_str(), 1), false)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

struct ObjectEntry {
    std::string name;
    MorivaClassDescr* descr = nullptr;
};

int memberCount(const MorivaClassDescr& descr)
{
    TByReferenceList<MorivaStructDescr> structs;
    descr.collectMemberStructs(structs);
    int count = 0;
    for (int i = 0; i < structs.getCount(); ++i)
        count += structs.getAt(i)->getMembers().getCount();
    return count;
}

// One line per object: name, class name, class id, subtype, version,
// manufacturer flag, own class version. The class named must be the one
// the key finds.
bool readObjects(const MorivaDescrManager& manager, const std::string& source, std::vector<ObjectEntry>& objects,
                 std::string& error)
{
    for (const std::string& line : lines(source)) {
        const std::vector<std::string> w = words(line);
        if (w.empty() || w[0].rfind("//", 0) == 0)
            continue;
        if (w.size() != 7) {
            error = "object line needs 7 fields: " + line;
            return false;
        }
        bool ok = true;
        const auto number = [&](int i) {
            bool converted = false;
            const WORD value = convertToUInt16(w[static_cast<std::size_t>(i)].c_str(), converted);
            ok = ok && converted;
            return value;
        };
        const MorivaClassKey key(number(2), number(3), number(4), w[5] == "1", number(6));
        if (!ok) {
            error = "class key is no number: " + line;
            return false;
        }
        MorivaClassDescr* descr = manager.getClassDescr(key);
        if (descr == nullptr || descr->getName() != w[1].c_str()) {
            error = "no class " + w[1] + " with the key of " + w[0];
            return false;
        }
        objects.push_back({w[0], descr});
    }
    return true;
}

bool storeLogicalModel(const std::vector<ObjectEntry>& objects, const std::string& path, std::string& error)
{
    LogicalModel model;
    model.setName(kModelName);
    model.getFileInfo().setHeaderText(CString("Logical model of ") + kFamilyText);
    model.getFileInfo().setSourceName(kModelName);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        auto* entry = new LogicalObjectModel();
        entry->setClassDescr(objects[i].descr);
        entry->setName(objects[i].name.c_str());
        entry->setObjectNumber(static_cast<WORD>(i + 1));
        model.getObjects().add(entry);
    }
    if (!model.store(LMObjectInfo(path.c_str(), 1, false), false)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool storePhysicalModel(const std::vector<ObjectEntry>& objects, const std::string& path, std::string& error)
{
    PhysicalModel model;
    model.setName(kModelName);
    model.setLogicalModelName(kModelName);
    model.setInfoText(CString("Short-name addresses of ") + kFamilyText);
    model.getFileInfo().setHeaderText(CString("Physical model of ") + kFamilyText);
    model.getFileInfo().setSourceName(kModelName);
    unsigned address = kFirstShortName;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const unsigned span = 8u * static_cast<unsigned>(memberCount(*objects[i].descr));
        for (const unsigned reserved : kReservedShortNames) {
            if (reserved >= address && reserved < address + span)
                address = (reserved / kShortNameStep + 1) * kShortNameStep;
        }
        auto* element = new PhysicalModelElement();
        element->setClassDescr(objects[i].descr);
        element->setName(objects[i].name.c_str());
        element->setObjectNumber(static_cast<WORD>(i + 1));
        element->setIndex(static_cast<WORD>(i));
        element->setAddress(static_cast<WORD>(address));
        model.getElements().add(element);
        address += (span + kShortNameStep - 1) / kShortNameStep * kShortNameStep;
    }
    if (!model.store(PMObjectInfo(path.c_str()), false)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool storeRules(const std::string& source, const std::string& path, std::string& error)
{
    RuleFactoryBase::setMaker(&CatalogueRuleFactory::make);
    RuleModel rules;
    {
        StreamReader reader{CString(source.c_str())};
        rules.read(reader);
    }
    // Every announced rule must be of a class the catalogue knows.
    StreamReader counter{CString(source.c_str())};
    counter.getToken();
    bool ok = false;
    const int announced = convertToInt32(counter.getToken(), ok);
    if (!ok || rules.hasCountError() || rules.getRuleCount() != announced) {
        error = "rules: " + std::to_string(rules.getRuleCount()) + " of " + std::to_string(announced) + " read";
        return false;
    }
    rules.getFileInfo().setHeaderText(CString("Rules of ") + kFamilyText);
    rules.getFileInfo().setSourceName(kModelName);
    if (!rules.store(ObjectInfo(path.c_str(), 1, false), false)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace

bool writeCosemTypeDescription(const std::string& sourceFolder, const std::string& path, std::string& error)
{
    std::string cosem;
    if (!readSource(sourceFolder, kCosemSource, cosem, error))
        return false;
    std::unique_ptr<MorivaDescrManager> manager = readTypeDescription({cosem}, error);
    return manager && storeTypeDescription(*manager, path, error);
}

bool writeCatalogue(const std::string& sourceFolder, const std::string& folder, std::string& error)
{
    std::string cosem, family, objectTable, ruleText;
    if (!readSource(sourceFolder, kCosemSource, cosem, error) ||
        !readSource(sourceFolder, kFamilySource, family, error) ||
        !readSource(sourceFolder, kObjectSource, objectTable, error) ||
        !readSource(sourceFolder, kRuleSource, ruleText, error))
        return false;
    std::unique_ptr<MorivaDescrManager> manager = readTypeDescription({cosem, family}, error);
    if (!manager)
        return false;
    std::vector<ObjectEntry> objects;
    const std::string base = folder + "/" + kModelName;
    return storeTypeDescription(*manager, folder + "/" + kTypeDescriptionFile, error) &&
           readObjects(*manager, objectTable, objects, error) &&
           storeLogicalModel(objects, base + "." + LogicalModel::kExtension, error) &&
           storePhysicalModel(objects, base + "." + PhysicalModel::kExtension, error) &&
           storeRules(ruleText, base + "." + RuleModel::kExtension, error);
}

} // namespace modelcat
