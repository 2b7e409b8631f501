/*
 * Times a string-keyed map at filling, at finding keys that are all present and at walking its
 * entries, and the hash of one key by itself. The keys come from makeKeys before the timed loop
 * starts, so building the strings is not measured. Insert and lookup report a rate per key, as
 * each pass handles as many keys as the argument says; the walk has a fixed 500 entries and
 * reports time alone.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base/StringKey.h"
#include "base/TByValueMap.h"

namespace {

std::vector<StringKey> makeKeys(int count)
{
    std::vector<StringKey> keys;
    keys.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        keys.emplace_back(CString(("Object_" + std::to_string(i) + "_Name").c_str()));
    return keys;
}

void BM_StringKeyHash(benchmark::State& state)
{
    const StringKey key("ClassDescriptorName");
    for (auto _ : state)
        benchmark::DoNotOptimize(key.hashKey());
}
BENCHMARK(BM_StringKeyHash);

void BM_MapInsertStringKey(benchmark::State& state)
{
    const auto keys = makeKeys(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A new map for each pass, so that setAt meets only absent keys; making and destroying the
        // map is part of the measured time.
        TByValueMap<StringKey, int, 0> map(kMapBucketCount);
        for (const StringKey& k : keys)
            map.setAt(k, nullptr);
        benchmark::DoNotOptimize(map.getCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MapInsertStringKey)->Arg(100)->Arg(500)->Arg(5000);

void BM_MapLookupStringKey(benchmark::State& state)
{
    const auto keys = makeKeys(static_cast<int>(state.range(0)));
    TByValueMap<StringKey, int, 1> map(kMapBucketCount);
    for (size_t i = 0; i < keys.size(); ++i)
        map.setAt(keys[i], new int(static_cast<int>(i)));
    for (auto _ : state) {
        for (const StringKey& k : keys) {
            int* v = nullptr;
            benchmark::DoNotOptimize(map.lookup(k, v));
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MapLookupStringKey)->Arg(100)->Arg(500)->Arg(5000);

void BM_MapWalk(benchmark::State& state)
{
    const auto keys = makeKeys(500);
    TByValueMap<StringKey, int, 0> map(kMapBucketCount);
    for (const StringKey& k : keys)
        map.setAt(k, nullptr);
    for (auto _ : state) {
        // An iterator is used up once hasMore turns false, so each pass starts a new one.
        TMapIterator<StringKey, int> it(map.getMap());
        while (it.hasMore())
            benchmark::DoNotOptimize(it.next());
    }
}
BENCHMARK(BM_MapWalk);

} // namespace
