#include "meterinterfacecat/morivacat/MorivaDescrManager.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <ostream>
#include <unordered_set>

#include "base/CAppRegistry.h"
#include "base/ConfigKeys.h"
#include "base/Conversion.h"
#include "base/FileString.h"
#include "base/StreamReader.h"
#include "meterinterfacecat/morivacat/MorivaAny.h"
#include "meterinterfacecat/morivacat/MorivaBitString.h"
#include "meterinterfacecat/morivacat/MorivaBool.h"
#include "meterinterfacecat/morivacat/MorivaEnum.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaObjectInfo.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaSimpleTypeDescr.h"
#include "meterinterfacecat/morivacat/MorivaStructDescr.h"
#include "meterinterfacecat/morivacat/MorivaSubClassDescr.h"
#include "meterinterfacecat/morivacat/MorivaTypeDescrFactory.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "meterinterfacecat/morivacat/MorivaVostelClassDescr.h"
#include "platform/AtomicFile.h"
#include "platform/TextFile.h"

SingletonSlot<MorivaDescrManager> MorivaDescrManager::s_slot;

namespace {

std::atomic<WORD> g_lastError{0};

const char kBodyBegin[] = "Begin";
const char kBodyEnd[] = "End";
const char kBodyName[] = "MorivaDescrManager";

struct BuiltinType {
    const char* name;
    partCreator creator;
};

// Their order gives their ids, 0 to 23.
const BuiltinType kBuiltinTypes[MorivaDescrManager::kBuiltinTypeCount] = {
    {"Any", &MorivaAny::create},
    {"Boolean", &MorivaBool::create},
    {"ClockBaseEnum", &MorivaClockBaseENUM::create},
    // The standard's clock status is unsigned.
    {"ClockStatus", &MorivaUInt8::create},
    {"Int8", &MorivaInt8::create},
    {"Int16", &MorivaInt16::create},
    {"Int32", &MorivaInt32::create},
    {"Int64", &MorivaInt64::create},
    {"OctetString", &MorivaOctetString::create},
    {"unit_enum", &MorivaUnitENUM::create},
    {"UTC", &MorivaOctetString::create},
    {"sort_enum", &MorivaSortEnum::create},
    {"enum", &MorivaEnum::create},
    {"writability_enum", &MorivaWritabilityENUM::create},
    {"UInt8", &MorivaUInt8::create},
    {"UInt16", &MorivaUInt16::create},
    {"UInt32", &MorivaUInt32::create},
    {"UInt64", &MorivaUInt64::create},
    {"VisibleString", &MorivaVisibleString::create},
    {"BitString", &MorivaBitString::create},
    {"PasswordOctetString", &MorivaOctetString::create},
    {"TimeOctetString", &MorivaOctetString::create},
    {"DateOctetString", &MorivaOctetString::create},
    {"UtcOctetString", &MorivaOctetString::create},
};

WORD toWord(const CString& text)
{
    return static_cast<WORD>(stringToUInt16(text));
}

template <class K, class V, int owns>
void collectValues(const TByValueMap<K, V, owns>& map, TByReferenceList<V>& list)
{
    std::unique_ptr<TMapIterator<K, V>> it(map.createIterator());
    while (it->hasMore())
        list.add(it->next());
}

// Moves the entries into an order in which every entry stands behind its
// dependencies. A pass that moves nothing means a dependency that is never
// written (an entry naming itself, or one whose dependency is written
// elsewhere or not at all); the rest then follows in its present order, so
// that the ordering always ends and no entry is lost.
template <class T, class Collect>
void orderByDependencies(TByReferenceList<T>& pending, TByReferenceList<T>& ordered, Collect collect)
{
    std::unordered_set<const T*> placed;
    for (int i = 0; i < ordered.getCount(); ++i)
        placed.insert(ordered.getAt(i));
    TByReferenceList<T> dependencies;
    while (pending.getCount() > 0) {
        bool moved = false;
        for (int i = 0; i < pending.getCount(); ++i) {
            T* entry = pending.getAt(i);
            collect(entry, dependencies);
            bool ready = true;
            for (int d = 0; d < dependencies.getCount() && ready; ++d)
                ready = placed.count(dependencies.getAt(d)) != 0;
            if (!ready)
                continue;
            // The entry that moves into index i waits for the next pass.
            pending.removeAt(i);
            ordered.add(entry);
            placed.insert(entry);
            moved = true;
        }
        if (!moved) {
            for (int i = 0; i < pending.getCount(); ++i)
                ordered.add(pending.getAt(i));
            pending.removeAll();
        }
    }
}

} // namespace

// ---- the process-wide manager

namespace {

// Every document and every new set of folders with the same class
// descriptions would read them again: a manager let go unchanged is kept,
// with the text it was read from, for the next one of the same text.
struct KeptManager {
    std::mutex lock;
    std::unique_ptr<MorivaDescrManager> manager;
};

KeptManager& kept()
{
    // Never destroyed: managers may be let go while the program exits.
    static KeptManager* k = new KeptManager();
    return *k;
}

bool readText(const CString& fileName, std::string& text)
{
    constexpr std::size_t kMaxText = 64u << 20;
    return !fileName.IsEmpty() && platform::readWholeFile(platform::toFileSystemPath(fileName), text, kMaxText) == 0;
}

} // namespace

MorivaDescrManager* MorivaDescrManager::keptOrRead(const CString& fileName)
{
    std::string text;
    const bool readable = readText(fileName, text);
    {
        std::lock_guard<std::mutex> guard(kept().lock);
        std::unique_ptr<MorivaDescrManager>& manager = kept().manager;
        if (readable && manager && manager->m_readText == text) {
            // What it writes and reads later names this file.
            manager->m_fileInfo.setFileName(fileName);
            setLastError(manager->m_readError);
            return manager.release();
        }
    }
    auto* manager = new MorivaDescrManager(fileName);
    // Kept only if the file did not change while it was read.
    std::string after;
    if (readable && readText(fileName, after) && after == text) {
        manager->m_readText = std::move(text);
        manager->m_readError = getLastError();
        manager->m_reusable = true;
    }
    return manager;
}

MorivaDescrManager* MorivaDescrManager::getInstance()
{
    return s_slot.getOrCreate([] { return keptOrRead(resolveFileName()); });
}

void MorivaDescrManager::destroyInstance()
{
    std::unique_ptr<MorivaDescrManager> manager(s_slot.release());
    if (!manager || !manager->m_reusable)
        return;
    std::lock_guard<std::mutex> guard(kept().lock);
    kept().manager = std::move(manager);
}

CString MorivaDescrManager::resolveFileName()
{
    CAppRegistry settings(HKEY_LOCAL_MACHINE, RegistryScope::Profile, CString(), true, CString());
    const CString name = settings.readString(kSettingsSection, kSettingsValue, kDefaultFileName);
    return FileString(name, CString(), CString(), CString(), kExtension, CString(), true,
                      DefaultFolderKind::ProgramFolder);
}

MorivaDescrManager::MorivaDescrManager(const CString& fileName)
{
    registerBuiltinTypes();
    const MorivaObjectInfo request(fileName, 1);
    const bool opened = readFile(request.getName());
    setLastError(opened ? MorivaError::kNoError : MorivaError::kTypeDescriptionNotRead);
}

MorivaDescrManager::~MorivaDescrManager()
{
    m_typesByName.removeAll();
}

void MorivaDescrManager::registerBuiltinTypes()
{
    for (const BuiltinType& builtin : kBuiltinTypes) {
        const WORD id = m_nextTypeId++;
        addTypeDescr(new MorivaSimpleTypeDescr(id, builtin.name, builtin.creator));
    }
}

bool MorivaDescrManager::readFile(const CString& fileName)
{
    if (fileName.IsEmpty())
        return false;
    m_fileInfo.setFileName(fileName);
    const bool opened = m_fileInfo.openForReadingDefault();
    if (opened) {
        if (std::istream* in = m_fileInfo.openForReading(CString(), 0)) {
            StreamReader reader(*in);
            read(reader);
        }
    }
    m_fileInfo.close();
    return opened;
}

bool MorivaDescrManager::load(const ObjectInfo& request)
{
    return readFile(request.getName());
}

bool MorivaDescrManager::save(const ObjectInfo& request, bool append)
{
    m_fileInfo.setFileName(request.getName());
    m_fileInfo.setSourceName(kSourceName);
    if (!m_fileInfo.openForWritingChecked(append)) {
        m_fileInfo.close();
        return false;
    }
    if (std::ostream* out = m_fileInfo.openForWriting(CString()))
        write(*out);
    return m_fileInfo.close();
}

// ---- reading

void MorivaDescrManager::read(StreamReader& reader)
{
    m_reusable = false;
    reader.getToken();
    reader.getToken();

    {
        TByReferenceList<MorivaTypeDescr> types;
        collectValues(m_typesById, types);
        for (int i = 0; i < types.getCount(); ++i)
            m_typesByName.setAt(StringKey(types.getAt(i)->getName()), types.getAt(i));
    }

    ClassesByName classesByName;
    for (;;) {
        ++m_nextTypeId;
        const CString keyword = reader.getToken();
        if (keyword == "Class")
            readClassEntry(reader, classesByName);
        else if (keyword == "Type")
            readTypeEntry(reader);
        else
            break;
    }
    reader.getToken();
}

void MorivaDescrManager::readTypeEntry(StreamReader& reader)
{
    const CString kind = reader.getToken();
    if (kind.IsEmpty())
        return;
    const CString name = reader.getToken();
    MorivaTypeDescr* descr = MorivaTypeDescrFactory::createDescr(kind, m_nextTypeId, name);
    if (descr == nullptr)
        return;
    // Registered before its body, so that the body may name the type itself.
    m_typesByName.setAt(StringKey(name), descr);
    descr->read(reader, m_typesByName);
    addTypeDescr(descr);
}

void MorivaDescrManager::readClassEntry(StreamReader& reader, ClassesByName& classesByName)
{
    const CString name = reader.getToken();
    const WORD classId = toWord(reader.getToken());
    MorivaClassDescr::Group group;
    group.setFromText(reader.getToken());
    const WORD version = toWord(reader.getToken());
    const WORD subType = toWord(reader.getToken());
    const CString superName = reader.getToken();
    const WORD ownClassVersion = toWord(reader.getToken());

    MorivaClassDescr* superClass = nullptr;
    if (superName != keys::model::kNoSuperClass)
        classesByName.lookup(StringKey(superName), superClass);

    auto* structDescr = new MorivaStructDescr(m_nextTypeId, name);
    structDescr->readBody(reader, m_typesByName);

    // A taken id or key outweighs a taken name, so that the more serious
    // finding is the one left.
    MorivaTypeDescr* sameName = nullptr;
    const bool nameTaken = m_typesByName.lookup(StringKey(name), sameName);
    m_typesByName.setAt(StringKey(name), structDescr);
    addTypeDescr(structDescr);
    const bool idTaken = getLastError() == MorivaError::kAlreadyRegistered;

    const MorivaObjectCreator creator = getObjectCreator(name);
    MorivaClassDescr* descr = nullptr;
    if (subType != 0) {
        descr = new MorivaSubClassDescr(subType, ownClassVersion, structDescr, creator,
                                        dynamic_cast<MorivaVostelClassDescr*>(superClass));
    } else if (group.getKind() == MorivaClassDescr::Group::kVostel) {
        descr = new MorivaVostelClassDescr(classId, version, ownClassVersion, structDescr, creator, superClass);
    } else {
        descr = new MorivaClassDescr(classId, version, ownClassVersion, structDescr, creator);
    }
    classesByName.setAt(StringKey(name), descr);
    addClassDescr(descr);
    const bool keyTaken = getLastError() == MorivaError::kAlreadyRegistered;

    if (idTaken || keyTaken)
        setLastError(MorivaError::kAlreadyRegistered);
    else
        setLastError(nameTaken ? MorivaError::kClassNameExists : MorivaError::kNoError);
}

// ---- writing

void MorivaDescrManager::write(std::ostream& out)
{
    out << kBodyBegin << ' ' << kBodyName << ' ' << std::endl;

    TByReferenceList<MorivaTypeDescr> pendingTypes;
    collectValues(m_typesById, pendingTypes);
    TByReferenceList<MorivaClassDescr> pendingClasses;
    collectValues(m_classesByKey, pendingClasses);

    // Class structures are written inside their class entries.
    for (int c = 0; c < pendingClasses.getCount(); ++c) {
        int index = 0;
        const MorivaTypeDescr* structDescr = pendingClasses.getAt(c)->getStructDescr();
        while (pendingTypes.find(structDescr, index))
            pendingTypes.removeAt(index);
    }

    TByReferenceList<MorivaTypeDescr> types;
    orderByDependencies(pendingTypes, types,
                        [](MorivaTypeDescr* type, TByReferenceList<MorivaTypeDescr>& list) {
                            type->collectDependencies(list);
                        });
    for (int i = 0; i < types.getCount(); ++i) {
        MorivaTypeDescr* type = types.getAt(i);
        // The built-ins are not written.
        if (dynamic_cast<MorivaSimpleTypeDescr*>(type) == nullptr)
            type->write(out);
    }

    TByReferenceList<MorivaClassDescr> classes;
    orderByDependencies(pendingClasses, classes,
                        [](MorivaClassDescr* descr, TByReferenceList<MorivaClassDescr>& list) {
                            descr->collectDependencies(list);
                        });
    for (int i = 0; i < classes.getCount(); ++i)
        classes.getAt(i)->write(out);

    out << kBodyEnd << ' ' << kBodyName << std::endl;
}

// ---- lookups

MorivaClassDescr* MorivaDescrManager::getClassDescr(const MorivaClassKey& key) const
{
    MorivaClassDescr* descr = nullptr;
    m_classesByKey.lookup(key, descr);
    setLastError(descr != nullptr ? MorivaError::kNoError : MorivaError::kClassOrTypeNotFound);
    return descr;
}

MorivaTypeDescr* MorivaDescrManager::getTypeById(WORD typeId) const
{
    MorivaTypeDescr* descr = nullptr;
    m_typesById.lookup(typeId, descr);
    setLastError(descr != nullptr ? MorivaError::kNoError : MorivaError::kClassOrTypeNotFound);
    return descr;
}

MorivaTypeDescr* MorivaDescrManager::getTypeByName(const CString& typeName) const
{
    MorivaTypeDescr* descr = nullptr;
    m_typesByName.lookup(StringKey(typeName), descr);
    return descr;
}

MorivaPart* MorivaDescrManager::createPartByName(const CString& typeName) const
{
    const MorivaTypeDescr* descr = getTypeByName(typeName);
    return descr != nullptr ? descr->createPart() : nullptr;
}

MorivaClassDescr* MorivaDescrManager::findClassDescr(WORD classId, WORD subType, WORD version,
                                                     bool manufacturerSpecific, WORD ownClassVersion)
{
    return getInstance()->getClassDescr(
        MorivaClassKey(classId, subType, version, manufacturerSpecific, ownClassVersion));
}

MorivaClassDescr* MorivaDescrManager::findClassDescr(WORD classId, WORD subType, WORD version,
                                                     bool manufacturerSpecific)
{
    return findClassDescr(classId, subType, version, manufacturerSpecific, 0);
}

MorivaClassDescr* MorivaDescrManager::findClassDescr(WORD classId, WORD subType)
{
    return findClassDescr(classId, subType, 0, false, 0);
}

MorivaClassDescr* MorivaDescrManager::findClassDescr(WORD classId)
{
    return findClassDescr(classId, 0, 0, false, 0);
}

bool MorivaDescrManager::hasVostelClass(WORD classId, WORD version)
{
    return findClassDescr(classId, 0, version, true, 0) != nullptr;
}

MorivaTypeDescr* MorivaDescrManager::findTypeById(WORD typeId)
{
    return getInstance()->getTypeById(typeId);
}

MorivaPart* MorivaDescrManager::findDescrByName(const CString& typeName)
{
    return getInstance()->createPartByName(typeName);
}

// ---- registration

MorivaObjectCreator MorivaDescrManager::getObjectCreator(const CString& className) const
{
    CreatorCell* cell = nullptr;
    const MorivaObjectCreator creator =
        m_objectCreators.lookup(StringKey(className), cell) ? cell->creator : &MorivaObject::create;
    setLastError(creator != nullptr ? MorivaError::kNoError : MorivaError::kClassOrTypeNotFound);
    return creator;
}

void MorivaDescrManager::registerObjectCreator(const CString& className, MorivaObjectCreator creator)
{
    m_reusable = false;
    CreatorCell* cell = nullptr;
    if (m_objectCreators.lookup(StringKey(className), cell))
        cell->creator = creator;
    else
        m_objectCreators.setAt(StringKey(className), new CreatorCell{creator});
}

void MorivaDescrManager::addTypeDescr(MorivaTypeDescr* descr)
{
    m_reusable = false;
    if (descr == nullptr)
        return;
    MorivaTypeDescr* old = nullptr;
    const bool taken = m_typesById.lookup(descr->getId(), old);
    setLastError(taken ? MorivaError::kAlreadyRegistered : MorivaError::kNoError);
    if (taken && old != descr)
        m_replacedTypes.add(old);
    m_typesById.setAt(descr->getId(), descr);
}

void MorivaDescrManager::addClassDescr(MorivaClassDescr* descr)
{
    m_reusable = false;
    if (descr == nullptr)
        return;
    const std::unique_ptr<MorivaClassKey> key(descr->makeKey());
    MorivaClassDescr* old = nullptr;
    const bool taken = m_classesByKey.lookup(*key, old);
    setLastError(taken ? MorivaError::kAlreadyRegistered : MorivaError::kNoError);
    if (taken && old != descr)
        m_replacedClasses.add(old);
    m_classesByKey.setAt(*key, descr);
}

// ---- last error

WORD MorivaDescrManager::getLastError()
{
    return g_lastError.load();
}

bool MorivaDescrManager::hasError(bool& notLoaded)
{
    const WORD code = getLastError();
    notLoaded = code == MorivaError::kTypeDescriptionNotRead;
    return code != MorivaError::kNoError;
}

void MorivaDescrManager::setLastError(WORD code)
{
    g_lastError.store(code);
}
