// Opening a large file that holds no data set of the kind asked for (a file
// picked under "All Files"): how long the window waits for the refusal.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "base/GeneralFileInfo.h"

namespace {

// A file of size MiB: zeros (sparse, so it costs no disk), or words.
std::string makeFile(long long mebibytes, bool words)
{
    char templ[] = "/tmp/quorla-gfi-bench-XXXXXX";
    const int fd = ::mkstemp(templ);
    if (fd < 0)
        std::abort();
    const long long size = mebibytes << 20;
    if (!words) {
        if (::ftruncate(fd, size) != 0)
            std::abort();
    } else {
        std::string block;
        while (block.size() < (1u << 20))
            block += "Some words of a text file that is no data set\r\n";
        block.resize(1u << 20);
        for (long long i = 0; i < mebibytes; ++i)
            if (::write(fd, block.data(), block.size()) != static_cast<ssize_t>(block.size()))
                std::abort();
    }
    ::close(fd);
    return templ;
}

void refuse(benchmark::State& state, bool words)
{
    const std::string path = makeFile(state.range(0), words);
    for (auto _ : state) {
        GeneralFileInfo file(path.c_str());
        file.setFormatName("Device_Model_Version_V_2_0");
        benchmark::DoNotOptimize(file.openForReadingDefault());
    }
    ::unlink(path.c_str());
    state.SetBytesProcessed(state.iterations() * (state.range(0) << 20));
}

void BM_RefuseFileOfZeros(benchmark::State& state)
{
    refuse(state, false);
}
BENCHMARK(BM_RefuseFileOfZeros)->Arg(1)->Arg(64)->Arg(1024)->Unit(benchmark::kMillisecond);

void BM_RefuseTextFile(benchmark::State& state)
{
    refuse(state, true);
}
BENCHMARK(BM_RefuseTextFile)->Arg(1)->Arg(64)->Unit(benchmark::kMillisecond);

} // namespace
