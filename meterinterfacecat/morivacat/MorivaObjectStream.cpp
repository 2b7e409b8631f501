// The object's side of the object text stream: the block head, the member
// headers and the closing line, the dump and the reference lines, and the
// reading of the object number and the attribute blocks.
#include <ostream>

#include "base/CAppRegistry.h"
#include "base/ConfigKeys.h"
#include "base/Conversion.h"
#include "base/SettingsCache.h"
#include "base/StreamReader.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaClassDescr.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaPartFactory.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"

namespace {
// Inspection options of the stream, below the profile's key.
constexpr const char* kOptionsKey = "DeviceDescription";
constexpr const char* kStreamServices = "StreamServices";
constexpr const char* kStreamErrors = "StreamErrors";
constexpr const char* kStreamAccess = "StreamAccess";

void put(std::ostream& out, const CString& text)
{
    out.write(text.GetString(), text.GetLength());
}

CString numberLine(const char* keyword, unsigned value)
{
    CString line;
    line.Format("\t%s %u \n", keyword, value);
    return line;
}

struct StreamOptions {
    bool services = false;
    bool errors = false;
    bool access = false;
};

StreamOptions readOptions(CAppRegistry& registry)
{
    StreamOptions options;
    options.services = registry.readNumber(kOptionsKey, kStreamServices, 0) != 0;
    options.errors = registry.readNumber(kOptionsKey, kStreamErrors, 0) != 0;
    options.access = registry.readNumber(kOptionsKey, kStreamAccess, 0) != 0;
    return options;
}

// A save streams every object: the options are read once for all of them.
StreamOptions currentOptions()
{
    static SettingsCache<StreamOptions> options(RegistryScope::Profile, readOptions);
    return options.get();
}
} // namespace

void MorivaObject::writeHead(std::ostream& out) const
{
    put(out, "begin " + getClassName() + " \n");
    put(out, numberLine(keys::model::kClassName, m_classId));
    put(out, numberLine(keys::model::kSubTypeId, m_subType));
    put(out, numberLine(keys::model::kVersion, m_version));
    put(out, numberLine(keys::model::kIsVostel, m_vostel ? 1U : 0U));
    put(out, numberLine(keys::model::kOwnClassVersion, m_ownClassVersion));
    CString nameLine;
    nameLine.Format("\t%s 0x%04X \"", keys::model::kObjectName, static_cast<unsigned>(m_shortNameBase));
    // Escaped as a visible string's value is, so that a quote or a
    // backslash in the name reads back.
    put(out, nameLine + MorivaPartFactory::escapeVisibleText(getName()) + "\" \n");
    put(out, numberLine(keys::model::kObjectId, m_objectNumber));
}

void MorivaObject::writeMemberHeader(std::ostream& out, const CString& name) const
{
    put(out, CString("\t") + keys::model::kAttrName + " \"" + MorivaPartFactory::escapeVisibleText(name) + "\" \n");
}

void MorivaObject::streamOut(std::ostream& out)
{
    writeHead(out);
    StreamOptions options = currentOptions();
    if (isOldStyleStore() || isOmitFlagMarks())
        options = StreamOptions();
    const int count = options.services ? getMemberCount() : getAttributeCount();
    for (int i = 0; i < count; ++i) {
        MorivaMember* member = options.services ? getMember(i) : getAttribute(i);
        if (member == nullptr)
            continue;
        writeMemberHeader(out, member->getName());
        if (options.errors)
            put(out, "\tStatus " + member->getStatusText() + "\n");
        if (options.access && member->getAccessListNumber() != MorivaMember::kNoAccessList) {
            CString line;
            line.Format("\tAccess : AccessList %03d ReadAccess 0x%04X WriteAccess 0x%04X\n",
                        static_cast<int>(member->getAccessListNumber()),
                        static_cast<unsigned>(member->getReadAccess()),
                        static_cast<unsigned>(member->getWriteAccess()));
            put(out, line);
        }
        member->writeToStream(out);
    }
    put(out, "end " + getClassName() + " \n");
    out.flush();
}

void MorivaObject::dump(std::ostream& out)
{
    writeHead(out);
    for (int i = 0; i < getAttributeCount(); ++i) {
        writeMemberHeader(out, getAttributeName(i));
        getAttribute(i)->writeToStream(out);
    }
    put(out, "end " + getClassName() + " \n");
    out.flush();
}

void MorivaObject::writeReferences(std::ostream& out)
{
    out << "\n";
    for (int i = 0; i < getAttributeCount(); ++i)
        put(out, getName() + ",,0 \n");
}

void MorivaObject::streamLoad(StreamReader& reader)
{
    CString number;
    if (reader.getToken() == keys::model::kObjectId) {
        number = reader.getToken();
        m_objectNumber = static_cast<WORD>(stringToUInt16(number));
    }
    for (int i = 0; i < getAttributeCount(); ++i) {
        MorivaAttribute* attribute = getAttribute(i);
        if (attribute->readFromStream(reader)) {
            attribute->clearStatusText();
            continue;
        }
        const CString detail = number + " AttributeNr: " + int32ToString(i);
        setError(MorivaError::kFileCorrupted, SEVERITY_ERROR, detail + " (" + attribute->placeInFile(reader) + ")");
        attribute->setStatusText("Error StreamLoad " + detail);
    }
}

void MorivaObject::loadAttributes(StreamReader& reader, bool onlyDefined)
{
    for (;;) {
        const CString token = reader.getToken();
        if (token == "MorivaObject" || (token.IsEmpty() && reader.isEof()))
            return;
        if (token != keys::model::kAttrName)
            continue;
        if (MorivaMember* member = findMember(MorivaPartFactory::readEscapedToken(reader)))
            member->loadValue(reader, onlyDefined);
    }
}
