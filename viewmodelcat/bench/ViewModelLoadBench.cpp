// Loading a view-model file of 5,000 nodes over a description of 500
// objects: the catalogue meter with further objects of its classes.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "meterinterfacecat/bench/CatalogueFolder.h"
#include "base/CAppRegistry.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/LogicalModel.h"
#include "meterinterfacecat/morivacat/MorivaFactory.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "platform/Folders.h"
#include "viewmodelcat/framework/RootViewModel.h"

namespace {

namespace fs = std::filesystem;

int countNodes(const NodeModel* node)
{
    int n = 1;
    for (int i = 0; i < node->childCount(); ++i)
        n += countNodes(node->child(i));
    return n;
}

constexpr int kObjects = 500;
constexpr int kFolders = 10;
constexpr int kNodes = 5000;

struct Sandbox {
    Sandbox()
    {
        root = benchSandbox::openCatalogue("quorla_vm_bench");
        dd = std::make_unique<DeviceDescription>();
        dd->createFromLogicalModel("Param21", false);
        const int catalogue = dd->getObjectCount();
        for (int i = catalogue; i < kObjects; ++i) {
            const MorivaObject* like = dd->getObject(i % catalogue);
            MorivaObject* object = MorivaFactory::createObject(like->getClassId(), like->getSubType(),
                                                               like->getVersion(), like->isVostel(),
                                                               like->getOwnClassVersion());
            if (!object)
                continue;
            std::string name = "X";
            name += std::to_string(i);
            object->setName(name.c_str());
            dd->addObject(object);
        }
        writeFile();
    }
    ~Sandbox()
    {
        dd.reset();
        benchSandbox::closeCatalogue(root);
    }

    void writeFile()
    {
        file = (root / "data" / "Bench.tvm").string();
        std::ofstream out(file, std::ios::binary);
        out << "View_Model_Version_V_1_9\r\n"
            << dd->getLogicalModel()->getFileInfo().getSourceName().GetString() << "\r\nBench\r\n";
        const int leaves = kNodes - 1 - kFolders;
        out << "RootViewModel 65000 " << kFolders << " \"Bench\" \"\" \"\" \"0\"\r\n";
        int key = 1;
        for (int f = 0; f < kFolders; ++f) {
            const int count = leaves / kFolders + (f < leaves % kFolders ? 1 : 0);
            const int folderKey = key++;
            out << "  ViewModel " << folderKey << " " << count << " \"Folder|NoButton|a|b\" \"\" \"\" \""
                << folderKey << "\"\r\n";
            for (int i = 0; i < count; ++i, ++key) {
                const MorivaObject* object = dd->getObject(key % dd->getObjectCount());
                out << "    ResourceViewModel " << key << " " << object->getName().GetString() << " \"Node " << key
                    << "|0\" \"#" << key - 1 << "\" \"\" \"" << key << "\"\r\n";
            }
        }
        out << "View_Model_Version_V_1_9_end 0\r\n";
    }

    fs::path root;
    std::string file;
    std::unique_ptr<DeviceDescription> dd;
};

void BM_LoadViewModelFile(benchmark::State& state)
{
    Sandbox sandbox;
    for (auto _ : state) {
        RootViewModel root(sandbox.dd.get(), "", false);
        ViewModelObjectInfo info(sandbox.file.c_str());
        if (!root.loadFromObjectInfo(info))
            state.SkipWithError("the file did not load");
        resolveLinksInTree(&root, &root);
        benchmark::DoNotOptimize(root.childCount());
    }
    RootViewModel once(sandbox.dd.get(), "", false);
    ViewModelObjectInfo info(sandbox.file.c_str());
    once.loadFromObjectInfo(info);
    state.counters["objects"] = sandbox.dd->getObjectCount();
    state.counters["records"] = countNodes(&once);
}
BENCHMARK(BM_LoadViewModelFile)->Unit(benchmark::kMillisecond);

} // namespace
