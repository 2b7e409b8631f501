#pragma once
// The process-wide registry of the meta-model's descriptors: type
// descriptors by id and by name, class descriptors by class key, and the
// object creators by class name. Created on first use, when it reads the
// type-description file named by the machine-wide settings; the application
// deletes it at exit (destroyInstance). It takes no lock itself: creation is
// thread-safe, everything after runs on one thread at a time.
#include <iosfwd>
#include <string>

#include "base/GeneralFileInfo.h"
#include "base/Singleton.h"
#include "base/StringKey.h"
#include "base/TByValueMap.h"
#include "meterinterfacecat/morivacat/MorivaClassDescr.h"
#include "meterinterfacecat/morivacat/MorivaClassKey.h"
#include "meterinterfacecat/morivacat/MorivaTypeDescr.h"
#include "platform/CString.h"
#include "platform/Types.h"

class ObjectInfo;
class MorivaPart;
class StreamReader;

// The typed data file of type descriptions.
class MorivaFileInfo : public GeneralFileInfo {
public:
    static constexpr const char* kFormatName = "TypeDescription_Version_V_1_0";

    MorivaFileInfo() : m_version(kFormatName) { setFormatName(m_version); }
    ~MorivaFileInfo() override = default;

private:
    CString m_version;
};

class MorivaDescrManager {
public:
    static constexpr const char* kSourceName = "TypeDescription";
    // Where the file name is set (below the program's machine-wide profile)
    // and what it is without a setting.
    static constexpr const char* kSettingsSection = "ZuraViv";
    static constexpr const char* kSettingsValue = "TypeDescription";
    static constexpr const char* kDefaultFileName = "ClassDescriptions";
    static constexpr const char* kExtension = "td";
    static constexpr int kBuiltinTypeCount = 24;

    // The manager, created (and the type-description file read) on first use.
    static MorivaDescrManager* getInstance();
    static void destroyInstance();

    // A manager of its own, outside the process-wide one, with the built-in
    // types and the entries of the file at that path (none for an empty
    // path). Sets the last error as the process-wide one's creation does.
    explicit MorivaDescrManager(const CString& fileName);
    MorivaDescrManager(const MorivaDescrManager&) = delete;
    MorivaDescrManager& operator=(const MorivaDescrManager&) = delete;
    virtual ~MorivaDescrManager();

    virtual void read(StreamReader& reader);
    virtual void write(std::ostream& out);
    // Reads the file the request names, adding to the entries held; true
    // when it opened.
    virtual bool load(const ObjectInfo& request);
    // Writes every entry into the file the request names.
    virtual bool save(const ObjectInfo& request, bool append);

    // The full path of the type-description file as the settings name it.
    static CString resolveFileName();

    // Lookups on the process-wide manager (created when missing). Each sets
    // the last error to 0, or to 27 when nothing is found.
    static MorivaClassDescr* findClassDescr(WORD classId, WORD subType, WORD version, bool manufacturerSpecific,
                                            WORD ownClassVersion);
    static MorivaClassDescr* findClassDescr(WORD classId, WORD subType, WORD version, bool manufacturerSpecific);
    static MorivaClassDescr* findClassDescr(WORD classId, WORD subType);
    static MorivaClassDescr* findClassDescr(WORD classId);
    static bool hasVostelClass(WORD classId, WORD version);
    static MorivaTypeDescr* findTypeById(WORD typeId);
    // A new part of the named type, owned by the caller; null when the name
    // is unknown or the type makes no part. The last error is not touched.
    static MorivaPart* findDescrByName(const CString& typeName);

    // The same on this manager.
    MorivaClassDescr* getClassDescr(const MorivaClassKey& key) const;
    MorivaTypeDescr* getTypeById(WORD typeId) const;
    MorivaTypeDescr* getTypeByName(const CString& typeName) const;
    MorivaPart* createPartByName(const CString& typeName) const;

    // The registered creator, else MorivaObject::create.
    MorivaObjectCreator getObjectCreator(const CString& className) const;
    void registerObjectCreator(const CString& className, MorivaObjectCreator creator);
    // Store the descriptor (owned by the manager from now on) in place of an
    // earlier one; last error 28 when the id or key was taken, else 0.
    void addTypeDescr(MorivaTypeDescr* descr);
    void addClassDescr(MorivaClassDescr* descr);

    // 0 or one of 26 to 29.
    static WORD getLastError();
    // Whether the last error is set; notLoaded tells a missing file (26).
    static bool hasError(bool& notLoaded);
    WORD getNextTypeId() const { return m_nextTypeId; }
    // The type-description file it was read from last.
    CString getFileName() const { return m_fileInfo.getFileName(); }

    int getTypeCount() const { return m_typesById.getCount(); }
    int getClassCount() const { return m_classesByKey.getCount(); }

private:
    using ClassesByName = TByValueMap<StringKey, MorivaClassDescr, 0>;
    struct CreatorCell {
        MorivaObjectCreator creator;
    };
    friend class SingletonSlot<MorivaDescrManager>;

    void registerBuiltinTypes();
    bool readFile(const CString& fileName);
    void readTypeEntry(StreamReader& reader);
    void readClassEntry(StreamReader& reader, ClassesByName& classesByName);
    static void setLastError(WORD code);

    TByValueMap<WORD, MorivaTypeDescr, 1> m_typesById;
    TByValueMap<MorivaClassKey, MorivaClassDescr, 1> m_classesByKey;
    TByValueMap<StringKey, CreatorCell, 1> m_objectCreators;
    MorivaFileInfo m_fileInfo;
    MorivaTypesByName m_typesByName;
    WORD m_nextTypeId = 0;
    // Replaced descriptors that another map or a member entry may still
    // point to; deleted with the manager.
    TByValueList<MorivaTypeDescr> m_replacedTypes;
    TByValueList<MorivaClassDescr> m_replacedClasses;

    // The process-wide manager of that file: one kept from an earlier one
    // that read the same text, else a new one.
    static MorivaDescrManager* keptOrRead(const CString& fileName);

    // Set on a process-wide manager while it holds only what its file gave:
    // the text it read and the last error its reading left.
    bool m_reusable = false;
    std::string m_readText;
    WORD m_readError = 0;

    static SingletonSlot<MorivaDescrManager> s_slot;
};
