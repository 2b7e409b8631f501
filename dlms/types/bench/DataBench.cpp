// Profile-buffer replies: an array of rows of structure(octet-string(12),
// unsigned, double-long-unsigned x 4), the shape of a load profile. Decoding
// and freeing one is what a read-out of a meter's profile costs; the cost of
// a row must not grow with the number of rows.
#include <benchmark/benchmark.h>

#include <memory>

#include "dlms/types/DLMS_Data.h"

namespace {

// Written out octet by octet, as a meter sends it: the input does not hang on
// the encoder under test.
AXDR_Message encodedProfileBuffer(int rows)
{
    AXDR_Message message;
    message.appendByte(DLMS_DataTag::kArray);
    message.appendByte(0x84);
    message.appendUInt32(static_cast<DWORD>(rows));
    for (int row = 0; row < rows; ++row) {
        message.appendByte(DLMS_DataTag::kStructure);
        message.appendLength(6);
        message.appendByte(DLMS_DataTag::kOctetString);
        message.appendOctetString(ByteArray{0x07, 0xEA, 0x0C, 0x10, 0x03, 0x0E, 0x11, static_cast<BYTE>(row % 60),
                                            0x00, 0x80, 0x00, 0x00});
        message.appendByte(DLMS_DataTag::kUnsigned);
        message.appendByte(static_cast<BYTE>(row & 0x0F));
        for (int channel = 0; channel < 4; ++channel) {
            message.appendByte(DLMS_DataTag::kDoubleLongUnsigned);
            message.appendUInt32(static_cast<DWORD>(row) * 7u + static_cast<DWORD>(channel));
        }
    }
    return message;
}

DLMS_Data* decodedProfileBuffer(int rows)
{
    const AXDR_Message message = encodedProfileBuffer(rows);
    AXDR_MessageReader reader(message);
    auto* buffer = new DLMS_Data;
    buffer->load(reader);
    return buffer;
}

// Bytes per second, and the time of one row (decoded and freed).
void reportRows(benchmark::State& state, std::size_t bytes, int rows)
{
    const auto iterations = static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
    state.counters["row"] =
        benchmark::Counter(iterations * rows, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_DecodeProfileBuffer(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const AXDR_Message message = encodedProfileBuffer(rows);
    for (auto _ : state) {
        AXDR_MessageReader reader(message);
        DLMS_Data data;
        benchmark::DoNotOptimize(data.load(reader));
    }
    reportRows(state, message.getBuffer().size(), rows);
}
BENCHMARK(BM_DecodeProfileBuffer)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_EncodeProfileBuffer(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    std::unique_ptr<DLMS_Data> buffer(decodedProfileBuffer(rows));
    std::size_t size = 0;
    for (auto _ : state) {
        AXDR_Message message;
        buffer->appendAXDRMessage(message);
        size = message.getBuffer().size();
        benchmark::DoNotOptimize(message.getBuffer().data());
    }
    reportRows(state, size, rows);
}
BENCHMARK(BM_EncodeProfileBuffer)->Arg(10000)->Unit(benchmark::kMillisecond);

// What a caller that sizes the message first pays.
void BM_SizeAndEncodeProfileBuffer(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    std::unique_ptr<DLMS_Data> buffer(decodedProfileBuffer(rows));
    std::size_t size = 0;
    for (auto _ : state) {
        AXDR_Message message;
        message.reserve(static_cast<std::size_t>(buffer->getSize()));
        buffer->appendAXDRMessage(message);
        size = message.getBuffer().size();
        benchmark::DoNotOptimize(message.getBuffer().data());
    }
    reportRows(state, size, rows);
}
BENCHMARK(BM_SizeAndEncodeProfileBuffer)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
