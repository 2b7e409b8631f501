#pragma once
// The toolkit's application: one per process, made on the GUI thread before
// any window. It fixes the look (Fusion style; the faces built into the
// program, with the program's font names mapped to Liberation Sans and
// Liberation Mono and "MeltaLCD" to DSEG7 Classic; the locale) and makes the
// toolkit's event loop pump the GUI thread's queue.
#include <memory>
#include <string>

#include "ui/Geometry.h"

namespace ui {

class Window;

struct AppOptions {
    std::string name = "Quorla";
    std::string locale = "en_US";
    int fontPointSize = 8;
};

class Application {
public:
    // Keeps argc and argv (the toolkit holds on to them).
    static void init(int& argc, char** argv, const AppOptions& options = {});
    static bool exists();
    static int run();
    // From now on a termination signal (SIGTERM, SIGINT, SIGHUP) ends the
    // event loop as quit() does, and run() returns 0, so that the program
    // shuts down as it does after its last window; until then the signals
    // keep their default.
    static void quitOnTerminationSignals();
    static void quit(int code = 0);
    // Handles pending events (and the queue) once.
    static void processEvents();
    // Handles events until the time has passed (for tests and splashes).
    static void processEventsFor(int ms);
    static void shutdown();

    static Window* mainWindow();
    static void setMainWindow(Window* window);
    // The top-level window that is active, null when none.
    static Window* activeWindow();
    // Whether a modal dialog or box runs now.
    static bool inModalLoop();

    // While a hold stands, the main window and the windows it owns that
    // show when it begins take no input (no command, key, click or drop,
    // no close), and show the wait cursor: code that waits with the GUI
    // thread's loop (GuiThread::waitWithLoop) holds, so that nothing frees
    // or changes what it keeps. What they show (enabled or not) stays. A
    // window of its own (a run's progress, a box) and one shown meanwhile
    // take input, until a later hold. Holds nest and may end in any order.
    // Off the GUI thread a hold holds nothing.
    class InputHold {
    public:
        InputHold();
        ~InputHold();
        InputHold(const InputHold&) = delete;
        InputHold& operator=(const InputHold&) = delete;

    private:
        struct Held;
        std::unique_ptr<Held> m_held;
    };
    static bool isInputHeld();
    // The primary screen: its whole rectangle and the part that windows
    // may cover (without panels), in pixels.
    static Rect screenRect();
    static Rect workArea();
};

} // namespace ui
