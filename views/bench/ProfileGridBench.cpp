// The table text of a load profile of 100,000 rows (clock, three EDIS bit
// columns, an average and an energy column) written into the grid model of
// the profile views.
#include <benchmark/benchmark.h>

#include "ui/Grid.h"
#include "views/profiles/ProfileGridFill.h"

namespace {

constexpr int kGridRows = 100000;

CString profileTable()
{
    CString table = "Time|EdisStatus0|EdisStatus1|EdisStatus3|P+ [kW]|A+ [kWh]";
    CString row;
    for (int i = 0; i < kGridRows; ++i) {
        row.Format(";%02d.%02d.2024 %02d:%02d:00|%d|0|1|%d.%03d|%d", 1 + i / 96 % 28, 1 + i / 2688 % 12,
                   i / 4 % 24, i % 4 * 15, i % 2, i % 500, i % 1000, 100000 + i);
        table += row;
    }
    return table;
}

void BM_ProfileGridFill(benchmark::State& state)
{
    const CString table = profileTable();
    ui::GridModel grid;
    for (auto _ : state) {
        const ProfileGridFill fill = fillProfileGrid(grid, table, ";", "|");
        benchmark::DoNotOptimize(fill.filled);
    }
    state.counters["rows/s"] =
        benchmark::Counter(static_cast<double>(kGridRows) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ProfileGridFill)->Unit(benchmark::kMillisecond);

} // namespace
