/*
 * Sets the reference and value pairs of a text on one description built from the logical model,
 * then writes it out as two default-value files and a list of identification strings.
 * writeDefaults runs the whole path: the writers and writeIdStrings read the one object that
 * buildDescription filled. The first step that fails gives its reason in the error text and ends
 * the run.
 */
#include "ddcatalogue/CatalogueDefaults.h"

#include <fstream>
#include <iterator>
#include <ostream>

#include "base/GeneralFileInfo.h"
#include "base/StreamReader.h"
#include "devicedescriptioncat/DD_DefValueHandler.h"
#include "devicedescriptioncat/DD_DefValueHandler_V_3_0.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

namespace ddcatalogue {

namespace {
// A missing attribute and a value part that is not a visible string both give the empty string, so
// callers need one test for "not set". The object must not be null.
CString textOf(MorivaObject* object, const char* attributeName)
{
    const MorivaAttribute* attribute = object->findAttribute(attributeName);
    const auto* text = attribute != nullptr ? dynamic_cast<const MorivaVisibleString*>(attribute->getValuePart())
                                            : nullptr;
    return text != nullptr ? text->getValue() : CString();
}
} // namespace

bool buildDescription(const std::string& valueSource, DeviceDescription& description, std::string& error)
{
    std::ifstream in(valueSource, std::ios::binary);
    if (!in) {
        error = "cannot read " + valueSource;
        return false;
    }
    if (!description.createFromLogicalModel(kModelName, false)) {
        error = std::string("cannot build ") + kModelName + ": " + description.getErrorText().GetString();
        return false;
    }
    DD_DefValueHandler setter(&description, CString(), false);
    ModelInfo info(&description);
    StreamReader reader(in);
    for (;;) {
        const CString reference = reader.getToken();
        // An empty reference ends the loop only at the end of the stream; elsewhere it goes on to
        // the setter like any other.
        if (reference.IsEmpty() && reader.isEof())
            break;
        const CString value = reader.getToken();
        // Pairs set before the failing one stay set, so after false the description is only partly
        // filled.
        if (!setter.applyValue(info, reference, value)) {
            error = valueSource + ": " + reference.GetString() + " " + value.GetString() + " sets nothing";
            return false;
        }
    }
    description.setName(kDescriptionName);
    description.setCreatorName("catalogue");
    description.setModifierName("catalogue");
    // A constant, not the clock: the output must be the same bytes on each run to be compared with
    // the stored files.
    description.setCreationTime(kCreationTime);
    description.setModificationTime(kCreationTime);
    description.setType(0);
    description.setTreeType("Ppara");
    return true;
}

bool writeIdStrings(DeviceDescription& description, const std::string& path, std::string& error)
{
    GeneralFileInfo file(path.c_str());
    file.setFormatName(kIdStringFormat);
    file.setHeaderText(description.getLogicalModelId());
    file.setSourceName(description.getLogicalModelId());
    if (!file.openForWritingChecked(false)) {
        error = "cannot write " + path;
        return false;
    }
    std::ostream& out = *file.getOutputStream();
    for (int i = 0; i < description.getObjectCount(); ++i) {
        MorivaObject* object = description.getObject(i);
        const CString logicalName = textOf(object, "DynamicName");
        const CString idString = textOf(object, "IdString");
        if (logicalName.IsEmpty() || idString.IsEmpty())
            continue;
        // Name A.1 with text Serial gives: [A.1] IDString "Serial".
        const CString line = "[" + logicalName + "] IDString \"" + idString + "\"\n";
        out.write(line.GetString(), line.GetLength());
    }
    // The writes above are not checked one by one; a failure reported on closing still makes the
    // call fail.
    if (!file.close()) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool writeDefaults(const std::string& sourceFolder, const std::string& folder, std::string& error)
{
    DeviceDescription description;
    if (!buildDescription(sourceFolder + "/" + kValueSource, description, error))
        return false;
    const std::string version2 = folder + "/" + kVersion2File;
    const std::string version3 = folder + "/" + kVersion3File;
    // Nothing is undone on failure: if the version-3 save fails, the version-2 file just written
    // stays in the folder.
    if (!DD_DefValueHandler(&description, version2.c_str(), false).save()) {
        error = "cannot write " + version2;
        return false;
    }
    if (!DD_DefValueHandler_V_3_0(&description, version3.c_str(), false).save()) {
        error = "cannot write " + version3;
        return false;
    }
    return writeIdStrings(description, folder + "/" + kIdStringFile, error);
}

} // namespace ddcatalogue
