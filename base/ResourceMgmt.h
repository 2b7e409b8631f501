#pragma once
// Texts looked up by number in string-table libraries, with the fall-back
// from the language library to the program's own table, and the library that
// a data file names for its texts of the form text@id.
#include <initializer_list>

#include "base/Singleton.h"
#include "base/TextFormat.h"
#include "platform/CString.h"
#include "platform/StringTable.h"
#include "platform/Types.h"

class ResourceMgmt {
public:
    // The category names the caller's area; it is not kept.
    explicit ResourceMgmt(const char* category = nullptr);
    virtual ~ResourceMgmt();

    // With a module: from that module. Without: from the library of
    // loadResourceLibrary when one is loaded, else from the current resource
    // module and then the program's own table. A missing text leaves out
    // empty (module or loaded library) or unchanged (the fall-back path).
    static bool loadString(CString& out, UINT id, HMODULE module = nullptr);
    // The text of the id, or fallback when it is missing or empty.
    static CString loadStringOr(UINT id, const char* fallback);

    // The text of the id (loaded without a module) filled by textFormat.
    // When the text is missing or its placeholders do not match the
    // arguments, out is unchanged and the result false.
    static bool formatString(CString& out, UINT id, std::initializer_list<textFormat::Arg> args);

    // Frees the library loaded before and loads the one at path (nothing
    // when the path is empty or the file is missing or malformed). Returns
    // whether a library is loaded now.
    static bool loadResourceLibrary(const char* path);
    // The same with the caller's handle in place of the process-wide one.
    static bool loadLibraryInto(const char* path, HMODULE& handle);
    // The library of loadResourceLibrary (may be none); valid until the next
    // loadResourceLibrary.
    static HMODULE getResourceLibrary();

    // The path of the library that a data file names by bare name inside the
    // language folder; empty when the name is not bare or no such file exists.
    static CString findLibraryInFolder(const CString& folder, const CString& bareName);

    // Resolves "|"-separated items of the form text@id against the module
    // (none: the library of loadResourceLibrary). allFound is false when an
    // id was missing or not a number.
    static CString resolveTextIds(const CString& text, bool& allFound, HMODULE module = nullptr);
    static CString resolveTextIdsSimple(const CString& text, HMODULE module = nullptr);

    // Size of the buffer a text is loaded into; longer texts are cut.
    static constexpr int LOAD_BUFFER_SIZE = 10000;
};

// The string-table library that the data file being read names, held while
// the file is read; its texts of the form text@id are translated against it.
class LinkedResourceMgmt : public SingletonBase {
public:
    // The existing instance (path ignored), else a new one that loads the
    // library at path (nothing when empty or missing).
    static LinkedResourceMgmt* getInstance(const char* path = "");
    // The existing instance, or null; creates none. A caller that finds
    // none and then creates one is the one that deletes it.
    static LinkedResourceMgmt* peekInstance();
    void deleteInstance() override;

    bool translate(CString& text) const;
    bool translateList(CString& text, const CString& separator) const;

    HMODULE getLibrary() const { return m_library; }

private:
    LinkedResourceMgmt() = default;
    ~LinkedResourceMgmt() override;

    friend class SingletonSlot<LinkedResourceMgmt>;
    HMODULE m_library = nullptr;
    static SingletonSlot<LinkedResourceMgmt> s_slot;
};
