#include "base/Trace.h"

#include <ctime>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "base/ErrorSystemText.h"
#include "platform/DebugOutput.h"

namespace {

bool isNonEmptyFile(const CString& path)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(platform::toFileSystemPath(path), ec);
    return !ec && size > 0;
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
        appending = append && isNonEmptyFile(path);
        m_file.open(path, append ? platform::TextFileWriter::Mode::Append : platform::TextFileWriter::Mode::Create);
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
