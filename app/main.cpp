// The program: the toolkit's application, the program's services, the
// check of its data files, the program object's start-up, the event loop,
// and the shut-down once the main window has closed or a termination
// signal came. Before either, every road that writes gets its records of
// running saves, and what an earlier run left is swept. The database
// options only read or write their settings, with no window.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "app/devicedocs/ProgramFiles.h"
#include "app/start/ProgramServices.h"
#include "app/shell/Quorla.h"
#include "base/CAppRegistry.h"
#include "pgstorecat/DatabaseSettings.h"
#include "platform/AtomicFile.h"
#include "platform/Terminal.h"
#include "ui/Application.h"

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    platform::startWriteRecords();
    CAppRegistry::setApplicationNames(AppRegistryNames::forProgram());
    const int asked = runDatabaseOptions(args, std::cin, std::cout, std::cerr, platform::isTerminal(STDIN_FILENO));
    CAppRegistry::clearApplicationNames();
    if (asked >= 0) {
        // The window tells them at its start.
        for (const std::string& notice : platform::takeSweepNotices())
            std::cerr << notice << "\n";
        return asked;
    }
    ui::Application::init(argc, argv);
    ui::Application::quitOnTerminationSignals();
    int code = 1;
    {
        Quorla app;
        installProgramServices(app);
        const std::vector<CString> problems = programFileProblems();
        if (!problems.empty())
            reportProgramFileProblems(problems);
        else if (app.initInstance(args))
            code = ui::Application::run();
        app.closeAllDocuments();
        app.exitInstance();
        removeProgramServices();
    }
    ui::Application::shutdown();
    return code;
}
