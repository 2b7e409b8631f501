// How long a GUI test binary takes to start offscreen: the toolkit, the
// look, the fonts and the guard, with no test to run.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

namespace {

// Measured only in a build that has the GUI test binaries.
#ifdef QUORLA_GUI_TEST_BINARY
void GuiTestBinaryStartsOffscreen(benchmark::State& state)
{
    const std::string binary = QUORLA_GUI_TEST_BINARY;
    std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen"};
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("QT_QPA_PLATFORM=", 0) != 0)
            env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string filter = "--gtest_filter=-*";
    char* argv[] = {const_cast<char*>(binary.c_str()), filter.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 1, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 1, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv, envp.data()) != 0) {
            state.SkipWithError("the GUI test binary could not be started");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the GUI test binary failed");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
}

BENCHMARK(GuiTestBinaryStartsOffscreen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
#endif

} // namespace
