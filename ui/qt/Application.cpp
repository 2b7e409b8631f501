#include "ui/Application.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QLocale>
#include <QtCore/QSocketNotifier>
#include <QtGui/QFont>
#include <QtGui/QFontDatabase>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleFactory>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include "ui/GuiThread.h"
#include "ui/Window.h"
#include "ui/qt/Internal.h"
#include "ui/qt/WindowImpl.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORLA_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QUORLA_ADDRESS_SANITIZER 1
#endif

namespace ui {

namespace {

constexpr QEvent::Type kPumpEvent = static_cast<QEvent::Type>(QEvent::User + 1226);

// Takes the wake-up events and pumps the GUI thread's queue.
class Pump : public QObject {
public:
    std::atomic<bool> pending{false};

    bool event(QEvent* e) override
    {
        if (e->type() != kPumpEvent)
            return QObject::event(e);
        pending.store(false);
        GuiThread::pump();
        return true;
    }
};

struct AppState {
    std::mutex mutex; // guards pump against the wake handler of other threads
    Pump* pump = nullptr;
    std::unique_ptr<QApplication> app;
    Window* mainWindow = nullptr;
    bool fontsLoaded = false; // by the toolkit's application of now
    bool quitAsked = false;   // by a termination signal, maybe before the loop ran
    QSocketNotifier* signalNotifier = nullptr;
};

AppState& state()
{
    static AppState* s = new AppState;
    return *s;
}

void wake()
{
    AppState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.pump && !s.pump->pending.exchange(true))
        QCoreApplication::postEvent(s.pump, new QEvent(kPumpEvent));
}

// The toolkit's pooled threads end with the application, but one may still
// be leaving when the program returns: the leak check at exit would then
// count as lost the thread data that only its leaving frees. Waits, within a
// bound, until none is left (only where that check runs).
void awaitThePooledThreads()
{
#if defined(QUORLA_ADDRESS_SANITIZER)
    const auto pooled = [] {
        std::error_code error;
        for (std::filesystem::directory_iterator it("/proc/self/task", error), end; !error && it != end;
             it.increment(error)) {
            std::ifstream comm(it->path() / "comm");
            std::string name;
            if (std::getline(comm, name) && name == "Thread (pooled)")
                return true;
        }
        return false;
    };
    const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (pooled() && std::chrono::steady_clock::now() < bound)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
#endif
}

// The write end of the pipe that carries termination signals into the loop.
int g_signalWrite = -1;

void onTerminationSignal(int)
{
    const char c = 1;
    [[maybe_unused]] const ssize_t n = write(g_signalWrite, &c, 1);
}

// The faces built into the program (ui/qt/CMakeLists.txt). A face that the
// machine has too is taken from here: the built-in one is registered last.
void loadBuiltInFonts()
{
    const QDir dir(":/fonts");
    for (const QString& face : dir.entryList({"*.ttf"}, QDir::Files, QDir::Name))
        QFontDatabase::addApplicationFont(dir.filePath(face));
}

} // namespace

void Application::init(int& argc, char** argv, const AppOptions& options)
{
    AppState& s = state();
    if (!QApplication::instance())
        s.app = std::make_unique<QApplication>(argc, argv);
    QCoreApplication::setApplicationName(detail::qs(options.name));
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QApplication::setPalette(QApplication::style()->standardPalette());
    if (!s.fontsLoaded) {
        loadBuiltInFonts();
        s.fontsLoaded = true;
    }
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
    QFont::insertSubstitution("MS Shell Dlg", "Liberation Sans");
    QFont::insertSubstitution("MS Shell Dlg 2", "Liberation Sans");
    QFont::insertSubstitution("Arial", "Liberation Sans");
    QFont::insertSubstitution("Courier New", "Liberation Mono");
    QFont::insertSubstitutions("Arial Narrow", {"Liberation Sans Narrow", "Liberation Sans"});
    // The LCD face has digits, letters and a few signs; the rest of a text
    // (a comma) comes from the program's sans face, not from the machine's.
    QFont::insertSubstitutions("MeltaLCD", {"DSEG7 Classic", "Liberation Sans"});
    QFont font("Liberation Sans", options.fontPointSize > 0 ? options.fontPointSize : 8);
    // Hinting and antialiasing fixed here, not by the machine's font
    // settings: every font of a window resolves against this one.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    font.setStyleStrategy(static_cast<QFont::StyleStrategy>(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    QApplication::setFont(font);
    QLocale::setDefault(QLocale(detail::qs(options.locale)));
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (!s.pump)
            s.pump = new Pump;
    }
    detail::keepWindowsInsideFreeArea();
    GuiThread::attach(&wake);
    GuiThread::setLoopRunner([](const std::function<bool()>& done) {
        while (!done())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
    });
    wake(); // anything posted before the loop existed
}

bool Application::exists()
{
    return QApplication::instance() != nullptr;
}

int Application::run()
{
    if (!QApplication::instance())
        return -1;
    if (state().quitAsked)
        return 0;
    return QApplication::exec();
}

void Application::quitOnTerminationSignals()
{
    AppState& s = state();
    if (s.signalNotifier || !QApplication::instance())
        return;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    g_signalWrite = fds[1];
    s.signalNotifier = new QSocketNotifier(fds[0], QSocketNotifier::Read, QApplication::instance());
    QObject::connect(s.signalNotifier, &QSocketNotifier::activated, [fd = fds[0]] {
        char c;
        while (read(fd, &c, 1) > 0) {
        }
        state().quitAsked = true;
        QCoreApplication::exit(0);
    });
    struct sigaction action {};
    action.sa_handler = &onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        sigaction(sig, &action, nullptr);
}

void Application::quit(int code)
{
    if (QApplication::instance())
        QCoreApplication::exit(code);
}

void Application::processEvents()
{
    if (QApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    GuiThread::pump();
}

void Application::processEventsFor(int ms)
{
    if (!QApplication::instance())
        return;
    QElapsedTimer t;
    t.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    } while (t.elapsed() < ms);
}

void Application::shutdown()
{
    AppState& s = state();
    GuiThread::detach();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        delete s.pump;
        s.pump = nullptr;
    }
    s.mainWindow = nullptr;
    if (s.signalNotifier) {
        for (int sig : {SIGTERM, SIGINT, SIGHUP})
            signal(sig, SIG_DFL);
        s.signalNotifier = nullptr; // a child of the application
    }
    if (s.app) {
        s.app.reset();
        s.fontsLoaded = false; // they went with the application
        awaitThePooledThreads();
    }
}

Window* Application::mainWindow()
{
    return state().mainWindow;
}

void Application::setMainWindow(Window* window)
{
    state().mainWindow = window;
}

Window* Application::activeWindow()
{
    QWidget* w = QApplication::activeWindow();
    return w ? detail::WindowImpl::wrapperAbove(w) : nullptr;
}

bool Application::inModalLoop()
{
    return QApplication::activeModalWidget() != nullptr;
}

} // namespace ui

namespace ui {

namespace {
Rect appScreenRectOf(const QRect& r)
{
    return Rect::fromSize(r.x(), r.y(), r.width(), r.height());
}
} // namespace

Rect Application::screenRect()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? appScreenRectOf(screen->geometry()) : Rect{0, 0, 1024, 768};
}

Rect Application::workArea()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? appScreenRectOf(screen->availableGeometry()) : Rect{0, 0, 1024, 768};
}

} // namespace ui
