#include "views/forms/RadioPairView.h"

#include "base/Conversion.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"

RadioPairView::RadioPairView(Res2ndGenModel* model, ui::Window* parent, int firstId, int secondId)
    : Res2ndGenView(model, parent, false), m_firstId(firstId), m_secondId(secondId)
{
    check(m_firstId, true);
}

CString RadioPairView::getValueString() const
{
    return isChecked(m_secondId) ? "1" : "0";
}

void RadioPairView::refreshFromModel(const CString& text)
{
    const bool second = stringToInt(text) != 0;
    check(m_firstId, !second);
    check(m_secondId, second);
}

void RadioPairView::enableControls(bool enable)
{
    enableItem(m_firstId, enable);
    enableItem(m_secondId, enable);
}

bool RadioPairView::onContentNotify(const ui::Notification& n)
{
    if ((n.id == m_firstId || n.id == m_secondId) && n.code == ui::BN_CLICKED)
        notifyValueChanged();
    return true;
}
