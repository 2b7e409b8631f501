#include "base/Trace.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "base/ErrorSystemText.h"
#include "platform/DebugOutput.h"
#include "platform/Folders.h"

namespace {

constexpr std::string_view kHeaderLine = "------------\r\n";

bool isNonEmptyFile(const CString& path)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(platform::toFileSystemPath(path), ec);
    return !ec && size > 0;
}

// True for a missing or empty file and for one that a trace wrote.
bool mayTruncate(const CString& path)
{
    if (!isNonEmptyFile(path))
        return true;
    std::FILE* file = std::fopen(platform::toFileSystemPath(path).c_str(), "rb");
    if (!file)
        return true; // the open for writing fails as well and says so
    char start[16] = {};
    const std::size_t got = std::fread(start, 1, kHeaderLine.size(), file);
    std::fclose(file);
    return std::string_view(start, got) == kHeaderLine;
}

// The path split at "/" and "\" (settings of older installations use both).
std::filesystem::path pathOf(const CString& text)
{
    std::string fsText = platform::toFileSystemPath(text);
    std::replace(fsText.begin(), fsText.end(), '\\', '/');
    return std::filesystem::path(fsText);
}

CString localTimeText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char text[128] = "";
    if (localtime_r(&now, &local))
        std::strftime(text, sizeof text, "%c", &local);
    return CString(text);
}

} // namespace

Trace::Trace(const CString& path, bool flushEachLine, bool append) : m_flushEachLine(flushEachLine), m_path(path)
{
    bool appending = false;
    {
        SaveLastError keep;
        if (!append && !mayTruncate(path)) {
            platform::debugOutput(("Trace file '" + path + "' was not written by a trace: left alone\n").str());
            return;
        }
        appending = append && isNonEmptyFile(path);
        // A trace may carry what the meter was told: for the owner's eyes only.
        m_file.open(path, append ? platform::TextFileWriter::Mode::Append : platform::TextFileWriter::Mode::Create,
                    0600);
    }
    if (!m_file.isOpen()) {
        platform::debugOutput(("Could not open trace file '" + path + "'\n").str());
        return;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    writeLineLocked("------------", 12);
    const CString opening = localTimeText() + (appending ? " appending" : "") + " File \"" + path + "\"\r\n";
    writeLineLocked(opening.GetString(), opening.GetLength());
    SaveLastError keep;
    m_file.flush();
}

Trace::~Trace()
{
    SaveLastError keep;
    m_file.close();
}

void Trace::writeLine(const CString& text)
{
    writeLine(text.GetString(), text.GetLength());
}

void Trace::writeLine(const char* text, int length)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    writeLineLocked(text, length);
}

void Trace::writeLineLocked(const char* text, int length)
{
    if (!m_file.isOpen())
        return;
    SaveLastError keep;
    if (text && length > 0)
        m_file.write(std::string_view(text, static_cast<size_t>(length)));
    m_file.write("\r\n");
    if (m_flushEachLine)
        m_file.flush();
}

void Trace::setFlushEachLine(bool flush)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_flushEachLine = flush;
}

bool Trace::getFlushEachLine() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_flushEachLine;
}

bool Trace::isOpen() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_file.isOpen();
}

bool Trace::resolveImportedPath(const CString& path, CString& resolved)
{
    if (path.IsEmpty()) {
        resolved.Empty();
        return true;
    }
    const std::string dataFolder = platform::userDataFolder();
    if (dataFolder.empty())
        return false;
    std::error_code ec;
    std::filesystem::path base = std::filesystem::weakly_canonical(dataFolder, ec);
    if (ec)
        return false;
    if (!base.has_filename())
        base = base.parent_path();
    std::filesystem::path wanted = pathOf(path);
    if (wanted.is_relative())
        wanted = base / wanted;
    wanted = std::filesystem::weakly_canonical(wanted, ec);
    if (ec)
        return false;
    // Below the folder: every level of the folder, then at least one more.
    const auto [inBase, inWanted] = std::mismatch(base.begin(), base.end(), wanted.begin(), wanted.end());
    if (inBase != base.end() || inWanted == wanted.end() || inWanted->empty())
        return false;
    resolved = platform::fromFileSystemPath(wanted.string());
    return true;
}
