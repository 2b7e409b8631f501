#include "views/controls/MeterComboBoxes.h"

#include "base/Hint.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"

namespace {

struct PulseGroup {
    const char* a;
    const char* b;
    int group;
};

const PulseGroup kPulseGroups[] = {
    {"1.2", "1.2", 0},   {"1.2", "2.0", 1},  {"2.0", "2.0", 2},   {"2.4", "2.4", 3},
    {"2.4", "4.0", 4},   {"4.0", "4.0", 5},  {"6.0", "6.0", 6},   {"6.0", "10.0", 7},
    {"15.0", "20.0", 10}, {"10.0", "10.0", 8}, {"1.2", "10.0", 11}, {"15.0", "15.0", 13},
};

// Re-selects the remembered entry text when the list offers it.
bool reselectText(StatusComboBox& box, const std::string& text)
{
    for (int i = 0; i < box.getCount(); ++i) {
        if (box.getLBText(i) == text) {
            box.setCurSel(i);
            return true;
        }
    }
    return false;
}

std::string selectedText(const ui::ComboBox& box)
{
    const int sel = box.getCurSel();
    return sel >= 0 ? box.getLBText(sel) : std::string();
}

} // namespace

// ImaxComboBox

ImaxComboBox::ImaxComboBox(const DD_Helper* queries) : GroupComboBox(false, false), m_queries(queries) {}

int ImaxComboBox::groupForPulseValues(const CString& a, const CString& b)
{
    for (const PulseGroup& g : kPulseGroups)
        if (a == g.a && b == g.b)
            return g.group;
    return 7;
}

bool ImaxComboBox::hasPrimaryValues() const
{
    return m_queries && m_queries->hasPrimaryValues();
}

void ImaxComboBox::computeLedPulseValues(float& lower, float& upper) const
{
    lower = upper = 0;
    if (m_queries)
        m_queries->ratings().computeLedPulseValues(lower, upper);
}

void ImaxComboBox::updateWithHint(AdvSubject*, const Hint*)
{
    refresh();
}

void ImaxComboBox::refresh()
{
    const std::string remembered = selectedText(*this);
    if (hasPrimaryValues()) {
        float lower = 0;
        float upper = 0;
        computeLedPulseValues(lower, upper);
        CString a;
        CString b;
        a.Format("%.1f", lower);
        b.Format("%.1f", upper);
        selectGroup(groupForPulseValues(a, b));
        GroupComboBox::setEnabled(a != "0.0" || b != "0.0");
    } else {
        selectGroup(9);
        GroupComboBox::setEnabled(true);
    }
    setCurSel(-1);
    setValid(false);
    if (reselectText(*this, remembered)) {
        GroupComboBox::setEnabled(true);
        setValid(true);
    }
}

// R2ComboBox

R2ComboBox::R2ComboBox(const ConfigurationQueries* model, int kind) : m_model(model), m_kind(kind)
{
    (void)m_kind; // kept for the view that made the box
}

int R2ComboBox::itemCount() const
{
    return m_model ? countFields(m_model->getR2Items(), "|", true) : 0;
}

void R2ComboBox::setEnabled(bool on)
{
    m_allowed = on;
    ui::ComboBox::enable(on && itemCount() > 0);
}

void R2ComboBox::updateWithHint(AdvSubject*, const Hint*)
{
    refresh();
}

void R2ComboBox::refresh()
{
    const std::string remembered = selectedText(*this);
    resetContent();
    StringList items(m_model ? m_model->getR2Items() : CString(), "|", true);
    setEnabled(items.getCount() > 0);
    for (int i = 0; i < items.getCount(); ++i)
        addItem(items.getAt(i));
    if (reselectText(*this, remembered)) {
        setValid(true);
        setEnabled(true);
    } else {
        setCurSel(-1);
        setValid(false);
    }
}

// AccuracyComboBox

AccuracyComboBox::AccuracyComboBox(const DD_Helper* queries, const ConfigurationQueries* model)
    : GroupComboBox(false, false), m_queries(queries), m_model(model)
{
}

bool AccuracyComboBox::isVersionB41Plus() const
{
    return m_queries && m_queries->versions().isVersionB41Plus(CString());
}
bool AccuracyComboBox::isB40WithVariant5() const
{
    return m_queries && m_queries->designation().isB40WithVariant5();
}
CString AccuracyComboBox::getDesignationChar2() const
{
    return m_queries ? m_queries->fields().getDesignationChar2(false) : CString();
}
bool AccuracyComboBox::isVersionB23Plus() const
{
    return m_queries && m_queries->versions().isVersionB23Plus();
}
bool AccuracyComboBox::isVersionB22Plus() const
{
    return m_queries && m_queries->versions().isVersionB22Plus();
}
bool AccuracyComboBox::isVersionB20Plus() const
{
    return m_queries && m_queries->versions().isVersionB20Plus();
}
bool AccuracyComboBox::hasReactive() const
{
    return m_queries && m_queries->hasReactive();
}
bool AccuracyComboBox::hasPrimaryValues() const
{
    return m_queries && m_queries->hasPrimaryValues();
}

int AccuracyComboBox::chooseGroup() const
{
    if (isVersionB41Plus())
        return 4;
    if (isB40WithVariant5() || getDesignationChar2() == "P")
        return 2;
    if (isVersionB23Plus()) {
        if (m_model && m_model->getNominalVoltageRange() == 8)
            return 1;
        return hasPrimaryValues() ? 0 : 2;
    }
    const bool k = m_model && m_model->getConfigurationKind() == 1;
    if (!k)
        return 0;
    const bool r = isVersionB22Plus() && hasReactive() && hasPrimaryValues();
    const bool c = !isVersionB20Plus() && m_model && m_model->getBasicCurrent() == 3;
    if (c)
        return 2;
    return r ? 0 : 1;
}

void AccuracyComboBox::updateWithHint(AdvSubject*, const Hint* hint)
{
    if (!isValid() || (hint && hint->getId() == kPartFlagsHint))
        return;
    refresh();
}

void AccuracyComboBox::refresh()
{
    const std::string remembered = selectedText(*this);
    setGroups("1|2|3|5|6~1|2|5|6~1|5~1~2|3");
    setItemValues("2~1~0~H~A~B~C");
    selectGroup(chooseGroup());
    setCurSel(-1);
    setValid(false);
    GroupComboBox::setEnabled(true);
    if (reselectText(*this, remembered))
        setValid(true);
}
