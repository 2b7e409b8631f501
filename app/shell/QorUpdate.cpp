#include "app/shell/QorUpdate.h"

#include <curl/curl.h>
#include <mutex>
#include <vector>

#include "base/CAppRegistry.h"
#include "base/Conversion.h"
#include "base/XMLHelper.h"
#include "platform/Module.h"

namespace {

std::vector<std::string> versionPieces(const std::string& text, const char* separators)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of(separators, start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

bool startsWithHttps(const std::string& url)
{
    static constexpr char kScheme[] = "https://";
    if (url.size() <= sizeof kScheme - 1)
        return false;
    for (std::size_t i = 0; i < sizeof kScheme - 1; ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i])
            return false;
    return true;
}

class CurlFetcher : public VersionsFetcher {
public:
    CurlFetcher(long timeoutMs, std::string caFile) : m_timeoutMs(timeoutMs), m_caFile(std::move(caFile))
    {
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    }

    bool fetch(const std::string& url, std::size_t maxBytes, std::string& body) override
    {
        body.clear();
        if (!isAllowedUrl(url))
            return false;
        CURL* curl = curl_easy_init();
        if (!curl)
            return false;
        Sink sink{&body, maxBytes, false};
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
#if LIBCURL_VERSION_NUM >= 0x075500
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
#else
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTPS));
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTPS));
#endif
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, m_timeoutMs);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, m_timeoutMs);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE, static_cast<long>(maxBytes));
        curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &CurlFetcher::write);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
        if (!m_caFile.empty())
            curl_easy_setopt(curl, CURLOPT_CAINFO, m_caFile.c_str());
        const CURLcode result = curl_easy_perform(curl);
        curl_easy_cleanup(curl);
        if (result != CURLE_OK || sink.overflow) {
            body.clear();
            return false;
        }
        return true;
    }

private:
    struct Sink {
        std::string* body;
        std::size_t max;
        bool overflow;
    };

    static std::size_t write(char* data, std::size_t size, std::size_t count, void* user)
    {
        auto* sink = static_cast<Sink*>(user);
        const std::size_t n = size * count;
        if (sink->body->size() + n > sink->max) {
            sink->overflow = true;
            return 0; // ends the transfer
        }
        sink->body->append(data, n);
        return n;
    }

    long m_timeoutMs;
    std::string m_caFile;
};

} // namespace

bool VersionsFetcher::isAllowedUrl(const std::string& url)
{
    return startsWithHttps(url);
}

std::unique_ptr<VersionsFetcher> VersionsFetcher::makeCurlFetcher(long timeoutMs, const std::string& caFile)
{
    return std::make_unique<CurlFetcher>(timeoutMs, caFile);
}

QorUpdate::QorUpdate(const CString& toolName, const CString& versionText) : m_toolName(toolName)
{
    const std::vector<std::string> pieces = versionPieces(versionText.str(), ". ");
    int* parts[] = {&m_major, &m_minor, &m_build};
    for (std::size_t i = 0; i < 3; ++i)
        *parts[i] = i < pieces.size() ? stringToInt(CString(pieces[i])) : 0;
}

std::string QorUpdate::getVersionsUrl()
{
    return CAppRegistry().readString("Update", "VersionsUrl", kDefaultUrl).str();
}

int QorUpdate::checkForNewVersion(VersionsFetcher* fetcher)
{
    const platform::ProgramVersion v = platform::programVersion();
    const CString version(std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch));
    CString toolName = "Quorla";
    platform::VersionBlock::forProgram().queryString("\\StringFileInfo\\040904b0\\ProductName", toolName);
    QorUpdate update(toolName, version);
    std::unique_ptr<VersionsFetcher> own;
    if (!fetcher) {
        CAppRegistry registry;
        const long timeout = static_cast<long>(registry.readNumber("Update", "TimeoutMs", 10000));
        own = VersionsFetcher::makeCurlFetcher(timeout, registry.readString("Update", "CaFile", "").str());
        fetcher = own.get();
    }
    if (!update.downloadVersionsList(*fetcher, getVersionsUrl()) || update.m_latestVersion.IsEmpty())
        return NoInformation;
    return update.compareVersions();
}

bool QorUpdate::downloadVersionsList(VersionsFetcher& fetcher, const std::string& url)
{
    if (!VersionsFetcher::isAllowedUrl(url)) {
        m_lastError = CString(url + ": not an HTTPS address");
        return false;
    }
    std::string body;
    if (!fetcher.fetch(url, VersionsFetcher::kMaxBytes, body) || body.size() > VersionsFetcher::kMaxBytes) {
        m_lastError = CString(url + ": not fetched, or larger than 64 KiB");
        return false;
    }
    return readVersionsList(body, url);
}

bool QorUpdate::readVersionsList(const std::string& text, const std::string& source)
{
    m_lastError.Empty();
    const CString name(source.empty() ? std::string("versions list") : source);
    if (text.empty() || text.size() > VersionsFetcher::kMaxBytes) {
        m_lastError = name + (text.empty() ? ": empty" : ": larger than 64 KiB");
        return false;
    }
    XmlDocument document;
    if (XMLHelper::loadFromBuffer(document, text.data(), text.size(), name) != XMLHelper::XML_OK) {
        m_lastError = document.getLastError();
        return false;
    }
    const XmlNode root = document.getDocumentElement();
    for (XmlNode tool = root.getFirstChild(); tool; tool = tool.getNextSibling()) {
        if (tool.getNodeType() != XmlNode::kElement || tool.getNodeName() != "Tools"
            || m_toolName != tool.getAttribute("Name"))
            continue;
        m_latestVersion = tool.getAttribute("PackageVersion");
        m_latestDate = tool.getAttribute("PackageDate");
        return !m_latestVersion.IsEmpty() && !m_latestDate.IsEmpty();
    }
    return false;
}

int QorUpdate::compareVersions() const
{
    const std::vector<std::string> pieces = versionPieces(m_latestVersion.str(), ".");
    if (pieces.size() != 3)
        return NoInformation;
    const int a = stringToInt(CString(pieces[0]));
    const int b = stringToInt(CString(pieces[1]));
    const int c = stringToInt(CString(pieces[2]));
    if (a != m_major)
        return a < m_major ? UpToDate : NewerAvailable;
    if (b != m_minor)
        return b < m_minor ? UpToDate : NewerAvailable;
    return c > m_build ? NewerAvailable : UpToDate;
}
