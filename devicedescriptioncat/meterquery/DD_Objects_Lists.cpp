// Reference lists ("ERG,ERT01,MQT01+MQT02,ERG01-SV") turned into explicit
// comma lists of the description's object names, optionally only what the
// meter type has, restricted by another list or what callers hide.
#include "base/StringList.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DD_ObjectName.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/ObjectGroup.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_PartReader.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/MorivaComposite.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

namespace {

void collapseDoubleCommas(CString& text)
{
    while (text.Replace(",,", ",") > 0) {
    }
}

// No "," at either end.
void trimCommas(CString& text)
{
    if (!text.IsEmpty() && text[text.GetLength() - 1] == ',')
        text = text.Left(text.GetLength() - 1);
    if (!text.IsEmpty() && text[0] == ',')
        text = text.Mid(1);
}

// Every "[" with up to three characters before it, then every "]".
void stripBrackets(CString& text)
{
    for (int p = text.Find('['); p >= 0; p = text.Find('[')) {
        const int from = p >= 3 ? p - 3 : 0;
        const CString opening = text.Mid(from, p - from + 1);
        // An opening that the text replace cannot match (a zero byte in
        // it) is cut where it stands, so that every turn removes a "[".
        if (text.Replace(opening, "") == 0)
            text = text.Left(from) + text.Mid(p + 1);
    }
    text.Remove(']');
}

// Every ",entry," of the framed list becomes ",".
void takeOut(CString& framed, const CString& entry)
{
    const CString needle = "," + entry + ",";
    while (framed.Replace(needle, ",") > 0) {
    }
}

} // namespace

CString DD_Objects::getGroupNames(const CString& code, bool onlyAvailable) const
{
    const ObjectGroup* group = m_helper.getObjectGroup(code);
    return group != nullptr ? group->getObjectNames(onlyAvailable) : CString();
}

CString DD_Objects::expandObjectList(CString list, bool onlyAvailable, bool resetSourceAbove3, bool resetSourceBelow4,
                                    const CString& exclusions, bool skipAllQuadrantQuantities) const
{
    const int p = list.Find('[');
    const int q = list.Find(']');
    if (p >= 3 && p + 1 < q)
        list = list.Mid(p + 1, q - p - 1);

    CString result;
    const StringList entries(list, ",", false);
    for (int i = 0; i < entries.getCount(); ++i) {
        CString entry = entries.getAt(i);
        entry.Remove('$');
        const int length = entry.GetLength();
        if (length == 3) {
            if (m_helper.getObjectGroup(entry) != nullptr)
                result += getGroupNames(entry, onlyAvailable) + ",";
        } else if (length >= 5) {
            const bool pair = entry.Find('+') >= 0 && StringList(entry, "+", false).getCount() == 2;
            const CString first = pair ? entry.Left(5) : DD_ObjectName(entry).getBaseName();
            const MorivaObject* object = findObject(first);
            const bool dropped = object == nullptr || (onlyAvailable && !isObjectAvailable(entry)) ||
                                 (skipAllQuadrantQuantities && isFourQuadrantQuantity(first));
            if (!dropped) {
                if (pair) {
                    result += object->getName() + entry.Mid(5) + ",";
                } else {
                    const CString suffix = DD_ObjectName(entry).getSuffix();
                    result += object->getName() + (suffix.IsEmpty() ? CString() : "-" + suffix) + ",";
                }
            }
        }
        collapseDoubleCommas(result);
    }
    if (resetSourceAbove3)
        keepRegistersResetSourceAbove3(result);
    if (resetSourceBelow4)
        keepRegistersResetSourceBelow4(result);
    if (!exclusions.IsEmpty())
        result = removeRegistersByValueGroupD(result, exclusions);
    collapseDoubleCommas(result);
    trimCommas(result);
    return result;
}

CString DD_Objects::restrictObjectList(CString list, CString allowed, bool onlyAvailable, bool includeSecondaryValues,
                                      bool stripListBrackets) const
{
    stripBrackets(allowed);
    if (stripListBrackets)
        stripBrackets(list);

    CString expanded;
    const StringList entries(list, ",", false);
    for (int i = 0; i < entries.getCount(); ++i) {
        const CString entry = entries.getAt(i);
        if (entry.GetLength() == 3 && m_helper.getObjectGroup(entry) != nullptr)
            expanded += getGroupNames(entry, onlyAvailable) + ",";
        else
            expanded += entry + ",";
    }
    const CString framed = "," + allowed + ",";

    CString result;
    const StringList items(expanded, ",", false);
    for (int i = 0; i < items.getCount(); ++i) {
        const CString entry = items.getAt(i);
        const DD_ObjectName parsed(entry);
        bool isAllowed = framed.Find("," + entry.Left(3) + ",") >= 0 || framed.Find("," + entry + ",") >= 0;
        if (!isAllowed && m_helper.isFamilyPQR() && entry.GetLength() > 5)
            isAllowed = framed.Find("," + parsed.getBaseName() + ",") >= 0;
        if (!isAllowed)
            continue;
        if (entry.GetLength() <= 3) {
            if (entry.GetLength() == 3 && m_helper.getObjectGroup(entry) != nullptr)
                result += getGroupNames(entry, onlyAvailable) + ",";
            continue;
        }
        const MorivaObject* object = findObject(parsed.getBaseName());
        if (object == nullptr || (onlyAvailable && !isObjectAvailable(entry)))
            continue;
        const CString suffix = parsed.getSuffix();
        if (!includeSecondaryValues && suffix.CompareNoCase(DD_ObjectName::kSecondaryValueSuffix) == 0)
            continue;
        result += object->getName() + (suffix.IsEmpty() ? CString() : "-" + suffix) + ",";
    }
    collapseDoubleCommas(result);
    trimCommas(result);
    return result;
}

CString DD_Objects::expandObjectListForGroups(const CString& list, const CString& alsoHidden) const
{
    CString available = "," + expandObjectList(list, true, false, false, CString(), false) + ",";
    const StringList hidden(expandObjectList(alsoHidden, false, false, false, CString(), false), ",", true);
    for (int i = 0; i < hidden.getCount(); ++i) {
        CString entry = hidden.getAt(i);
        entry.Remove('$');
        takeOut(available, entry);
    }
    CString all = "," + expandObjectList(list, false, false, false, CString(), false) + ",";
    const StringList left(available, ",", true);
    for (int i = 0; i < left.getCount(); ++i)
        takeOut(all, left.getAt(i));
    return all.GetLength() >= 2 ? all.Mid(1, all.GetLength() - 2) : CString();
}

CString DD_Objects::getPowerQualityGroups(bool secondLoadProfile) const
{
    if (secondLoadProfile && m_helper.versions().isVersionH03())
        return "IVV,IVC,IVF,IVQ,IVA,IPQ,LAV,THD,IMV";
    return "IVV,IVC,IVF,IVQ,IVA,IPQ,LAV,THD,GDO,IMV";
}

CString DD_Objects::selectElementObjects(CString groups, CString elements, bool onlyAvailable) const
{
    stripBrackets(groups);
    stripBrackets(elements);
    elements.Remove('$');
    const CString framed = "," + elements + ",";
    CString result;
    const StringList names(expandObjectList(groups, onlyAvailable), ",", true);
    for (int i = 0; i < names.getCount(); ++i) {
        const CString name = names.getAt(i);
        const DD_ObjectName parsed(name);
        const CString code = parsed.getGroupCode();
        const bool byCode = !code.IsEmpty() && framed.Find("," + code + ",") >= 0;
        if (!byCode && framed.Find("," + parsed.getBaseName() + ",") < 0)
            continue;
        if (!result.IsEmpty())
            result += ",";
        result += name;
    }
    return result;
}

CString DD_Objects::getCaptureRegisterList(const CString& objectName, bool omitWithResetSource) const
{
    auto* list = dynamic_cast<MorivaComposite*>(m_parts.findPart(objectName + ".CaptureObjectList.0"));
    if (list == nullptr)
        return CString();
    CString result;
    for (int i = 0; i < list->getElementCount(); ++i) {
        const auto* element = dynamic_cast<const MorivaVisibleString*>(list->getElement(i));
        if (element == nullptr)
            continue;
        const CString text = element->getValue();
        const CString code = text.Left(3);
        if (code == "ERT") {
            result += text + ",";
        } else if (code == "ERG") {
            // A register without its reset source counts as having none.
            const std::int64_t source = m_parts.readNumber(text.Left(5) + ".ResetSourceSelection.0").value_or(0);
            if (source == 0 || !omitWithResetSource)
                result += text + ",";
        }
    }
    trimCommas(result);
    return result;
}
