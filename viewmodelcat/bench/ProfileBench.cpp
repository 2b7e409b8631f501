// A load profile of 100,000 rows at 15 minutes (clock, EDIS status, an
// average and an energy column) built into the view's value text, with and
// without the periodic filter, and exported as a text table.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include <unistd.h>

#include <ctime>

#include <filesystem>
#include <memory>
#include <string>

#include "meterinterfacecat/bench/CatalogueFolder.h"
#include "base/CAppRegistry.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/MorivaAny.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaBool.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "platform/Folders.h"
#include "viewmodelcat/profiles/ProfileModel.h"

namespace {

namespace pfs = std::filesystem;

// A smoke run (QUORLA_BENCH_SMOKE, the tests' short run) only shows that it
// runs.
const int kProfileRows = std::getenv("QUORLA_BENCH_SMOKE") != nullptr ? 1000 : 100000;

MorivaPart* benchNumber(std::uint32_t v)
{
    auto* p = new MorivaUInt32;
    p->setValue(v);
    return p;
}

struct ProfileSandbox {
    ProfileSandbox()
    {
        setenv("TZ", "Europe/Berlin", 1);
        tzset();
        root = benchSandbox::openCatalogue("quorla_profile_bench");
        dd = std::make_unique<DeviceDescription>();
        dd->createFromLogicalModel("Param21", false);
        attribute = dd->findObjectByName("LDP01")->findAttribute("ProfileData");
        MorivaPart* buffer = attribute->getValuePart();
        dynamic_cast<MorivaUInt32*>(buffer->findByPath("CapturePeriod"))->setValue(900);
        auto* header = dynamic_cast<MorivaArray*>(buffer->findByPath("Header"));
        const ByteArray names[] = {{0, 0, 1, 0, 0, 0xFF}, {0, 0, 96, 240, 12, 0xFF}, {1, 0, 1, 5, 0, 0xFF},
                                   {1, 0, 1, 8, 0, 0xFF}};
        const int attributes[] = {2, 18, 2, 2};
        for (int i = 0; i < 4; ++i) {
            MorivaPart* entry = header->createElement(header->getMember());
            dynamic_cast<MorivaOctetString*>(entry->findByPath("LogicalName"))->setValue(names[i]);
            dynamic_cast<MorivaUInt8*>(entry->findByPath("AttributeIndex"))->setValue(static_cast<BYTE>(attributes[i]));
            dynamic_cast<MorivaVisibleString*>(entry->findByPath("VisibleName"))->setValue(i == 0 ? "Time" : "");
            dynamic_cast<MorivaBool*>(entry->findByPath("Active"))->setValue(1);
            header->appendElement(entry);
        }
        auto* data = dynamic_cast<MorivaArray*>(buffer->findByPath("Data"));
        for (int r = 0; r < kProfileRows; ++r) {
            auto* row = new MorivaStructure;
            if (r % 96 == 0) {
                // One explicit stamp a day, then compressed entries.
                auto* stamp = new MorivaStructure;
                auto* year = new MorivaUInt16;
                year->setValue(2026);
                stamp->addChild(year);
                std::tm date{};
                date.tm_year = 126;
                date.tm_mday = 1 + r / 96;
                date.tm_isdst = -1;
                std::mktime(&date);
                year->setValue(static_cast<std::uint16_t>(1900 + date.tm_year));
                for (int v : {date.tm_mon + 1, date.tm_mday, 0, 0, 0}) {
                    auto* f = new MorivaUInt8;
                    f->setValue(static_cast<BYTE>(v));
                    stamp->addChild(f);
                }
                row->addChild(stamp);
            } else {
                row->addChild(new MorivaStructure);
            }
            row->addChild(benchNumber(r % 7 == 0 ? 0x08 : 0x00));
            row->addChild(benchNumber(static_cast<std::uint32_t>(r % 1000)));
            row->addChild(benchNumber(static_cast<std::uint32_t>(r)));
            MorivaPart* element = data->createElement(data->getMember());
            dynamic_cast<MorivaAny*>(element)->setValuePart(row);
            data->addChild(element); // appendElement walks the whole array each time
        }
    }
    ~ProfileSandbox()
    {
        dd.reset();
        benchSandbox::closeCatalogue(root);
    }


    pfs::path root;
    std::unique_ptr<DeviceDescription> dd;
    MorivaAttribute* attribute = nullptr;
};

ProfileSandbox& profileSandbox()
{
    static ProfileSandbox sandbox;
    return sandbox;
}

void runValueText(benchmark::State& state, bool periodic)
{
    ProfileSandbox& sandbox = profileSandbox();
    CAppRegistry().writeNumber("Load Profile Options", "PeriodicDataFilter", periodic ? 1 : 0);
    ProfileModel model(sandbox.attribute, sandbox.dd.get(), "Load", new LProfileModelStrategyGetText(true));
    size_t length = 0;
    for (auto _ : state) {
        const CString text = model.getValueString();
        length = static_cast<size_t>(text.GetLength());
        benchmark::DoNotOptimize(length);
    }
    if (!model.getStrategy()->getBuildError().IsEmpty())
        state.SkipWithError(model.getStrategy()->getBuildError().GetString());
    state.counters["rows/s"] = benchmark::Counter(static_cast<double>(kProfileRows) * state.iterations(),
                                                  benchmark::Counter::kIsRate);
    state.counters["chars"] = static_cast<double>(length);
}

void BM_ProfileValueText(benchmark::State& state)
{
    runValueText(state, false);
}
BENCHMARK(BM_ProfileValueText)->Unit(benchmark::kMillisecond);

void BM_ProfileValueTextPeriodicFilter(benchmark::State& state)
{
    runValueText(state, true);
}
BENCHMARK(BM_ProfileValueTextPeriodicFilter)->Unit(benchmark::kMillisecond);

void BM_ProfileExportText(benchmark::State& state)
{
    ProfileSandbox& sandbox = profileSandbox();
    CAppRegistry().writeNumber("Load Profile Options", "PeriodicDataFilter", 0);
    ProfileModel model(sandbox.attribute, sandbox.dd.get(), "Load", new LProfileModelStrategyGetText(true));
    const std::string path = (sandbox.root / "export.txt").string();
    for (auto _ : state) {
        CString error;
        if (!exportProfileToFile(model, path.c_str(), error))
            state.SkipWithError(error.GetString());
    }
    state.counters["rows/s"] = benchmark::Counter(static_cast<double>(kProfileRows) * state.iterations(),
                                                  benchmark::Counter::kIsRate);
    state.counters["bytes"] = static_cast<double>(pfs::file_size(path));
}
BENCHMARK(BM_ProfileExportText)->Unit(benchmark::kMillisecond);

} // namespace
