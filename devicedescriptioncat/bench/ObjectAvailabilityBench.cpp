// Whether the meter type has an object, asked for every object of the
// catalogue meter: the view models ask it for each object they show.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "meterinterfacecat/bench/CatalogueFolder.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"

namespace {

void BM_IsObjectAvailableForEveryObject(benchmark::State& state)
{
    const std::filesystem::path root = benchSandbox::openCatalogue("quorla_availability_bench");
    {
        DeviceDescription dd;
        if (!dd.createFromLogicalModel("Param21", true))
            state.SkipWithError("the catalogue meter did not load");
        std::vector<CString> names;
        for (int i = 0; i < dd.getObjectCount(); ++i)
            names.push_back(dd.getObject(i)->getName());
        const DD_Objects& objects = dd.getHelper()->objects();
        for (auto _ : state)
            for (const CString& name : names)
                benchmark::DoNotOptimize(objects.isObjectAvailable(name));
        state.counters["objects"] = static_cast<double>(names.size());
    }
    benchSandbox::closeCatalogue(root);
}
BENCHMARK(BM_IsObjectAvailableForEveryObject)->Unit(benchmark::kMicrosecond);

} // namespace
