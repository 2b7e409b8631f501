// The update check: the comparison and the list on a fake fetcher, and the
// real fetcher against a local HTTPS server whose certificate the test
// trusts. Nothing leaves this machine.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <regex>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "app/shell/AboutDlg.h"
#include "app/shell/QorUpdate.h"
#include "app/shell/tests/ShellFixture.h"
#include "ui/GuiThread.h"
#include "ui/testing/UiTest.h"

// posix_spawnp gets this array below, so the openssl child inherits the environment of the test.
extern char** environ;

namespace {

std::string listWith(const std::string& tools)
{
    return "<QorVersions>" + tools + "</QorVersions>";
}

// Nothing is escaped, so a value must not hold quotes or markup. The date has a default because
// just one case needs another: an empty one, which makes readVersionsList turn the entry down.
std::string tool(const std::string& name, const std::string& version, const std::string& date = "2026-12-01")
{
    return "<Tools Name=\"" + name + "\" PackageVersion=\"" + version + "\" PackageDate=\"" + date + "\"/>";
}

// Serves a list from memory. A test sets body and ok before the call and reads urls afterwards to
// see which addresses got as far as a fetch.
class FakeFetcher : public VersionsFetcher {
public:
    bool fetch(const std::string& url, std::size_t maxBytes, std::string& out) override
    {
        // Noted before the size check, so a refused download leaves its address too, and an empty
        // list proves that fetch was not called.
        urls.push_back(url);
        // A body of exactly maxBytes passes. One byte more fails and leaves out as it was.
        if (body.size() > maxBytes)
            return false;
        // The body is handed over even when ok is false, so the return value alone tells the
        // caller of the failure.
        out = body;
        return ok;
    }
    std::string body;
    bool ok = true;
    std::vector<std::string> urls;
};

TEST(UpdateCompare, RunningVersionAgainstTheList)
{
    // Against the running 3.5.12, 2 means that the list has a newer version, 1 that it has not,
    // and 0 that the two can't be compared because the listed one doesn't have three parts. The
    // first differing part decides: 3.4.99 gives 1, since 4 is below 5 and the 99 no longer
    // counts.
    struct Case {
        const char* listed;
        int result;
    } cases[] = {{"3.5.12", 1}, {"3.5.13", 2}, {"3.6.0", 2}, {"4.0.0", 2}, {"3.4.99", 1},
                 {"2.9.9", 1},  {"3.5", 0},    {"3.5.12.1", 0}};
    for (const Case& c : cases) {
        QorUpdate update("Quorla", "3.5.12");
        ASSERT_TRUE(update.readVersionsList(listWith(tool("Quorla", c.listed))));
        EXPECT_EQ(update.compareVersions(), c.result) << c.listed;
    }
}

TEST(UpdateList, TheFirstEntryOfTheToolAndNothingElse)
{
    QorUpdate update("Quorla", "1.0.0");
    // Three entries, two of them for the tool: 1.2.0 wins by its place in the list although 7.0.0
    // is higher.
    EXPECT_TRUE(update.readVersionsList(listWith(tool("Other", "9.9.9") + tool("Quorla", "1.2.0") + tool("Quorla", "7.0.0"))));
    EXPECT_EQ(update.getLatestVersion(), "1.2.0");
    // Three lists that give no entry: an empty package date, a name that differs in case, and a
    // text that breaks off inside a tag.
    EXPECT_FALSE(QorUpdate("Quorla", "1.0.0").readVersionsList(listWith(tool("Quorla", "1.2.0", ""))));
    EXPECT_FALSE(QorUpdate("Quorla", "1.0.0").readVersionsList(listWith(tool("quorla", "1.2.0"))));
    EXPECT_FALSE(QorUpdate("Quorla", "1.0.0").readVersionsList("<QorVersions><Tools"));
    // An entity declaration is never expanded.
    QorUpdate declared("Quorla", "1.0.0");
    // The result is ignored, since refusing the document and reading it without the entity are
    // both acceptable. What counts is that 9.9.9 doesn't become the latest version and that the
    // comparison stays without information.
    declared.readVersionsList("<!DOCTYPE x [<!ENTITY v \"9.9.9\">]><x><Tools Name=\"Quorla\" "
                              "PackageVersion=\"&v;\" PackageDate=\"d\"/></x>");
    EXPECT_NE(declared.getLatestVersion(), "9.9.9");
    EXPECT_EQ(declared.compareVersions(), QorUpdate::NoInformation);
}

TEST(UpdateList, AMalformedListIsNamedWithItsLine)
{
    QorUpdate update("Quorla", "1.0.0");
    EXPECT_FALSE(update.readVersionsList("<QorVersions>\n<Tools Name=\"Quorla\" PackageVersion=\"1.2.0\" "
                                         "PackageDate=\"d\">\n</QorVersions>\n",
                                         "https://host/QorVersions.xml"));
    EXPECT_EQ(update.getLastError(), "https://host/QorVersions.xml, line 3: Start-end tags mismatch");
    EXPECT_FALSE(update.readVersionsList("<QorVersions>\n\n<Tools Name='&e;'/></QorVersions>"));
    EXPECT_EQ(update.getLastError(), "versions list, line 3: reference to an undeclared entity");

    // Fetched: the address names the list.
    FakeFetcher fake;
    // A carriage return with its line feed counts as one line break, and a tag cut short is
    // reported at the line where it begins, 2, not where the text ends.
    fake.body = "<QorVersions>\r\n<Tools Name=\"Quorla\"\r\n";
    EXPECT_FALSE(update.downloadVersionsList(fake, "https://127.0.0.1/QorVersions.xml"));
    EXPECT_EQ(update.getLastError(), "https://127.0.0.1/QorVersions.xml, line 2: Error parsing start element tag");
    EXPECT_FALSE(update.downloadVersionsList(fake, "http://127.0.0.1/QorVersions.xml"));
    EXPECT_EQ(update.getLastError(), "http://127.0.0.1/QorVersions.xml: not an HTTPS address");
    // A list that is read well clears the error of the attempt before.
    EXPECT_TRUE(update.readVersionsList(listWith(tool("Quorla", "1.2.0"))));
    EXPECT_TRUE(update.getLastError().IsEmpty());
}

TEST(UpdateFetch, OnlyHttpsAndAtMost64KiB)
{
    FakeFetcher fake;
    fake.body = listWith(tool("Quorla", "99.0.0"));
    QorUpdate update("Quorla", "1.0.0");
    EXPECT_FALSE(update.downloadVersionsList(fake, "http://127.0.0.1/QorVersions.xml"));
    EXPECT_FALSE(update.downloadVersionsList(fake, "file:///etc/passwd"));
    // Both addresses were turned down before the fetcher was asked, not after a failed fetch.
    EXPECT_TRUE(fake.urls.empty());
    EXPECT_TRUE(update.downloadVersionsList(fake, "https://127.0.0.1/QorVersions.xml"));
    // The blanks lie inside the root element, so the list stays well formed and its size is the
    // one reason to refuse it: kMaxBytes of padding plus the tags is over the limit.
    fake.body = listWith(tool("Quorla", "99.0.0") + std::string(VersionsFetcher::kMaxBytes, ' '));
    EXPECT_FALSE(QorUpdate("Quorla", "1.0.0").downloadVersionsList(fake, "https://127.0.0.1/QorVersions.xml"));
    // A scheme with no host behind it is not enough, while the case of the scheme's letters
    // doesn't matter.
    EXPECT_FALSE(VersionsFetcher::isAllowedUrl("https://"));
    EXPECT_TRUE(VersionsFetcher::isAllowedUrl("HTTPS://host/x"));
}

// openssl's test server over a folder, on a loopback port, with a fresh
// self-signed certificate.
class LocalHttpsServer {
public:
    // A constructor can't return a failure, so on each way out without a server m_pid stays 0 and
    // running() says false; a test must ask it first. The folder has to exist, and its path may
    // not hold a single quote, because the shell command quotes it that way. Key and certificate
    // are written into the folder itself.
    explicit LocalHttpsServer(const std::string& folder) : m_folder(folder)
    {
        const std::string cmd = "cd '" + folder + "' && openssl req -x509 -newkey rsa:2048 -nodes -days 1 "
            "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout key.pem -out cert.pem >/dev/null 2>&1";
        if (std::system(cmd.c_str()) != 0)
            return;
        m_port = freePort();
        // Must stay alive until the spawn, as argv points into its buffer.
        const std::string accept = "127.0.0.1:" + std::to_string(m_port);
        const char* argv[] = {"openssl", "s_server", "-quiet", "-accept", accept.c_str(), "-cert", "cert.pem",
                              "-key", "key.pem", "-WWW", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The certificate, the key and the files that -WWW serves are all named relative to the
        // working directory. The change is made in the child, so the test process keeps its own
        // directory.
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        // After a failed spawn the value of the pid is unspecified, and 0 marks "no server" for
        // the loop below, the destructor and running().
        if (posix_spawnp(&m_pid, "openssl", &actions, nullptr, const_cast<char**>(argv), environ) != 0)
            m_pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        // The child needs a moment before it listens. The wait ends at the first accepted
        // connection, or after 200 pauses of 20 ms, about 4 seconds.
        for (int i = 0; i < 200 && m_pid && !accepts(); ++i)
            ::usleep(20000);
    }
    // Waiting after the signal collects the child, so that neither a running server nor a zombie
    // outlives the test.
    ~LocalHttpsServer()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    bool running() const { return m_pid > 0 && accepts(); }
    std::string url(const std::string& file) const { return "https://127.0.0.1:" + std::to_string(m_port) + "/" + file; }
    std::string certificate() const { return m_folder + "/cert.pem"; }

private:
    // Binding to port 0, which the zeroed address holds, makes the system pick a port, and
    // getsockname tells which. The socket is closed again because the server has to bind that port
    // itself.
    static int freePort()
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        ::close(fd);
        return ntohs(a.sin_port);
    }
    // A plain TCP connection without a TLS handshake: it shows that the port is listened on, not
    // that a file can be fetched.
    bool accepts() const
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(m_port));
        const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        ::close(fd);
        return ok;
    }
    std::string m_folder;
    int m_port = 0;
    pid_t m_pid = 0;
};

class UpdateServerTest : public ShellFixture {};

TEST_F(UpdateServerTest, TheRealFetcherAgainstALocalHttpsServer)
{
    // The files come before the server, whose constructor changes into their folder.
    writeFile(tempPath("www/QorVersions.xml"), listWith(tool("Quorla", "99.0.0")));
    // 70 * 1024 is 71680 blanks, more than the 65536 bytes allowed.
    writeFile(tempPath("www/Big.xml"), listWith(tool("Quorla", "99.0.0") + std::string(70 * 1024, ' ')));
    LocalHttpsServer server(tempPath("www"));
    ASSERT_TRUE(server.running());
    const auto fetcher = VersionsFetcher::makeCurlFetcher(10000, server.certificate());
    std::string body;
    ASSERT_TRUE(fetcher->fetch(server.url("QorVersions.xml"), VersionsFetcher::kMaxBytes, body));
    EXPECT_EQ(body, listWith(tool("Quorla", "99.0.0")));
    EXPECT_FALSE(fetcher->fetch(server.url("Big.xml"), VersionsFetcher::kMaxBytes, body));
    // body still held the first list before this call, so a failed fetch has to empty it.
    EXPECT_TRUE(body.empty());
    // Without trusting the certificate the fetch fails.
    EXPECT_FALSE(VersionsFetcher::makeCurlFetcher(10000)->fetch(server.url("QorVersions.xml"), 65536, body));

    // The program's check with its settings.
    write("Update", "VersionsUrl", CString(server.url("QorVersions.xml").c_str()));
    // The setting takes the place of the certificate argument above; the check builds its own
    // fetcher and has to trust the server as well.
    write("Update", "CaFile", CString(server.certificate().c_str()));
    EXPECT_EQ(QorUpdate::checkForNewVersion(), QorUpdate::NewerAvailable);
    write("Update", "VersionsUrl", CString(server.url("Big.xml").c_str()));
    EXPECT_EQ(QorUpdate::checkForNewVersion(), QorUpdate::NoInformation);
    std::string plain = server.url("QorVersions.xml");
    // Swaps the five letters of "https" for "http". Host, port and file stay the same, so the
    // scheme is what makes the check give no information.
    plain.replace(0, 5, "http");
    write("Update", "VersionsUrl", CString(plain.c_str()));
    EXPECT_EQ(QorUpdate::checkForNewVersion(), QorUpdate::NoInformation);
}

// Answers only after the GUI thread has run a call posted meanwhile (the
// about box keeps handling events during the check) and the test has seen
// the check going on.
class GuiWaitingFetcher : public VersionsFetcher {
public:
    // Has to run on a worker: on the GUI thread the loop would block the very call it waits for.
    // It gives up after 1000 pauses of 10 ms, about 10 seconds, and then reports failure unless
    // the posted call has run.
    bool fetch(const std::string&, std::size_t, std::string& out) override
    {
        ui::GuiThread::post([this] { servedDuringCheck = true; });
        for (int i = 0; i < 1000 && !(servedDuringCheck && released); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        out = listWith(tool("Quorla", "99.0.0"));
        return servedDuringCheck.load();
    }
    // Atomic, because the GUI thread sets both flags while the worker polls them.
    std::atomic<bool> servedDuringCheck{false};
    std::atomic<bool> released{false};
};

TEST_F(UpdateServerTest, TheAboutBoxStaysResponsiveAndOffersTheProductPage)
{
    std::vector<std::string> opened;
    // The opener is static and thus shared by all about boxes, so the previous one is kept and put
    // back at the end.
    const CAboutDlg::UrlOpener previous = CAboutDlg::setUrlOpener([&](const std::string& url) { opened.push_back(url); });
    auto fetcher = std::make_shared<GuiWaitingFetcher>();
    CAboutDlg about(&mainFrame());
    about.setFetcher(fetcher);
    ui::test::ModalScript script([&](ui::Dialog& d) {
        EXPECT_EQ(d.getText(), "Quorla - About");
        EXPECT_EQ(d.getItemText(CAboutDlg::IDC_PRODUCT), "Quorla");
        // The program's version and the day it was built; without a
        // package, the build's day dates it.
        EXPECT_TRUE(std::regex_match(d.getItemText(CAboutDlg::IDC_BUILD_DATE), std::regex(R"(\d\d\.\d\d\.\d{4})")))
            << d.getItemText(CAboutDlg::IDC_BUILD_DATE);
        EXPECT_EQ(d.getItemText(CAboutDlg::IDC_PACKAGE_DATE), d.getItemText(CAboutDlg::IDC_BUILD_DATE));
        EXPECT_TRUE(std::regex_match(d.getItemText(CAboutDlg::IDC_PACKAGE_VERSION), std::regex(R"(\d+\.\d+\.\d+\.\d+)")))
            << d.getItemText(CAboutDlg::IDC_PACKAGE_VERSION);
        EXPECT_FALSE(d.getItem(CAboutDlg::IDC_UPDATE_STATE)->isVisible());
        EXPECT_EQ(about.getUpdateToolTip(), "No information available.");
        ui::test::click(*d.getItem(CAboutDlg::IDC_CHECK));
        // Certain to be seen: the fetcher holds its answer back until released is set on the next
        // line.
        EXPECT_EQ(about.getUpdateToolTip(), "Check for update...");
        fetcher->released = true;
        ASSERT_TRUE(ui::test::waitUntil([&] { return about.getUpdateState() != CAboutDlg::StateChecking; }));
        EXPECT_TRUE(fetcher->servedDuringCheck.load());
        EXPECT_EQ(about.getUpdateState(), CAboutDlg::StateNewer);
        EXPECT_EQ(about.getUpdateImage(), 1);
        EXPECT_TRUE(d.getItem(CAboutDlg::IDC_UPDATE_STATE)->isVisible());
        ui::test::click(*d.getItem(CAboutDlg::IDC_UPDATE_STATE));
        ui::test::click(*d.getItem(ui::IDOK));
    });
    EXPECT_EQ(about.doModal(), ui::IDOK);
    // Exactly one address: the click on the state button opened the page, and the check itself
    // opened nothing.
    EXPECT_EQ(opened, (std::vector<std::string>{CAboutDlg::getProductPageUrl()}));
    CAboutDlg::setUrlOpener(previous);
}

TEST_F(UpdateServerTest, TheStateButtonDoesNothingWithoutANewerVersion)
{
    std::vector<std::string> opened;
    const CAboutDlg::UrlOpener previous = CAboutDlg::setUrlOpener([&](const std::string& url) { opened.push_back(url); });
    auto fetcher = std::make_shared<FakeFetcher>();
    // A version below the program's own, so the check succeeds but has nothing to offer.
    fetcher->body = listWith(tool("Quorla", "0.0.1"));
    CAboutDlg about(&mainFrame());
    about.setFetcher(fetcher);
    ui::test::ModalScript script([&](ui::Dialog& d) {
        ui::test::click(*d.getItem(CAboutDlg::IDC_CHECK));
        ASSERT_TRUE(ui::test::waitUntil([&] { return about.getUpdateState() != CAboutDlg::StateChecking; }));
        EXPECT_EQ(about.getUpdateState(), CAboutDlg::StateUpToDate);
        EXPECT_EQ(about.getUpdateToolTip(), "Version up to date.");
        ui::test::click(*d.getItem(CAboutDlg::IDC_UPDATE_STATE));
        ui::test::click(*d.getItem(ui::IDOK));
    });
    about.doModal();
    EXPECT_TRUE(opened.empty());
    CAboutDlg::setUrlOpener(previous);
}

// Answers when the test lets it.
class HeldFetcher : public VersionsFetcher {
public:
    bool fetch(const std::string&, std::size_t, std::string& out) override
    {
        std::unique_lock<std::mutex> guard(m_lock);
        // The predicate covers a release that came before the wait as well as a wake-up without
        // one. The 10 seconds keep a failed test from hanging the worker for good.
        m_changed.wait_for(guard, std::chrono::seconds(10), [this] { return m_released; });
        out = listWith(tool("Quorla", "99.0.0"));
        return true;
    }
    void release()
    {
        // Setting the flag under the lock keeps the signal from falling between the worker's look
        // at the flag and its sleep.
        std::lock_guard<std::mutex> guard(m_lock);
        m_released = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_released = false;
};

// The user closes the box while the check still waits for the server: the
// box closes at once, and the answer that comes later finds no box.
TEST_F(UpdateServerTest, TheBoxClosesWhileTheCheckWaitsAndTheLateAnswerIsDropped)
{
    auto fetcher = std::make_shared<HeldFetcher>();
    // Held by pointer so that the box can be destroyed while its check is still under way.
    auto about = std::make_unique<CAboutDlg>(&mainFrame());
    about->setFetcher(fetcher);
    ui::test::ModalScript script([&](ui::Dialog& d) {
        ui::test::click(*d.getItem(CAboutDlg::IDC_CHECK));
        EXPECT_EQ(about->getUpdateState(), CAboutDlg::StateChecking);
        // A second click while it checks starts no second check.
        ui::test::click(*d.getItem(CAboutDlg::IDC_CHECK));
        ui::test::click(*d.getItem(ui::IDOK));
    });
    EXPECT_EQ(about->doModal(), ui::IDOK);
    // Destroyed before the release, which makes the answer a late one. It also drops the share of
    // the fetcher that the box holds, which the use count below depends on.
    about.reset();
    fetcher->release();
    // The worker lets go of the fetcher once it has posted its result.
    ASSERT_TRUE(ui::test::waitUntil([&] { return fetcher.use_count() == 1; }));
    // Runs what the worker posted, now that the box is gone; a result that still reached for it
    // would show here.
    ui::test::pump();
}

} // namespace
