// The shared model catalogue as a document's opening and save meet it: the
// type descriptions and the logical model loaded into empty caches, and
// every object of the model streamed out.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "meterinterfacecat/bench/CatalogueFolder.h"
#include "meterinterfacecat/morivacat/LogicalModel.h"
#include "meterinterfacecat/morivacat/MorivaClassDescr.h"
#include "meterinterfacecat/morivacat/MorivaDescrManager.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/PhysicalModel.h"

namespace {

struct Sandbox {
    Sandbox() : root(benchSandbox::openCatalogue("quorla_catalogue_bench")) {}
    ~Sandbox() { benchSandbox::closeCatalogue(root); }
    std::filesystem::path root;
};

// What each new process, and each test case with folders of its own, pays
// before its first description: the class descriptions and the model read.
void BM_LoadCatalogueIntoEmptyCaches(benchmark::State& state)
{
    Sandbox sandbox;
    for (auto _ : state) {
        LogicalModel::deleteCache();
        MorivaDescrManager::destroyInstance();
        LogicalModel* model = LogicalModel::getCached("Param21");
        if (model == nullptr || model->getObjects().getCount() == 0)
            state.SkipWithError("the catalogue did not load");
        benchmark::DoNotOptimize(model);
    }
}
BENCHMARK(BM_LoadCatalogueIntoEmptyCaches)->Unit(benchmark::kMicrosecond);

// The object part of a save: every object of the model written to the
// stream, as a document's save writes each of its objects.
void BM_StreamOutEveryObject(benchmark::State& state)
{
    Sandbox sandbox;
    LogicalModel* model = LogicalModel::getCached("Param21");
    std::vector<std::unique_ptr<MorivaObject>> objects;
    for (int i = 0; model != nullptr && i < model->getObjects().getCount(); ++i)
        if (MorivaClassDescr* descr = model->getObjects().getAt(i)->getClassDescr())
            if (MorivaObject* object = descr->createObject())
                objects.emplace_back(object);
    if (objects.empty())
        state.SkipWithError("the catalogue did not load");
    for (auto _ : state) {
        std::ostringstream out;
        for (const auto& object : objects)
            object->streamOut(out);
        benchmark::DoNotOptimize(out.tellp());
    }
    state.counters["objects"] = static_cast<double>(objects.size());
}
BENCHMARK(BM_StreamOutEveryObject)->Unit(benchmark::kMicrosecond);

} // namespace
