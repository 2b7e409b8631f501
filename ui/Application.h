#pragma once
// The toolkit's application: one per process, made on the GUI thread before
// any window. It fixes the look (Fusion style; the faces built into the
// program, with the program's font names mapped to Liberation Sans and
// Liberation Mono and "MeltaLCD" to DSEG7 Classic; the locale) and makes the
// toolkit's event loop pump the GUI thread's queue.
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
    // The primary screen: its whole rectangle and the part that windows
    // may cover (without panels), in pixels.
    static Rect screenRect();
    static Rect workArea();
};

} // namespace ui
