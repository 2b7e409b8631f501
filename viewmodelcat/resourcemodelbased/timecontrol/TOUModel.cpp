#include "viewmodelcat/resourcemodelbased/timecontrol/TOUModel.h"

#include "base/Hint.h"
#include "base/XMLHelper.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Calendar.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TimeModelParts.h"

TOUModel::TOUModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    const ModelInfo* info = getModelInfo();
    if (info && info->getObjectCount() > 0)
        m_calendar = timeParts::textMember(info->getObject(0), "XMLData");
    getPrintShape().set(7,
                        "0.265|0.14|0.035|0.035|0.035|0.035|0.035|0.035|0.035|0.035|0.035|0.035|0.035|0.035|0.035|"
                        "0.035|0.035|0.035|0.035",
                        true, "WWWWWWWWWWWWWWWWWWW");
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return;
    if (helper->designation().isVariantLetterF() ||
        (helper->isClassicFamily() && helper->versions().isVersionB23Plus())) {
        watchElement("CLK01.CalendarBase.0", false);
        if (helper->versions().isVersionP05Plus() || helper->versions().isVersionP50Plus())
            watchMeterConfiguration(1);
    } else if (helper->isFamilyT()) {
        watchElement("CFG01.Control.0", true);
    }
    m_gregorian = helper->designation().isCalendarBaseG();
    m_hardwareVariant = helper->fields().getDesignationChar39();
}

TOUModel::~TOUModel() = default;

CString TOUModel::getValueString() const
{
    return timeParts::text(m_calendar);
}

void TOUModel::setValueString(const CString& text)
{
    timeParts::setText(m_calendar, text);
}

bool TOUModel::evaluateAvailable() const
{
    const DD_Helper* helper = getDDHelper();
    return Res2ndGenModel::evaluateAvailable() && helper && helper->hasTou();
}

bool TOUModel::isEqualTo(NodeModel* other)
{
    const bool mine = isAvailable();
    const bool theirs = other->isAvailable();
    if (!mine && !theirs)
        return true;
    return mine && theirs &&
           touCalendar::withoutActivationClock(getValueString()) ==
               touCalendar::withoutActivationClock(other->getValueString());
}

bool TOUModel::checkRules() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper || !helper->hasTou())
        return true;
    const CString text = getValueString();
    if (text.IsEmpty())
        return true;
    XmlDocument document;
    if (XMLHelper::loadFromText(document, text) != XMLHelper::XML_OK)
        return false;
    if (helper->isFamilyT()) {
        for (const bool active : {true, false}) {
            CString name;
            if (touCalendar::calendarName(document, active, name) && !touCalendar::isNumberedName(name))
                return false;
        }
        return true;
    }
    if (helper->designation().isHardwareVariant(3))
        return touCalendar::hasSingleBitScripts(document, true) && touCalendar::hasSingleBitScripts(document, false);
    return true;
}

touCalendar::ScriptColumns TOUModel::scriptColumns() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return {};
    if (helper->designation().isVariantLetterT())
        return {"E1\tE2\tE3\tE4\tD1\tD2\tD3\tD4", {0, 1, 2, 3, 4, 5, 6, 7}};
    if (helper->designation().isVariantLetterF() && helper->versions().isVersionP05Plus())
        return {"E1\tE2\tE3\tE4\tE5\tP1\tP2\tP3\tP4\tP5\tK1\tK2\tK3\tS",
                {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 12, 13, 14, 15}};
    if (helper->designation().isVariantLetterF() && helper->versions().isVersionP50Plus())
        return {"E1\tE2\tE3\tE4\tE5\tE6\tE7\tE8", {0, 1, 2, 3, 4, 6, 7, 8}};
    if (helper->designation().isVariantLetterF())
        return {"E1\tE2\tE3\tE4\tP1\tP2\tP3\tP4\tK1\tK2\tK3\tS", {0, 1, 2, 3, 6, 7, 8, 9, 12, 13, 14, 15}};
    if (helper->isFamilyI())
        return {"E1\tE2\tE3\tE4\tP1\tK1\tK2\tS", {0, 1, 2, 3, 4, 5, 6, 7}};
    if (helper->versions().isVersionTx0())
        return {"E1\tK1", {0, 5}};
    if (helper->isFamilyT() && helper->versions().isVersionT04T05OrT23Plus())
        return {"E1\tE2\tE3\tE4\tK1\tS", {0, 1, 2, 3, 5, 7}};
    if (helper->isFamilyT())
        return {"E1\tK1\tS", {0, 5, 7}};
    return {"E1\tE2\tE3\tE4\tE5\tE6\tP1\tP2\tP3\tP4\tP5\tK6\tK1\tK2\tK3\tS",
            {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}};
}

std::uint32_t TOUModel::scriptMask() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return 0xFFFFFFFF;
    if (helper->versions().isVersionTx0())
        return 0xFFFF0021;
    if (helper->isFamilyT())
        return helper->versions().isVersionT04T05OrT23Plus() ? 0xFFFF00AF : 0xFFFF00A1;
    if (helper->versions().isVersionP05Plus())
        return 0xFFFFF7DF;
    return helper->designation().isHardwareVariant(3) ? 0xFFFF00FF : 0xFFFFF3CF;
}

CString TOUModel::printText() const
{
    return touCalendar::detailText(getValueString(), scriptColumns(), m_gregorian);
}

void TOUModel::writeDefaultCalendar()
{
    const DD_Helper* helper = getDDHelper();
    setValueString(touCalendar::defaultCalendar(m_gregorian, helper && helper->designation().isHardwareVariant(3)));
    m_defaultsPending = false;
}

void TOUModel::onPrepare(bool /*flag*/)
{
    const DD_Helper* helper = getDDHelper();
    if (helper && (helper->designation().isVariantLetterF() || helper->isFamilyT())) {
        m_preparing = true;
        XmlDocument document;
        if (XMLHelper::loadFromText(document, getValueString()) == XMLHelper::XML_OK) {
            const std::uint32_t mask = scriptMask();
            const bool active = touCalendar::maskScripts(document, true, mask);
            const bool passive = touCalendar::maskScripts(document, false, mask);
            CString text;
            if ((active || passive) && XMLHelper::saveToText(document, text) == XMLHelper::XML_OK)
                setValueString(text);
        }
    }
    if (m_defaultsPending)
        writeDefaultCalendar();
    m_preparing = false;
}

void TOUModel::updateWithHint(AdvSubject* source, const Hint* hint)
{
    Res2ndGenModel::updateWithHint(source, hint);
    DD_Helper* helper = getDDHelper();
    if (!helper || !m_calendar || !hint || hint->getId() != kHintValueChanged)
        return;
    if (helper->designation().isCalendarBaseG() != m_gregorian) {
        m_gregorian = !m_gregorian;
        writeDefaultCalendar();
    }
    if (helper->isFamilyT() && helper->hasTou()) {
        XmlDocument document;
        CString name;
        if (XMLHelper::loadFromText(document, getValueString()) == XMLHelper::XML_OK &&
            touCalendar::calendarName(document, true, name))
            helper->calendar().setIdn12OctetValue(name);
    } else if (helper->isFamilyPQR() && helper->fields().getDesignationChar39() != m_hardwareVariant) {
        m_hardwareVariant = helper->fields().getDesignationChar39();
        if (helper->designation().isHardwareVariant(3)) {
            if (m_preparing)
                m_defaultsPending = true;
            else
                writeDefaultCalendar();
        }
    }
}
