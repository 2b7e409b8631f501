/*
 * Converts between the four-field value text and the controls, and derives the absolute threshold
 * from percentage and nominal value. A refresh has two steps: refreshFromModel loads the fields
 * and asks the derived form for the base, then afterRefresh computes and shows the absolute
 * figure. Derived forms supply baseOf and may replace the delay text or the threshold calculation.
 */
#include "views/forms/monitors/PercentThresholdView.h"

#include "base/Conversion.h"
#include "ui/Dialog.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/monitors/MissingBaseModel.h"
#include "views/forms/monitors/MonitorFormKit.h"

PercentThresholdView::PercentThresholdView(MissingBaseModel* model, ui::Window* parent, bool withNotice,
                                           const Ids& ids)
    : Res2ndGenView(model, parent, withNotice), m_ids(ids)
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    m_percent.subclass(*content, ids.percent);
    m_delay.subclass(*content, ids.delay);
}

MissingBaseModel* PercentThresholdView::getMissingModel() const
{
    // The result is null when there is no model or it is of another type, so callers must check
    // it.
    return dynamic_cast<MissingBaseModel*>(getRes2ndGenModel());
}

void PercentThresholdView::fillPercentBox(const char* list, const RangeSpec* range)
{
    monitorForm::offerPercentages(m_percent, list);
    m_percent.setRangeSpec(range);
}

CString PercentThresholdView::delayText() const
{
    return m_delay.getText();
}

CString PercentThresholdView::getValueString() const
{
    if (!getContentDialog())
        return CString();
    // "%f" writes six decimals, so the passed-through real is rounded to that: 0.1234567 goes back
    // as "0.123457".
    CString passed;
    passed.Format("%f", m_passed);
    CString percent;
    percent.Format("%d", m_percent.getValue());
    return valueText::join({itemText(m_ids.nominal), passed, percent, delayText()});
}

void PercentThresholdView::refreshFromModel(const CString& text)
{
    if (!getContentDialog())
        return;
    std::vector<CString> fields = valueText::split(text);
    fields.resize(4);
    m_nominal = fields[0];
    m_passed = stringToDouble(fields[1]);
    setItemText(m_ids.nominal, m_nominal);
    m_base = baseOf(fields[0]);
    // The base must be known by now, as it scales the box here and the absolute threshold later.
    m_percent.setScale(m_base);
    m_percent.setValue(stringToInt(fields[2]));
    m_delay.setText(fields[3]);
}

double PercentThresholdView::absoluteThreshold()
{
    // With 85 % and a base of 230 this gives 195.5, shown as "195.50". The cast keeps the fraction
    // that integer division would cut to 195.
    return m_percent.getValue() * static_cast<double>(m_base) / 100.0;
}

void PercentThresholdView::showAbsolute(double value)
{
    m_absolute = value;
    setItemText(m_ids.absolute, monitorForm::fixed(value, 2));
}

void PercentThresholdView::afterRefresh()
{
    showAbsolute(absoluteThreshold());
}

bool PercentThresholdView::onContentNotify(const ui::Notification& n)
{
    if (n.id == m_ids.percent && (n.code == ui::CBN_SELCHANGE || n.code == ui::CBN_KILLFOCUS))
        notifyValueChanged();
    else if (n.id == m_ids.delay && n.code == ui::EN_KILLFOCUS)
        notifyValueChanged();
    return true;
}
