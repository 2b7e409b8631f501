#include <benchmark/benchmark.h>

#include "base/CStringBuffer.h"
#include "base/Tracer.h"
#include "platform/DebugOutput.h"

namespace {

// Protocol layers trace every frame; a switched-off tracer must cost next
// to nothing, and a switched-on one only the formatting.
void BM_TraceDisabled(benchmark::State& state)
{
    Tracer tracer("HDLC");
    for (auto _ : state)
        tracer.trace("RR frame received, N(R)=3");
}
BENCHMARK(BM_TraceDisabled);

void BM_TraceInfoBelowLevel(benchmark::State& state)
{
    Tracer tracer("HDLC");
    tracer.enable();
    for (auto _ : state)
        tracer.traceInfo("RR frame received, N(R)=3", __FILE__, __LINE__);
}
BENCHMARK(BM_TraceInfoBelowLevel);

void BM_TraceFormatLine(benchmark::State& state)
{
    Tracer tracer("HDLC");
    tracer.setLineMode(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(tracer.formatLine("RR frame received, N(R)=3"));
}
BENCHMARK(BM_TraceFormatLine)->Arg(0)->Arg(2);

// Enabled, no observer, no file, silent debugger output: the whole path.
void BM_TraceEnabled(benchmark::State& state)
{
    platform::setDebugOutputSilent();
    Tracer tracer("HDLC");
    tracer.enable();
    tracer.setDeltaMode(state.range(0) != 0);
    for (auto _ : state)
        tracer.trace("RR frame received, N(R)=3");
}
BENCHMARK(BM_TraceEnabled)->Arg(0)->Arg(1);

void BM_StringBufferAppendCells(benchmark::State& state)
{
    CStringBuffer buffer;
    for (auto _ : state) {
        buffer.init(0);
        for (int i = 0; i < 1000; ++i)
            buffer.append("12.345;");
        benchmark::DoNotOptimize(buffer.takeText());
    }
}
BENCHMARK(BM_StringBufferAppendCells);

} // namespace
