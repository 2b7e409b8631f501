#include "viewmodelcat/resourcemodelbased/timecontrol/DateTimeModel.h"

#include "base/UTCConvert.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TimeModelParts.h"

DateTimeModel::DateTimeModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    if (getModelInfo() && getModelInfo()->getPartCount() > 0)
        m_dateTime = dynamic_cast<MorivaVisibleString*>(getModelInfo()->getPart(0));
}

DateTimeModel::~DateTimeModel() = default;

CString DateTimeModel::getValueString() const
{
    const CString text = timeParts::text(m_dateTime);
    return text.IsEmpty() ? CString(kSystemTimeMarker) : text;
}

CString DateTimeModel::printText() const
{
    const CString text = timeParts::text(m_dateTime);
    CString out = getTitleText() + "\t";
    if (text.IsEmpty() || text == kSystemTimeMarker)
        return out + getResourceText(14764);
    UTCConvert time(true);
    if (!time.fromHexString(text))
        return out + text;
    CString clock;
    clock.Format("%s %02u:%02u:%02u ", time.toDateText().GetString(), time.getHour(), time.getMinute(),
                 time.getSecond());
    return out + clock + getResourceText(14765);
}

void DateTimeModel::applyValueString(const CString& text)
{
    timeParts::setText(m_dateTime, text);
}
