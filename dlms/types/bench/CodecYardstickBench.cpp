// The Data codec against a flat codec of the same octets: a month of
// quarter-hour profile rows decoded into a Data tree and encoded back, next to
// a bounds-checked decoder into plain structs and its encoder, written for
// this benchmark alone. Each benchmark runs the project's code and the
// yardstick alternately, the order swapped every iteration so that neither
// always finds the caches warmed by the other, and reports the median of the
// per-iteration ratios: both sides see the same machine state, so a slow
// moment of the machine cannot favour one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <malloc.h>

#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "dlms/types/DLMS_Data.h"

// Live heap octets while the decoded tree is weighed (the arena's blocks are
// weighed by the arena itself). Counted only then, and without atomics: the
// timed decoding takes its octet strings from the heap and must not pay for
// the weighing.
namespace {
std::int64_t g_liveOctets = 0;
bool g_counting = false;
constexpr std::size_t kSizeHeader = 16;

void* countedNew(std::size_t size)
{
    void* raw = std::malloc(size + kSizeHeader);
    if (!raw)
        throw std::bad_alloc();
    // The octets counted for this piece, 0 when none were.
    const std::size_t counted = g_counting ? size : 0;
    *static_cast<std::size_t*>(raw) = counted;
    g_liveOctets += static_cast<std::int64_t>(counted);
    return static_cast<unsigned char*>(raw) + kSizeHeader;
}

void countedDelete(void* object) noexcept
{
    if (!object)
        return;
    void* raw = static_cast<unsigned char*>(object) - kSizeHeader;
    g_liveOctets -= static_cast<std::int64_t>(*static_cast<std::size_t*>(raw));
    std::free(raw);
}
} // namespace

void* operator new(std::size_t size)
{
    return countedNew(size);
}
void* operator new[](std::size_t size)
{
    return countedNew(size);
}
void operator delete(void* object) noexcept
{
    countedDelete(object);
}
void operator delete[](void* object) noexcept
{
    countedDelete(object);
}
void operator delete(void* object, std::size_t) noexcept
{
    countedDelete(object);
}
void operator delete[](void* object, std::size_t) noexcept
{
    countedDelete(object);
}
// Aligned forms: the header keeps the alignment when it is at most 16.
void* operator new(std::size_t size, std::align_val_t alignment)
{
    if (static_cast<std::size_t>(alignment) > kSizeHeader)
        std::abort();
    return countedNew(size);
}
void operator delete(void* object, std::align_val_t) noexcept
{
    countedDelete(object);
}
void operator delete(void* object, std::size_t, std::align_val_t) noexcept
{
    countedDelete(object);
}

namespace {

constexpr int kRows = 10000;
constexpr std::size_t kRowOctets = 40;
constexpr std::size_t kBufferOctets = 4 + kRows * kRowOctets;
constexpr int kPairs = 101;

struct Row {
    BYTE dateTime[12];
    std::uint8_t status;
    std::uint32_t energyIn;
    std::uint32_t energyOut;
    std::int64_t balance;
    std::uint16_t quality;
};

std::vector<Row> exampleRows()
{
    std::vector<Row> rows(kRows);
    for (int i = 0; i < kRows; ++i) {
        Row& row = rows[static_cast<std::size_t>(i)];
        const BYTE stamp[12] = {0x07, 0xEA, 0x0C, static_cast<BYTE>(1 + i / 96 % 28), 0xFF,
                                static_cast<BYTE>(i / 4 % 24), static_cast<BYTE>(i % 4 * 15), 0x00,
                                0x00, 0x80, 0x00, 0x00};
        std::memcpy(row.dateTime, stamp, sizeof stamp);
        row.status = static_cast<std::uint8_t>(i & 0x0F);
        row.energyIn = static_cast<std::uint32_t>(i) * 7919u;
        row.energyOut = static_cast<std::uint32_t>(i) * 31u + 5u;
        row.balance = static_cast<std::int64_t>(i) * -1000003;
        row.quality = static_cast<std::uint16_t>(i * 3);
    }
    return rows;
}

void putBig(BYTE* at, std::uint64_t value, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        at[i] = static_cast<BYTE>(value);
        value >>= 8;
    }
}

std::uint64_t getBig(const BYTE* at, int width)
{
    std::uint64_t value = 0;
    for (int i = 0; i < width; ++i)
        value = value << 8 | at[i];
    return value;
}

// The yardstick encoder: each row written at its place, the buffer grown a
// row at a time as a flat encoder would.
void flatEncode(const std::vector<Row>& rows, std::vector<BYTE>& out)
{
    std::size_t at = out.size();
    out.resize(at + 4);
    BYTE* p = out.data() + at;
    p[0] = DLMS_DataTag::kArray;
    p[1] = 0x82;
    putBig(p + 2, rows.size(), 2);
    for (const Row& row : rows) {
        at = out.size();
        out.resize(at + kRowOctets);
        p = out.data() + at;
        p[0] = DLMS_DataTag::kStructure;
        p[1] = 6;
        p[2] = DLMS_DataTag::kOctetString;
        p[3] = 12;
        std::memcpy(p + 4, row.dateTime, 12);
        p[16] = DLMS_DataTag::kUnsigned;
        p[17] = row.status;
        p[18] = DLMS_DataTag::kDoubleLongUnsigned;
        putBig(p + 19, row.energyIn, 4);
        p[23] = DLMS_DataTag::kDoubleLongUnsigned;
        putBig(p + 24, row.energyOut, 4);
        p[28] = DLMS_DataTag::kLong64;
        putBig(p + 29, static_cast<std::uint64_t>(row.balance), 8);
        p[37] = DLMS_DataTag::kLongUnsigned;
        putBig(p + 38, row.quality, 2);
    }
}

// The yardstick decoder: every tag and length checked, every read bounded;
// false on any mismatch.
bool flatDecode(const BYTE* data, std::size_t size, std::vector<Row>& rows)
{
    std::size_t at = 0;
    const auto has = [&](std::size_t n) { return size - at >= n; };
    // A tag and its number of so many octets.
    const auto number = [&](BYTE tag, int width, std::uint64_t& value) {
        if (!has(1 + static_cast<std::size_t>(width)) || data[at] != tag)
            return false;
        value = getBig(data + at + 1, width);
        at += 1 + static_cast<std::size_t>(width);
        return true;
    };
    if (!has(4) || data[0] != DLMS_DataTag::kArray || data[1] != 0x82)
        return false;
    const std::size_t count = getBig(data + 2, 2);
    at = 4;
    if (count > size - at)
        return false;
    rows.resize(count);
    for (Row& row : rows) {
        if (!has(4) || data[at] != DLMS_DataTag::kStructure || data[at + 1] != 6 ||
            data[at + 2] != DLMS_DataTag::kOctetString || data[at + 3] != 12)
            return false;
        at += 4;
        if (!has(12))
            return false;
        std::memcpy(row.dateTime, data + at, 12);
        at += 12;
        std::uint64_t value = 0;
        if (!number(DLMS_DataTag::kUnsigned, 1, value))
            return false;
        row.status = static_cast<std::uint8_t>(value);
        if (!number(DLMS_DataTag::kDoubleLongUnsigned, 4, value))
            return false;
        row.energyIn = static_cast<std::uint32_t>(value);
        if (!number(DLMS_DataTag::kDoubleLongUnsigned, 4, value))
            return false;
        row.energyOut = static_cast<std::uint32_t>(value);
        if (!number(DLMS_DataTag::kLong64, 8, value))
            return false;
        row.balance = static_cast<std::int64_t>(value);
        if (!number(DLMS_DataTag::kLongUnsigned, 2, value))
            return false;
        row.quality = static_cast<std::uint16_t>(value);
    }
    return at == size;
}

const AXDR_Message& profileMessage()
{
    static const AXDR_Message message = [] {
        std::vector<BYTE> octets;
        flatEncode(exampleRows(), octets);
        return AXDR_Message(std::move(octets));
    }();
    return message;
}

// The figures of one side of a pair, in microseconds.
template <class Run>
double timed(Run&& run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// Runs both sides alternately for kPairs iterations, prepare () first each
// time outside the clock, and reports the median ratio and the median times.
template <class Prepare, class Project, class Yardstick>
void runPairs(benchmark::State& state, Prepare&& prepare, Project&& project, Yardstick&& yardstick)
{
    std::vector<double> ratios;
    std::vector<double> projectTimes;
    std::vector<double> yardstickTimes;
    bool projectFirst = true;
    for (auto _ : state) {
        prepare();
        double p;
        double y;
        if (projectFirst) {
            p = timed(project);
            y = timed(yardstick);
        } else {
            y = timed(yardstick);
            p = timed(project);
        }
        projectFirst = !projectFirst;
        projectTimes.push_back(p);
        yardstickTimes.push_back(y);
        ratios.push_back(p / y);
    }
    state.counters["ratio"] = median(ratios);
    state.counters["project_us"] = median(projectTimes);
    state.counters["yardstick_us"] = median(yardstickTimes);
}

// The heap's own rules move its thresholds after each large free, so that
// which side freed last would decide whether the other one's buffer comes
// from fresh pages. Fixed thresholds give both sides the same heap.
void fixHeapThresholds()
{
    static const bool fixed = [] {
        mallopt(M_MMAP_THRESHOLD, 64 << 20);
        mallopt(M_TRIM_THRESHOLD, 256 << 20);
        return true;
    }();
    (void)fixed;
}

bool checkedInput(benchmark::State& state)
{
    fixHeapThresholds();
    if (profileMessage().getLength() != kBufferOctets) {
        state.SkipWithError("the profile buffer is not 400,004 octets");
        return false;
    }
    std::vector<Row> rows;
    if (!flatDecode(profileMessage().getBuffer().data(), kBufferOctets, rows)) {
        state.SkipWithError("the flat decoder refuses the buffer");
        return false;
    }
    return true;
}

std::unique_ptr<DLMS_Data> decodedTree()
{
    auto data = std::make_unique<DLMS_Data>();
    AXDR_MessageReader reader(profileMessage());
    if (data->load(reader) != DLMS_RESULT_NO_ERROR)
        return nullptr;
    return data;
}

bool sameRows(const std::vector<Row>& a, const std::vector<Row>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Row& x, const Row& y) {
        return std::memcmp(x.dateTime, y.dateTime, sizeof x.dateTime) == 0 && x.status == y.status &&
               x.energyIn == y.energyIn && x.energyOut == y.energyOut && x.balance == y.balance &&
               x.quality == y.quality;
    });
}

// Every value of the tree into rows, through the elements as a caller that
// shows or stores a profile reads them; false when the tree is not of rows.
bool readRows(const DLMS_Data& tree, std::vector<Row>& rows)
{
    const DLMS_SequenceOf* list = tree.asArray();
    if (!list)
        return false;
    rows.resize(static_cast<std::size_t>(list->getElementCount()));
    const auto field = [](const DLMS_SequenceOf& row, int i) {
        return static_cast<const DLMS_Data*>(row.getElement(i));
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto* element = static_cast<const DLMS_Data*>(list->getElement(static_cast<int>(i)));
        const DLMS_SequenceOf* row = element->asStructure();
        if (!row || row->getElementCount() != 6)
            return false;
        const DLMS_OctetString* stamp = field(*row, 0)->asOctetString();
        const DLMS_Unsigned8* status = field(*row, 1)->asUnsigned8();
        const DLMS_Unsigned32* in = field(*row, 2)->asUnsigned32();
        const DLMS_Unsigned32* out = field(*row, 3)->asUnsigned32();
        const DLMS_Integer64* balance = field(*row, 4)->asInteger64();
        const DLMS_Unsigned16* quality = field(*row, 5)->asUnsigned16();
        if (!stamp || stamp->getBytes().size() != 12 || !status || !in || !out || !balance || !quality)
            return false;
        Row& r = rows[i];
        std::memcpy(r.dateTime, stamp->getBytes().data(), 12);
        r.status = status->getValue();
        r.energyIn = in->getValue();
        r.energyOut = out->getValue();
        r.balance = balance->getValue();
        r.quality = quality->getValue();
    }
    return true;
}

// The decoded tree's heap octets (with every value read first when asked):
// what the heap gained over the decoding plus the blocks of the tree's arena.
// A decoding before it fills the arena's block cache, so that the blocks are
// not counted twice.
double treeOctets(bool read = false)
{
    decodedTree().reset();
    // The rows read into are the reader's, not the tree's.
    std::vector<Row> values;
    values.reserve(kRows);
    g_counting = true;
    const std::int64_t before = g_liveOctets;
    std::unique_ptr<DLMS_Data> tree = decodedTree();
    if (read && tree)
        readRows(*tree, values);
    const std::int64_t heap = g_liveOctets - before;
    g_counting = false;
    const DLMS_SequenceOf* rows = tree ? tree->asArray() : nullptr;
    const std::size_t arena = DLMS_DecodeArena::blockOctetsOf(rows);
    tree.reset();
    return static_cast<double>(heap) + static_cast<double>(arena);
}

// Decoding against the flat decoder; read: every value is read as well, as
// a caller that shows or stores the whole profile does.
void decodeAgainstFlat(benchmark::State& state, bool read)
{
    if (!checkedInput(state))
        return;
    const AXDR_Message& message = profileMessage();
    if (read) {
        std::vector<Row> values;
        const std::unique_ptr<DLMS_Data> tree = decodedTree();
        if (!tree || !readRows(*tree, values) || !sameRows(values, exampleRows())) {
            state.SkipWithError("the tree does not read back as its rows");
            return;
        }
    }
    const double octets = treeOctets(read);
    std::vector<Row> rows;
    std::vector<Row> values;
    runPairs(
        state, [] {},
        [&] {
            AXDR_MessageReader reader(message);
            auto data = std::make_unique<DLMS_Data>();
            benchmark::DoNotOptimize(data->load(reader));
            if (read) {
                values.clear();
                values.shrink_to_fit();
                benchmark::DoNotOptimize(readRows(*data, values));
            }
            data.reset();
        },
        [&] {
            rows.clear();
            rows.shrink_to_fit();
            benchmark::DoNotOptimize(flatDecode(message.getBuffer().data(), message.getLength(), rows));
            benchmark::DoNotOptimize(rows.data());
        });
    state.counters["tree_octets"] = octets;
    state.counters["tree_ratio"] = octets / static_cast<double>(kBufferOctets);
}

void BM_DecodeAgainstFlat(benchmark::State& state)
{
    decodeAgainstFlat(state, false);
}
BENCHMARK(BM_DecodeAgainstFlat)->Iterations(kPairs)->Unit(benchmark::kMillisecond);

// Decoding and reading every value; the tree is weighed once all are read.
void BM_DecodeAndReadAgainstFlat(benchmark::State& state)
{
    decodeAgainstFlat(state, true);
}
BENCHMARK(BM_DecodeAndReadAgainstFlat)->Iterations(kPairs)->Unit(benchmark::kMillisecond);

// Growing: both start from an empty buffer. read: every value of the tree
// was read, so that the list writes its elements made.
void encodeGrowingAgainstFlat(benchmark::State& state, bool read)
{
    if (!checkedInput(state))
        return;
    const std::unique_ptr<DLMS_Data> tree = decodedTree();
    const std::vector<Row> rows = exampleRows();
    if (read) {
        std::vector<Row> values;
        readRows(*tree, values);
    }
    {
        AXDR_Message check;
        tree->appendAXDRMessage(check);
        if (check.getBuffer() != profileMessage().getBuffer()) {
            state.SkipWithError("the tree does not encode to its octets");
            return;
        }
    }
    runPairs(
        state, [] {},
        [&] {
            AXDR_Message message;
            tree->appendAXDRMessage(message);
            benchmark::DoNotOptimize(message.getBuffer().data());
        },
        [&] {
            std::vector<BYTE> out;
            flatEncode(rows, out);
            benchmark::DoNotOptimize(out.data());
        });
}

void BM_EncodeGrowingAgainstFlat(benchmark::State& state)
{
    encodeGrowingAgainstFlat(state, false);
}
BENCHMARK(BM_EncodeGrowingAgainstFlat)->Iterations(kPairs)->Unit(benchmark::kMillisecond);

void BM_EncodeReadTreeGrowingAgainstFlat(benchmark::State& state)
{
    encodeGrowingAgainstFlat(state, true);
}
BENCHMARK(BM_EncodeReadTreeGrowingAgainstFlat)->Iterations(kPairs)->Unit(benchmark::kMillisecond);

// Reserved: both buffers are sized before the clock starts.
void BM_EncodeReservedAgainstFlat(benchmark::State& state)
{
    if (!checkedInput(state))
        return;
    const std::unique_ptr<DLMS_Data> tree = decodedTree();
    const std::vector<Row> rows = exampleRows();
    std::optional<AXDR_Message> message;
    std::vector<BYTE> out;
    runPairs(
        state,
        [&] {
            message.emplace();
            message->reserve(kBufferOctets);
            out = std::vector<BYTE>();
            out.reserve(kBufferOctets);
        },
        [&] {
            tree->appendAXDRMessage(*message);
            benchmark::DoNotOptimize(message->getBuffer().data());
        },
        [&] {
            flatEncode(rows, out);
            benchmark::DoNotOptimize(out.data());
        });
}
BENCHMARK(BM_EncodeReservedAgainstFlat)->Iterations(kPairs)->Unit(benchmark::kMillisecond);

} // namespace
