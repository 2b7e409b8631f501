#include "devicedescriptioncat/DD_DefValueHandler_V_3_0.h"

#include <ostream>

#include "base/Conversion.h"
#include "base/StreamReader.h"
#include "base/StringList.h"
#include "dbinterfacecat/DBError.h"
#include "devicedescriptioncat/DDError.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaComposite.h"
#include "meterinterfacecat/morivacat/MorivaDDDStringConstants.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "platform/Time.h"

namespace {
constexpr const char* kBeginHeader = "Begin_DeviceDescriptionHeader";
constexpr const char* kEndHeader = "End_DeviceDescriptionHeader";
constexpr const char* kBeginData = "Begin_DeviceDescriptionData";
constexpr const char* kEndData = "End_DeviceDescriptionData";
constexpr const char* kSoftwareVersion = "SoftwareVersion";
constexpr const char* kTrue = "true";
constexpr const char* kOrderAttribute = "Order";

void put(std::ostream& out, const CString& text)
{
    out.write(text.GetString(), text.GetLength());
}

void putLine(std::ostream& out, const char* key, const CString& value)
{
    put(out, CString(key) + " " + value + "\n");
}

void putQuoted(std::ostream& out, const char* key, const CString& value)
{
    put(out, CString(key) + " \"" + value + "\"\n");
}

CString flagText(bool value)
{
    return value ? "true" : "false";
}

// Every digit of the text, base 10.
bool decimal(const CString& text, int& value)
{
    if (text.IsEmpty() || text.SpanIncluding("0123456789") != text || text.GetLength() > 9)
        return false;
    value = stringToInt(text);
    return true;
}
} // namespace

DD_DefValueFileInfo_V_3_0::DD_DefValueFileInfo_V_3_0(const CString& fileName) : m_version(kFormatName)
{
    setFormatName(m_version);
    setSourceName("undefined");
    setFileName(completePath(fileName));
}

DD_DefValueHandler_V_3_0::DD_DefValueHandler_V_3_0(DeviceDescription* description, const CString& fileName,
                                                   bool flag)
    : m_description(description), m_fileName(fileName), m_keepSoftwareVersion(flag)
{
}

// --- writing

bool DD_DefValueHandler_V_3_0::save()
{
    DD_DefValueFileInfo_V_3_0 file(m_fileName);
    const CString modelId = m_description != nullptr ? m_description->getLogicalModelId() : CString();
    file.setSourceName(modelId);
    file.setHeaderText(modelId);
    if (!file.openForWritingChecked(false))
        return false;
    const bool result = writeBody(*file.getOutputStream());
    return file.close() && result;
}

bool DD_DefValueHandler_V_3_0::writeBody(std::ostream& out)
{
    if (m_description == nullptr)
        return false;
    const DeviceDescription& dd = *m_description;
    CString created;
    CString modified;
    try {
        created = CTime(dd.getCreationTime()).Format(kTimeFormat);
        modified = CTime(dd.getModificationTime()).Format(kTimeFormat);
    } catch (const CHResultException&) {
        return false;
    }
    put(out, CString(kBeginHeader) + "\n");
    putLine(out, "DeviceDescID", uint32ToString(static_cast<std::uint32_t>(dd.getPersistenceId())));
    putQuoted(out, "DeviceDescName", dd.getName());
    putLine(out, "Type", uint8ToString(static_cast<std::uint8_t>(dd.getType())));
    putQuoted(out, "LogicalModelID", dd.getLogicalModelId());
    putLine(out, "UpdateVersion", uint16ToString(dd.getUpdateVersion()));
    putQuoted(out, "CreationTime", created);
    putQuoted(out, "CreatorName", dd.getCreatorName());
    putQuoted(out, "ModificationTime", modified);
    putQuoted(out, "ModificatorName", dd.getModifierName());
    putLine(out, "IsReadOnly", flagText(dd.isLocked()));
    putLine(out, "IsConsistent", flagText(dd.isConsistent()));
    putLine(out, "IsArticle", flagText(dd.isArticle()));
    putLine(out, "IsTemplate", flagText(dd.isTemplate()));
    putQuoted(out, "TreeType", dd.getTreeType());
    for (int i = 0; i < kViewMaskCount; ++i)
        put(out, "ViewMaskName" + int32ToString(i) + " \"" + dd.getViewMaskNameAt(i) + "\"\n");
    put(out, CString(kEndHeader) + "\n");
    put(out, CString(kBeginData) + "\n");
    for (int i = 0; i < dd.getObjectCount(); ++i) {
        const MorivaObject* object = dd.getObject(i);
        for (int j = 0; j < object->getAttributeCount(); ++j) {
            const MorivaAttribute* attribute = object->getAttribute(j);
            writePart(out, attribute->getValuePart(), object->getName() + "." + attribute->getName(), CString(), 0);
        }
    }
    put(out, CString(kEndData) + "\n");
    return true;
}

bool DD_DefValueHandler_V_3_0::writePart(std::ostream& out, MorivaPart* part, const CString& prefix,
                                         const CString& suffix, int index)
{
    if (part == nullptr)
        return true;
    if (auto* composite = dynamic_cast<MorivaComposite*>(part)) {
        const CString inner = suffix + "." + int32ToString(index);
        bool result = true;
        for (int i = 0; i < composite->getElementCount(); ++i)
            result = writePart(out, composite->getElement(i), prefix, inner, i);
        return result;
    }
    // A line the reader refuses would end the data section: such parts are
    // left out.
    if (isDefaultValueKind(part))
        put(out, prefix + suffix + "." + int32ToString(index) + " " + defaultValueText(*part) + "\n");
    return true;
}

// --- reading

bool DD_DefValueHandler_V_3_0::apply()
{
    m_readWhole = true;
    DD_DefValueFileInfo_V_3_0 file(m_fileName);
    if (!openValuesFile(file, m_description))
        return false;
    bool ok = true;
    if (!file.verifyCheckValue()) {
        m_readWhole = false;
        if (m_description != nullptr)
            m_description->setError(DDError::kInvalidFileFormat, SEVERITY_ERROR, file.checkFailureText());
        ok = askContinueWithCorruptedFile();
    }
    if (ok) {
        StreamReader reader(*file.getInputStream());
        if (!readBody(reader)) {
            m_readWhole = false;
            ok = m_description != nullptr && m_description->getObjectCount() > 0 && askContinueWithCorruptedFile();
        }
    }
    if (!ok || m_description == nullptr)
        return ok;
    if (!m_keepSoftwareVersion) {
        DeviceDescInfo& header = m_description->getFileInfo();
        CString version;
        header.getValue(kSoftwareVersion, version);
        if (version.IsEmpty()) {
            version = m_description->getHelper()->getSoftwareVersion();
            header.setValue(kSoftwareVersion, version);
            m_description->setFirmwareVersion(version);
        }
    }
    return true;
}

bool DD_DefValueHandler_V_3_0::parseTime(const CString& text, std::int64_t& time)
{
    const int blank = text.Find(' ');
    if (blank < 0)
        return false;
    const StringList date(text.Left(blank), ".", false);
    const StringList clock(text.Mid(blank + 1), ":", false);
    if (date.getCount() != 3 || clock.getCount() != 3)
        return false;
    int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
    if (!decimal(date.getAt(0), day) || !decimal(date.getAt(1), month) || !decimal(date.getAt(2), year) ||
        !decimal(clock.getAt(0), hour) || !decimal(clock.getAt(1), minute) || !decimal(clock.getAt(2), second))
        return false;
    if (year < 1970 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59)
        return false;
    try {
        time = CTime(year, month, day, hour, minute, second, -1).GetTime();
    } catch (const CHResultException&) {
        return false;
    }
    return true;
}

DD_DefValueHandler_V_3_0::HeaderResult DD_DefValueHandler_V_3_0::readHeader(StreamReader& reader)
{
    DeviceDescription& dd = *m_description;
    enum class Kind { U32, Text, U8, U16, Time, Flag };
    struct Key {
        const char* name;
        Kind kind;
        int item;
    };
    static constexpr Key kKeys[] = {
        {"DeviceDescID", Kind::U32, 0},      {"DeviceDescName", Kind::Text, 1}, {"Type", Kind::U8, 2},
        {"LogicalModelID", Kind::Text, 3},   {"UpdateVersion", Kind::U16, 4},   {"CreationTime", Kind::Time, 5},
        {"CreatorName", Kind::Text, 6},      {"ModificationTime", Kind::Time, 7},
        {"ModificatorName", Kind::Text, 8},  {"IsReadOnly", Kind::Flag, 9},     {"IsConsistent", Kind::Flag, 10},
        {"IsArticle", Kind::Flag, 11},       {"IsTemplate", Kind::Flag, 12},    {"TreeType", Kind::Text, 13},
    };

    if (!reader.checkToken(kBeginHeader))
        return HeaderResult::Abort;
    bool valid = true;
    for (const Key& key : kKeys) {
        if (valid && !reader.checkToken(key.name))
            valid = false;
        const CString value = reader.getToken();
        if (reader.isEof() && value.IsEmpty())
            return HeaderResult::Abort;
        if (!valid)
            continue;
        // An empty text is no number.
        bool ok = !value.IsEmpty() || key.kind == Kind::Text;
        std::int64_t time = 0;
        switch (key.kind) {
        case Kind::U32: {
            const std::uint32_t number = ok ? convertToUInt32(value, ok) : 0;
            if (ok)
                dd.setPersistenceId(static_cast<int>(number));
            break;
        }
        case Kind::U8: {
            const std::uint8_t number = ok ? convertToUInt8(value, ok) : 0;
            if (ok)
                dd.setType(number);
            break;
        }
        case Kind::U16: {
            const std::uint16_t number = ok ? convertToUInt16(value, ok) : 0;
            if (ok)
                dd.setUpdateVersion(number);
            break;
        }
        case Kind::Time:
            // A time that is none ends the read.
            if (!parseTime(value, time))
                return HeaderResult::Abort;
            if (key.item == 5)
                dd.setCreationTime(time);
            else
                dd.setModificationTime(time);
            break;
        case Kind::Flag: {
            const bool flag = value == kTrue;
            if (key.item == 9)
                dd.setLocked(flag);
            else if (key.item == 10)
                dd.setConsistent(flag);
            else if (key.item == 11)
                dd.setArticle(flag);
            else
                dd.setTemplate(flag);
            break;
        }
        case Kind::Text:
            if (key.item == 1)
                dd.setName(value);
            else if (key.item == 3)
                dd.setLogicalModelId(value);
            else if (key.item == 6)
                dd.setCreatorName(value);
            else if (key.item == 8)
                dd.setModifierName(value);
            else
                dd.setTreeType(value);
            break;
        }
        valid = ok;
    }

    for (int i = 0; i < kViewMaskCount; ++i) {
        const CString key = reader.getToken();
        const CString value = reader.getToken();
        const CString number = int32ToString(i);
        if (valid && key.CompareNoCase("MaskID" + number) != 0 && key.CompareNoCase("ViewMaskName" + number) != 0)
            valid = false;
        if (valid)
            dd.setViewMaskName(value, i);
    }
    if (!reader.checkToken(kEndHeader))
        valid = false;
    return valid ? HeaderResult::Valid : HeaderResult::Invalid;
}

bool DD_DefValueHandler_V_3_0::readData(StreamReader& reader)
{
    if (!reader.checkToken(kBeginData))
        return false;
    ModelInfo info(m_description);
    for (;;) {
        CString path = reader.getToken();
        if (path.IsEmpty() && reader.isEof())
            return false;
        if (path == kEndData)
            return true;
        CString value = reader.getToken();
        if (path.IsEmpty())
            return false;
        MorivaDDDStringConstants::normaliseElementNames(path);
        if (!info.setReferences(path, false, true) || info.getPartCount() == 0) {
            const int dot = path.Find('.');
            if (m_description->findObjectByName(dot >= 0 ? path.Left(dot) : path) != nullptr)
                return false;
            continue;
        }
        MorivaPart* part = info.getPart(0);
        if (auto* number = dynamic_cast<MorivaNumValue*>(part)) {
            bool ok = false;
            const std::int64_t converted = value.IsEmpty() ? 0 : convertToInt64(value, ok);
            if (!ok) {
                m_description->setError(DDError::kWrongData, SEVERITY_ERROR, path + " " + value);
                return false;
            }
            number->setValue64(converted);
        } else if (auto* text = dynamic_cast<MorivaVisibleString*>(part)) {
            text->setValue(value);
        } else if (auto* octets = dynamic_cast<MorivaOctetString*>(part)) {
            const MorivaAttribute* owner = octets->getAttribute();
            if (owner != nullptr && owner->getName() == kOrderAttribute)
                MorivaDDDStringConstants::normaliseHexElementNames(value);
            ByteArray bytes;
            hexStringToByteArray(value, bytes);
            octets->setValue(bytes);
        } else {
            return false;
        }
    }
}

bool DD_DefValueHandler_V_3_0::readBody(StreamReader& reader)
{
    if (m_description == nullptr)
        return false;
    const HeaderResult header = readHeader(reader);
    if (header == HeaderResult::Abort)
        return false;
    if (m_description->getObjectCount() == 0) {
        // Values of no logical model belong to no objects: the file itself
        // is at fault, not the installation (a damaged header, too, whose
        // model was not reached).
        if (m_description->getLogicalModelId().IsEmpty()) {
            m_description->setError(DDError::kInvalidFileFormat, SEVERITY_ERROR,
                                    m_fileName + (header == HeaderResult::Valid
                                                      ? ": the file names no logical model, whose objects its values are of"
                                                      : ": the file's header is damaged and names no logical model"));
            return false;
        }
        if (!m_description->createFromLogicalModel(m_description->getLogicalModelId(), false))
            return false;
    }
    if (header != HeaderResult::Valid)
        return false;
    return readData(reader);
}

// --- the database

bool DD_DefValueHandler_V_3_0::exportFromDatabase()
{
    return m_description != nullptr && m_description->load(false) && save() && m_description->close();
}

bool DD_DefValueHandler_V_3_0::importToDatabase()
{
    if (m_description == nullptr || !apply())
        return false;
    if (m_description->store(false))
        return m_description->close();
    for (WORD i = 0; i < m_description->getErrorCount(); ++i) {
        const RealError* error = m_description->getErrorAt(i);
        if (error != nullptr && m_description->getErrorCategoryAt(i) == DBError::kCategory &&
            error->getCode() == DBError::kHeaderAlreadyStored)
            return true;
    }
    return false;
}
