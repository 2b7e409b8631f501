/*
 * Implements the registry calls on two text files, one for the user and one for the machine. A
 * handle stands for a hive, a path and access rights, not for a node in memory. Reading calls
 * fetch the file anew and look the path up in a shared parsed tree. Changing calls go through
 * modifyHive, which locks, reads, changes a private copy and replaces the file. Three mutexes
 * guard the handle table, the parsed trees and the last damage message; the lock file guards the
 * store between processes.
 */
#include "platform/Registry.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

#include "platform/PercentEscape.h"
#include "platform/AtomicFile.h"
#include "platform/Cp1252.h"
#include "platform/Folders.h"
#include "platform/OtherProgramWait.h"
#include "platform/OwnedFd.h"

// Store file format (text, CR LF line ends; every name and data field is
// escaped so that it holds no tab, line break or byte outside printable
// ASCII: such bytes and '%' are written as %XX):
//   QuorlaRegistry<TAB>1
//   K[<TAB>name]...                   a key, by its full path (none = root)
//   V<TAB>type<TAB>name<TAB>data      a value of the key above it
//   End
// The end line tells a complete file from a truncated one.

namespace {

constexpr size_t kMaxKeyName = 255;
constexpr size_t kMaxValueName = 16383;
constexpr size_t kMaxValueSize = platform::kMaxRegistryValueSize;
constexpr size_t kMaxDepth = 512;
// Applies to reading and writing alike: modifyHive refuses to store a text that loadShared would
// later reject as too large.
constexpr size_t kMaxStoreFile = 32u << 20;
const char kHeader[] = "QuorlaRegistry\t1";
const char kEnd[] = "End";

// Asking for any of these rights on a hive that is not writable makes the open fail, instead of
// the first change through the handle.
constexpr REGSAM kWriteRights = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK | KEY_DELETE_RIGHT
    | 0x00040000 /* WRITE_DAC */ | 0x00080000 /* WRITE_OWNER */;

struct Value {
    std::string name;
    DWORD type = REG_NONE;
    std::string data;
};

// Names keep the spelling they were first written with, but are compared ignoring case. Subkeys
// are held by pointer, so a Key keeps its address when its neighbours are inserted or removed.
struct Key {
    std::string name;
    std::vector<Value> values;                 // in the order first written
    std::vector<std::unique_ptr<Key>> subkeys; // sorted by name, ignoring case
};

using Path = std::vector<std::string>;

bool lessNoCase(const std::unique_ptr<Key>& k, const std::string& name)
{
    return cp1252::compareNoCase(k->name, name) < 0;
}

// A binary search: it relies on subkeys being sorted by the same comparison that addSub inserts
// with.
Key* findSub(Key& key, const std::string& name)
{
    auto it = std::lower_bound(key.subkeys.begin(), key.subkeys.end(), name, lessNoCase);
    if (it != key.subkeys.end() && cp1252::equalNoCase((*it)->name, name))
        return it->get();
    return nullptr;
}

// Inserts at the sorted place without looking for an equal name, so the caller must have had null
// from findSub first.
Key* addSub(Key& key, const std::string& name)
{
    auto it = std::lower_bound(key.subkeys.begin(), key.subkeys.end(), name, lessNoCase);
    auto k = std::make_unique<Key>();
    k->name = name;
    return key.subkeys.insert(it, std::move(k))->get();
}

// The pointer leads into the vector and is good only until a value is added to or removed from the
// key.
Value* findValue(Key& key, const std::string& name)
{
    for (auto& v : key.values)
        if (cp1252::equalNoCase(v.name, name))
            return &v;
    return nullptr;
}

// An empty path gives the starting key itself; null as soon as one level is missing.
Key* walk(Key& from, const Path& path)
{
    Key* k = &from;
    for (const auto& n : path) {
        k = findSub(*k, n);
        if (!k)
            return nullptr;
    }
    return k;
}

// ---- text form ----




void serialiseKey(std::string& out, const Key& key, Path& path)
{
    // Each key line repeats the whole path from the root, so reading needs no nesting state. The
    // root itself is a bare "K".
    out += 'K';
    for (const auto& n : path) {
        out += '\t';
        platform::percentEscapeInto(out, n);
    }
    out += "\r\n";
    for (const auto& v : key.values) {
        out += "V\t";
        out += std::to_string(v.type);
        out += '\t';
        platform::percentEscapeInto(out, v.name);
        out += '\t';
        platform::percentEscapeInto(out, v.data);
        out += "\r\n";
    }
    for (const auto& sub : key.subkeys) {
        // path is one working list for the whole recursion: each level adds its name and takes it
        // off again, leaving the list as it was found.
        path.push_back(sub->name);
        serialiseKey(out, *sub, path);
        path.pop_back();
    }
}

std::string serialise(const Key& root)
{
    std::string out = kHeader;
    out += "\r\n";
    Path path;
    serialiseKey(out, root, path);
    out += kEnd;
    out += "\r\n";
    return out;
}

// Gives at least one field, even for an empty line, so parse may look at f[0] unchecked. The
// fields are views into the line and copy nothing. An empty last field counts, which lets a value
// without data still have its four.
std::vector<std::string_view> splitTabs(std::string_view line)
{
    std::vector<std::string_view> f;
    size_t start = 0;
    for (;;) {
        size_t t = line.find('\t', start);
        if (t == std::string_view::npos) {
            f.push_back(line.substr(start));
            return f;
        }
        f.push_back(line.substr(start, t - start));
        start = t + 1;
    }
}

bool parseType(std::string_view s, DWORD& type)
{
    // Ten digits are enough for the largest DWORD, 4294967295, and cannot overflow the 64-bit sum;
    // 4294967296 has ten as well and is caught by the range test below.
    if (s.empty() || s.size() > 10)
        return false;
    std::uint64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + static_cast<unsigned>(c - '0');
    }
    if (v > 0xFFFFFFFFu)
        return false;
    type = static_cast<DWORD>(v);
    return true;
}

// Fills root, which must come in empty. On failure root may hold the lines read so far, so callers
// throw it away; error then names the line and the reason.
bool parse(std::string_view text, Key& root, std::string& error)
{
    if (text.size() > kMaxStoreFile) {
        error = "file too large";
        return false;
    }
    size_t pos = 0;
    size_t lineNo = 0;
    Key* current = nullptr;
    bool ended = false;
    std::string name;
    std::string data;
    auto fail = [&](const char* why) {
        error = "line " + std::to_string(lineNo) + ": " + why;
        return false;
    };
    while (pos < text.size()) {
        ++lineNo;
        size_t nl = text.find('\n', pos);
        // Every line, the end line included, must be closed by a line break; a file cut in the
        // middle of a line is caught here.
        if (nl == std::string_view::npos)
            return fail("incomplete last line");
        std::string_view line = text.substr(pos, nl - pos);
        pos = nl + 1;
        // Lines ended by a bare LF are accepted as well.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (ended)
            return fail("text after the end line");
        if (lineNo == 1) {
            if (line != kHeader)
                return fail("not a settings store");
            continue;
        }
        if (line == kEnd) {
            ended = true;
            continue;
        }
        auto f = splitTabs(line);
        if (f[0] == "K") {
            // The first field is the "K", so the rest are levels. The limit also bounds the
            // recursion of serialiseKey and copyOf.
            if (f.size() - 1 > kMaxDepth)
                return fail("keys nested too deep");
            current = &root;
            for (size_t i = 1; i < f.size(); ++i) {
                // An empty name or one with a backslash could never be reached through
                // splitSubKey, so it is taken as damage.
                if (!platform::percentUnescape(f[i], name, kMaxKeyName) || name.empty() || name.find('\\') != std::string::npos)
                    return fail("bad key name");
                // Levels not yet seen are made on the way, and a path that was already given leads
                // back to the same key, so parents need no line of their own before their
                // children.
                Key* next = findSub(*current, name);
                current = next ? next : addSub(*current, name);
            }
        } else if (f[0] == "V") {
            if (!current)
                return fail("value before any key");
            DWORD type = 0;
            if (f.size() != 4 || !parseType(f[1], type))
                return fail("bad value line");
            if (!platform::percentUnescape(f[2], name, kMaxValueName))
                return fail("bad value name");
            if (!platform::percentUnescape(f[3], data, kMaxValueSize))
                return fail("bad value data");
            // Compared ignoring case: "Size" and "size" in one key are one value given twice.
            if (findValue(*current, name))
                return fail("value given twice");
            current->values.push_back(Value{name, type, data});
        } else {
            return fail("unknown line");
        }
    }
    if (lineNo == 0)
        return true; // an empty file is an empty store
    // A file that has its header but lost its tail ends up here, so a shortened store is never
    // taken for a smaller one.
    if (!ended)
        return fail("end line missing");
    return true;
}

// ---- the two trees ----

enum class Hive { User, Machine };

std::atomic<bool> g_machineWritable{false};
// Counts the writes of this process. registryStamp puts it in front of the file data, so a change
// made here alters the stamp in any case.
std::atomic<std::uint64_t> g_changes{0};

// <file>.damaged-<time>, or with -2, -3 … after it when that name is taken.
bool keepAside(const std::string& file)
{
    const std::string base = file + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    for (int n = 1; n <= 100; ++n) {
        const int e = platform::renameNoReplace(file, n == 1 ? base : base + "-" + std::to_string(n));
        if (e == 0)
            return true;
        // Only a taken name leads to the next one; any other failure ends the attempt. When all
        // 100 names are taken the result is false as well, and modifyHive then leaves the damaged
        // file as it is.
        if (e != EEXIST)
            return false;
    }
    return false;
}
std::mutex g_damageMutex;
std::string g_lastDamage;

// Empty when there is no folder for the hive. Reading takes that as a missing store, a change as
// access denied.
std::string hiveFile(Hive hive)
{
    std::string folder = hive == Hive::User ? platform::userConfigFolder() : platform::machineConfigFolder();
    if (folder.empty())
        return {};
    return folder + (hive == Hive::User ? "/registry-user.txt" : "/registry-machine.txt");
}

bool hiveWritable(Hive hive)
{
    return hive == Hive::User || g_machineWritable.load();
}

void reportDamage(const std::string& file, const std::string& why)
{
    std::string msg = "settings store " + file + " is damaged (" + why + "); it is treated as empty";
    std::lock_guard<std::mutex> lock(g_damageMutex);
    // Every read of a damaged store comes through here, so the same message is printed only once
    // in a row.
    if (msg != g_lastDamage)
        std::fprintf(stderr, "%s\n", msg.c_str());
    g_lastDamage = msg;
}

// Missing and Damaged both stand for an empty tree that may be written. ReadError says nothing
// about the content, so no change may build on it.
enum class Load { Ok, Missing, Damaged, ReadError };

// Copies the whole subtree, so that a change can edit it without touching the tree that readers
// share.
std::unique_ptr<Key> copyOf(const Key& key)
{
    auto copy = std::make_unique<Key>();
    copy->name = key.name;
    copy->values = key.values;
    copy->subkeys.reserve(key.subkeys.size());
    for (const auto& sub : key.subkeys)
        copy->subkeys.push_back(copyOf(*sub));
    return copy;
}

// Every call reads the store anew (other processes share it), but parsing
// is most of a read and the text seldom changes between two: the tree of
// the text last parsed serves again while the file holds the same text.
// Readers share that tree and never change it; a change works on a copy.
struct ParsedStore {
    // Compared in full with the file's present text, so a change by another process is noticed
    // whatever the file times say.
    std::string text;
    // Shared ownership: a reader that still holds the old tree keeps it alive when a newer one
    // takes its place here.
    std::shared_ptr<Key> tree;
};
std::mutex g_parsedMutex;
std::unordered_map<std::string, ParsedStore> g_parsed;

Load loadShared(const std::string& file, std::shared_ptr<Key>& root)
{
    // root is never null on return, whatever the result. Reading calls can therefore ignore the
    // result and simply find no keys.
    root = std::make_shared<Key>();
    if (file.empty())
        return Load::Missing;
    std::string text;
    int e = platform::readWholeFile(file, text, kMaxStoreFile);
    if (e == ENOENT)
        return Load::Missing;
    std::string why;
    if (e == EFBIG) {
        why = "file too large";
    } else if (e != 0) {
        // Not reported as damage: the file may be perfectly good and only unreadable at the
        // moment.
        return Load::ReadError;
    } else {
        {
            // Held for the lookup and again for the store, but not while parsing. Two threads may
            // thus parse the same text at once; each gets a valid tree and the later one stays in
            // the map.
            std::lock_guard<std::mutex> lock(g_parsedMutex);
            auto it = g_parsed.find(file);
            if (it != g_parsed.end() && it->second.text == text) {
                root = it->second.tree;
                return Load::Ok;
            }
        }
        if (parse(text, *root, why)) {
            std::lock_guard<std::mutex> lock(g_parsedMutex);
            g_parsed[file] = ParsedStore{std::move(text), root};
            return Load::Ok;
        }
    }
    // The failed parse may have left part of the keys behind, so a fresh empty tree replaces them.
    root = std::make_shared<Key>();
    reportDamage(file, why);
    return Load::Damaged;
}

// For changes only: the deep copy costs more than loadShared, but the caller may edit it freely.
Load loadTree(const std::string& file, std::unique_ptr<Key>& root)
{
    std::shared_ptr<Key> shared;
    Load loaded = loadShared(file, shared);
    root = copyOf(*shared);
    return loaded;
}

LONG statusOfErrno(int e)
{
    return (e == EACCES || e == EPERM || e == EROFS) ? ERROR_ACCESS_DENIED : ERROR_CANTWRITE;
}

// Runs one change as a read-modify-write under an exclusive lock shared by
// every process, and stores the result when the change reports one.
template <class Change>
LONG modifyHive(Hive hive, Change&& change)
{
    // Checked before anything is created, so a refused change leaves no folder and no lock file.
    if (!hiveWritable(hive))
        return ERROR_ACCESS_DENIED;
    if (hive == Hive::Machine && !platform::makeFolders(platform::machineConfigFolder(), 0700))
        return ERROR_ACCESS_DENIED;
    std::string file = hiveFile(hive);
    if (file.empty())
        return ERROR_ACCESS_DENIED;
    // The store file itself is replaced by every write, so the lock lives
    // on a file of its own; it goes on every road out.
    const platform::OwnedFd lockFd(::open((file + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (!lockFd)
        return statusOfErrno(errno);
    const std::string what = "The program's settings in " + file + " are being changed by another program at this "
                             "moment. This change waits until that one is done; stopped, it is not made.";
    if (const LONG held = platform::statusOfLockWait(
            platform::lockWhenFree(lockFd.get(), LOCK_EX, what, platform::kSharedFileLockWaitMs), ERROR_CANTWRITE))
        return held;
    std::unique_ptr<Key> root;
    // Must come after the lock is held. A tree read earlier could lack what another process wrote
    // meanwhile, and storing it would undo that change.
    Load loaded = loadTree(file, root);
    LONG rc = ERROR_SUCCESS;
    if (loaded == Load::ReadError) {
        // Never overwrite what could not be read.
        rc = ERROR_CANTREAD;
    } else {
        bool changed = false;
        rc = change(*root, changed);
        // A change that fails or reports nothing new writes nothing; a damaged store then also
        // stays where it is.
        if (rc == ERROR_SUCCESS && changed) {
            std::string text = serialise(*root);
            if (text.size() > kMaxStoreFile) {
                rc = ERROR_CANTWRITE;
            } else {
                // Through a link to the file it points to, which is the one
                // kept aside when damaged, under a name nothing has yet; or
                // it is not written over at all.
                std::string target;
                // The order matters: first the real file behind a link is found, then a damaged
                // one is moved aside, and only then is the new text written. A failure at any step
                // skips the rest.
                if (const int e = platform::resolveWriteTarget(file, target))
                    rc = statusOfErrno(e);
                else if (loaded == Load::Damaged && !keepAside(target))
                    rc = ERROR_CANTWRITE;
                else if (const int e = platform::writeFileAtomically(target, text, 0600))
                    rc = statusOfErrno(e);
                // Counted after a failed write too, which at worst changes the stamp without need.
                ++g_changes;
            }
        }
    }
    return rc;
}

// ---- handles ----

struct OpenKey {
    // A path instead of a pointer, because trees come and go with each read. The key may vanish
    // while the handle is open; the next use then finds nothing at the path.
    Hive hive = Hive::User;
    Path path;
    REGSAM access = 0;
    bool predefined = false;
};

std::mutex g_handleMutex;
std::unordered_map<std::uintptr_t, OpenKey> g_handles;
std::uintptr_t g_nextHandle = 0x1000;

bool predefinedKey(HKEY h, OpenKey& out)
{
    // out is overwritten even when the handle turns out not to be predefined; resolve fills it
    // again from the table.
    out = OpenKey{};
    out.predefined = true;
    out.access = KEY_ALL_ACCESS;
    if (h == HKEY_CURRENT_USER) {
        out.hive = Hive::User;
    } else if (h == HKEY_LOCAL_MACHINE) {
        out.hive = Hive::Machine;
    } else if (h == HKEY_CLASSES_ROOT) {
        // Held in the user's store under Software\Classes, so "X" below this root and
        // "Software\Classes\X" below HKEY_CURRENT_USER are the same key.
        out.hive = Hive::User;
        out.path = {"Software", "Classes"};
    } else {
        return false;
    }
    return true;
}

LONG resolve(HKEY h, OpenKey& out)
{
    if (predefinedKey(h, out))
        return ERROR_SUCCESS;
    std::lock_guard<std::mutex> lock(g_handleMutex);
    auto it = g_handles.find(reinterpret_cast<std::uintptr_t>(h));
    if (it == g_handles.end())
        return ERROR_INVALID_HANDLE;
    // A copy, so the caller goes on without the lock and is not disturbed when another thread
    // closes the handle.
    out = it->second;
    return ERROR_SUCCESS;
}

HKEY newHandle(OpenKey key)
{
    std::lock_guard<std::mutex> lock(g_handleMutex);
    std::uintptr_t id = g_nextHandle;
    g_nextHandle += 8;
    // Jumps over 0x80000000 to 0x800000FF, where the predefined handles of Windows lie, so that a
    // table handle is not taken for one of them.
    if ((id & ~std::uintptr_t{0xFF}) == 0x80000000u) {
        id = 0x80001000u;
        g_nextHandle = id + 8;
    }
    g_handles.emplace(id, std::move(key));
    return reinterpret_cast<HKEY>(id);
}

// Empty parts are skipped: "\Software\\App\" gives "Software" and "App". Null or an empty text
// gives an empty path, which means the handle's own key. False only for a name that is too long.
bool splitSubKey(LPCSTR sub, Path& out)
{
    out.clear();
    if (!sub)
        return true;
    std::string_view s(sub);
    size_t start = 0;
    // Ends after the last part, for which b is the size of the text and start becomes one more.
    while (start <= s.size()) {
        size_t b = s.find('\\', start);
        if (b == std::string_view::npos)
            b = s.size();
        if (b > start) {
            if (b - start > kMaxKeyName)
                return false;
            out.emplace_back(s.substr(start, b - start));
        }
        start = b + 1;
    }
    return true;
}

Path joined(const Path& a, const Path& b)
{
    Path p = a;
    p.insert(p.end(), b.begin(), b.end());
    return p;
}

// A null name and an empty one both mean the key's unnamed value.
std::string valueName(LPCSTR name)
{
    return name ? std::string(name) : std::string();
}

// Finds the key of a handle, plus a relative path below it. A handle's own
// key that has gone gives ERROR_KEY_DELETED; a predefined root always
// exists, even when its levels were never written (then `empty` stands in).
LONG findKey(Key& root, const OpenKey& ref, const Path& below, Key& empty, Key*& out)
{
    out = nullptr;
    Key* base = walk(root, ref.path);
    if (!base) {
        if (!ref.predefined)
            return ERROR_KEY_DELETED;
        if (!below.empty())
            return ERROR_FILE_NOT_FOUND;
        out = &empty;
        return ERROR_SUCCESS;
    }
    out = walk(*base, below);
    return out ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

// The same for a change: a predefined root's levels are made on demand.
LONG findKeyForChange(Key& root, const OpenKey& ref, const Path& below, Key*& out, bool& changed)
{
    out = nullptr;
    Key* base = walk(root, ref.path);
    if (!base) {
        if (!ref.predefined)
            return ERROR_KEY_DELETED;
        base = &root;
        for (const auto& n : ref.path) {
            Key* next = findSub(*base, n);
            base = next ? next : addSub(*base, n);
        }
        // The new levels count as a change, so they are stored when the caller's change succeeds,
        // even if it does nothing else.
        changed = true;
    }
    out = walk(*base, below);
    return out ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

// With no buffer but a size pointer it only reports the size. A buffer that is too small stays
// untouched: for 6 bytes of data and room for 4, the size becomes 6 and the result
// ERROR_MORE_DATA. No terminator is added to the data.
LONG copyOut(const std::string& data, LPBYTE lpData, LPDWORD lpcbData)
{
    if (lpcbData) {
        if (lpData) {
            if (*lpcbData < data.size()) {
                *lpcbData = static_cast<DWORD>(data.size());
                return ERROR_MORE_DATA;
            }
            if (!data.empty())
                std::memcpy(lpData, data.data(), data.size());
        }
        *lpcbData = static_cast<DWORD>(data.size());
    }
    return ERROR_SUCCESS;
}

// The count includes the terminator on the way in but not on the way out. "Colour" needs a count
// of at least 7 and returns 6; with less, the count is set to 7 and nothing is copied.
LONG copyName(const std::string& name, LPSTR buf, LPDWORD cch)
{
    if (!buf || !cch)
        return ERROR_INVALID_PARAMETER;
    if (*cch < name.size() + 1) {
        *cch = static_cast<DWORD>(name.size() + 1);
        return ERROR_MORE_DATA;
    }
    std::memcpy(buf, name.data(), name.size());
    buf[name.size()] = '\0';
    *cch = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

} // namespace

LONG RegOpenKeyEx(HKEY hKey, LPCSTR lpSubKey, DWORD, REGSAM samDesired, PHKEY phkResult)
{
    if (!phkResult)
        return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    OpenKey ref;
    if (LONG rc = resolve(hKey, ref))
        return rc;
    Path below;
    if (!splitSubKey(lpSubKey, below))
        return ERROR_INVALID_PARAMETER;
    std::shared_ptr<Key> root;
    // The result is not looked at: a missing, damaged or unreadable store yields an empty tree, in
    // which the lookup below finds what it can.
    loadShared(hiveFile(ref.hive), root);
    Key empty;
    Key* key = nullptr;
    if (LONG rc = findKey(*root, ref, below, empty, key))
        return rc;
    // Tested after the lookup, so a key that does not exist is reported as not found even when
    // write rights were asked for.
    if ((samDesired & kWriteRights) && !hiveWritable(ref.hive))
        return ERROR_ACCESS_DENIED;
    OpenKey opened{ref.hive, joined(ref.path, below), samDesired, false};
    *phkResult = newHandle(std::move(opened));
    return ERROR_SUCCESS;
}

LONG RegCreateKeyEx(HKEY hKey, LPCSTR lpSubKey, DWORD, LPSTR, DWORD, REGSAM samDesired,
                    const void* lpSecurityAttributes, PHKEY phkResult, LPDWORD lpdwDisposition)
{
    if (!phkResult || lpSecurityAttributes)
        return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    OpenKey ref;
    if (LONG rc = resolve(hKey, ref))
        return rc;
    Path below;
    if (!splitSubKey(lpSubKey, below))
        return ERROR_INVALID_PARAMETER;
    Path full = joined(ref.path, below);
    // parse refuses deeper keys, so creating one would make the whole store read as damaged
    // afterwards.
    if (full.size() > kMaxDepth)
        return ERROR_INVALID_PARAMETER;

    // Most calls find the key in place; they need no lock and no write.
    std::shared_ptr<Key> root;
    loadShared(hiveFile(ref.hive), root);
    Key empty;
    Key* key = nullptr;
    LONG found = findKey(*root, ref, below, empty, key);
    // The handle's own key has gone; it is not brought back by creating something below it.
    if (found == ERROR_KEY_DELETED)
        return found;
    DWORD disposition = REG_OPENED_EXISTING_KEY;
    // The second case is a predefined root whose levels are not in the file yet: it can be read as
    // empty, but has to be written before it counts as created.
    if (found != ERROR_SUCCESS || key == &empty) {
        if (!hiveWritable(ref.hive))
            return ERROR_ACCESS_DENIED;
        // Needed on the parent handle only when something has to be made; opening an existing key
        // passes without it.
        if (!(ref.access & KEY_CREATE_SUB_KEY))
            return ERROR_ACCESS_DENIED;
        LONG rc = modifyHive(ref.hive, [&](Key& r, bool& changed) -> LONG {
            Key* base = nullptr;
            if (LONG e = findKeyForChange(r, ref, {}, base, changed))
                return e;
            Key* k = base;
            bool createdLast = false;
            // Searches again instead of trusting the lookup above, since another process may have
            // made some of the levels before the lock was taken.
            for (const auto& n : below) {
                Key* next = findSub(*k, n);
                createdLast = !next;
                k = next ? next : addSub(*k, n);
                changed = changed || createdLast;
            }
            // The last level decides. For "A\B" with A present and B new, createdLast is false and
            // then true, so the key is reported as created. Without any level below the handle it
            // stays false.
            disposition = createdLast ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
            return ERROR_SUCCESS;
        });
        if (rc)
            return rc;
    }
    if ((samDesired & kWriteRights) && !hiveWritable(ref.hive))
        return ERROR_ACCESS_DENIED;
    if (lpdwDisposition)
        *lpdwDisposition = disposition;
    *phkResult = newHandle(OpenKey{ref.hive, std::move(full), samDesired, false});
    return ERROR_SUCCESS;
}

namespace {

// A key opened for reading: the hive's tree as it is now and the key in it
// (an empty stand-in when the key is the hive's own root).
struct ReadView {
    // Keeps the tree alive as long as the view exists, even if a newer one replaces it in
    // g_parsed.
    std::shared_ptr<Key> root;
    Key empty;
    // May point to the empty member of this same view, so a view must be used where it was filled
    // and not copied or moved.
    Key* key = nullptr;
};

LONG openForReading(HKEY hKey, REGSAM right, ReadView& view)
{
    OpenKey ref;
    if (LONG rc = resolve(hKey, ref))
        return rc;
    // The rights are those the handle was opened with, checked here before the store is read.
    if (!(ref.access & right))
        return ERROR_ACCESS_DENIED;
    loadShared(hiveFile(ref.hive), view.root);
    return findKey(*view.root, ref, {}, view.empty, view.key);
}

} // namespace

LONG RegQueryValueEx(HKEY hKey, LPCSTR lpValueName, LPDWORD, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData)
{
    if (lpData && !lpcbData)
        return ERROR_INVALID_PARAMETER;
    ReadView view;
    if (LONG rc = openForReading(hKey, KEY_QUERY_VALUE, view))
        return rc;
    Key* key = view.key;
    Value* v = findValue(*key, valueName(lpValueName));
    if (!v)
        return ERROR_FILE_NOT_FOUND;
    // Set before the data is copied, so the caller learns the type even when the buffer is too
    // small or only the size was asked for.
    if (lpType)
        *lpType = v->type;
    return copyOut(v->data, lpData, lpcbData);
}

namespace {

// One value set in a key of the tree being changed.
void setValue(Key& key, const std::string& name, DWORD type, const std::string& data, bool& changed)
{
    if (Value* v = findValue(key, name)) {
        // Writing the same type and data again is no change and leaves the file alone. An existing
        // value keeps its place and the spelling of its name.
        if (v->type != type || v->data != data) {
            v->type = type;
            v->data = data;
            changed = true;
        }
    } else {
        key.values.push_back(Value{name, type, data});
        changed = true;
    }
}

// The values of one key, set in one change of the store: all or none.
LONG setValues(HKEY hKey, const platform::RegistryValue* values, std::size_t count)
{
    // All values are checked before the lock is taken, so one that is too large stops the whole
    // set while nothing has been changed.
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count; ++i) {
        const platform::RegistryValue& v = values[i];
        if (v.data.size() > kMaxValueSize)
            return ERROR_INVALID_PARAMETER;
        names.push_back(valueName(v.name.c_str()));
        if (names.back().size() > kMaxValueName)
            return ERROR_INVALID_PARAMETER;
    }
    OpenKey ref;
    if (LONG rc = resolve(hKey, ref))
        return rc;
    if (!(ref.access & KEY_SET_VALUE))
        return ERROR_ACCESS_DENIED;
    return modifyHive(ref.hive, [&](Key& r, bool& changed) -> LONG {
        Key* key = nullptr;
        if (LONG e = findKeyForChange(r, ref, {}, key, changed))
            return e;
        for (std::size_t i = 0; i < count; ++i)
            setValue(*key, names[i], values[i].type, values[i].data, changed);
        return ERROR_SUCCESS;
    });
}

} // namespace

LONG RegSetValueEx(HKEY hKey, LPCSTR lpValueName, DWORD, DWORD dwType, const BYTE* lpData, DWORD cbData)
{
    // A null pointer is accepted only together with a size of 0. The bytes are stored exactly as
    // counted, so a string keeps its terminator only when cbData includes it.
    if ((!lpData && cbData > 0) || cbData > kMaxValueSize)
        return ERROR_INVALID_PARAMETER;
    const platform::RegistryValue value{lpValueName ? lpValueName : "", dwType,
                                        std::string(reinterpret_cast<const char*>(lpData ? lpData : reinterpret_cast<const BYTE*>("")), cbData)};
    return setValues(hKey, &value, 1);
}

LONG RegDeleteValue(HKEY hKey, LPCSTR lpValueName)
{
    OpenKey ref;
    if (LONG rc = resolve(hKey, ref))
        return rc;
    if (!(ref.access & KEY_SET_VALUE))
        return ERROR_ACCESS_DENIED;
    std::string name = valueName(lpValueName);
    return modifyHive(ref.hive, [&](Key& r, bool& changed) -> LONG {
        Key empty;
        Key* key = nullptr;
        if (LONG e = findKey(r, ref, {}, empty, key))
            return e;
        for (auto it = key->values.begin(); it != key->values.end(); ++it) {
            if (cp1252::equalNoCase(it->name, name)) {
                // The iterator is invalid after this, hence the immediate return; a name occurs
                // only once in a key anyway.
                key->values.erase(it);
                changed = true;
                return ERROR_SUCCESS;
            }
        }
        return ERROR_FILE_NOT_FOUND;
    });
}

namespace {

// Removes the last level of `below` from its parent; `tree` allows sub-keys.
LONG deleteSubKey(HKEY hKey, LPCSTR lpSubKey, bool tree)
{
    OpenKey ref;
    if (LONG rc = resolve(hKey, ref))
        return rc;
    Path below;
    if (!splitSubKey(lpSubKey, below))
        return ERROR_INVALID_PARAMETER;
    // Without a name the handle's own key would be meant; only the tree form accepts that, and it
    // then empties the key.
    if (below.empty() && !tree)
        return ERROR_INVALID_PARAMETER;
    if (tree && !(ref.access & KEY_SET_VALUE))
        return ERROR_ACCESS_DENIED;
    return modifyHive(ref.hive, [&](Key& r, bool& changed) -> LONG {
        Key empty;
        Key* parent = nullptr;
        // All levels but the last: "A\B" gives "A". An empty path has no last level to take off
        // and stays empty.
        Path parentPath(below.begin(), below.end() - (below.empty() ? 0 : 1));
        if (LONG e = findKey(r, ref, parentPath, empty, parent))
            return e;
        // The key itself stays; only its values and subkeys go. An already empty key reports no
        // change, so nothing is written.
        if (below.empty()) {
            changed = !parent->values.empty() || !parent->subkeys.empty();
            parent->values.clear();
            parent->subkeys.clear();
            return ERROR_SUCCESS;
        }
        auto it = std::lower_bound(parent->subkeys.begin(), parent->subkeys.end(), below.back(), lessNoCase);
        if (it == parent->subkeys.end() || !cp1252::equalNoCase((*it)->name, below.back()))
            return ERROR_FILE_NOT_FOUND;
        // The plain form never removes more than one key, so one with subkeys is refused and the
        // caller has to empty it first.
        if (!tree && !(*it)->subkeys.empty())
            return ERROR_ACCESS_DENIED;
        // The parent owns the key through a pointer, so the whole subtree below it is freed too.
        parent->subkeys.erase(it);
        changed = true;
        return ERROR_SUCCESS;
    });
}

} // namespace

LONG RegDeleteKey(HKEY hKey, LPCSTR lpSubKey)
{
    return deleteSubKey(hKey, lpSubKey, false);
}

LONG RegDeleteTree(HKEY hKey, LPCSTR lpSubKey)
{
    return deleteSubKey(hKey, lpSubKey, true);
}

LONG RegEnumKeyEx(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName, LPDWORD, LPSTR lpClass,
                  LPDWORD lpcchClass, void*)
{
    ReadView view;
    if (LONG rc = openForReading(hKey, KEY_ENUMERATE_SUB_KEYS, view))
        return rc;
    Key* key = view.key;
    // The index counts in name order in the store as it is at this call. Keys added or removed
    // between two calls shift it, so a loop that deletes what it lists should run from the last
    // index down.
    if (dwIndex >= key->subkeys.size())
        return ERROR_NO_MORE_ITEMS;
    if (LONG rc = copyName(key->subkeys[dwIndex]->name, lpName, lpcchName))
        return rc;
    // Classes are not stored, so a caller that asks gets an empty one.
    if (lpClass && lpcchClass && *lpcchClass > 0) {
        lpClass[0] = '\0';
        *lpcchClass = 0;
    }
    return ERROR_SUCCESS;
}

LONG RegEnumValue(HKEY hKey, DWORD dwIndex, LPSTR lpValueName, LPDWORD lpcchValueName, LPDWORD, LPDWORD lpType,
                  LPBYTE lpData, LPDWORD lpcbData)
{
    if (lpData && !lpcbData)
        return ERROR_INVALID_PARAMETER;
    ReadView view;
    if (LONG rc = openForReading(hKey, KEY_QUERY_VALUE, view))
        return rc;
    Key* key = view.key;
    // Values come in the order they were first written, not by name; removing one moves the later
    // ones down by one index.
    if (dwIndex >= key->values.size())
        return ERROR_NO_MORE_ITEMS;
    const Value& v = key->values[dwIndex];
    // The name goes first: if its buffer is too small, type and data are left untouched. When only
    // the data does not fit, name and type are already filled.
    if (LONG rc = copyName(v.name, lpValueName, lpcchValueName))
        return rc;
    if (lpType)
        *lpType = v.type;
    return copyOut(v.data, lpData, lpcbData);
}

LONG RegCloseKey(HKEY hKey)
{
    OpenKey ignored;
    // Predefined roots are not in the table, so closing one succeeds and changes nothing.
    if (predefinedKey(hKey, ignored))
        return ERROR_SUCCESS;
    std::lock_guard<std::mutex> lock(g_handleMutex);
    // Closing a handle twice reports it as invalid; the key in the store is not affected by either
    // call.
    return g_handles.erase(reinterpret_cast<std::uintptr_t>(hKey)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

namespace platform {

std::string userRegistryFile()
{
    return hiveFile(Hive::User);
}

std::string machineRegistryFile()
{
    return hiveFile(Hive::Machine);
}

std::string registryStamp()
{
    std::string stamp = std::to_string(g_changes.load());
    for (const std::string& file : {hiveFile(Hive::User), hiveFile(Hive::Machine)}) {
        struct stat st {};
        stamp += '|';
        stamp += file;
        // A file that cannot be examined adds only its name, so the stamp changes when the file
        // appears or disappears.
        if (file.empty() || ::stat(file.c_str(), &st) != 0)
            continue;
        // Every change replaces the file, so a new inode or time tells it.
        for (const auto field : {static_cast<long long>(st.st_dev), static_cast<long long>(st.st_ino),
                                 static_cast<long long>(st.st_size), static_cast<long long>(st.st_mtim.tv_sec),
                                 static_cast<long long>(st.st_mtim.tv_nsec), static_cast<long long>(st.st_ctim.tv_sec),
                                 static_cast<long long>(st.st_ctim.tv_nsec)}) {
            stamp += ':';
            stamp += std::to_string(field);
        }
    }
    return stamp;
}

void setMachineRegistryWritableForTesting(bool writable)
{
    g_machineWritable.store(writable);
}

// All values share one lock and one write, where separate RegSetValueEx calls would each rewrite
// the file and could be interrupted in between.
LONG setRegistryValues(HKEY hKey, const std::vector<RegistryValue>& values)
{
    return setValues(hKey, values.data(), values.size());
}

// Keeps the last message even after the store has been read without trouble again; empty as long
// as no damage was seen.
std::string lastRegistryDamage()
{
    std::lock_guard<std::mutex> lock(g_damageMutex);
    return g_lastDamage;
}

// Works on the text alone, without the file, the lock or the parsed trees. error is written only
// on failure and normalised only on success, and either may be null.
bool normaliseRegistryStoreText(std::string_view text, std::string* normalised, std::string* error)
{
    Key root;
    std::string why;
    if (!parse(text, root, why)) {
        if (error)
            *error = why;
        return false;
    }
    if (normalised)
        *normalised = serialise(root);
    return true;
}

} // namespace platform
