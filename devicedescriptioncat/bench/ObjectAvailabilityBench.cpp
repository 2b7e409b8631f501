// Whether the meter type has an object, asked for every object of the
// catalogue meter: the view models ask it for each object they show.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/CAppRegistry.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "meterinterfacecat/morivacat/LogicalModel.h"
#include "meterinterfacecat/morivacat/MorivaDescrManager.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/PhysicalModel.h"
#include "platform/Folders.h"

namespace {

namespace fs = std::filesystem;

void BM_IsObjectAvailableForEveryObject(benchmark::State& state)
{
    const fs::path root = fs::temp_directory_path() / ("quorla_availability_bench_" + std::to_string(::getpid()));
    fs::create_directories(root / "data");
    platform::setFolderRootForTesting(root.string());
    CAppRegistry::setApplicationNames({"Norvane", "Quorla\\1.0", "Quorla"});
    for (const char* name : {"ClassDescriptions.td", "Param21.lmo", "Param21.pmo"})
        fs::copy_file(fs::path(QUORLA_SOURCE_DIR) / "testdata/models" / name, root / "data" / name);
    CAppRegistry().writeString("Path", "DataPath", (root / "data/").string().c_str());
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
    LogicalModel::deleteCache();
    PhysicalModel::deleteCache();
    MorivaDescrManager::destroyInstance();
    CAppRegistry::clearApplicationNames();
    platform::setFolderRootForTesting("");
    fs::remove_all(root);
}
BENCHMARK(BM_IsObjectAvailableForEveryObject)->Unit(benchmark::kMicrosecond);

} // namespace
