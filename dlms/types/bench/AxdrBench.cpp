// Raw throughput of the A-XDR writer and reader, and of decoding a profile-
// like array of structures through the constructed values: every meter read
// goes through these.
#include <benchmark/benchmark.h>

#include <memory>

#include "dlms/types/AXDR_Message.h"
#include "dlms/types/AXDR_MessageReader.h"
#include "dlms/types/DLMS_Choice.h"
#include "dlms/types/DLMS_Integers.h"
#include "dlms/types/DLMS_SequenceOf.h"

namespace {

// Rounds per pass in the first three benchmarks. In the integer ones a round is 1 + 2 + 4 + 8 = 15
// octets, so a pass moves 4096 * 15 = 61,440; the literal 15 must follow any change to the calls.
constexpr int kValues = 4096;

void BM_WriteIntegers(benchmark::State& state)
{
    for (auto _ : state) {
        // Built inside the loop, so the one allocation made by reserve is timed together with the
        // writes.
        AXDR_Message message;
        message.reserve(kValues * 15);
        for (int i = 0; i < kValues; ++i) {
            // The cast keeps the low octet: 300 is written as 44.
            message.appendByte(static_cast<BYTE>(i));
            message.appendUInt16(static_cast<WORD>(i));
            message.appendUInt32(static_cast<DWORD>(i) * 7919u);
            message.appendUInt64(static_cast<std::uint64_t>(i) << 20);
        }
        benchmark::DoNotOptimize(message.getBuffer().data());
    }
    state.SetBytesProcessed(state.iterations() * kValues * 15);
}
BENCHMARK(BM_WriteIntegers);

void BM_ReadIntegers(benchmark::State& state)
{
    // Encoded once, outside the timed loop. The reads below must keep this order of widths, since
    // plain integers carry no tags to tell them apart.
    AXDR_Message message;
    for (int i = 0; i < kValues; ++i) {
        message.appendByte(static_cast<BYTE>(i));
        message.appendUInt16(static_cast<WORD>(i));
        message.appendUInt32(static_cast<DWORD>(i) * 7919u);
        message.appendUInt64(static_cast<std::uint64_t>(i) << 20);
    }
    for (auto _ : state) {
        AXDR_MessageReader reader(message);
        // The sum uses every value read, so the compiler cannot drop the reads; it may wrap
        // harmlessly, being unsigned.
        std::uint64_t sum = 0;
        for (int i = 0; i < kValues; ++i) {
            sum += reader.readByte();
            sum += reader.readUInt16();
            sum += reader.readUInt32();
            sum += reader.readUInt64();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * kValues * 15);
}
BENCHMARK(BM_ReadIntegers);

void BM_ReadOctetStrings(benchmark::State& state)
{
    AXDR_Message message;
    for (int i = 0; i < kValues; ++i)
        message.appendOctetString(ByteArray(12, static_cast<BYTE>(i)));
    ByteArray bytes;
    for (auto _ : state) {
        AXDR_MessageReader reader(message);
        while (reader.hasMoreData())
            reader.readOctetString(bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    // Taken from the message, so that it covers what the encoding adds to the 12 content octets of
    // each string.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(message.getLength()));
}
BENCHMARK(BM_ReadOctetStrings);

DLMS_DescriptionHolder<DLMS_ChoiceDescription> s_data;
// Declared ahead because data() takes its address while createData() calls data(). Only the
// pointer is stored there, so building the description does not recurse; nesting is resolved when
// elements are created.
DLMS_Object* createData();
const DLMS_ChoiceDescription* data()
{
    return s_data.get([](DLMS_ChoiceDescription* d) {
        // Tags 1 and 2 hold elements that are again this same choice, which lets an array contain
        // structures. The four tags here are those profile() writes; a new tag there needs an
        // alternative here.
        d->addAlternative(1, new DLMS_SequenceOfDescription(new DLMS_TypeDescription(&createData, "array")));
        d->addAlternative(2, new DLMS_SequenceOfDescription(new DLMS_TypeDescription(&createData, "structure")));
        d->addAlternative(6, new DLMS_TypeDescription(&DLMS_Unsigned32::create, "double_long_unsigned"));
        d->addAlternative(18, new DLMS_TypeDescription(&DLMS_Unsigned16::create, "long_unsigned"));
    });
}
DLMS_Object* createData()
{
    return data()->create();
}

// An array of rows {long-unsigned, double-long-unsigned x 3}.
AXDR_Message profile(int rows)
{
    AXDR_Message message;
    message.appendByte(1);
    message.appendLength(static_cast<DWORD>(rows));
    for (int r = 0; r < rows; ++r) {
        // A row takes 2 + 3 + 3 * 5 = 20 octets. The count of 4 must match the one 16-bit and
        // three 32-bit values that follow.
        message.appendByte(2);
        message.appendLength(4);
        message.appendByte(18);
        message.appendUInt16(static_cast<WORD>(r));
        for (int c = 0; c < 3; ++c) {
            message.appendByte(6);
            // Numbers run on across rows: row 2 holds 6, 7 and 8.
            message.appendUInt32(static_cast<DWORD>(r * 3 + c));
        }
    }
    return message;
}

void BM_DecodeProfile(benchmark::State& state)
{
    const AXDR_Message message = profile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        AXDR_MessageReader reader(message);
        // A new tree for each pass, so its creation and destruction are timed along with the
        // decoding.
        std::unique_ptr<DLMS_Object> value(createData());
        benchmark::DoNotOptimize(value->load(reader));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(message.getLength()));
}
BENCHMARK(BM_DecodeProfile)->Arg(100)->Arg(1000);

void BM_EncodeProfile(benchmark::State& state)
{
    const AXDR_Message source = profile(static_cast<int>(state.range(0)));
    AXDR_MessageReader reader(source);
    std::unique_ptr<DLMS_Object> value(createData());
    // Decoded once before timing; each pass then encodes the same tree into a new message.
    value->load(reader);
    for (auto _ : state) {
        AXDR_Message message;
        message.reserve(static_cast<std::size_t>(value->getSize()));
        value->appendAXDRMessage(message);
        benchmark::DoNotOptimize(message.getBuffer().data());
    }
    // Counts the source's length for each pass, which relies on the tree encoding back to as many
    // octets as it was read from.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(source.getLength()));
}
BENCHMARK(BM_EncodeProfile)->Arg(1000);

} // namespace
