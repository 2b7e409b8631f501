// Filling the browser's grid with 10,000 stored descriptions (reading every
// shown field, the state of each row, the sort by modification date) and
// re-sorting it by name as a header click does.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "app/dbbrowser/DBGridCtrl.h"
#include "dbinterfacecat/MemoryRecordset.h"
#include "ui/Application.h"
#include "ui/Controls.h"

namespace {

constexpr int kDescriptions = 10000;

// Builds the same rows in every run, so timings can be compared. Fields not set below keep the
// value a new row gives them.
std::unique_ptr<MemoryRecordset> descriptions()
{
    std::vector<MemoryRecordset::Field> fields(30);
    for (int f = 0; f < 30; ++f)
        fields[static_cast<size_t>(f)].kind = f == 5 || f == 7 ? RecordsetInterface::FieldDate
                                              : f == 0 || f == 2 || f == 4 ? RecordsetInterface::FieldInteger
                                                                           : RecordsetInterface::FieldText;
    auto rows = std::make_unique<MemoryRecordset>(std::move(fields));
    rows->reserve(kDescriptions);
    for (int i = 0; i < kDescriptions; ++i) {
        MemoryRecordset::Row row(30);
        CString name;
        // 7919 shares no factor with 10000, so each number from 0 to 9999 comes up once, in
        // scattered order: row 1 gets 07919, row 2 gets 05838. The sort by name meets unsorted,
        // distinct keys.
        name.Format("Description %05d", (i * 7919) % kDescriptions);
        row[0] = RecordsetValue::ofInt(i + 1);
        row[1] = RecordsetValue::ofText(name);
        row[2] = RecordsetValue::ofInt(i % 3);
        // Scattered in the same way over a range of 1000000 seconds; the largest product, 9999 *
        // 104729, still fits a 32-bit int.
        row[7] = RecordsetValue::ofDate(1700000000 + (i * 104729) % 1000000);
        row[8] = RecordsetValue::ofText(i % 50 == 0 ? "<*>kim" : "abc");
        row[9] = RecordsetValue::ofText(i % 7 == 0 ? "1" : "0");
        row[10] = RecordsetValue::ofText("1");
        for (int f = 21; f < 30; ++f)
            row[static_cast<size_t>(f)] = RecordsetValue::ofText("text");
        rows->appendRow(std::move(row));
    }
    return rows;
}

// Gives 31 infos for 30 fields, since the row header (-1) needs one too. The first 15 are shown
// and the 16 fields left over follow as hidden columns, so each field appears exactly once.
std::vector<GridColumnInfo> browserColumns()
{
    const int order[] = {-1, 0, 1, 21, 22, 23, 24, 25, 26, 27, 28, 7, 8, 2, 29};
    const int hidden[] = {3, 4, 5, 6, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    std::vector<GridColumnInfo> infos(31);
    for (int p = 0; p < 31; ++p) {
        infos[static_cast<size_t>(p)].field = p < 15 ? order[p] : hidden[p - 15];
        infos[static_cast<size_t>(p)].visible = p < 15;
    }
    return infos;
}

void BM_BrowserGridFillAndSort(benchmark::State& state)
{
    const auto rows = descriptions();
    const auto infos = browserColumns();
    for (auto _ : state) {
        // A new grid per pass, so its construction and destruction are timed as well, while the
        // rows and column infos are built once outside the loop. No window is created for it here.
        CDBGridCtrl grid;
        benchmark::DoNotOptimize(grid.attachList(rows.get(), infos, 0));
    }
}
BENCHMARK(BM_BrowserGridFillAndSort)->Unit(benchmark::kMillisecond);

void BM_BrowserGridHeaderSort(benchmark::State& state)
{
    const auto rows = descriptions();
    CDBGridCtrl grid;
    grid.attachList(rows.get(), browserColumns(), 0);
    bool ascending = true;
    for (auto _ : state) {
        // Column 2 holds field 1, the name. Turning the direction after each pass keeps the sort
        // from meeting rows that are already in the order asked for.
        grid.sortByColumn(2, ascending);
        ascending = !ascending;
    }
}
BENCHMARK(BM_BrowserGridHeaderSort)->Unit(benchmark::kMillisecond);

// The same in a window, as the user sees it (the columns fitted to their
// texts).
void BM_BrowserGridFillAndSortShown(benchmark::State& state)
{
    // Qt reads the platform name when the application is constructed, so it is set first, and a
    // value already in the environment wins. The arguments are static because Qt refers to them
    // for as long as the application lives.
    if (!ui::Application::exists()) {
        static int argc = 1;
        static char name[] = "dbbrowser_bench";
        static char* argv[] = {name, nullptr};
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        ui::Application::init(argc, argv);
    }
    const auto rows = descriptions();
    const auto infos = browserColumns();
    ui::Panel parent;
    parent.create(nullptr, 0, ui::Rect::fromSize(0, 0, 1000, 700), ui::WS_VISIBLE);
    for (auto _ : state) {
        // Declared inside the loop, so each grid is gone before the next is created and before the
        // parent that holds it.
        CDBGridCtrl grid;
        grid.create(&parent, 100, ui::Rect::fromSize(0, 0, 1000, 700));
        benchmark::DoNotOptimize(grid.attachList(rows.get(), infos, 0));
    }
}
BENCHMARK(BM_BrowserGridFillAndSortShown)->Unit(benchmark::kMillisecond);

} // namespace
