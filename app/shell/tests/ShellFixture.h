/*
 * Gives the tests a session source that reports nothing, file helpers that work below the test's
 * own root folder, and a small reader for RTF text. The path from tempPath is meant for writeFile
 * and readFile, which treat contents as raw bytes so that line ends can be compared exactly. The
 * RTF reader first collects the colour table and then walks the coloured groups, looking up each
 * group's colour numbers in that table.
 */
#pragma once
// A settings store and a data folder of their own for each test, the
// program's texts, and a main window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/shell/TracerSessions.h"
#include "views/tests/RegistryFixture.h"

// A program without sessions.
class NoSessions : public TracerSessions {
public:
    void attachObserver(AdvObserver*) override {}
    int getSessionCount() override { return 0; }
    void attachTracerView(int, AdvObserver*) override {}
    LiveLayerSettings getLiveLayers() override { return {}; }
};

class ShellFixture : public RegistryFixture {
protected:
    // A file that cannot be opened gives an empty string, the same as an empty file.
    static std::string readFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    static void writeFile(const std::string& path, const std::string& text)
    {
        // Missing parent folders are made first, since an ofstream does not create them. An
        // existing file is overwritten from the start.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the text can be read back at once.
        std::ofstream(path, std::ios::binary) << text;
    }
    std::string tempPath(const std::string& name) const { return m_root + "/" + name; }
};

// The colour table and the runs of an RTF text as our writer makes them:
// each run's text with its text and background colours.
struct RtfRun {
    std::string text;
    ui::Color color;
    ui::Color background{0, 0, 0, 0};
};

inline std::vector<RtfRun> readRtfRuns(const std::string& rtf)
{
    std::vector<ui::Color> table;
    const size_t tableAt = rtf.find("{\\colortbl ;");
    if (tableAt != std::string::npos) {
        // The opening "{\colortbl ;" has 12 characters. Its lone ';' is the empty entry 0, which
        // is skipped here.
        size_t at = tableAt + 12;
        const size_t end = rtf.find('}', at);
        while (at < end) {
            int r = 0, g = 0, b = 0;
            if (std::sscanf(rtf.c_str() + at, "\\red%d\\green%d\\blue%d;", &r, &g, &b) != 3)
                break;
            table.push_back({static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)});
            at = rtf.find(';', at) + 1;
        }
    }
    // Colour numbers count from 1 because entry 0 is the empty one: "\cf2" gives table[1]. Number
    // 0 or one past the table gives a default colour.
    auto colour = [&](int index) { return index >= 1 && index <= static_cast<int>(table.size()) ? table[index - 1] : ui::Color{}; };
    std::vector<RtfRun> runs;
    for (size_t at = rtf.find("{\\cf"); at != std::string::npos; at = rtf.find("{\\cf", at + 1)) {
        RtfRun run;
        size_t p = at + 1;
        const size_t close = rtf.find('}', p);
        // Control words up to the first blank.
        while (p < close && rtf[p] == '\\') {
            size_t q = p + 1;
            while (q < close && std::isalpha(static_cast<unsigned char>(rtf[q])))
                ++q;
            // In "{\cf1\cb2 Hello}" the first pass reads the word "cf" with value 1 and the second
            // "cb" with value 2. The blank then ends the control words and "Hello" is the text.
            const std::string word = rtf.substr(p + 1, q - p - 1);
            int value = 0;
            size_t r = q;
            while (r < close && std::isdigit(static_cast<unsigned char>(rtf[r])))
                value = value * 10 + (rtf[r++] - '0');
            if (word == "cf")
                run.color = colour(value);
            else if (word == "cb")
                run.background = colour(value);
            p = r;
            // Just one blank is taken, as it belongs to the control word. Further blanks are text,
            // which matters for trace lines that begin with blanks.
            if (p < close && rtf[p] == ' ') {
                ++p;
                break;
            }
        }
        run.text = rtf.substr(p, close - p);
        runs.push_back(run);
    }
    return runs;
}
