#pragma once
// The catalogue meter as a chosen meter: its identity texts, its parts by
// path, and the golden files of a test folder (CR LF, as the program
// writes its texts; QUORLA_WRITE_GOLDEN=1 writes them instead).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/tests/CatalogueTree.h"

class CatalogueMeterTest : public CatalogueTreeTest {
protected:
    // The folder of the golden files, from the source root.
    explicit CatalogueMeterTest(std::string goldenFolder) : m_goldenFolder(std::move(goldenFolder)) { }

    MorivaNumValue* number(const char* path)
    {
        ModelInfo info(dd.get());
        EXPECT_TRUE(info.setReferences(path, false, false)) << path;
        auto* part = dynamic_cast<MorivaNumValue*>(info.getPart(0));
        EXPECT_NE(part, nullptr) << path;
        return part;
    }
    MorivaVisibleString* text(const char* path)
    {
        ModelInfo info(dd.get());
        EXPECT_TRUE(info.setReferences(path, false, false)) << path;
        auto* part = dynamic_cast<MorivaVisibleString*>(info.getPart(0));
        EXPECT_NE(part, nullptr) << path;
        return part;
    }
    void setNumber(const char* path, std::int64_t value) { number(path)->setValue64(value); }
    std::int64_t valueOf(const char* path) { return number(path)->getValue64(); }
    void setPartText(const char* path, const char* value) { text(path)->setValue(value); }
    std::string textOf(const char* path) { return text(path)->getValue().GetString(); }

    // The meter's identity: designation, firmware and (QJ) software
    // configuration.
    void meter(const std::string& designation, const std::string& version, const std::string& user = "")
    {
        text("CFG01.MeterConfiguration.0")->setValue(designation.c_str());
        text("CFG01.SoftwareVersion.0")->setValue(version.c_str());
        text("CFG01.UserConfiguration.0")->setValue(user.c_str());
        dd->refreshHelper();
    }

    static std::string readFile(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The text with CR LF line ends, as the golden files hold it.
    static std::string withCrLf(const CString& text)
    {
        std::string out;
        for (char c : text.str()) {
            if (c == '\n')
                out += '\r';
            out += c;
        }
        return out;
    }
    std::string goldenPath(const char* name) const
    {
        return std::string(QUORLA_SOURCE_DIR) + "/" + m_goldenFolder + "/" + name;
    }
    std::string golden(const char* name) const { return readFile(goldenPath(name)); }
    void expectGolden(const CString& text, const char* name) const
    {
        if (std::getenv("QUORLA_WRITE_GOLDEN")) {
            std::ofstream(goldenPath(name), std::ios::binary) << withCrLf(text);
            return;
        }
        EXPECT_EQ(withCrLf(text), golden(name)) << name;
    }

private:
    std::string m_goldenFolder;
};
