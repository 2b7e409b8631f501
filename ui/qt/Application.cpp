#include "ui/Application.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QLocale>
#include <QtCore/QPointer>
#include <QtCore/QSocketNotifier>
#include <QtGui/QAction>
#include <QtGui/QCursor>
#include <QtGui/QFont>
#include <QtGui/QFontDatabase>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QShortcut>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleFactory>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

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

// Input holds

namespace {

struct HeldWindow {
    QPointer<QWidget> window;
    int holds = 0;
    // The cursor it showed before the hold's.
    bool ownCursor = false;
    QCursor cursor;
};

// Refuses the input of the held windows while any hold stands.
class HeldInputFilter : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

struct HoldState {
    int holds = 0;
    std::vector<HeldWindow> windows;
    QPointer<HeldInputFilter> filter;
};

HoldState& holds()
{
    static HoldState s;
    return s;
}

std::vector<HeldWindow>::iterator findHeld(const QWidget* w)
{
    std::vector<HeldWindow>& windows = holds().windows;
    return std::find_if(windows.begin(), windows.end(), [w](const HeldWindow& h) { return h.window == w; });
}

// The window whose input a widget is: a menu's, the window it drops from.
QWidget* inputWindowOf(QWidget* w)
{
    QWidget* window = w ? w->window() : nullptr;
    while (window && window->windowType() == Qt::Popup && window->parentWidget())
        window = window->parentWidget()->window();
    return window;
}

bool isHeld(QWidget* w)
{
    const QWidget* window = inputWindowOf(w);
    return window && findHeld(window) != holds().windows.end();
}

// A widget's input, or a shortcut's or an action's of a held window.
bool goesToHeldWindow(QObject* watched)
{
    if (watched->isWidgetType())
        return isHeld(static_cast<QWidget*>(watched));
    if (auto* shortcut = qobject_cast<QShortcut*>(watched))
        return isHeld(qobject_cast<QWidget*>(shortcut->parent()));
    if (auto* action = qobject_cast<QAction*>(watched))
        for (QObject* on : action->associatedObjects())
            if (on->isWidgetType() && isHeld(static_cast<QWidget*>(on)))
                return true;
    return false;
}

bool HeldInputFilter::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::Close:
        break;
    default:
        return false;
    }
    if (!goesToHeldWindow(watched))
        return false;
    // A key taken here triggers no shortcut; a close is refused.
    if (event->type() == QEvent::ShortcutOverride)
        event->accept();
    else
        event->ignore();
    return true;
}

// The windows a hold holds: the main window and those it owns that show
// now (a menu, a dialog, a tool window); not one of its own (a run's
// progress, a box).
std::vector<QWidget*> windowsToHold()
{
    std::vector<QWidget*> out;
    Window* mainWindow = state().mainWindow;
    QWidget* main = mainWindow && mainWindow->hasWindow() ? mainWindow->impl()->widget()->window() : nullptr;
    if (!main)
        return out;
    out.push_back(main);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == main || !w->isVisible())
            continue;
        for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (p == main) {
                out.push_back(w);
                break;
            }
    }
    return out;
}

} // namespace

struct Application::InputHold::Held {
    std::vector<QPointer<QWidget>> windows;
};

Application::InputHold::InputHold()
{
    if (!GuiThread::isGuiThread())
        return;
    m_held = std::make_unique<Held>();
    HoldState& s = holds();
    ++s.holds;
    if (!QApplication::instance())
        return;
    if (!s.filter) {
        s.filter = new HeldInputFilter;
        s.filter->setParent(QApplication::instance());
        QApplication::instance()->installEventFilter(s.filter);
    }
    for (QWidget* w : windowsToHold()) {
        m_held->windows.emplace_back(w);
        if (const auto held = findHeld(w); held != s.windows.end()) {
            ++held->holds;
            continue;
        }
        // The wait shows where the user would click.
        s.windows.push_back({w, 1, w->testAttribute(Qt::WA_SetCursor), w->cursor()});
        w->setCursor(Qt::WaitCursor);
    }
}

Application::InputHold::~InputHold()
{
    if (!m_held)
        return;
    HoldState& s = holds();
    for (const QPointer<QWidget>& w : m_held->windows) {
        const auto held = findHeld(w);
        if (!w || held == s.windows.end() || --held->holds > 0)
            continue;
        if (held->ownCursor)
            w->setCursor(held->cursor);
        else
            w->unsetCursor();
        s.windows.erase(held);
    }
    s.windows.erase(std::remove_if(s.windows.begin(), s.windows.end(), [](const HeldWindow& h) { return !h.window; }),
                    s.windows.end());
    if (--s.holds == 0 && s.filter) {
        if (QCoreApplication* app = QApplication::instance())
            app->removeEventFilter(s.filter);
        delete s.filter;
    }
}

bool Application::isInputHeld()
{
    return holds().holds > 0;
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
