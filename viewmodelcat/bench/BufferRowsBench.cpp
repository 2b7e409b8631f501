// A standard meter's profile of 60,000 rows (the clock's time and a
// register's value), as the tree of its association view makes it: the
// buffer's rows and their cells' models made, and every cell's label
// taken. The argument says whether the profile lists its capture objects
// (1: the time column shows as a date and time, 0: as its hex digits).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include <filesystem>
#include <memory>
#include <string>

#include "meterinterfacecat/bench/CatalogueFolder.h"
#include "meterinterfacecat/morivacat/MorivaAny.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaClassDescr.h"
#include "meterinterfacecat/morivacat/MorivaDescrManager.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"
#include "viewmodelcat/framework/FolderModel.h"

namespace {

// A smoke run (QUORLA_BENCH_SMOKE, the tests' short run) only shows that it
// runs.
const int kRows = std::getenv("QUORLA_BENCH_SMOKE") != nullptr ? 600 : 60000;

// The shipped class descriptions in a folder root of the benchmark's own,
// taken down again before the next benchmark reads its own.
struct BufferSandbox {
    BufferSandbox() : root(benchSandbox::openCatalogue("quorla_buffer_rows_bench", {}))
    {
        std::filesystem::copy_file(std::string(QUORLA_SOURCE_DIR) + "/resources/cosem/ClassDescriptions.td",
                                   root / "data" / "ClassDescriptions.td");
    }
    ~BufferSandbox()
    {
        profile.reset();
        benchSandbox::closeCatalogue(root);
    }

    MorivaObject* makeProfile(bool withCaptureObjects)
    {
        const MorivaClassDescr* descr = MorivaDescrManager::findClassDescr(7, 0, 1, false);
        profile.reset(descr ? descr->createObject() : nullptr);
        if (!profile)
            return nullptr;
        auto* captures = dynamic_cast<MorivaArray*>(profile->findAttribute("CaptureObjects")->getValuePart());
        const struct {
            int classId;
            ByteArray name;
        } columns[] = {{8, {0, 0, 1, 0, 0, 0xFF}}, {3, {1, 0, 1, 8, 0, 0xFF}}};
        for (const auto& c : columns) {
            if (!withCaptureObjects)
                break;
            MorivaPart* entry = captures->createElement(captures->getMember());
            dynamic_cast<MorivaNumValue*>(entry->findByPath("class_id"))->setValue64(c.classId);
            dynamic_cast<MorivaOctetString*>(entry->findByPath("LogicalName"))->setValue(c.name);
            dynamic_cast<MorivaNumValue*>(entry->findByPath("attribute_Index"))->setValue64(2);
            captures->appendElement(entry);
        }
        auto* buffer = dynamic_cast<MorivaArray*>(profile->findAttribute("Buffer")->getValuePart());
        for (int r = 0; r < kRows; ++r) {
            const int minute = r * 15;
            auto* stamp = new MorivaOctetString;
            stamp->setValue({0x07, 0xE8, 1, static_cast<BYTE>(1 + minute / 1440 % 28), 0xFF,
                             static_cast<BYTE>(minute / 60 % 24), static_cast<BYTE>(minute % 60), 0, 0, 0x80, 0, 0});
            auto* value = new MorivaUInt32;
            value->setValue(static_cast<std::uint32_t>(100000 + 7 * r));
            auto* row = new MorivaStructure;
            row->addChild(stamp);
            row->addChild(value);
            MorivaPart* element = buffer->createElement(buffer->getMember());
            dynamic_cast<MorivaAny*>(element)->setValuePart(row);
            buffer->addChild(element); // appendElement walks the whole array each time
        }
        return profile.get();
    }

    std::filesystem::path root;
    std::unique_ptr<MorivaObject> profile;
};

void BM_BufferRowsMade(benchmark::State& state)
{
    BufferSandbox sandbox;
    MorivaObject* profile = sandbox.makeProfile(state.range(0) != 0);
    if (!profile) {
        state.SkipWithError("no profile class");
        return;
    }
    for (auto _ : state) {
        FolderModel folder(profile, CString());
        benchmark::DoNotOptimize(folder.child(1)->childCount());
    }
    state.counters["rows"] = kRows;
}
BENCHMARK(BM_BufferRowsMade)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BufferRowsLabels(benchmark::State& state)
{
    BufferSandbox sandbox;
    MorivaObject* profile = sandbox.makeProfile(state.range(0) != 0);
    if (!profile) {
        state.SkipWithError("no profile class");
        return;
    }
    FolderModel folder(profile, CString());
    NodeModel* buffer = folder.child(1);
    std::size_t length = 0;
    for (auto _ : state) {
        length = 0;
        for (int r = 0; r < buffer->childCount(); ++r) {
            NodeModel* row = buffer->child(r);
            for (int c = 0; c < row->childCount(); ++c)
                length += static_cast<std::size_t>(row->child(c)->readableOneLineText().GetLength());
        }
        benchmark::DoNotOptimize(length);
    }
    state.counters["rows"] = kRows;
    state.counters["chars"] = static_cast<double>(length);
}
BENCHMARK(BM_BufferRowsLabels)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
