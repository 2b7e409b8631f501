// A read-out of a load profile of 10,000 rows (time stamp, four energy
// columns, the capture time of a maximum) turned into the logical table
// that the profile views show. Reported as rows per second.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "meterinterfacecat/bench/CatalogueFolder.h"
#include "base/CAppRegistry.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "lpmconvertercat/strategies/AccessKeywordTable.h"
#include "lpmconvertercat/converters/LoadProfileBufferConv.h"
#include "meterinterfacecat/morivacat/LogicalModel.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaAny.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaDescrManager.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"
#include "meterinterfacecat/morivacat/PhysicalModel.h"
#include "platform/Folders.h"

namespace {

namespace fs = std::filesystem;

class BenchSides : public ConverterModelSource {
public:
    BenchSides(DeviceDescription* logical, DeviceDescription* physical) : m_logical(logical), m_physical(physical) {}
    ModelInfo* getLogicalModelInfo() override { return &m_logical; }
    ModelInfo* getPhysicalModelInfo() override { return &m_physical; }

private:
    ModelInfo m_logical;
    ModelInfo m_physical;
};

class Converter : public LoadProfileBufferConv {
public:
    void add(ElementAccessStrategy* strategy, bool left) { (left ? m_left : m_right).add(strategy); }
};

// The catalogue meter on both sides in a folder of its own.
struct ProfileSandbox {
    explicit ProfileSandbox(int rows)
    {
        root = benchSandbox::openCatalogue("quorla_lp_bench");
        logical = std::make_unique<DeviceDescription>();
        physical = std::make_unique<DeviceDescription>();
        logical->createFromLogicalModel("Param21", false);
        physical->createFromLogicalModel("Param21", false);
        sides = std::make_unique<BenchSides>(logical.get(), physical.get());
        info.setOwner(sides.get());
        converter.add(createAccessStrategy("ATTRIBUTE:LDP01.ProfileData", info, true), true);
        converter.add(createAccessStrategy("ATTRIBUTE:LDP01.Buffer", info, false), false);
        fillHeader();
        fillBuffer(rows);
    }
    ~ProfileSandbox()
    {
        physical.reset();
        logical.reset();
        benchSandbox::closeCatalogue(root);
    }
    void fillHeader()
    {
        const ByteArray names[] = {{0, 0, 1, 0, 0, 0xFF}, {1, 0, 1, 8, 0, 0xFF}, {1, 0, 2, 8, 0, 0xFF},
                                   {1, 0, 3, 8, 0, 0xFF}, {1, 0, 4, 8, 0, 0xFF}, {1, 0, 1, 6, 0, 0xFF}};
        const int attributes[] = {2, 2, 2, 2, 2, 5};
        auto* profile = logical->findObjectByName("LDP01")->findAttribute("ProfileData")->getValuePart();
        auto* header = dynamic_cast<MorivaArray*>(profile->findByPath("Header"));
        for (int c = 0; c < 6; ++c) {
            MorivaPart* entry = header->createElement(header->getMember());
            dynamic_cast<MorivaOctetString*>(entry->findByPath("LogicalName"))->setValue(names[c]);
            dynamic_cast<MorivaUInt8*>(entry->findByPath("AttributeIndex"))->setValue(static_cast<std::uint8_t>(attributes[c]));
            header->appendElement(entry);
        }
        data = dynamic_cast<MorivaArray*>(profile->findByPath("Data"));
    }
    void fillBuffer(int rows)
    {
        auto* buffer = dynamic_cast<MorivaArray*>(physical->findObjectByName("LDP01")->findAttribute("Buffer")->getValuePart());
        // Built aside and taken as one value, as a read from the meter is.
        MorivaArray read;
        for (int r = 0; r < rows; ++r) {
            auto* cells = new MorivaStructure;
            const auto minute = static_cast<BYTE>(r % 60);
            auto* stamp = new MorivaOctetString;
            stamp->setValue({0x07, 0xEA, 0x0C, 0x10, 0x03, 0x0E, minute, 0x00, 0x00, 0x80, 0x00, 0x00});
            cells->addChild(stamp);
            for (int channel = 0; channel < 4; ++channel) {
                auto* value = new MorivaUInt32;
                value->setValue(static_cast<std::uint32_t>(r * 7 + channel));
                cells->addChild(value);
            }
            auto* captured = new MorivaOctetString;
            captured->setValue({0x07, 0xEA, 0x0C, 0x10, 0x03, 0x0D, minute, 0x09, 0x00, 0x80, 0x00, 0x00});
            cells->addChild(captured);
            read.insertElement(cells, r);
        }
        buffer->copyValueFrom(&read);
    }

    fs::path root;
    std::unique_ptr<DeviceDescription> logical;
    std::unique_ptr<DeviceDescription> physical;
    std::unique_ptr<BenchSides> sides;
    MorivaConvInfo info;
    Converter converter;
    MorivaArray* data = nullptr;
};

void BM_ProfileBufferToLogicalTable(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    ProfileSandbox sandbox(rows);
    for (auto _ : state) {
        const bool converted = sandbox.converter.updateLogicalPart();
        benchmark::DoNotOptimize(converted);
        if (!converted || sandbox.data->getElementCount() != rows) {
            state.SkipWithError("conversion failed");
            break;
        }
    }
    state.counters["rows"] = benchmark::Counter(static_cast<double>(state.iterations()) * rows, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ProfileBufferToLogicalTable)->Arg(10000)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
