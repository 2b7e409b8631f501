// A field-parametrisation group list nested as deep as the reader keeps
// (64 levels), every element linking to the element of a second such chain
// one level below its own, and both chains inheriting their parents' links:
// read, selected from the top, its required keys collected and deselected.
// Reported as group lists per second, as is a long chain of links below.
#include <benchmark/benchmark.h>

#include <string>

#include "base/GeneralFileInfo.h"
#include "lpmconvertercat/framework/FP_Group.h"

namespace {

// Keys A, AA, AAA… and B, BB, BBB…: each item's key begins with its
// parent's, so each chain nests one level an item.
std::string deepGroupList(int depth)
{
    std::string list;
    for (const char own : {'A', 'B'}) {
        const char other = own == 'A' ? 'B' : 'A';
        for (int level = 1; level <= depth; ++level)
            list += std::string(static_cast<size_t>(level), own) + "#" +
                    std::string(static_cast<size_t>(level + 1), other) + "|";
    }
    return list;
}

void BM_DeepGroupList(benchmark::State& state)
{
    const int depth = static_cast<int>(state.range(0));
    const std::string list = deepGroupList(depth);
    GeneralFileInfo file;
    file.setValue(FP_Group::kInfoKey, list.c_str());
    for (auto _ : state) {
        FP_Group group("", 255);
        group.load(&file);
        group.selectByKeys("A", 1);
        benchmark::DoNotOptimize(group.getSelectedKeys());
        benchmark::DoNotOptimize(group.getElement(0)->collectRequiredKeys("B"));
        group.selectByKeys(CString(), 0);
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_DeepGroupList)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

// A flat list whose every group requires the one before, all of them
// selected by their keys, as a saved selection names them, and deselected.
void BM_LongLinkChain(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    std::string list;
    std::string keys;
    for (int i = 0; i < count; ++i) {
        // Of equal length, so that no key begins with another's.
        const std::string key = "K" + std::to_string(100000 + i);
        list += key + (i > 0 ? "#K" + std::to_string(100000 + i - 1) : std::string()) + "|";
        keys += (i > 0 ? "|" : "") + key;
    }
    GeneralFileInfo file;
    file.setValue(FP_Group::kInfoKey, list.c_str());
    for (auto _ : state) {
        FP_Group group("", 255);
        group.load(&file);
        group.selectByKeys(keys.c_str(), 1);
        benchmark::DoNotOptimize(group.getSelectedKeys());
        group.selectByKeys(CString(), 0);
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_LongLinkChain)->Arg(250)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace
