// Class-converter files from anywhere: any body is read into class
// converters or refused, and expanded over a small description, without
// crashing or hanging.
#include <cstdint>
#include <string>

#include "base/GeneralFileInfo.h"
#include "devicedescriptioncat/fuzz/FuzzSupport.h"
#include "lpmconvertercat/framework/DDClassConverter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace fuzzsupport;
    // readDefinitionFile("Input") gets only the bare name, so the folder has to be in the settings
    // before the set reads.
    const std::string path = folder() + "/data/Input.cvd";
    CAppRegistry().writeString("ZuraViv", "LPMConverterPath", (folder() + "/data").c_str());
    {
        // The block ends the writer's life before the same file is opened for reading.
        GeneralFileInfo file(path.c_str());
        file.setFormatName(DDConverterFileInfo::kFormatName);
        file.setHeaderText("Fuzz");
        file.setSourceName("Fuzz");
        file.setValue("ConvDefCount", "2");
        if (!file.openForWritingChecked(false))
            return 0;
        // Writing by length keeps zero bytes in the input.
        file.getOutputStream()->write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        *file.getOutputStream() << " \n";
        file.close();
    }
    DeviceDescription logical;
    DDClassConverter set;
    // release() gives the physical description away, while the logical one stays on the stack,
    // declared before the set so that it is destroyed after it.
    set.setPhysicalDescription(makeDescription().release());
    set.setLogicalDescription(&logical);
    check(set.readDefinitionFile("Input"));
    set.expandPhysicalObjects();
    set.expandLogicalObjects();
    return 0;
}
