/*
 * Shows a number counted from midnight in a time picker and turns the picked time back into that
 * number. The constructor reads picker format, caption and unit from the model's range text, and
 * the unit then sets both the conversion factors and the limit of the day. A number past that
 * limit is kept as text, and getValueString and isModified look at it before they look at the
 * picker. A pick by the user drops the kept text and is reported through onNotify.
 */
#include "views/generic/TimeView.h"

#include <algorithm>
#include <cstdint>

#include "base/Conversion.h"
#include "ui/DateField.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/NodeModel.h"
#include "viewmodelcat/framework/ValueText.h"
#include "views/controls/OwnerDrawnButtons.h"

TimeView::TimeView(NodeModel* boundModel, ui::Window* parent)
{
    setModel(boundModel);
    const CString caption = model ? model->helpText() + model->title() : CString();
    if (!createView(parent, 1, ui::Rect{}, caption))
        return;
    // The range text holds format, caption and unit in that order. Padding to three fields keeps
    // the indexes below valid for a shorter text, which then means minutes.
    std::vector<CString> fields = valueText::split(model ? model->specRange() : CString());
    fields.resize(std::max<size_t>(fields.size(), 3));
    m_withSeconds = fields[2] == "Sec";

    const int left = leftMargin();
    auto* field = new ui::DateField;
    field->create(this, kPickerId, ui::Rect{left, getMarginY(), left + 100, getMarginY() + 23},
                  ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP);
    field->setFont(getFont());
    if (!fields[0].IsEmpty())
        field->setFormat(ui::toUtf8(fields[0]));
    else
        field->setFormat(m_withSeconds ? "HH:mm:ss" : "HH:mm");
    addChild(field);
    m_picker = field;

    auto* text = new VerticalButton;
    text->create(this, nextControlId(),
                 ui::Rect{getLabelLeft(), getMarginY(), left - 20, getMarginY() + getLineHeight() - 3},
                 ui::toUtf8(fields[1]));
    text->setFont(getFont());
    addChild(text);
    m_label = text;
    resize({getViewWidth(), getHeight()});
}

TimeView::~TimeView() = default;

CString TimeView::getValueString() const
{
    if (!m_picker)
        return CString();
    if (!m_beyondTheDay.IsEmpty())
        return m_beyondTheDay;
    // Without a picked time the result is 65535 * 61 = 3997635 in minutes or 65535 * 3661 =
    // 239923635 in seconds, both past the day and within 32 bits.
    std::uint32_t h = 65535, m = 65535, s = 65535;
    if (m_picker->hasValue()) {
        const ui::DateTime t = m_picker->getValue();
        h = static_cast<std::uint32_t>(t.hour);
        m = static_cast<std::uint32_t>(t.minute);
        s = static_cast<std::uint32_t>(t.second);
    }
    const std::uint32_t v = m_withSeconds ? (h * 60 + m) * 60 + s : h * 60 + m;
    return uint32ToString(v);
}

void TimeView::setValueString(const CString& text)
{
    const auto v = static_cast<std::uint32_t>(stringToUInt64(text));
    if (!m_picker)
        return;
    if (v >= (m_withSeconds ? 86400u : 1440u)) {
        m_beyondTheDay = text;
        return;
    }
    m_beyondTheDay.Empty();
    GroupView::setValueString(text);
    ui::DateTime t{1899, 12, 30, 0, 0, 0};
    // 45296 seconds become 12 hours, 2096 / 60 = 34 minutes and 56 seconds.
    if (m_withSeconds) {
        t.hour = static_cast<int>(v / 3600);
        t.minute = static_cast<int>((v - 3600 * (v / 3600)) / 60);
        t.second = static_cast<int>(v % 60);
    } else {
        t.hour = static_cast<int>(v / 60);
        t.minute = static_cast<int>(v % 60);
    }
    ApplyScope applying(*this);
    m_picker->setHasValue(true);
    m_picker->setValue(t);
}

bool TimeView::isModified() const
{
    return m_beyondTheDay.IsEmpty() && GroupView::isModified();
}

bool TimeView::onNotify(const ui::Notification& n)
{
    if (n.id == kPickerId && n.code == ui::DTN_DATETIMECHANGE && n.source == m_picker) {
        // The kept number must go before the notification, so that a handler reading the value
        // gets the picked time. A change made under ApplyScope leaves it alone.
        if (!isApplying())
            m_beyondTheDay.Empty();
        notifyValueChanged();
        return true;
    }
    return HorizView::onNotify(n);
}
