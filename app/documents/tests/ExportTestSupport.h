#pragma once
// What the export tests add to the documents' fixture: the catalogue meter's
// physical description, marking members for export, golden files and
// scripted file-dialog answers.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/documents/tests/DocumentsTestSupport.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/MorivaMember.h"
#include "ui/Services.h"

class ExportTest : public documentsTest::DocumentsTest {
protected:
    void SetUp() override
    {
        documentsTest::DocumentsTest::SetUp();
        root = root_;
        dataFolder = data;
    }

    // The catalogue meter's document, "Meter1": the logical objects.
    static std::unique_ptr<DeviceDescription> makeLogicalMeter()
    {
        auto description = std::make_unique<DeviceDescription>();
        EXPECT_TRUE(description->createFromLogicalModel("Param21", false));
        description->setName("Meter1");
        description->setLogicalModelId("Param21");
        return description;
    }
    // A converter file of the data folder, Param21_<name>.lpc, of the
    // lines given ("1 SET ... end\r\n" each).
    void writeConverterFile(const std::string& name, const char* title, const std::string& body) const
    {
        std::ofstream(dataFolder + "Param21_" + name + ".lpc", std::ios::binary)
            << "Device_Description_Translator_V_1_1\r\n\"" << title << "\"\r\nTest\r\n"
            << "Begin_Additional_Declaration\r\nDEFINE_GROUPS \"A\"\r\nEnd_Additional_Declaration\r\n"
            << body << "\r\nDevice_Description_Translator_V_1_1_end 0x0000\r\n";
    }
    // The production converter of a software version, and the version's
    // physical model beside it.
    void writeProductionConverter(const std::string& version, const std::string& body) const
    {
        if (!std::filesystem::exists(dataFolder + version + ".pmo"))
            std::filesystem::copy_file(dataFolder + "Param21.pmo", dataFolder + version + ".pmo");
        writeConverterFile(version + "_OP", "Production", body);
    }

    // The catalogue meter as a converter leaves it: the physical objects.
    std::unique_ptr<DeviceDescription> makePhysicalMeter()
    {
        auto description = std::make_unique<DeviceDescription>();
        EXPECT_TRUE(description->createFromPhysicalModel("Param21"));
        return description;
    }
    // Marks a member for export in write pass n.
    static MorivaMember* touch(DeviceDescription& description, const char* object, const char* member, int pass)
    {
        MorivaMember* m = description.findMember(object, member);
        EXPECT_NE(m, nullptr) << object << "." << member;
        if (m != nullptr) {
            m->setTouched(true);
            m->setPhase(static_cast<BYTE>(pass));
        }
        return m;
    }

    std::string rootPath(const std::string& name) const { return root + "/" + name; }
    static std::string readBytes(const std::string& path) { return documentsTest::readFile(path); }
    // Compares the file with tests/data/<name> byte for byte;
    // QUORLA_UPDATE_REFERENCES=1 writes the golden file from it instead.
    static void expectGolden(const std::string& path, const std::string& name)
    {
        documentsTest::expectMatchesGolden(readBytes(path), documentsTest::golden(name));
    }
    static ui::FileDialogResult chosen(const std::string& path)
    {
        ui::FileDialogResult result;
        result.ok = true;
        result.paths = {path};
        result.filterIndex = 1;
        return result;
    }
    static ui::FileDialogResult cancelled() { return ui::FileDialogResult{}; }

    std::string root;
    std::string dataFolder;
};
