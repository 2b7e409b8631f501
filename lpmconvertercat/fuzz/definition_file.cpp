// Converter definition files from anywhere: any body after a valid header
// (and any whole file) is read, its converters made or refused and run,
// without crashing or hanging.
#include <cstdint>
#include <fstream>
#include <string>

#include "base/GeneralFileInfo.h"
#include "devicedescriptioncat/fuzz/FuzzSupport.h"
#include "lpmconvertercat/framework/DDConverter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace fuzzsupport;
    const std::string path = folder() + "/data/Input.lpc";
    CAppRegistry().writeString("ZuraViv", "LPMConverterPath", (folder() + "/data").c_str());
    {
        // The writer lives only in this block, so the file is closed before the set reads it.
        GeneralFileInfo file(path.c_str());
        file.setFormatName(DDConverterFileInfo::kFormatName);
        file.setHeaderText("Fuzz");
        file.setSourceName("Fuzz");
        // Declares the groups in the header, which the "A|B" passed to updateWithSummary() below
        // then refers to.
        file.setValue("DEFINE_GROUPS", "A|B#x|*");
        if (!file.openForWritingChecked(false))
            return 0;
        file.getOutputStream()->write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        *file.getOutputStream() << " \n";
        file.close();
    }
    // Declared outside the block because both sets use it, the second one after the first has
    // changed it.
    auto logical = makeDescription();
    {
        DDConverter set;
        set.setLogicalDescription(logical.get());
        set.setPhysicalDescription(makeDescription().release());
        check(set.readDefinitionFile("Input"));
        // Converters that were refused must not be counted, so both counts have to agree.
        check(set.getConverterCount() == static_cast<int>(set.getInstantiatedCount()));
        set.updatePhysicalDD();
        set.updateLogicalDD();
        set.updateWithSummary(DDConverterBase::SIDE_PHYSICAL, 0, 0, 0x3, "A|B");
        set.setFlags(DDConverterBase::SIDE_LOGICAL, 0x10000, 0, CString());
    }
    {
        // The second pass replaces the file with the bare input, so the header itself is now
        // arbitrary too. The block closes the stream, which flushes it before the read.
        std::ofstream raw(path, std::ios::binary | std::ios::trunc);
        raw.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    DDConverter whole;
    whole.setLogicalDescription(logical.get());
    // The result is not checked, because refusing such a file is a valid outcome.
    whole.readDefinitionFile("Input");
    return 0;
}
