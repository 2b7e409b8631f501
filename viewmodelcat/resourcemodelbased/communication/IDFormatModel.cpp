#include "viewmodelcat/resourcemodelbased/communication/IDFormatModel.h"

#include <array>
#include <vector>

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/framework/ValueText.h"

namespace {

using Definition = IDFormatModel::StandardDefinition;

constexpr std::array<Definition, 9> kDefinitions = {{
    {"", "", "", 0, 0, ""},
    {"WWWWWWWW", "", "ID1_1", 8, 0, "1"},
    {"AAAAAAAA", "########", "ID2_1", 8, 0, "1"},
    {"AAAAAAAA", "########", "IEC", 30, 0, "1"},
    {"KKKAAAAAAAA", "KVN########", "DLMS", 16, 0, "1"},
    {"KKKAAAAAAAAKK", "KVN########-2", "DLMS_CU", 16, 0, "1"},
    {"AAAAA", "#####", "HDLC", 5, 1, "1"},
    {"AAAAAAAA", "########", "DLT", 12, 0, "1"},
    {"", "", "RFID", 0, 32, ""},
}};

// "none", "modulo 10/3", "modulo 43", "modulo 11", "harloven", "Luhn".
constexpr unsigned kAlgorithmTextIds[] = {14957, 14958, 14959, 14960, 14961, 15321};

enum TextId : unsigned {
    kEmpty = 14737,
    kStandard = 14738,
    kFormat = 14739,
    kStartValue = 14740,
    kIncrement = 14741,
    kTestAlgorithm = 14956,
    kNone = 15345,
    kRandomStandard = 15346,
};

bool hasWord(const CString& type, const char* word)
{
    return type.Find(word) >= 0;
}

} // namespace

const IDFormatModel::StandardDefinition* IDFormatModel::getStandardDefinition(const CString& type)
{
    CString wanted = type;
    wanted.MakeUpper();
    if (wanted == "ID2_T")
        wanted = "ID2_1";
    for (const Definition& definition : kDefinitions)
        if (wanted == definition.type)
            return &definition;
    return nullptr;
}

IDFormatModel::IDFormatModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false),
      m_formatLength(std::make_unique<RangeSpec>("TEXT=5;5", false, true)),
      m_increments(std::make_unique<RangeSpec>("INT=1;100", false, true))
{
    if (const ModelInfo* info = getModelInfo()) {
        if (info->getObjectCount() > 0)
            bindByObjects();
        else if (info->getPartCount() > 3)
            bindByParts();
    }
    addRangeSpec(m_formatLength.get());
    addRangeSpec(m_increments.get());
    getPrintShape().labelColumnCount = 1;
}

IDFormatModel::~IDFormatModel() = default;

// --- binding

void IDFormatModel::bindByObjects()
{
    const ModelInfo* info = getModelInfo();
    const CString type = getTypeKeyword();
    for (int i = 0; i < info->getObjectCount(); ++i) {
        const CString o = info->getObject(i)->getName();
        ModelInfo query(info->getDeviceDescription());
        if (o.Find("IDN") >= 0) {
            CString references =
                o + ".IDContent.0!" + o + ".OctetValue.0!" + o + ".StartNumber.0!" + o + ".NumberIncrement.0";
            if (hasWord(type, "ID1") || hasWord(type, "ID2_T"))
                references += "!" + o + ".CheckSum.0";
            // What resolved before a missing path is kept.
            query.setReferences(references, false, false);
            const auto take = [&query](int k) { return k < query.getPartCount() ? query.getPart(k) : nullptr; };
            if (auto* part = dynamic_cast<MorivaNumValue*>(take(0)))
                m_content = part;
            for (int k = 0; k < 3; ++k)
                if (auto* part = dynamic_cast<MorivaVisibleString*>(take(k + 1)))
                    m_texts[k] = part;
            if (auto* part = dynamic_cast<MorivaNumValue*>(take(4)))
                m_testAlgorithm = part;
        } else if (o.Find("IDC") >= 0) {
            if (query.setReferences(o + ".LongNumber.0", false, false))
                if (auto* part = dynamic_cast<MorivaNumValue*>(query.getPart(0)))
                    m_longNumber = part;
        }
    }
    if (info->getPartCount() == 1)
        if (auto* part = dynamic_cast<MorivaVisibleString*>(info->getPart(0)))
            m_texts[Format] = part;
}

void IDFormatModel::bindByParts()
{
    const ModelInfo* info = getModelInfo();
    const auto textAt = [info](int k) {
        return k < info->getPartCount() ? dynamic_cast<MorivaVisibleString*>(info->getPart(k)) : nullptr;
    };
    m_content = dynamic_cast<MorivaNumValue*>(info->getPart(0));
    m_texts[Format] = textAt(1);
    m_texts[StartValue] = textAt(2);
    m_texts[Increment] = textAt(3);
    const CString type = getTypeKeyword();
    if (type == "OWNER_MARK_TAV1" || type == "OWNER_MARK_TAV2" || type == "RFID") {
        m_testAlgorithm = info->getPartCount() > 4 ? dynamic_cast<MorivaNumValue*>(info->getPart(4)) : nullptr;
    } else {
        m_texts[Format2] = textAt(4);
        m_texts[StartValue2] = textAt(5);
        m_texts[Increment2] = textAt(6);
    }
}

bool IDFormatModel::hasMainParts() const
{
    return m_content && m_texts[Format] && m_texts[StartValue] && m_texts[Increment];
}

bool IDFormatModel::hasSecondSet() const
{
    return m_texts[Format2] && m_texts[StartValue2] && m_texts[Increment2];
}

bool IDFormatModel::isCodeSwapped() const
{
    const DD_Helper* h = getDDHelper();
    return h && (h->isClassicFamily() || h->hasUserConfiguration()) && isHdlcType();
}

std::int64_t IDFormatModel::shownCode(std::int64_t stored) const
{
    if (isCodeSwapped() && (stored == Schema || stored == Standard))
        return stored == Schema ? Standard : Schema;
    return stored;
}

CString IDFormatModel::text(Text which) const
{
    return m_texts[which] ? m_texts[which]->getValue() : CString();
}

void IDFormatModel::setText(Text which, const CString& value)
{
    if (m_texts[which] && m_texts[which]->getValue() != value)
        m_texts[which]->setValue(value);
}

// --- queries

int IDFormatModel::getMaxLength() const
{
    if (const StandardDefinition* definition = getStandardDefinition(getTypeKeyword()))
        return definition->maxLength;
    if (getTypeKeyword() == "ID1") {
        const DD_Helper* h = getDDHelper();
        return h && h->isFamilyM() ? 24 : 32;
    }
    return -1;
}

int IDFormatModel::getMinLength() const
{
    const StandardDefinition* definition = getStandardDefinition(getTypeKeyword());
    return definition ? definition->minLength : -1;
}

bool IDFormatModel::isHdlcType() const
{
    return hasWord(getTypeKeyword(), "HDLC");
}

bool IDFormatModel::isDlmsType() const
{
    return hasWord(getTypeKeyword(), "DLMS");
}

CString IDFormatModel::getEmptyOptionText() const
{
    return getResourceText(getTypeKeyword() == "RFID" ? kNone : kEmpty);
}

CString IDFormatModel::getStandardOptionText() const
{
    return getResourceText(getTypeKeyword() == "RFID" ? kRandomStandard : kStandard);
}

// --- value text

CString IDFormatModel::getValueString() const
{
    if (!hasMainParts())
        return CString();
    const bool second = hasSecondSet();
    return valueText::join({int64ToString(shownCode(m_content->getValue64())), text(Format), text(StartValue),
                            text(Increment), second ? text(Format2) : CString(), second ? text(StartValue2) : CString(),
                            second ? text(Increment2) : CString(),
                            int32ToString(m_testAlgorithm ? static_cast<std::int32_t>(m_testAlgorithm->getValue64()) : 0)});
}

void IDFormatModel::applyValueString(const CString& text)
{
    if (!hasMainParts())
        return;
    const std::vector<CString> fields = valueText::split(text);
    if (fields.size() < 4)
        return;
    const auto field = [&fields](size_t i) { return i < fields.size() ? fields[i] : CString(); };
    const std::int64_t code = shownCode(stringToInt(fields[0]));
    if (m_content->getValue64() != code)
        m_content->setValue64(code);
    setText(Format, fields[1]);
    setText(StartValue, fields[2]);
    setText(Increment, fields[3]);
    if (hasSecondSet()) {
        setText(Format2, field(4));
        setText(StartValue2, field(5));
        setText(Increment2, field(6));
    }
    if (m_testAlgorithm) {
        const std::int64_t algorithm = stringToInt(field(7));
        if (m_testAlgorithm->getValue64() != algorithm)
            m_testAlgorithm->setValue64(algorithm);
    }
}

// --- defaults, preparation, availability

void IDFormatModel::writeDefaultValues(bool force)
{
    const CString type = getTypeKeyword();
    for (const char* path : {"OctetValue.0", "StartNumber.0", "NumberIncrement.0"})
        writeDefaultValue(path, "STRING", CString(), CString(), force, CString());
    writeDefaultValue("CheckSum.0", "NUM", "0", "0", force, CString());
    const DD_Helper* h = getDDHelper();
    const bool letterT = h && h->designation().isVariantLetterT();
    if (type == "DLT" && !letterT)
        setObjectsState(getResourceName(), false);
    if (letterT && (type == "IEC" || type == "DLT")) {
        writeDefaultValue("IDContent.0", "NUM", "2", "0", force, CString());
        setObjectsState(getResourceName(), force);
        if (!force)
            return;
        if (const StandardDefinition* definition = getStandardDefinition(type)) {
            writeDefaultValue("OctetValue.0", "STRING", definition->format, CString(), true, CString());
            writeDefaultValue("StartNumber.0", "STRING", definition->startValue, CString(), true, CString());
            writeDefaultValue("NumberIncrement.0", "STRING", definition->increment, CString(), true, CString());
        }
        return;
    }
    writeDefaultValue("IDContent.0", "NUM", type == "ID1" ? "1" : "0", "0", force, CString());
}

void IDFormatModel::applyDefinition(const StandardDefinition& definition)
{
    if (m_content && m_content->getValue64() != standardCode())
        m_content->setValue64(standardCode());
    setText(Format, definition.format);
    setText(StartValue, definition.startValue);
    setText(Increment, definition.increment);
}

void IDFormatModel::onPrepare(bool flag)
{
    const CString type = getTypeKeyword();
    if (flag && isDlmsType())
        applyDefinition(*getStandardDefinition(hasWord(type, "DLMS_CU") ? "DLMS_CU" : "DLMS"));
    const DD_Helper* h = getDDHelper();
    if (h && h->isFamilyM() && type == "ID2_1")
        applyDefinition(*getStandardDefinition("ID2_1"));
    availability(true);
}

bool IDFormatModel::evaluateAvailable() const
{
    return const_cast<IDFormatModel*>(this)->availability(false);
}

bool IDFormatModel::availability(bool write)
{
    const DD_Helper* h = getDDHelper();
    if (!h)
        return true;
    const CString type = getTypeKeyword();
    const CString name = getResourceName();
    bool result = true;
    if (h->isFamilyPQR())
        result = h->objects().isObjectSupported(name) && h->objects().isObjectAvailable(name);
    if (m_longNumber) {
        const std::int64_t longNumber = m_longNumber->getValue64();
        result = type == "ID1" ? longNumber != 0 : longNumber == 0;
        if (write && !result)
            writeDefaultsSoft();
        else if (write && type == "ID1")
            writeDefaults();
    }
    if (h->designation().isVariantLetterT()) {
        if (type == "IEC" || type == "DLT") {
            result = type == "IEC" ? !h->designation().hasDesignationD28() : h->designation().hasDesignationD28();
            if (write && result)
                writeDefaults();
            else if (write)
                writeDefaultsSoft();
        }
    } else if (type == "DLT" && write) {
        writeDefaultsSoft();
    }
    return result;
}

// --- check and texts

bool IDFormatModel::checkRules() const
{
    const CString type = getTypeKeyword();
    const int format = text(Format).GetLength();
    const int start = text(StartValue).GetLength();
    const int increment = text(Increment).GetLength();
    const StandardDefinition* definition = getStandardDefinition(type);
    const int upper = getMaxLength();
    const int lower = definition ? definition->minLength : -1;
    const std::int64_t code = m_content ? m_content->getValue64() : Empty;
    if (code != schemaCode() && code != standardCode())
        return true;
    const DD_Helper* h = getDDHelper();
    bool ok = start <= format;
    if (upper > 0)
        ok = ok && increment <= upper && start <= upper && format <= upper;
    if (h && h->isFamilyM())
        ok = ok && start == format;
    if (isHdlcType())
        ok = ok && increment == 1 && start >= lower && format >= lower;
    else
        ok = ok && increment <= format;
    if (hasSecondSet()) {
        const int format2 = text(Format2).GetLength();
        ok = ok && text(StartValue2).GetLength() <= format2 && text(Increment2).GetLength() <= format2;
    }
    return ok;
}

CString IDFormatModel::getOneLineText() const
{
    return getTitleText() + " = " + text(Format) + " ; " + text(StartValue) + " ; " + text(Increment);
}

CString IDFormatModel::printText() const
{
    CString out = getTitleText() + "\t\t";
    if (!hasMainParts())
        return out;
    const std::int64_t code = m_content->getValue64();
    if (code == Empty)
        return out + getEmptyOptionText();
    if (code == standardCode())
        out += getStandardOptionText();
    else if (code != schemaCode())
        return out;
    const auto label = [this](unsigned id) { return getResourceText(id); };
    out += "\n\t" + label(kFormat) + "\t" + text(Format);
    out += "\n\t" + label(kStartValue) + "\t" + text(StartValue);
    out += "\n\t" + label(kIncrement) + "\t" + text(Increment);
    if (hasSecondSet()) {
        out += "\n" + label(kFormat) + "\t" + text(Format2);
        out += "\n\t" + label(kStartValue) + "\t" + text(StartValue2);
        out += "\n\t" + label(kIncrement) + "\t" + text(Increment2);
    }
    if (m_testAlgorithm) {
        const std::int64_t algorithm = m_testAlgorithm->getValue64();
        out += "\n\t" + label(kTestAlgorithm) + "\t";
        if (algorithm >= 0 && algorithm <= 5)
            out += label(kAlgorithmTextIds[algorithm]);
    }
    return out;
}
