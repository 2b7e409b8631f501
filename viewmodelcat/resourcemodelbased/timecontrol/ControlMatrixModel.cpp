#include "viewmodelcat/resourcemodelbased/timecontrol/ControlMatrixModel.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "base/CAppRegistry.h"
#include "base/Conversion.h"
#include "base/Hint.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/ModelInfoStopNotify.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TimeModelParts.h"

namespace {

// A column's state bit is 32 above its own: more columns than 32 would
// reach past the 64 bits.
constexpr int kMaxColumns = 32;
// Bits 0 to 23 and 32 to 55: the 24 columns of a P05 meter without
// hardware variant 1.
constexpr std::uint64_t kTwentyFourColumns = 0x00FFFFFF00FFFFFFull;

int clampedColumns(int count)
{
    return std::clamp(count, 0, kMaxColumns);
}

std::uint64_t valueOf(const MorivaNumValue* part)
{
    return part ? static_cast<std::uint64_t>(part->getValue64()) : 0;
}

// The matrix and the mode are unsigned: their bits are stored as they are.
void setBits(MorivaNumValue* part, std::uint64_t value)
{
    timeParts::setIfDifferent(part, static_cast<std::int64_t>(value));
}

std::unique_ptr<ModelInfoStopNotify> holdOf(ModelInfo* info)
{
    return info ? std::make_unique<ModelInfoStopNotify>(*info) : nullptr;
}

} // namespace

ControlMatrixModel::ControlMatrixModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    m_helper = getDDHelper();
    m_columns = getColumnCount();
    if (m_helper && m_helper->designation().isVariantLetterT())
        m_fixDirect = true;
    for (const CString& item : splitKeepingEmpty(specification, '|')) {
        const std::vector<CString> pair = splitKeepingEmpty(item, '=');
        if (pair.size() >= 2 && pair[0] == "COLUMN")
            m_columns = clampedColumns(stringToInt(pair[1]));
    }
    const CString extension = getExtType();
    if (!extension.IsEmpty()) {
        m_fixEop = extension == "FIXEOP";
        m_fixDirect = extension == "FIXDIRECT";
    }
    const ModelInfo* info = getModelInfo();
    const int parts = info ? info->getPartCount() : 0;
    const auto numberAt = [info](int i) { return dynamic_cast<MorivaNumValue*>(info->getPart(i)); };
    DeviceDescription* description = getDescription();
    const CString own = getResourceName() + ".DynamicName.0";
    CString typeText;
    const CString type = getTypeKeyword();
    if (type == "AND") {
        m_kind = Kind::And;
        typeText = "1|3";
        if (parts > 0) {
            m_matrix = numberAt(0);
            m_mode = parts > 1 ? numberAt(1) : nullptr;
            if (MorivaVisibleString* name = timeParts::resolveText(description, own))
                attachTo(name);
        }
    } else if (type == "INV") {
        m_kind = Kind::Inverted;
        typeText = "0|2";
        if (parts > 0)
            m_matrix = numberAt(0);
    } else if (type == "OR") {
        m_kind = Kind::Or;
        typeText = "2|2";
        if (parts >= 2) {
            m_matrix = numberAt(0);
            m_mode = numberAt(1);
            m_name = timeParts::resolveText(description, own);
            if (m_name)
                attachTo(m_name);
        }
    }
    setSpecTail(typeText, 0);
    setSpecRange(typeText, 0, 1);
    if (!m_name)
        NodeModel::setTitle(getTitleText());
    if (getResourceName().Left(3) == "CTS")
        watchOwnDynamicName();
    else
        watchState(getResourceName());
    if (m_helper && m_helper->isFamilyPQR()) {
        std::uint16_t width = 700;
        if (m_helper->designation().isVariantLetterF())
            width = m_helper->designation().isHardwareVariant(1) ? 900 : 720;
        applyShape(width, 200);
        watchMeterConfiguration(1);
    } else {
        applyShape(700, 180);
    }
    getPrintShape().set(4, CString(), true, CString());
}

ControlMatrixModel::~ControlMatrixModel() = default;

void ControlMatrixModel::applyShape(std::uint16_t width, std::uint16_t leftMargin)
{
    setShape(new Shape(CString(), 3, 4, 20, width, leftMargin));
}

int ControlMatrixModel::getColumnCount() const
{
    if (!m_helper)
        return 24;
    if (m_helper->isFamilyI() || m_helper->designation().isVariantLetterT())
        return 16;
    if (m_helper->designation().isVariantLetterF() && m_helper->designation().isHardwareVariant(1))
        return 32;
    return 24;
}

// --- value text

CString ControlMatrixModel::getValueString() const
{
    if (!m_matrix)
        return CString();
    const std::uint64_t value = valueOf(m_matrix);
    CString row;
    for (int i = 0; i < m_columns; ++i) {
        const bool takesPart = (value >> i) & 1u;
        const bool firstState = (value >> (32 + i)) & 1u;
        row += !takesPart ? '0' : firstState ? '1' : '2';
    }
    if (m_kind != Kind::And)
        row.Replace('2', '1');
    return row + (m_mode && m_mode->getValue64() != 0 ? "|1" : "|0");
}

void ControlMatrixModel::applyValueString(const CString& text)
{
    if (!m_matrix)
        return;
    const auto hold = holdOf(getModelInfo());
    const std::vector<CString> fields = splitKeepingEmpty(text, '|');
    CString row = fields.empty() ? CString() : fields[0];
    if (m_kind != Kind::And)
        row.Replace('1', '2');
    std::uint64_t value = 0;
    for (int i = 0; i < m_columns && i < row.GetLength(); ++i) {
        if (row[i] == '2')
            value |= std::uint64_t{1} << i;
        else if (row[i] == '1')
            value |= (std::uint64_t{1} << i) | (std::uint64_t{1} << (32 + i));
    }
    setBits(m_matrix, value);
    if (m_mode) {
        if (m_fixDirect || m_fixEop)
            fixMode();
        else
            setBits(m_mode, stringToUInt8(fields.size() > 1 ? fields[1] : CString()) & 0xFFu);
    }
    applyCorrections();
}

void ControlMatrixModel::afterValueStringApplied()
{
    const Hint hint(kHintValueChanged);
    notify(this, &hint);
}

void ControlMatrixModel::fixMode()
{
    setBits(m_mode, m_fixEop ? 0u : 1u);
}

// --- defaults, preparation and the check's repairs

void ControlMatrixModel::writeDefaultValues(bool enabled)
{
    if (enabled)
        return;
    setBits(m_matrix, 0u);
    if (m_name && !m_name->getValue().IsEmpty())
        m_name->setValue(CString());
}

void ControlMatrixModel::onPrepare(bool /*flag*/)
{
    if (!m_matrix || !m_helper)
        return;
    const auto hold = holdOf(getModelInfo());
    if (m_helper->versions().isVersionP05Plus() || m_helper->versions().isVersionP50Plus()) {
        m_columns = getColumnCount();
    } else if (m_helper->designation().isVariantLetterF()) {
        const int before = m_columns;
        m_columns = getColumnCount();
        // The columns beyond the new count drop out.
        if (m_columns < before)
            applyValueString(getValueString());
    } else if (m_helper->designation().isVariantLetterT()) {
        m_columns = getColumnCount();
        m_fixDirect = true;
    }
    if (m_mode && (m_fixDirect || m_fixEop))
        fixMode();
    if (!m_helper->hasControlTable())
        writeDefaultValues(false);
    applyCorrections();
}

void ControlMatrixModel::applyCorrections()
{
    if (!m_matrix || !m_helper)
        return;
    const auto hold = holdOf(getModelInfo());
    writeDefaultValues(isAvailable());
    const bool pair = m_helper->hasUserConfiguration();
    if (m_kind == Kind::Or) {
        if (pair && m_helper->versions().isVersionH02To89()) {
            m_fixEop = false;
            m_fixDirect = false;
        } else if (DD_Helper::getObjectIndex(getResourceName()) > 8) {
            m_fixDirect = true;
        } else {
            m_fixEop = true;
        }
        if (m_mode && (m_fixDirect || m_fixEop))
            fixMode();
        else if (m_mode && !m_helper->hasDemand() && !pair)
            setBits(m_mode, 1u);
    }
    if (m_helper->designation().isVariantLetterF()) {
        m_columns = getColumnCount();
        applyShape(m_helper->designation().isHardwareVariant(1) ? 900
                   : m_helper->designation().isVariantLetterT() ? 700
                                                                : 720,
                   200);
        if ((m_helper->versions().isVersionP05Plus() || m_helper->versions().isVersionP50Plus()) &&
            !m_helper->designation().isHardwareVariant(1))
            setBits(m_matrix, valueOf(m_matrix) & kTwentyFourColumns);
    }
}

// --- availability, titles and the access mask

bool ControlMatrixModel::isAvailable() const
{
    if (Res2ndGenModel::isAvailable())
        return true;
    return evaluateAvailable() && getResourceName().Find("CTS") >= 0;
}

bool ControlMatrixModel::isVisible(bool nodeOnly, int first, int last) const
{
    return Res2ndGenModel::isVisible(nodeOnly, first, last) && isAvailable();
}

CString ControlMatrixModel::title() const
{
    if (m_name)
        return m_name->getValue();
    const CString titleText = getTitleText();
    if (!titleText.IsEmpty() || !m_helper)
        return titleText;
    return m_helper->texts().getFrameText(getResourceName());
}

void ControlMatrixModel::setTitle(const CString& text)
{
    if (m_name) {
        if (m_name->getValue() != text)
            m_name->setValue(text);
        return;
    }
    NodeModel::setTitle(text);
}

CString ControlMatrixModel::getCaptionText() const
{
    CString prefix;
    if (CAppRegistry().readNumber("ViewModelCat", "ShowHelpID", 0) != 0)
        prefix = uint64ToString(getNodeKey()) + " : ";
    if (!m_name)
        return prefix + title();
    CString frame = m_helper ? m_helper->texts().getFrameText(getResourceName()) : CString();
    const CString own = title();
    if (!own.IsEmpty())
        frame.Replace(own, CString());
    return prefix + frame;
}

std::uint64_t ControlMatrixModel::accessMask64(int i) const
{
    std::uint64_t mask = Res2ndGenModel::accessMask64(i);
    if (!m_helper)
        return mask;
    // The mode button after the last column.
    if (m_kind == Kind::Or && !m_helper->hasDemand() && !m_helper->hasUserConfiguration() && m_columns < 64)
        mask |= std::uint64_t{1} << m_columns;
    if (m_helper->designation().isVariantLetterT() && m_columns < 24)
        mask >>= 24 - m_columns;
    return mask;
}
