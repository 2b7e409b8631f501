#include "devicedescriptioncat/DD_DefValueHandler.h"

#include <ostream>
#include <sstream>

#include "base/CAppRegistry.h"
#include "base/ConfigKeys.h"
#include "base/Conversion.h"
#include "base/FileString.h"
#include "base/ResourceMgmt.h"
#include "base/Seams.h"
#include "base/StreamReader.h"
#include "devicedescriptioncat/DDError.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaAny.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaComposite.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "platform/StringTable.h"

namespace {
seams::Slot<CorruptedFileQuestion> g_question;

// The validating conversion of the part's width; unsigned 64 bits for the
// kinds without a sign.
bool convertForPart(const MorivaNumValue& part, const CString& text, std::int64_t& value)
{
    bool ok = false;
    if (dynamic_cast<const MorivaInt8*>(&part) != nullptr)
        value = convertToInt8(text, ok);
    else if (dynamic_cast<const MorivaInt16*>(&part) != nullptr)
        value = convertToInt16(text, ok);
    else if (dynamic_cast<const MorivaInt32*>(&part) != nullptr)
        value = convertToInt32(text, ok);
    else if (dynamic_cast<const MorivaInt64*>(&part) != nullptr)
        value = convertToInt64(text, ok);
    else
        value = static_cast<std::int64_t>(convertToUInt64(text, ok));
    return ok;
}

// A linked string table held for one apply, released by the call that made it.
class LinkedLibraryScope {
public:
    explicit LinkedLibraryScope(const CString& path)
    {
        m_created = LinkedResourceMgmt::peekInstance() == nullptr;
        m_instance = LinkedResourceMgmt::getInstance(path);
    }
    ~LinkedLibraryScope()
    {
        if (m_created)
            m_instance->deleteInstance();
    }
    LinkedLibraryScope(const LinkedLibraryScope&) = delete;
    LinkedLibraryScope& operator=(const LinkedLibraryScope&) = delete;
    LinkedResourceMgmt* get() const { return m_instance; }

private:
    LinkedResourceMgmt* m_instance = nullptr;
    bool m_created = false;
};
} // namespace

// --- the file

DD_DefValueFileInfo::DD_DefValueFileInfo() : m_version(kFormatName)
{
    setFormatName(m_version);
    // Default values may be passwords.
    setOwnerOnly(true);
}

DD_DefValueFileInfo::DD_DefValueFileInfo(const CString& fileName) : DD_DefValueFileInfo()
{
    setSourceName("CORVELL");
    setFileName(completePath(fileName));
}

CString DD_DefValueFileInfo::completePath(const CString& fileName)
{
    return FileString(fileName, "Path", CString(), CString(), kExtension, CString(), true,
                      DefaultFolderKind::ProgramFolder);
}

bool DD_DefValueFileInfo::openForReadingDefault()
{
    return GeneralFileInfo::openForReading(0) && getInputStream() != nullptr;
}

CString DD_DefValueFileInfo::getLanguageFolder()
{
    const CString programFolder = FileString(SpecialFolder::ProgramFile).getDirectory();
    const CString language = CAppRegistry().readString(CString(), keys::language::kLanguage, CString());
    if (language.IsEmpty() || !isBareLibraryName(language.str()))
        return programFolder;
    return programFolder + language;
}

CString DD_DefValueFileInfo::getResourceLibraryPath()
{
    CString name;
    if (!getValue(kResourceKey, name) || name.IsEmpty())
        return CString();
    return ResourceMgmt::findLibraryInFolder(getLanguageFolder(), name);
}

void setCorruptedFileQuestion(CorruptedFileQuestion question)
{
    g_question.install(std::move(question));
}

bool isCorruptedFileQuestionInstalled()
{
    return g_question.isInstalled();
}

bool askContinueWithCorruptedFile()
{
    const CorruptedFileQuestion question = g_question.get();
    return question && question(kCorruptedFileMessage);
}

CString defaultValueText(const MorivaPart& part)
{
    // Each value must stay one token: texts are quoted (a quote inside them
    // escaped), and so is any value text that is empty or holds a blank.
    if (const auto* text = dynamic_cast<const MorivaVisibleString*>(&part)) {
        CString value = text->getValue();
        value.Replace("\"", "\\\"");
        return "\"" + value + "\"";
    }
    std::ostringstream out;
    part.writeValueAndFlags(out, false);
    const CString value(out.str());
    if (value.IsEmpty() || value.FindOneOf(" \t\r\n") >= 0)
        return "\"" + value + "\"";
    return value;
}

bool isDefaultValueKind(const MorivaPart* part)
{
    if (const auto* any = dynamic_cast<const MorivaAny*>(part))
        part = any->getValuePart();
    return dynamic_cast<const MorivaNumValue*>(part) != nullptr ||
           dynamic_cast<const MorivaVisibleString*>(part) != nullptr ||
           dynamic_cast<const MorivaOctetString*>(part) != nullptr;
}

// --- the handler

bool openValuesFile(GeneralFileInfo& file, DeviceDescription* description)
{
    if (file.openForReadingDefault())
        return true;
    if (description == nullptr)
        return false;
    if (file.getErrorCode() == GeneralFileInfo::ERR_END_MARK_NOT_FOUND)
        description->setError(DDError::kInvalidFileFormat, SEVERITY_ERROR, file.checkFailureText());
    else if (file.isNoFile())
        description->setError(DDError::kLowerLayer, SEVERITY_ERROR, CString(), file.getError());
    return false;
}

DD_DefValueHandler::DD_DefValueHandler(DeviceDescription* description, const CString& fileName, bool flag)
    : m_description(description), m_fileName(fileName), m_flag(flag)
{
}

bool DD_DefValueHandler::apply()
{
    m_declined = false;
    DD_DefValueFileInfo file(m_fileName);
    if (!openValuesFile(file, m_description))
        return false;
    std::optional<LinkedLibraryScope> library;
    if (file.getSourceName() != DD_DefValueFileInfo::kUntranslatedSource)
        library.emplace(file.getResourceLibraryPath());
    if (m_description == nullptr)
        return true;
    if (!file.verifyCheckValue()) {
        m_description->setError(DDError::kInvalidFileFormat, SEVERITY_ERROR, file.checkFailureText());
        if (!askContinueWithCorruptedFile()) {
            m_declined = true;
            return false;
        }
    }

    StreamReader reader(*file.getInputStream());
    ModelInfo info(m_description);
    const CString formatName = DD_DefValueFileInfo::kFormatName;
    for (;;) {
        const CString reference = reader.getToken();
        if (reference.IsEmpty() && reader.isEof())
            break;
        const CString value = reader.getToken();
        if (!reference.IsEmpty() && reference.Find(formatName) < 0)
            applyValue(info, reference, value);
    }
    return true;
}

bool DD_DefValueHandler::translatesTexts()
{
    if (!m_translates) {
        DD_DefValueFileInfo file(m_fileName);
        m_translates = !m_fileName.IsEmpty() && file.openForReadingDefault() &&
                       file.getSourceName() != DD_DefValueFileInfo::kUntranslatedSource;
    }
    return *m_translates;
}

bool DD_DefValueHandler::applyValue(ModelInfo& info, const CString& reference, const CString& value)
{
    if (reference.IsEmpty() || !info.setReferences(reference, false, true) || info.getPartCount() == 0)
        return false;
    MorivaPart* part = info.getPart(0);
    if (auto* number = dynamic_cast<MorivaNumValue*>(part)) {
        if (value.IsEmpty())
            return false;
        std::int64_t converted = 0;
        if (!convertForPart(*number, value, converted)) {
            if (m_description != nullptr)
                m_description->setError(DDError::kWrongData, SEVERITY_ERROR, reference + " " + value);
            return false;
        }
        number->setValue64(converted);
        return true;
    }
    if (auto* text = dynamic_cast<MorivaVisibleString*>(part)) {
        CString translated = value;
        if (translatesTexts()) {
            const LinkedLibraryScope library("");
            library.get()->translate(translated);
        }
        text->setValue(translated);
        return true;
    }
    if (auto* octets = dynamic_cast<MorivaOctetString*>(part)) {
        ByteArray bytes;
        hexStringToByteArray(value, bytes);
        octets->setValue(bytes);
        return true;
    }
    return false;
}

bool DD_DefValueHandler::save()
{
    DD_DefValueFileInfo file(m_fileName);
    const CString modelId = m_description != nullptr ? m_description->getLogicalModelId() : CString();
    file.setSourceName(modelId);
    file.setHeaderText(modelId);
    if (!file.openForWritingChecked(false))
        return false;
    std::ostream& out = *file.getOutputStream();
    for (int i = 0; m_description != nullptr && i < m_description->getObjectCount(); ++i) {
        const MorivaObject* object = m_description->getObject(i);
        m_objectName = object->getName();
        for (int j = 0; j < object->getAttributeCount(); ++j) {
            const MorivaAttribute* attribute = object->getAttribute(j);
            m_attributePrefix = "," + attribute->getName() + ",";
            writePart(out, attribute->getValuePart(), 0);
        }
    }
    return file.close();
}

void DD_DefValueHandler::writePart(std::ostream& out, MorivaPart* part, int index)
{
    if (part == nullptr)
        return;
    if (auto* composite = dynamic_cast<MorivaComposite*>(part)) {
        for (int i = 0; i < composite->getElementCount(); ++i)
            writePart(out, composite->getElement(i), i);
        return;
    }
    const CString line = m_objectName + m_attributePrefix + int32ToString(index) + " " + defaultValueText(*part) + "\n";
    out.write(line.GetString(), line.GetLength());
}
