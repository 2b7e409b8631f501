#pragma once
// The way to the test server as a network gives it: a TCP port on the
// loopback (IPv4 or IPv6) whose connections are passed on to the cluster's
// socket, until the way keeps silent (connections are taken and held,
// what they send is read and nothing answered), closes each connection as
// soon as it takes it, or goes down (no one listens, every connection is
// closed). A number of new connections may be answered as a server that
// is starting up answers them. It may also agree to SSL, as a server does,
// and close: at once, or once it has heard the client's next message (the
// first of its handshake), which it counts. One thread, ended with the
// object, and within a few minutes in any case.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "dbinterfacecat/PersistenceInterfaceFactory.h"
#include "pgstorecat/PgConnection.h"
#include "pgstorecat/PgPersistenceFactory.h"

class ServerProxy {
public:
    enum class Mode { Passing, Silent, Closing, Down, YesToSslThenClosing, YesToSslThenHearing };

    // On the port given, or on one the system chooses.
    explicit ServerProxy(std::string socketFolder, int family = AF_INET, int port = 0)
        : m_target(std::move(socketFolder) + "/.s.PGSQL.5432"), m_family(family), m_port(port)
    {
        listen();
        m_thread = std::thread([this] { run(); });
    }
    ~ServerProxy()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_thread.join();
        closeAll();
    }
    ServerProxy(const ServerProxy&) = delete;
    ServerProxy& operator=(const ServerProxy&) = delete;

    // The settings of the database through this way (as the superuser).
    PgSettings settings(const char* database) const
    {
        PgSettings s;
        s.connection = CString("host=") + (m_family == AF_INET6 ? "::1" : "127.0.0.1") +
                       " sslmode=disable user=postgres port=" + std::to_string(m_port).c_str();
        s.database = database;
        return s;
    }
    // The program's back end: the database of the direct settings through
    // this way, each wait bounded.
    void install(const PgSettings& direct, int boundMs) const
    {
        PgSettings s = settings(direct.database.GetString());
        s.connectTimeoutMs = boundMs;
        s.answerTimeoutMs = boundMs;
        releasePersistence();
        installPersistenceFactory(new PgPersistenceFactory(s));
    }
    // The next connections are refused as the server refuses them while it
    // starts (the server's words, SQLSTATE 57P03); those after them pass.
    void startUpFor(int connections)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_startingLeft = connections;
    }
    int port() const { return m_port; }
    // False where the port given was taken.
    bool listening() const { return m_listener >= 0; }
    // The connections taken so far.
    int taken() const { return m_taken; }
    // The clients that wrote after the yes to SSL, so far.
    int heardAfterYes() const { return m_heard; }
    // Returns once the thread works in the mode.
    void set(Mode mode)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_wanted = mode;
        m_changed.wait(lock, [&] { return m_mode == mode; });
    }

private:
    void listen()
    {
        m_listener = ::socket(m_family, SOCK_STREAM, 0);
        const int on = 1;
        ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_storage address{};
        socklen_t size = 0;
        if (m_family == AF_INET6) {
            ::setsockopt(m_listener, IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on);
            auto* in6 = reinterpret_cast<sockaddr_in6*>(&address);
            in6->sin6_family = AF_INET6;
            in6->sin6_addr = in6addr_loopback;
            in6->sin6_port = htons(static_cast<uint16_t>(m_port));
            size = sizeof *in6;
        } else {
            auto* in = reinterpret_cast<sockaddr_in*>(&address);
            in->sin_family = AF_INET;
            in->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            in->sin_port = htons(static_cast<uint16_t>(m_port));
            size = sizeof *in;
        }
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(m_listener, 64) != 0) {
            ::close(m_listener);
            m_listener = -1;
            return;
        }
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size);
        m_port = ntohs(m_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&address)->sin6_port
                                            : reinterpret_cast<sockaddr_in*>(&address)->sin_port);
    }
    int connectTarget() const
    {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, m_target.c_str(), sizeof address.sun_path - 1);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }
    // Reads the client's startup packet, then answers it with the error of
    // a server that is starting up and closes.
    static void answerStartingUp(int client)
    {
        char buffer[1024];
        pollfd watched{client, POLLIN, 0};
        if (::poll(&watched, 1, 2000) > 0)
            (void)::read(client, buffer, sizeof buffer);
        static const char fields[] = "SFATAL\0VFATAL\0C57P03\0Mthe database system is starting up\0";
        std::string message = "E";
        const uint32_t length = htonl(static_cast<uint32_t>(4 + sizeof fields));
        message.append(reinterpret_cast<const char*>(&length), 4);
        message.append(fields, sizeof fields);
        (void)::write(client, message.data(), message.size());
        ::close(client);
    }
    // Answers an SSLRequest with its yes (anything else is closed at once)
    // and closes, once it has heard what the client writes next where it
    // is to hear it.
    void answerYesToSsl(int client, bool hear)
    {
        unsigned char request[8];
        pollfd watched{client, POLLIN, 0};
        const bool asked = ::poll(&watched, 1, 2000) > 0 && ::read(client, request, sizeof request) == sizeof request &&
                           request[4] == 0x04 && request[5] == 0xd2 && request[6] == 0x16 && request[7] == 0x2f;
        if (asked && ::write(client, "S", 1) == 1 && hear) {
            char buffer[1024];
            if (::poll(&watched, 1, 5000) > 0 && ::read(client, buffer, sizeof buffer) > 0)
                ++m_heard;
        }
        ::close(client);
    }
    void closeAll()
    {
        for (auto& [client, server] : m_pairs) {
            ::close(client);
            if (server >= 0)
                ::close(server);
        }
        m_pairs.clear();
        if (m_listener >= 0)
            ::close(m_listener);
        m_listener = -1;
    }
    // Passes what one side has to the other (or drops it); false when a
    // side has ended.
    static bool pass(int from, int to, bool drop = false)
    {
        char buffer[16384];
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got <= 0 || (to < 0 && !drop))
            return false;
        if (drop)
            return true;
        for (ssize_t sent = 0; sent < got;) {
            const ssize_t n = ::write(to, buffer + sent, static_cast<size_t>(got - sent));
            if (n <= 0)
                return false;
            sent += n;
        }
        return true;
    }
    void run()
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(5);
        while (std::chrono::steady_clock::now() < end) {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (m_stop)
                    return;
                if (m_wanted != m_mode) {
                    if (m_wanted == Mode::Down)
                        closeAll();
                    else if (m_mode == Mode::Down)
                        listen();
                    m_mode = m_wanted;
                    m_changed.notify_all();
                }
            }
            // Passing, both sides of each pair are watched; silent, the
            // connections taken meanwhile (their sends read and dropped,
            // those that ended closed); those that passed before are held.
            std::vector<pollfd> watched;
            std::vector<size_t> whose;
            if (m_listener >= 0)
                watched.push_back({m_listener, POLLIN, 0});
            for (size_t pair = 0; pair < m_pairs.size(); ++pair) {
                const auto [client, server] = m_pairs[pair];
                if (m_mode == Mode::Passing || (m_mode == Mode::Silent && server < 0)) {
                    watched.push_back({client, POLLIN, 0});
                    whose.push_back(pair);
                }
                if (m_mode == Mode::Passing && server >= 0) {
                    watched.push_back({server, POLLIN, 0});
                    whose.push_back(pair);
                }
            }
            if (::poll(watched.data(), watched.size(), 20) <= 0)
                continue;
            const size_t known = m_pairs.size();
            std::vector<bool> ended(known, false);
            for (size_t at = m_listener >= 0 ? 1 : 0, i = 0; at < watched.size(); ++at, ++i) {
                if ((watched[at].revents & (POLLIN | POLLHUP | POLLERR)) == 0)
                    continue;
                const auto [client, server] = m_pairs[whose[i]];
                const bool fromClient = watched[at].fd == client;
                ended[whose[i]] = ended[whose[i]] || (m_mode == Mode::Passing ? !(fromClient ? pass(client, server) : pass(server, client))
                                                                              : !pass(client, -1, true));
            }
            if (m_listener >= 0 && (watched[0].revents & POLLIN) != 0) {
                const int client = ::accept(m_listener, nullptr, nullptr);
                if (client >= 0)
                    ++m_taken;
                bool starting = false;
                {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    starting = client >= 0 && m_startingLeft > 0 && m_startingLeft-- > 0;
                }
                if (starting)
                    answerStartingUp(client);
                else if (client >= 0 && m_mode == Mode::Closing)
                    ::close(client);
                else if (client >= 0 && (m_mode == Mode::YesToSslThenClosing || m_mode == Mode::YesToSslThenHearing))
                    answerYesToSsl(client, m_mode == Mode::YesToSslThenHearing);
                else if (client >= 0)
                    m_pairs.emplace_back(client, m_mode == Mode::Passing ? connectTarget() : -1);
            }
            std::vector<std::pair<int, int>> open;
            for (size_t pair = 0; pair < known; ++pair) {
                const auto [client, server] = m_pairs[pair];
                if (!ended[pair]) {
                    open.emplace_back(client, server);
                    continue;
                }
                ::close(client);
                if (server >= 0)
                    ::close(server);
            }
            open.insert(open.end(), m_pairs.begin() + static_cast<std::ptrdiff_t>(known), m_pairs.end());
            m_pairs = std::move(open);
        }
    }

    const std::string m_target;
    const int m_family;
    int m_listener = -1;
    int m_port;
    std::vector<std::pair<int, int>> m_pairs;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    Mode m_wanted = Mode::Passing;
    Mode m_mode = Mode::Passing;
    int m_startingLeft = 0;
    std::atomic<int> m_taken{0};
    std::atomic<int> m_heard{0};
    bool m_stop = false;
};
