#include "app/shell/CommandLine.h"

#include <cctype>
#include <cstdlib>
#include <sys/stat.h>

#include "platform/AtomicFile.h"
#include "platform/FileMode.h"
#include "platform/Folders.h"
#include "platform/Module.h"
#include "platform/TextFile.h"

namespace {

bool isExistingFile(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string lowerCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// An extension that may become part of a file name.
bool isPlainExtension(const std::string& extension)
{
    if (extension.empty() || extension.size() > 16)
        return false;
    for (char c : extension)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return false;
    return true;
}

constexpr const char* kVersionKey = "X-Quorla-Version=";

} // namespace

void CCustomCommandLineInfo::parse(int argc, const char* const* argv)
{
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        if (argv[i])
            args.emplace_back(argv[i]);
    parse(args);
}

void CCustomCommandLineInfo::parse(const std::vector<std::string>& args)
{
    for (auto it = args.rbegin(); it != args.rend(); ++it) {
        if (it->empty() || (*it)[0] == '-')
            continue;
        if (isExistingFile(*it)) {
            m_strFileName = platform::fromFileSystemPath(*it);
            return;
        }
    }
}

CRegisterFileExtension::CRegisterFileExtension(const std::string& programPath, const std::string& dataHome)
    : m_programPath(programPath.empty() ? platform::toFileSystemPath(platform::modulePath()) : programPath),
      m_dataHome(dataHome)
{
    if (m_dataHome.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        m_dataHome = xdg && xdg[0] == '/' ? std::string(xdg) : platform::homeFolder() + "/.local/share";
    }
    const platform::ProgramVersion v = platform::programVersion();
    m_major = static_cast<int>(v.major);
    m_minor = static_cast<int>(v.minor);
}

std::string CRegisterFileExtension::quoteExecArgument(const std::string& path)
{
    // Inside the quotes of an Exec line, '"', '`', '$' and '\' are escaped
    // with a backslash; '%' is doubled (field codes).
    std::string out = "\"";
    for (char c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            out += '\\';
        if (c == '%')
            out += '%';
        if (c == '\n' || c == '\r')
            continue;
        out += c;
    }
    out += '"';
    return out;
}

CString CRegisterFileExtension::getOpenCommand() const
{
    return CString(quoteExecArgument(m_programPath) + " %f");
}

CString CRegisterFileExtension::getCommandKey(const CString& extension) const
{
    return CString(m_dataHome + "/applications/quorla-" + lowerCase(extension.str()) + ".desktop");
}

CString CRegisterFileExtension::getMimeFile(const CString& extension) const
{
    return CString(m_dataHome + "/mime/packages/quorla-" + lowerCase(extension.str()) + ".xml");
}

bool CRegisterFileExtension::getRegisteredVersion(const CString& extension, int& major, int& minor)
{
    major = -1;
    minor = -1;
    std::string text;
    if (platform::readWholeFile(getCommandKey(extension).str(), text, 64 * 1024) != 0 || text.empty())
        return false;
    const std::size_t at = text.find(kVersionKey);
    if (at == std::string::npos)
        return false;
    const char* p = text.c_str() + at + std::char_traits<char>::length(kVersionKey);
    char* end = nullptr;
    const long a = std::strtol(p, &end, 10);
    if (end == p || *end != '.')
        return false;
    const long b = std::strtol(end + 1, nullptr, 10);
    major = static_cast<int>(a);
    minor = static_cast<int>(b);
    return true;
}

bool CRegisterFileExtension::registerIfNeeded(const CString& extension)
{
    const CString lower(lowerCase(extension.str()));
    int major = -1;
    int minor = -1;
    if (getRegisteredVersion(lower, major, minor) && m_major > major)
        return false;
    return registerExtension(lower);
}

bool CRegisterFileExtension::registerExtension(const CString& extension)
{
    const std::string ext = lowerCase(extension.str());
    if (!isPlainExtension(ext))
        return false;
    const std::string mimeType = "application/x-quorla-" + ext;
    const std::string desktop = "[Desktop Entry]\n"
                                "Type=Application\n"
                                "Name=Quorla\n"
                                "Exec=" + getOpenCommand().str() + "\n"
                                "MimeType=" + mimeType + ";\n"
                                "NoDisplay=true\n"
                                + std::string(kVersionKey) + std::to_string(m_major) + "." + std::to_string(m_minor) + "\n";
    const std::string mime = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                             "  <mime-type type=\"" + mimeType + "\">\n"
                             "    <comment>Quorla document</comment>\n"
                             "    <glob pattern=\"*." + ext + "\"/>\n"
                             "  </mime-type>\n"
                             "</mime-info>\n";
    const std::string desktopFile = getCommandKey(CString(ext)).str();
    const std::string mimeFile = getMimeFile(CString(ext)).str();
    if (!platform::makeFolders(m_dataHome + "/applications") || !platform::makeFolders(m_dataHome + "/mime/packages"))
        return false;
    return platform::writeFileAtomically(mimeFile, mime, platform::kSharedFileMode) == 0
        && platform::writeFileAtomically(desktopFile, desktop, platform::kSharedFileMode) == 0;
}
