#include "viewmodelcat/resourcemodelbased/communication/APNStructModel.h"

#include <vector>

#include "base/Conversion.h"
#include "base/TextFormat.h"
#include "base/ToolKind.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Families.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "platform/PercentEscape.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/framework/ValueText.h"

namespace {

constexpr unsigned kLongPatternTextId = 15325;
constexpr unsigned kDelayDefaultTextId = 15326;
constexpr unsigned kFirmwareDefaultTextId = 15327;
constexpr unsigned kLabelIds[] = {15316, 15317, 15318, 15319};

} // namespace

APNStructModel::APNStructModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false),
      m_ranges{std::make_unique<RangeSpec>("TEXT=0;57"), std::make_unique<RangeSpec>("INT=0;9999"),
               std::make_unique<RangeSpec>("TEXT=0;18"), std::make_unique<RangeSpec>("INT=0;655")}
{
    if (ModelInfo* info = getModelInfo()) {
        for (int i = 0; i < FieldCount && i < info->getPartCount(); ++i)
            m_texts[static_cast<size_t>(i)] = dynamic_cast<MorivaVisibleString*>(info->getPart(i));
        if (info->getPartCount() > FieldCount)
            m_initDelay = dynamic_cast<MorivaNumValue*>(info->getPart(FieldCount));
    }
    for (const auto& range : m_ranges)
        addRangeSpec(range.get());
    watchMeterConfiguration(0);
}

APNStructModel::~APNStructModel() = default;

CString APNStructModel::decodeHex(const CString& digits)
{
    if (digits.GetLength() % 2 != 0)
        return CString();
    CString text;
    for (int i = 0; i + 1 < digits.GetLength(); i += 2) {
        const int high = platform::hexDigitValue(digits[i]);
        const int low = platform::hexDigitValue(digits[i + 1]);
        if (high < 0 || low < 0)
            return CString();
        if (high == 0 && low == 0)
            break;
        text += static_cast<char>(high * 16 + low);
    }
    return text;
}

CString APNStructModel::encodeHex(const CString& text)
{
    CString digits;
    for (int i = 0; i < text.GetLength(); ++i) {
        CString pair;
        pair.Format("%02X", static_cast<unsigned>(static_cast<unsigned char>(text[i])));
        digits += pair;
    }
    return digits;
}

CString APNStructModel::field(Field f) const
{
    const MorivaVisibleString* part = m_texts[static_cast<size_t>(f)];
    return part ? decodeHex(part->getValue()) : CString();
}

void APNStructModel::setField(Field f, const CString& text)
{
    if (MorivaVisibleString* part = m_texts[static_cast<size_t>(f)])
        part->setValue(encodeHex(text));
}

CString APNStructModel::getValueString() const
{
    return field(Request) + "|" + field(TimeoutText) + "|" + field(Response) + "|" + field(DelayText);
}

void APNStructModel::applyValueString(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    for (int i = 0; i < FieldCount; ++i)
        setField(static_cast<Field>(i), static_cast<size_t>(i) < fields.size() ? fields[static_cast<size_t>(i)]
                                                                              : CString());
}

bool APNStructModel::evaluateAvailable() const
{
    const DD_Helper* helper = getDDHelper();
    return helper && helper->families().isCuKind1To3();
}

int APNStructModel::getMaxRequestLength() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper || !helper->isCuConfigD() || !helper->versions().isCuVersionD72To89())
        return 57;
    return helper->versions().isCuVersionD81To89() ? 98 : 97;
}

bool APNStructModel::isLongForm() const
{
    const DD_Helper* helper = getDDHelper();
    return helper && helper->versions().isCuVersionD81To89();
}

bool APNStructModel::checkRules() const
{
    if (!isAvailable())
        return true;
    const bool request = field(Request).GetLength() <= getMaxRequestLength();
    if (!isLongForm())
        return request;
    return request && m_ranges[ResponseLength]->isValidText(field(Response)) &&
           m_ranges[TimeoutRange]->isValidText(field(TimeoutText)) &&
           m_ranges[DelayRange]->isValidText(field(DelayText));
}

void APNStructModel::followUnit()
{
    CString spec;
    spec.Format("TEXT=0;%d", getMaxRequestLength());
    m_ranges[RequestLength]->parse(spec);
    getPrintShape().labelColumnCount = isLongForm() ? 1 : 0;
}

void APNStructModel::onPrepare(bool /*flag*/)
{
    followUnit();
}

void APNStructModel::updateWithHint(AdvSubject* source, const Hint* hint)
{
    Res2ndGenModel::updateWithHint(source, hint);
    followUnit();
}

CString APNStructModel::formatDuration(int kind, const CString& value, bool shortForm) const
{
    if (kind != Timeout && kind != Delay)
        return CString();
    const CString pattern = shortForm ? CString("%s s %s") : getResourceText(kLongPatternTextId);
    bool ok = false;
    const std::int32_t number = value.IsEmpty() ? 0 : convertToInt32(value, ok);
    CString seconds;
    CString note;
    if (value.IsEmpty() || (ok && number == 0)) {
        if (kind == Timeout) {
            seconds = "120";
            note = getResourceText(kFirmwareDefaultTextId);
        } else {
            if (m_initDelay)
                seconds.Format("%.1f", static_cast<float>(m_initDelay->getValue64()) / 10.0);
            else
                seconds = "?";
            note = getResourceText(kDelayDefaultTextId);
        }
    } else if (ok) {
        seconds.Format("%.1f", static_cast<float>(number) / 10.0);
    } else {
        seconds = "?";
    }
    CString text;
    textFormat::format(text, pattern, {seconds, note});
    return text;
}

void APNStructModel::setStandardReply()
{
    setField(Response, "OK");
    setField(TimeoutText, "0");
    setField(DelayText, "0");
}

CString APNStructModel::printText() const
{
    if (!isLongForm())
        return getTitleText() + "\t" + field(Request) + "\n";
    const CString values[] = {field(Request), formatDuration(Timeout, field(TimeoutText), true), field(Response),
                              formatDuration(Delay, field(DelayText), true)};
    CString text = getTitleText() + "\n";
    for (int i = 0; i < FieldCount; ++i)
        text += "\t" + getResourceText(kLabelIds[i]) + "\t" + values[i] + "\n";
    return text;
}

CString APNStructModel::getOneLineText() const
{
    return isLongForm() ? getTitleText() : getTitleText() + " = " + field(Request);
}

void APNStructModel::writeDefaultValues(bool force)
{
    if (getToolKind() != ToolKind::DatabaseEdition)
        return;
    for (const char* path : {"TCP01.APN.0", "TCP01.APNTimeout.0", "TCP01.APNResponse.0", "TCP01.APNDelay.0"})
        writeDefaultValue(path, "String", CString(), CString(), force, CString());
}
