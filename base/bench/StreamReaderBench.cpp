// Tokenising a large model-file-like text: the reader sits under every file
// the program loads.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "base/FileTokenReader.h"
#include "base/StreamReader.h"

namespace {

// About the shape of an object text stream: words, numbers, quoted names,
// comments, CR LF line ends.
std::string makeText(std::size_t bytes)
{
    std::string text;
    // The loop ends only once the size is reached, so the last line runs past it; the spare 128
    // bytes hold that line without another allocation.
    text.reserve(bytes + 128);
    for (int i = 0; text.size() < bytes; ++i) {
        text += "Object_" + std::to_string(i) + " class Unsigned32 ";
        // The product is unsigned, so it would wrap rather than overflow; object 3 carries 23757.
        text += std::to_string(i * 7919u) + " \"Name of object " + std::to_string(i) + "\" ";
        if (i % 10 == 0)
            text += "// a comment on this line\r\n";
        else
            text += "0x" + std::to_string(i % 256) + " \r\n";
    }
    return text;
}

const std::string& largeText()
{
    // Built at the first call, which each benchmark makes before its timed loop, and then shared:
    // 4 MiB plus the rest of the last line.
    static const std::string text = makeText(4 << 20);
    return text;
}

void BM_StreamReaderTokensFromStream(benchmark::State& state)
{
    const std::string& text = largeText();
    for (auto _ : state) {
        // The stream takes its own copy of the text, and that copy is timed with the tokens.
        std::istringstream in(text);
        StreamReader reader(in);
        std::size_t count = 0;
        // The token is fetched before the end is tested, so a last token that reaches the end
        // still counts; an empty token stops the loop only at the end.
        while (!reader.getToken().IsEmpty() || !reader.isEof())
            ++count;
        benchmark::DoNotOptimize(count);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_StreamReaderTokensFromStream)->Unit(benchmark::kMillisecond);

void BM_StreamReaderTokensFromText(benchmark::State& state)
{
    const CString text(largeText());
    for (auto _ : state) {
        StreamReader reader(text);
        std::size_t count = 0;
        while (!reader.getToken().IsEmpty() || !reader.isEof())
            ++count;
        benchmark::DoNotOptimize(count);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.GetLength()));
}
BENCHMARK(BM_StreamReaderTokensFromText)->Unit(benchmark::kMillisecond);

void BM_ReadFileToken(benchmark::State& state)
{
    const std::string& text = largeText();
    for (auto _ : state) {
        std::istringstream in(text);
        std::size_t count = 0;
        // Peeking finds the end before a call is made, so an empty token in the middle is counted
        // and does not stop the loop.
        while (in.peek() != std::char_traits<char>::eof()) {
            benchmark::DoNotOptimize(readFileToken(in));
            ++count;
        }
        benchmark::DoNotOptimize(count);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadFileToken)->Unit(benchmark::kMillisecond);

} // namespace
