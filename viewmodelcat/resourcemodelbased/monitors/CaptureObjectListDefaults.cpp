// The default capture-object lists and profile settings of each profile
// and log kind. With force a default replaces only the inactive value;
// without it the inactive value is written.
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/resourcemodelbased/monitors/CaptureObjectListModel.h"

namespace {

constexpr const char* kList = "CaptureObjectList";
constexpr const char* kListKind = "LINKEDNAME[]";
constexpr const char* kEntries = "NumberOfEntries.0";

} // namespace

void CaptureObjectListModel::writeDefaultValues(bool force)
{
    DD_Helper* helper = getDDHelper();
    if (!helper)
        return;
    const CString r = getResourceName();
    const auto write = [this](const char* element, const char* kind, const CString& on, const CString& off,
                              bool isOn) { writeDefaultValue(element, kind, on, off, isOn, CString()); };
    const auto list = [&](const CString& on, const CString& off, bool isOn) { write(kList, kListKind, on, off, isOn); };
    const auto number = [&](const char* element, const char* on, const char* off, bool isOn) {
        write(element, "NUM", on, off, isOn);
    };

    write("IdString.0", "IDSTRING", CString(), CString(), force);
    number("SortMethod.0", "1", "1", force);

    const CString code = r.Left(3);
    if (code == "EVL") {
        if (isProfileKind("EVENTLOGQJ")) {
            const CString d = helper->configuration().hasQuadrantSplit() ? "CLK01-2,EVT01-2,ERT01-2,ERT02-2"
                                                         : "CLK01-2,EVT01-2,ERT01-2,ERT02-2,ERT03-2,ERT04-2";
            bool writeList = true;
            if (helper->versions().isVersionH03To89()) {
                helper->texts().updateIdStrings(r, false);
                writeList = getCaptureListText().Find(d) < 0;
            }
            if (writeList) {
                list(CString(), d, false);
                number(kEntries, "", "255", false);
            }
        } else if (isProfileKind("EVENTLOGOKY")) {
            list("CLK01-2,EVT01-12,EVT01-2,ERT01-2,ERT02-2", "CLK01-2", force);
            number(kEntries, "50", "1", force);
        } else if (isProfileKind("EVENTREGSEL")) {
            list(helper->configuration().isOpDescription() && !m_family.classic ? "ERT01-2,ERT02-2,ERT03-2" : "",
                 CString(), force);
        } else if (isProfileKind("EVENTREGSEL_CHR")) {
            CString registers;
            for (const CString& name :
                 splitSkippingEmpty(helper->objects().selectElementObjects("CHR", getElements(), false), ','))
                registers += name + "-2,";
            list(registers, CString(), force);
            list("CHR01-2,CHR02-2,CHR03-2", CString(), force);
        } else if (isProfileKind("EVENTLOG") && getExtType().Find("BREAKER") >= 0) {
            if (m_family.familyT)
                list(CString(),
                     helper->versions().isVersionT04T05OrT23Plus() ? "CLK01-2,GDO63-2,EVT04-2"
                                                                   : "CLK01-2,GDO63-2,EVT03-2",
                     false);
        } else {
            list("CLK01-2", CString(), force);
            list("CLK01-2", "CLK01-2", force);
        }
        number(kEntries, "50", "1", force);
        number("EdisStatusDisplay.0", "0", "0", force);
    } else if (code == "SVP") {
        if (isProfileKind("MULTIUTILITYPROFILEVZ") && m_family.familyT &&
            helper->versions().isVersionT04T05OrT23Plus()) {
            const CString n = r.Mid(3, 2);
            list(CString(), "CLK01-2,PSV" + n + "-2,MUR" + n + "-13", false);
        }
    } else if (code == "LDP") {
        if (m_family.familyT) {
            if (r == "LDP01")
                list("CLK01-2,EVT01-2", "CLK01-2,EVT01-2", force);
            else if (r == "LDP02")
                list("CLK01-2,EVT02-2", "CLK01-2,EVT02-2", force);
            else if (r == "LDP03")
                list("CLK01-2", "CLK01-2", force);
        } else {
            CString text = "CLK01-2,EVT01-18";
            bool skip = false;
            if (is(LoadProfile2)) {
                text = hasPostP05() ? "CLK01-2,EVT01-22" : "CLK01-2,EVT01-20";
                skip = helper->versions().isVersionH03To89() && !evaluateAvailable();
            }
            if (!skip)
                list(text, text + ",IVV01-11", force);
        }
        if (m_family.classic && !helper->versions().isVersionB21Plus())
            number(kEntries, "10", "38121", force);
        else
            number(kEntries, "10", "0", force);
        number("WithFiltering.0", "0", "0", force);
        number("EdisStatusDisplay.0", "0", "0", force);
        if (m_family.pair || hasPostP05() || helper->versions().isVersionB30Plus()) {
            if (r == "LDP01")
                number("TriggerdAtEndOfPeriod.0", "1", "0", force);
            else if (r == "LDP03")
                number("TriggerdAtEndOfPeriod.0", "0", "0", force);
        }
    } else if (code == "STV") {
        if (r.Left(5) == "STV01") {
            list("CLK01-2,RST01-2", CString(), force);
            list("CLK01-2,RST01-2", "CLK01-2", force);
            refreshOwnIdString();
        } else {
            list("CLK01-2,RST03-2", CString(), force);
            list("CLK01-2,RST03-2", "CLK01-2", force);
            if (force) {
                helper->activation().setObjectsActive("RST03");
                if (getDescription() && getDescription()->findObjectByName("RST03"))
                    helper->texts().updateIdStrings("RST03", false);
            }
        }
        number(kEntries, "12", "12", force);
        number("ValueWithUnit.0", "0", "0", force);
        number("TwoDigitsIndex.0", "1", "1", force);
        if (helper->designation().isVariantLetterT())
            number("IdentifierType.0", "1", "1", force);
        else
            number("IdentifierType.0", "3", "3", force);
    }

    if (force)
        helper->activation().setObjectsActive(r);
    else
        helper->activation().setObjectsInactive(r);
    updateMaxEntriesAndDays();
    notify();
}
