// A profile-buffer reply: an array of 10,000 rows of
// structure(octet-string(12), double-long-unsigned, long, enum).
#include <benchmark/benchmark.h>

#include <memory>

#include "dlms/types/DLMS_Data.h"

namespace {

constexpr int kRows = 10000;

DLMS_Data* buildProfileBuffer()
{
    DLMS_Data* buffer = new DLMS_Data(DLMS_DataTag::kArray);
    for (int row = 0; row < kRows; ++row) {
        DLMS_Data* entry = new DLMS_Data(DLMS_DataTag::kStructure);
        DLMS_OctetString time(ByteArray{0x07, 0xEA, 0x0C, 0x10, 0x03, 0x0E, 0x11, static_cast<BYTE>(row % 60), 0x00,
                                        0x80, 0x00, 0x00});
        entry->asStructure()->addElement(createOctetStringData(time));
        entry->asStructure()->addElement(createUnsigned32Data(static_cast<std::uint32_t>(row) * 7u));
        entry->asStructure()->addElement(createInteger16Data(static_cast<std::int16_t>(row - 5000)));
        entry->asStructure()->addElement(createEnumeratedData(30));
        buffer->asArray()->addElement(entry);
    }
    return buffer;
}

AXDR_Message encodedProfileBuffer()
{
    std::unique_ptr<DLMS_Data> buffer(buildProfileBuffer());
    AXDR_Message message;
    buffer->appendAXDRMessage(message);
    return message;
}

void BM_DecodeProfileBuffer(benchmark::State& state)
{
    const AXDR_Message message = encodedProfileBuffer();
    for (auto _ : state) {
        AXDR_MessageReader reader(message);
        DLMS_Data data;
        benchmark::DoNotOptimize(data.load(reader));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(message.getBuffer().size()));
}
BENCHMARK(BM_DecodeProfileBuffer)->Unit(benchmark::kMillisecond);

void BM_EncodeProfileBuffer(benchmark::State& state)
{
    std::unique_ptr<DLMS_Data> buffer(buildProfileBuffer());
    std::size_t size = 0;
    for (auto _ : state) {
        AXDR_Message message;
        buffer->appendAXDRMessage(message);
        size = message.getBuffer().size();
        benchmark::DoNotOptimize(message.getBuffer().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}
BENCHMARK(BM_EncodeProfileBuffer)->Unit(benchmark::kMillisecond);

// What a caller that sizes the message first pays.
void BM_SizeAndEncodeProfileBuffer(benchmark::State& state)
{
    std::unique_ptr<DLMS_Data> buffer(buildProfileBuffer());
    std::size_t size = 0;
    for (auto _ : state) {
        AXDR_Message message;
        message.reserve(static_cast<std::size_t>(buffer->getSize()));
        buffer->appendAXDRMessage(message);
        size = message.getBuffer().size();
        benchmark::DoNotOptimize(message.getBuffer().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}
BENCHMARK(BM_SizeAndEncodeProfileBuffer)->Unit(benchmark::kMillisecond);

} // namespace
