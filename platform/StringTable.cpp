#include "platform/StringTable.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>

#include "platform/AtomicFile.h"
#include "platform/Module.h"

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isControl(unsigned char c)
{
    return c < 0x20 || c == 0x7F;
}

// Parses one line (without its line end). Returns false with the reason in
// what; an entry found is stored in id/text and has is set.
bool parseLine(std::string_view line, bool& has, UINT& id, std::string& text, std::string& what)
{
    has = false;
    size_t i = 0;
    const size_t n = line.size();
    while (i < n && isBlank(line[i]))
        ++i;
    if (i == n || line.substr(i, 2) == "//")
        return true;
    if (!isDigit(line[i])) {
        what = "expected a string id";
        return false;
    }
    unsigned long value = 0;
    size_t digits = 0;
    while (i < n && isDigit(line[i])) {
        if (++digits > 5) {
            what = "string id out of range";
            return false;
        }
        value = value * 10 + static_cast<unsigned long>(line[i] - '0');
        ++i;
    }
    if (value == 0 || value > StringTable::MAX_ID) {
        what = "string id out of range";
        return false;
    }
    if (i == n || !isBlank(line[i])) {
        what = "expected a blank after the string id";
        return false;
    }
    while (i < n && isBlank(line[i]))
        ++i;
    if (i == n || line[i] != '"') {
        what = "expected a quoted text";
        return false;
    }
    ++i;
    text.clear();
    bool closed = false;
    while (i < n) {
        const char c = line[i++];
        if (c == '"') {
            closed = true;
            break;
        }
        if (c == '\\') {
            if (i == n)
                break;
            const char e = line[i++];
            switch (e) {
            case 'n': text += '\n'; break;
            case 't': text += '\t'; break;
            case 'r': text += '\r'; break;
            case '"': text += '"'; break;
            case '\\': text += '\\'; break;
            default:
                what = "unknown escape";
                return false;
            }
            continue;
        }
        if (c != '\t' && isControl(static_cast<unsigned char>(c))) {
            what = "control character in text";
            return false;
        }
        text += c;
    }
    if (!closed) {
        what = "text not closed";
        return false;
    }
    if (text.empty()) {
        what = "empty text";
        return false;
    }
    while (i < n && isBlank(line[i]))
        ++i;
    if (i < n && line.substr(i, 2) != "//") {
        what = "unexpected characters after the text";
        return false;
    }
    id = static_cast<UINT>(value);
    has = true;
    return true;
}

std::atomic<HMODULE> g_programOverride{nullptr};
std::atomic<HMODULE> g_resourceModule{nullptr};

HMODULE programFileModule()
{
    static std::once_flag once;
    static std::unique_ptr<StringTable> table;
    std::call_once(once, [] {
        const CString folder = platform::moduleFolder();
        if (!folder.IsEmpty())
            table.reset(LoadStringLibrary(folder + "Quorla" + STRING_LIBRARY_EXTENSION));
    });
    return table.get();
}

} // namespace

bool StringTable::parse(std::string_view data, CString* error)
{
    m_texts.clear();
    std::unordered_map<UINT, int> firstLine;
    int lineNo = 0;
    size_t pos = 0;
    std::string text;
    std::string what;
    while (pos < data.size()) {
        ++lineNo;
        size_t end = data.find('\n', pos);
        if (end == std::string_view::npos)
            end = data.size();
        std::string_view line = data.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        bool has = false;
        UINT id = 0;
        if (!parseLine(line, has, id, text, what)) {
            m_texts.clear();
            if (error)
                error->Format("line %d: %s", lineNo, what.c_str());
            return false;
        }
        if (!has)
            continue;
        auto [it, inserted] = firstLine.emplace(id, lineNo);
        if (!inserted) {
            m_texts.clear();
            if (error)
                error->Format("line %d: duplicate string id %u (first on line %d)", lineNo, id, it->second);
            return false;
        }
        m_texts.emplace(id, CString(text));
    }
    return true;
}

bool StringTable::load(const char* path, CString* error)
{
    m_texts.clear();
    if (!path || !*path) {
        if (error)
            *error = "no path";
        return false;
    }
    std::string data;
    if (const int e = platform::readWholeFile(path, data, MAX_FILE_SIZE)) {
        if (error)
            *error = CString(platform::describeReadFailure(path, e));
        return false;
    }
    CString why;
    if (!parse(data, &why)) {
        if (error)
            error->Format("%s: %s", path, why.GetString());
        return false;
    }
    return true;
}

const CString* StringTable::find(UINT id) const
{
    auto it = m_texts.find(id);
    return it == m_texts.end() ? nullptr : &it->second;
}

HMODULE LoadStringLibrary(const char* path, CString* error)
{
    auto table = std::make_unique<StringTable>();
    if (!table->load(path, error))
        return nullptr;
    return table.release();
}

void FreeStringLibrary(HMODULE module)
{
    delete module;
}

int LoadString(HMODULE module, UINT id, char* buffer, int bufferMax)
{
    if (buffer && bufferMax > 0)
        buffer[0] = '\0';
    if (!module || !buffer || bufferMax <= 0)
        return 0;
    const CString* text = module->find(id);
    if (!text)
        return 0;
    const int len = std::min(text->GetLength(), bufferMax - 1);
    std::memcpy(buffer, text->GetString(), static_cast<size_t>(len));
    buffer[len] = '\0';
    return len;
}

bool isBareLibraryName(std::string_view name)
{
    if (name.empty() || name.find("..") != std::string_view::npos)
        return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == ':' || isControl(static_cast<unsigned char>(c)))
            return false;
    return name != ".";
}

CString libraryPathInFolder(const CString& folder, const CString& bareName)
{
    if (!isBareLibraryName(bareName.str()))
        return CString();
    CString path = folder;
    if (!path.IsEmpty() && path.str().back() != '/')
        path += '/';
    path += bareName;
    path += STRING_LIBRARY_EXTENSION;
    return path;
}

namespace platform {

HMODULE programModule()
{
    if (HMODULE m = g_programOverride.load())
        return m;
    return programFileModule();
}

HMODULE setProgramModule(HMODULE module)
{
    return g_programOverride.exchange(module);
}

HMODULE resourceModule()
{
    if (HMODULE m = g_resourceModule.load())
        return m;
    return programModule();
}

HMODULE setResourceModule(HMODULE module)
{
    return g_resourceModule.exchange(module);
}

} // namespace platform
