#include "base/Trace.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "base/ErrorSystemText.h"
#include "base/ResourceMgmt.h"
#include "base/Seams.h"
#include "base/TextFormat.h"
#include "platform/AtomicFile.h"
#include "platform/DebugOutput.h"
#include "platform/FileMode.h"
#include "platform/Folders.h"
#include "platform/LastError.h"
#include "platform/OrdinaryFile.h"

namespace {

seams::Slot<Trace::RefusalNotice>& noticeSlot()
{
    static seams::Slot<Trace::RefusalNotice> notice;
    return notice;
}

// Why a trace file is not written: for the debugger output, and for the
// user (the string table's text, or its own words where none is loaded).
struct Refusal {
    const char* debugPattern;
    UINT textId;
    const char* fallback;
};
const Refusal kLink{"Trace file '%s' is a symbolic link: not written through", 29991,
                    "The trace is not written to %s: that path is a symbolic link, and traces are never written "
                    "through one."};
const Refusal kNotATrace{"Trace file '%s' was not written by a trace: left alone", 29992,
                         "The trace is not written to %s: that file was not written by a trace, and it is left as it "
                         "is."};
const Refusal kCannotOpen{"Could not open trace file '%s'", 29993, "The trace is not written to %s: %s"};

// The user hears of a path once a run: every layer of every association
// opens its trace anew. The caller's last error stays.
void refuse(const Refusal& refusal, const CString& path, const CString& reason = CString())
{
    SaveLastError keep;
    CString line;
    textFormat::format(line, refusal.debugPattern, {path});
    platform::debugOutput((line + "\n").str());
    const Trace::RefusalNotice notice = noticeSlot().get();
    if (!notice)
        return;
    static std::mutex lock;
    static std::set<std::string> told;
    {
        std::lock_guard<std::mutex> guard(lock);
        if (!told.insert(path.str()).second)
            return;
    }
    const bool withReason = &refusal == &kCannotOpen;
    CString text;
    const bool formatted = withReason ? ResourceMgmt::formatString(text, refusal.textId, {path, reason})
                                      : ResourceMgmt::formatString(text, refusal.textId, {path});
    if (!formatted)
        withReason ? textFormat::format(text, refusal.fallback, {path, reason})
                   : textFormat::format(text, refusal.fallback, {path});
    notice(text);
}

bool isSymbolicLink(const CString& path)
{
    std::error_code ec;
    return std::filesystem::is_symlink(std::filesystem::symlink_status(platform::toFileSystemPath(path), ec));
}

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
    platform::InputFile file(platform::toFileSystemPath(path));
    if (!file.is_open())
        return true; // the open for writing fails as well and says so
    char start[16] = {};
    file.read(start, static_cast<std::streamsize>(kHeaderLine.size()));
    return std::string_view(start, static_cast<std::size_t>(file.gcount())) == kHeaderLine;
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
    DWORD failure = 0;
    {
        SaveLastError keep;
        // The open refuses a link in any case; this tells the user why.
        if (isSymbolicLink(path)) {
            refuse(kLink, path);
            return;
        }
        if (!append && !mayTruncate(path)) {
            refuse(kNotATrace, path);
            return;
        }
        appending = append && isNonEmptyFile(path);
        // A trace may carry what the meter was told: for the owner's eyes only.
        if (!m_file.open(path, append ? platform::TextFileWriter::Mode::Append : platform::TextFileWriter::Mode::Create,
                         platform::kOwnerOnlyFileMode))
            failure = GetLastError();
    }
    if (!m_file.isOpen()) {
        // The writer's own words where it noted them: what stands there.
        const bool noted = platform::lastWriteFailure().path == platform::toFileSystemPath(path);
        refuse(kCannotOpen, path, noted ? platform::lastWriteFailureText() : LastErrorCode::formatMessage(failure));
        return;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    writeLineLocked("------------", 12);
    const CString opening = localTimeText() + (appending ? " appending" : "") + " File \"" + path + "\"\r\n";
    writeLineLocked(opening.GetString(), opening.GetLength());
    SaveLastError keep;
    m_file.flush();
}

void Trace::setRefusalNotice(RefusalNotice notice)
{
    noticeSlot().install(std::move(notice));
}

bool Trace::isRefusalNoticeInstalled()
{
    return noticeSlot().isInstalled();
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
