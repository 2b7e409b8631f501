#pragma once
// The check for a newer version: the maker's versions list is fetched (over
// HTTPS only, with a time-out and a size cap), parsed as data and the
// tool's entry compared with the running version. Nothing downloaded is
// ever run or kept.
#include <memory>
#include <string>

#include "platform/CString.h"

// How the list is fetched: the program uses libcurl; tests use a fake.
class VersionsFetcher {
public:
    static constexpr std::size_t kMaxBytes = 64 * 1024;
    virtual ~VersionsFetcher() = default;
    // The body of the answer; false when the fetch failed, the answer was
    // larger than maxBytes or the address is not an "https://" one.
    virtual bool fetch(const std::string& url, std::size_t maxBytes, std::string& body) = 0;

    // Whether the address may be asked at all.
    static bool isAllowedUrl(const std::string& url);
    // libcurl: HTTPS only (also across redirects), certificates checked,
    // timeoutMs for the whole transfer. caFile names extra trusted
    // certificates (empty: the system's).
    static std::unique_ptr<VersionsFetcher> makeCurlFetcher(long timeoutMs, const std::string& caFile = {});
};

class QorUpdate {
public:
    // Results of a check.
    enum : int { NoInformation = 0, UpToDate = 1, NewerAvailable = 2 };
    static constexpr const char* kDefaultUrl = "https://updates.norvane.invalid/quorla/QorVersions.xml";

    // toolName and the version as the application reports them.
    QorUpdate(const CString& toolName, const CString& versionText);
    virtual ~QorUpdate() = default;

    // With the program's settings ("Update" section: "VersionsUrl",
    // "TimeoutMs", "CaFile") and the program's fetcher unless one is given.
    static int checkForNewVersion(VersionsFetcher* fetcher = nullptr);

    bool downloadVersionsList(VersionsFetcher& fetcher, const std::string& url);
    // The tool's entry of the list; source names the list in the error
    // (the address it came from).
    bool readVersionsList(const std::string& text, const std::string& source = {});
    int compareVersions() const;

    const CString& getLatestVersion() const { return m_latestVersion; }
    const CString& getLatestDate() const { return m_latestDate; }
    // Why the last list could not be fetched or read, naming it and, where
    // it can, the line; empty when it was read (whether or not it had the
    // tool).
    const CString& getLastError() const { return m_lastError; }
    int getMajor() const { return m_major; }
    int getMinor() const { return m_minor; }
    int getBuild() const { return m_build; }

    // The settings of the check.
    static std::string getVersionsUrl();

private:
    CString m_toolName;
    int m_major = 0;
    int m_minor = 0;
    int m_build = 0;
    CString m_latestVersion;
    CString m_latestDate;
    CString m_lastError;
};
