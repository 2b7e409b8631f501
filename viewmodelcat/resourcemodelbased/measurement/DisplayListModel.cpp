#include "viewmodelcat/resourcemodelbased/measurement/DisplayListModel.h"

#include "base/Conversion.h"
#include "base/Hint.h"
#include "base/ResourceMgmt.h"
#include "base/Tracer.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/IdStringValidation.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/measurement/MeasurementParts.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TimeModelParts.h"

namespace {

constexpr const char* kEndMarker = "END01";

std::int64_t valueOf(const MorivaNumValue* part)
{
    return part ? part->getValue64() : 0;
}

MorivaArray* arrayOf(const MorivaAttribute* attribute)
{
    return attribute ? dynamic_cast<MorivaArray*>(attribute->getValuePart()) : nullptr;
}

} // namespace

DisplayListModel::DisplayListModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    const ModelInfo* info = getModelInfo();
    const CString name = measurementParts::objectName(info, 0);
    m_entriesObjectName = measurementParts::objectName(info, 1);
    m_copyObjectName = measurementParts::objectName(info, 2);
    if (!name.IsEmpty()) {
        setResourceName(name);
        DeviceDescriptionBase* description = info->getDeviceDescription();
        ModelInfo list(description);
        MorivaAttribute* registerList =
            list.setReferences(name + ".RegisterList", false, true) && list.getAttributeCount() > 0
                ? list.getAttribute(0)
                : nullptr;
        const auto number = [description](const CString& path) { return timeParts::resolveNumber(description, path); };
        MorivaNumValue* stored = number(name + ".StoredValues.0");
        MorivaNumValue* onlyActive = number(name + ".OnlyActiveRates.0");
        MorivaNumValue* entries = m_entriesObjectName.IsEmpty() ? nullptr : number(m_entriesObjectName + ".NumberOfEntries.0");
        MorivaNumValue* copy = m_copyObjectName.IsEmpty() ? nullptr : number(m_copyObjectName + ".StoredValues.0");
        // All or nothing, as one reference list.
        if (registerList && stored && onlyActive && (entries || m_entriesObjectName.IsEmpty()) &&
            (copy || m_copyObjectName.IsEmpty())) {
            m_registerList = registerList;
            m_storedValues = stored;
            m_onlyActiveRates = onlyActive;
            m_numberOfEntries = entries;
            m_copySource = copy;
        }
    }
    if (!getLink().IsEmpty() && info) {
        m_link = timeParts::resolveNumber(info->getDeviceDescription(), getLink());
        watchElement(getLink(), true);
        const DD_Helper* helper = getDDHelper();
        if (m_link && helper && helper->isFamilyPQR())
            m_lastLinkValue = static_cast<std::int32_t>(m_link->getValue64());
    }
    watchMeterConfiguration(1);
    if (getResourceName() == "DPL01")
        watchElement("DPL05.StoredValues.0", true);
    addRangeSpec(&m_entriesRange);
    getPrintShape().set(7, "0.5|0.1|0.4|0.4", true, CString());
    getPrintShape().labelColumnCount = 1;
    updateListKindFromType();
}

DisplayListModel::~DisplayListModel() = default;

void DisplayListModel::updateListKindFromType()
{
    static constexpr std::pair<const char*, Kind> kKinds[] = {
        {"STOM", Kind::Stom},           {"READOUT", Kind::Readout},          {"MENU", Kind::Menu},
        {"AUTOSCROLL", Kind::Autoscroll}, {"SERVICESCROLL", Kind::ServiceScroll}, {"MANUALSCROLL", Kind::ManualScroll},
        {"SETSCROLL", Kind::SetScroll}, {"INSTALL", Kind::Install},
    };
    m_kind = Kind::None;
    for (const auto& [text, kind] : kKinds)
        if (getTypeKeyword().CompareNoCase(text) == 0)
            m_kind = kind;
}

bool DisplayListModel::isMenuLikeKind() const
{
    return m_kind == Kind::Menu || m_kind == Kind::ServiceScroll || m_kind == Kind::ManualScroll ||
           m_kind == Kind::SetScroll || m_kind == Kind::Install;
}

int DisplayListModel::getNumberOfEntries() const
{
    return static_cast<std::int32_t>(valueOf(m_numberOfEntries));
}

// --- the list

CString DisplayListModel::listText() const
{
    CString text;
    if (MorivaArray* array = arrayOf(m_registerList)) {
        bool first = true;
        for (int i = 0; i < array->getValueCount(); ++i)
            if (const auto* name = dynamic_cast<const MorivaVisibleString*>(array->getElement(i))) {
                text += (first ? "" : ",") + name->getValue();
                first = false;
            }
    }
    return text;
}

void DisplayListModel::setRegisterList(const CString& text)
{
    MorivaArray* array = arrayOf(m_registerList);
    if (!array)
        return;
    const std::vector<CString> names = text.IsEmpty() ? std::vector<CString>() : valueText::split(text, ',');
    if (!replaceCaptureList(array, names) && names.empty() && array->getValueCount() != 0)
        array->resetValue();
}

CString DisplayListModel::getValueString() const
{
    return listText() + "|" +
           (m_storedValues ? uint64ToString(static_cast<std::uint64_t>(m_storedValues->getValue64())) : CString(" ")) +
           "|" + uint64ToString(static_cast<std::uint64_t>(valueOf(m_onlyActiveRates)));
}

void DisplayListModel::applyValueString(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    const auto field = [&fields](size_t i) { return i < fields.size() ? fields[i] : CString(); };
    setRegisterList(field(0));
    timeParts::setNumber(m_storedValues, static_cast<std::int64_t>(stringToUInt64(field(1))));
    timeParts::setNumber(m_onlyActiveRates, static_cast<std::int64_t>(stringToUInt64(field(2))));
    repairList();
}

CString DisplayListModel::getElements() const
{
    const CString elements = Res2ndGenModel::getElements();
    const DD_Helper* helper = getDDHelper();
    if (!helper || !helper->isFamilyPQR() || getResourceName() != "DPL04")
        return elements;
    CString kept;
    for (const CString& name : splitSkippingEmpty(elements, ','))
        if (helper->objects().isObjectSupported(name))
            kept += name + ",";
    return kept;
}

// --- availability and check

bool DisplayListModel::evaluateAvailable() const
{
    if (!Res2ndGenModel::evaluateAvailable())
        return false;
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return true;
    if (getResourceName() == "DPL18")
        return helper->objects().isObjectSupported("DPL18");
    if (m_kind == Kind::Readout) {
        if (helper->designation().isVariantLetterT() && helper->designation().hasDesignationD28())
            return false;
        if (helper->hasUserConfiguration())
            return helper->versions().isVersionH03To89() && !helper->configuration().isConfigClass7();
        return true;
    }
    if (m_kind == Kind::Menu && helper->designation().isHardwareVariant(3))
        return helper->objects().isObjectSupported(getResourceName());
    return true;
}

CString DisplayListModel::expectedList() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return listText();
    const CString list = listText();
    const CString allowed = getElements() + ",RST";
    CString expected = helper->objects().restrictObjectList(list, allowed, true, true, false);
    CString extType = getExtType();
    extType.MakeUpper();
    if (extType == "HIDDEN") {
        expected = helper->objects().restrictObjectList(getElements(), allowed, true, true, false);
    } else if (extType == "READONLY") {
        expected = helper->objects().restrictObjectList(getElements(), allowed, false, true, true);
        if (!helper->configuration().isConfigClass2()) {
            expected.Replace("GDO89,GDO90,GDO91,GDO92", "");
            expected.Replace(",,", ",");
        }
        expected.Trim(",");
    } else if (extType == "LOSSES") {
        expected = helper->texts().filterLossesQuantities(expected);
    } else if (m_entriesObjectName.IsEmpty() && expected.Find("-SV") >= 0) {
        expected = helper->objects().restrictObjectList(list, allowed, true, false, false);
    }
    return expected;
}

void DisplayListModel::repairList()
{
    if (!isAvailable())
        return;
    DD_Helper* helper = getDDHelper();
    const CString list = listText();
    const CString expected = expectedList();
    if (list != expected) {
        CString line;
        line.Format("DisplayListModel [%i] RuleCheck\nis: set to:\n%s\n%s\n", static_cast<int>(getNodeKey()),
                    list.GetString(), expected.GetString());
        if (Tracer* tracer = NodeModel::getTracer())
            tracer->traceAt(line, __FILE__, __LINE__);
        setRegisterList(expected);
        CString extType = getExtType();
        extType.MakeUpper();
        if (helper && extType == "HIDDEN")
            helper->texts().updateIdStrings(expected, m_kind == Kind::Menu);
        if (helper && extType == "READONLY" && helper->versions().isVersionH90())
            for (const char* name : {"GDO89", "GDO90", "GDO91", "GDO92"})
                helper->texts().setObjectActiveByAvailability(name);
    }
    if (helper && getResourceName() == "DPL01" && m_copyObjectName == "DPL05" && m_copySource && m_storedValues &&
        !helper->versions().isVersionB23Plus() && !helper->versions().isVersionP02Plus() &&
        !helper->versions().isVersionP50Plus() && !helper->versions().isVersionQ01Plus() &&
        m_storedValues->getValue64() != m_copySource->getValue64())
        m_storedValues->setValue64(m_copySource->getValue64());
}

bool DisplayListModel::checkRules() const
{
    if (!isAvailable())
        return true;
    const DD_Helper* helper = getDDHelper();
    const CString list = listText();
    const CString expected = expectedList();
    bool ok = !isMenuLikeKind() || list.Right(5) == kEndMarker;
    if (ok && m_numberOfEntries && m_storedValues && evaluateAvailable() && helper &&
        helper->objects().isObjectAvailable(m_entriesObjectName)) {
        CString range;
        range.Format("INT=1;%i", getNumberOfEntries());
        ok = RangeSpec::isIntInRange(range, static_cast<std::int32_t>(m_storedValues->getValue64()));
    }
    if (ok)
        ok = !expected.IsEmpty();
    if (helper && helper->isFamilyPQR() && m_kind == Kind::Autoscroll && valueOf(m_onlyActiveRates) != 0 &&
        expected.Find("-SV") >= 0)
        ok = false;
    return ok;
}

// --- defaults and preparation

void DisplayListModel::writeDefaultValues(bool enabled)
{
    DD_Helper* helper = getDDHelper();
    if (!helper)
        return;
    if (m_kind == Kind::Readout && helper->hasUserConfiguration() && !helper->versions().isVersionH03To89())
        return;
    const CString entries = int32ToString(getNumberOfEntries());
    writeDefaultValue(getResourceName() + ".StoredValues.0", "NUM", entries, "0", enabled && helper->hasStoredValues(),
                      CString());
    writeDefaultValue(getResourceName() + ".OnlyActiveRates.0", "NUM", "0", "0",
                      enabled && (helper->versions().isVersionB21Plus() || helper->versions().isVersionI02Plus() ||
                                  helper->isFamilyPQR()),
                      CString());
    MorivaArray* array = arrayOf(m_registerList);
    switch (m_kind) {
    case Kind::Stom:
        if (!enabled)
            setRegisterList(CString());
        else if (array && array->getValueCount() == 0)
            setRegisterList(helper->configuration().hasQuadrantSplit() ? kSixRegisters : kFourRegisters);
        setObjectsState(getResourceName(), enabled);
        break;
    case Kind::Readout:
        if (!helper->designation().isVariantLetterT())
            break;
        if (!enabled)
            setRegisterList(CString());
        setObjectsState(getResourceName(), enabled);
        break;
    case Kind::Install: {
        if (!helper->versions().isVersionH80To89())
            break;
        ModelInfo info(getModelInfo()->getDeviceDescription());
        for (const CString& name : splitSkippingEmpty(listText(), ',')) {
            helper->activation().setObjectsActive(name);
            CString normalised;
            CString displayText;
            CString shortForm;
            IdStringValidation::validateIdString(helper->objects().getIdStringByName(name, CString()), normalised,
                                                 displayText, shortForm, false, false, helper);
            displayText.Remove(',');
            if (auto* part = timeParts::resolveText(getModelInfo()->getDeviceDescription(), name + ".IdString.0"))
                part->setValue(displayText);
        }
        break;
    }
    default:
        break;
    }
}

void DisplayListModel::refreshObjectActivation()
{
    DD_Helper* helper = getDDHelper();
    if (!helper)
        return;
    CString groups = "IVV,IVC,IVA,IVP,IVF,IVQ,THD,DPL,DPS";
    if (helper->isFamilyI())
        groups += ",LAD";
    for (const CString& name :
         splitSkippingEmpty(helper->objects().restrictObjectList(groups, getElements(), false, true, false), ','))
        helper->texts().setObjectActiveByAvailability(name);
    for (const CString& name : splitSkippingEmpty(helper->objects().expandObjectList("GDO"), ',')) {
        if (helper->isFamilyPQR()) {
            helper->texts().setObjectActiveByAvailability(name);
            continue;
        }
        ModelInfo info(getModelInfo()->getDeviceDescription());
        if (info.setReferences(name + ".State.0", false, false) && info.getPartCount() == 1)
            if (auto* state = dynamic_cast<MorivaNumValue*>(info.getPart(0))) {
                const std::int64_t value = helper->objects().isObjectAvailable(name) ? 1 : 0;
                if (state->getValue64() != value)
                    state->setValue64(value);
            }
    }
}

void DisplayListModel::onPrepare(bool flag)
{
    if (!getModelInfo())
        return;
    refreshObjectActivation();
    const DD_Helper* helper = getDDHelper();
    if (m_kind == Kind::Stom && helper) {
        const bool split = helper->configuration().hasQuadrantSplit();
        if (!flag && split != m_quadrantSplitSeen)
            setRegisterList(split ? kSixRegisters : kFourRegisters);
        m_quadrantSplitSeen = split;
    }
    if (m_kind == Kind::SetScroll && helper && helper->versions().isVersionB32Plus())
        if (auto* part = timeParts::resolveText(getModelInfo()->getDeviceDescription(), "CSC02.IdString.0");
            part && part->getValue() != "rELAIS")
            part->setValue("rELAIS");
    if (m_kind == Kind::Install && helper && helper->versions().isVersionH80To89())
        setRegisterList(kInstallationList);
    repairList();
}

void DisplayListModel::updateWithHint(AdvSubject* source, const Hint* hint)
{
    if (!Res2ndGenModel::evaluateAvailable())
        return;
    const DD_Helper* helper = getDDHelper();
    if (m_link && source == m_link) {
        refreshObjectActivation();
        const auto value = static_cast<std::int32_t>(m_link->getValue64());
        if ((m_kind == Kind::Autoscroll || m_kind == Kind::Readout) && helper &&
            helper->versions().isVersionP06Plus() && value != m_lastLinkValue && value > 1) {
            m_lastLinkValue = value;
            const CString current = getValueString();
            if (current.Find("GDO85") < 0)
                setValueString("GDO85," + current);
        }
    }
    Res2ndGenModel::updateWithHint(source, hint);
}

// --- comparison and print

bool DisplayListModel::isEqualTo(NodeModel* other)
{
    const DD_Helper* helper = getDDHelper();
    if (getResourceName() == "DPL12" && helper && helper->hasUserConfiguration())
        return true;
    bool equal = Res2ndGenModel::isEqualTo(other);
    auto* list = dynamic_cast<DisplayListModel*>(other);
    if (!list || !helper)
        return equal;
    const DD_Helper* otherHelper = list->getDDHelper();
    const std::vector<CString> mine = splitSkippingEmpty(listText(), ',');
    const std::vector<CString> theirs = splitSkippingEmpty(list->listText(), ',');
    for (size_t i = 0; equal && i < mine.size(); ++i) {
        const CString their = i < theirs.size() ? theirs[i] : CString();
        if (mine[i] == kEndMarker && their == kEndMarker)
            continue;
        equal = otherHelper &&
                helper->objects().getIdString(mine[i], false) == otherHelper->objects().getIdString(their, false);
    }
    return equal;
}

CString DisplayListModel::printText() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return getOneLineText();
    std::vector<CString> names = splitSkippingEmpty(helper->objects().expandObjectList(listText()), ',');
    if (names.empty())
        names.emplace_back();
    const bool counts = helper->isFamilyM() && m_kind != Kind::Readout;
    CString text = getOneLineText() + "\t";
    for (size_t i = 0; i < names.size(); ++i) {
        text += (i == 0 ? "\t" : "\n\t\t") +
                helper->texts().getTreeText(names[i], m_kind == Kind::Stom, m_kind == Kind::Readout);
        if (counts)
            text += " (" + int32ToString(helper->texts().getDisplayTime(names[i], getResourceName() != "DPL01")) + "s)";
    }
    if ((helper->versions().isVersionB21Plus() || helper->versions().isVersionI02Plus() || helper->isFamilyPQR()) &&
        valueOf(m_onlyActiveRates) != 0)
        text += "\n\t" + getResourceText(14558);
    CString stored;
    if (m_storedValues && m_numberOfEntries && m_storedValues->getValue64() != 0 &&
        ResourceMgmt::formatString(stored, 14554,
                                   {static_cast<int>(m_storedValues->getValue64()), getNumberOfEntries()}))
        text += "\n\t" + stored;
    return text;
}
