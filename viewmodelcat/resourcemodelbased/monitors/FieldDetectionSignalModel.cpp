/*
 * Works on live parts: the constructor binds the number that holds the choice and the texts of the
 * inputs, and each later call reads them afresh, so no copy can grow stale. The inputs' texts
 * become a usage string, from which both the free list and the rule check are drawn. A new choice
 * enters through applyValueString, which moves the switched-on state from the old signal object to
 * the new one and then corrects the result. onPrepare corrects first and switches on afterwards,
 * so that a rejected number is not activated.
 */
#include "viewmodelcat/resourcemodelbased/monitors/FieldDetectionSignalModel.h"

#include <vector>

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/framework/ValueText.h"

FieldDetectionSignalModel::FieldDetectionSignalModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false),
      m_group(std::make_unique<GroupSpec>("0~1~2~3~4~5~6~7~8~9~10~11~12~13~14~15~16", "0|1|2|3|4|5|6|7|8|9|10"))
{
    setResourceName(CString());
    if (ModelInfo* info = getModelInfo()) {
        m_assignment = dynamic_cast<MorivaNumValue*>(info->getPart(0));
        // Each input on its own, so that a meter with fewer inputs still
        // has those it has.
        for (int i = 0; i < kInputCount; ++i) {
            CString path;
            path.Format("SIT%02i.InputSignal.0", i + 1);
            ModelInfo input(info->getDeviceDescription());
            if (input.setReferences(path, false, false))
                m_inputs[i] = dynamic_cast<MorivaVisibleString*>(input.getPart(0));
        }
    }
    addGroupSpec(m_group.get());
    getPrintShape().labelColumnCount = 1;
}

FieldDetectionSignalModel::~FieldDetectionSignalModel() = default;

// Takes just the two characters after the prefix, so a longer text such as "SIS12.X" still gives
// 12.
int FieldDetectionSignalModel::parseSignalIndex(const CString& text)
{
    if (text.Left(3) != "SIS")
        return 0;
    return stringToInt(text.Mid(3, 2));
}

int FieldDetectionSignalModel::getHighestSignal() const
{
    const DD_Helper* helper = getDDHelper();
    return helper && helper->versions().isVersionB31Plus() ? 16 : 10;
}

int FieldDetectionSignalModel::getAssignment() const
{
    return m_assignment ? static_cast<int>(m_assignment->getValue64()) : 0;
}

CString FieldDetectionSignalModel::getSignalUsage() const
{
    const int highest = getHighestSignal();
    // Holds positions 0 to 16 whatever the firmware, because an input may name a signal above the
    // highest one. Such a mark lands inside the string, and the resize at the end cuts it off: 11
    // characters remain for a highest signal of 10, 17 for 16.
    std::string usage(kInputCount + 1, ' ');
    const int inputs = highest == 16 ? kInputCount : 10;
    for (int i = 0; i < inputs; ++i) {
        if (!m_inputs[i])
            continue;
        // A number outside the signals marks nothing.
        const int signal = parseSignalIndex(m_inputs[i]->getValue());
        if (signal > 0 && signal <= kInputCount)
            usage[static_cast<size_t>(signal)] = 'X';
    }
    usage.resize(static_cast<size_t>(highest + 1));
    return CString(usage);
}

CString FieldDetectionSignalModel::getFreeSignalList() const
{
    const CString usage = getSignalUsage();
    const DD_Helper* helper = getDDHelper();
    const bool b32 = helper && helper->versions().isVersionB32Plus();
    CString list;
    for (int n = 0; n < usage.GetLength(); ++n) {
        // Below B32 the signals 11 to 15 are withheld even when no input drives them, but 16 is
        // not: on B31 with no input in use the list holds 0 to 10 and 16.
        if (usage[n] != ' ' || (n >= 11 && n <= 15 && !b32))
            continue;
        list += int32ToString(n);
        list += kSeparator;
    }
    if (!list.IsEmpty())
        list.Delete(list.GetLength() - 1);
    return list;
}

void FieldDetectionSignalModel::setSignalState(int signal, bool on)
{
    // Callers pass the current assignment unchecked; the 0 for "none" ends here, since it has no
    // signal object.
    if (signal <= 0 || signal > getHighestSignal())
        return;
    CString name;
    name.Format("SIS%02i", signal);
    writeDefaultValue(name + ".ControlTableInput.0", "NUM", "0", "0", on, CString());
    setObjectsState(name, on);
}

CString FieldDetectionSignalModel::getSignalText() const
{
    const int signal = getAssignment();
    if (signal == 0)
        return getResourceText(kNoneTextId);
    if (signal >= 1 && signal <= 10)
        return getResourceText(kFirstSignalTextId + static_cast<unsigned>(signal - 1));
    // These texts have their own run of ids: 11 gives 15265 and 16 gives 15270.
    if (signal >= 11 && signal <= 16)
        return getResourceText(kFirstAlarmTextId + static_cast<unsigned>(signal - 11));
    return "FDS-No Text Error";
}

CString FieldDetectionSignalModel::getValueString() const
{
    CString text;
    text.Format("%i|%s", getAssignment(), getFreeSignalList().GetString());
    return text;
}

CString FieldDetectionSignalModel::printText() const
{
    CString line;
    line.Format("\t%s\t%s\n", getResourceText(kTitleTextId).GetString(), getSignalText().GetString());
    return getTitleText() + "\n" + line;
}

CString FieldDetectionSignalModel::getOneLineText() const
{
    CString text;
    text.Format("%s = %s", getTitleText().GetString(), getSignalText().GetString());
    return text;
}

bool FieldDetectionSignalModel::evaluateAvailable() const
{
    const DD_Helper* helper = getDDHelper();
    return Res2ndGenModel::evaluateAvailable() && helper && helper->designation().hasAntiTampering();
}

bool FieldDetectionSignalModel::needsReset(int assignment) const
{
    const DD_Helper* helper = getDDHelper();
    return !helper || !helper->designation().hasAntiTampering() || assignment < 0 || assignment > getHighestSignal() ||
           !evaluateAvailable();
}

bool FieldDetectionSignalModel::checkRules() const
{
    // An assignment due for reset is judged as the 0 it will become. Position 0 is never marked,
    // so the rule then holds; any other number reaching this point is within the usage string.
    const int assignment = needsReset(getAssignment()) ? 0 : getAssignment();
    const CString usage = getSignalUsage();
    return assignment >= usage.GetLength() || usage[assignment] == ' ';
}

void FieldDetectionSignalModel::applyCorrections()
{
    const int assignment = getAssignment();
    if (!m_assignment || assignment == 0 || !needsReset(assignment))
        return;
    setSignalState(assignment, false);
    m_assignment->setValue64(0);
}

void FieldDetectionSignalModel::applyValueString(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    if (!m_assignment || fields.empty())
        return;
    const std::int64_t chosen = stringToLong(fields[0]);
    const int current = getAssignment();
    if (chosen != current) {
        // The old object must be released before the part takes the new number, which is the only
        // record of the choice. The new object is then found by reading that part again.
        setSignalState(current, false);
        m_assignment->setValue64(chosen);
        setSignalState(getAssignment(), true);
    }
    applyCorrections();
}

void FieldDetectionSignalModel::onPrepare(bool /*flag*/)
{
    applyCorrections();
    setSignalState(getAssignment(), true);
}
