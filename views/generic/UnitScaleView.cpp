/*
 * Splits a value of scaler, unit code and unit name over two rows of controls and translates the
 * first two into a scale factor and a unit symbol. The constructor creates six children in a fixed
 * order, which setValueString addresses by index. A new value also rewrites the model's title,
 * starting from the base title kept at construction.
 */
#include "views/generic/UnitScaleView.h"

#include <cmath>
#include <vector>

#include "base/Conversion.h"
#include "base/ResourceMgmt.h"
#include "dlms/types/LogicalNameAnalyser.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/NodeModel.h"
#include "viewmodelcat/framework/ValueText.h"

namespace {

CString unitScaleLabel(unsigned id, const char* fallback)
{
    CString text = fallback;
    ResourceMgmt::loadString(text, id);
    return text + ":";
}

} // namespace

CString UnitScaleView::baseTitleOf(const CString& title)
{
    // "Energy [Wh]" has its bracket at 7 and yields the first 6 characters, "Energy". A title that
    // starts with the bracket yields an empty text.
    const int at = title.Find('[');
    if (at < 0)
        return title;
    return title.Left(at > 0 ? at - 1 : 0);
}

UnitScaleView::UnitScaleView(NodeModel* boundModel, ui::Window* parent)
{
    setModel(boundModel);
    m_baseTitle = model ? baseTitleOf(model->title()) : CString();
    const CString caption = model ? model->helpText() + m_baseTitle : CString();
    if (!createView(parent, 1, ui::Rect{}, caption))
        return;
    const int x = getMarginX();
    const int y = getMarginY();
    const bool readOnly = model && model->isReadOnly(true, -1, -1, false);
    auto addStatic = [&](const ui::Rect& r, const CString& text) {
        auto* s = new ui::Static;
        s->create(parent, kStaticId, r, ui::WS_CHILD, ui::toUtf8(text));
        s->setFont(getFont());
        addChild(s);
    };
    auto addEdit = [&](const ui::Rect& r) {
        auto* e = new ui::Edit;
        e->create(parent, kEditId, r, ui::WS_CHILD | ui::WS_BORDER | ui::WS_TABSTOP | ui::ES_AUTOHSCROLL | ui::ES_CENTER);
        e->setFont(getFont());
        e->setReadOnly(readOnly);
        addChild(e);
    };
    // Children 0 to 2 are label, edit and text of the unit row, 3 to 5 the same for the scaler
    // row. A control inserted between them would shift the indexes setValueString uses.
    addStatic({x, y + 4, x + 70, y + 23}, unitScaleLabel(kUnitTextId, "Unit"));
    addEdit({x + 75, y, x + 110, y + 23});
    addStatic({x + 120, y + 4, x + 350, y + 23}, CString());
    addStatic({x, y + 32, x + 70, y + 51}, unitScaleLabel(kScalerTextId, "Scaler"));
    addEdit({x + 75, y + 28, x + 110, y + 51});
    addStatic({x + 120, y + 32, x + 350, y + 51}, CString());
    resize({getViewWidth(), 83});
    framed = true;
}

UnitScaleView::~UnitScaleView() = default;

void UnitScaleView::setValueString(const CString& text)
{
    GroupView::setValueString(text);
    std::vector<CString> fields = valueText::split(text);
    fields.resize(std::max<size_t>(fields.size(), 3));
    // When createView failed there are no controls to fill, and the title stays as it is too.
    if (getChildCount() < 6)
        return;
    ApplyScope applying(*this);
    getChild(4)->setText(ui::toUtf8(fields[0]));
    getChild(1)->setText(ui::toUtf8(fields[1]));

    bool unitOk = false;
    const std::uint8_t unitCode = convertToUInt8(fields[1], unitOk);
    // A code that does not parse is looked up as 0.
    const CString symbol = LogicalNameAnalyser(ByteArray()).getUnitText(unitOk ? unitCode : 0);
    getChild(2)->setText(ui::toUtf8(fields[2] + " [" + symbol + "]"));

    bool scalerOk = false;
    const std::int8_t scaler = convertToInt8(fields[0], scalerOk);
    CString scale;
    // Scaler -2 gives 0.01 with two decimals, 3 gives 1000 with none; 0 or an unreadable scaler
    // leaves the factor out.
    if (scalerOk && scaler != 0)
        scale = "x " + doubleToStringWithDecimals(std::pow(10.0, scaler), scaler < 0 ? -scaler : 0);
    getChild(5)->setText(ui::toUtf8(scale));
    // Built on the stored base title, so that repeated values do not pile up brackets.
    if (model)
        model->setTitle(m_baseTitle + " [" + symbol + (scale.IsEmpty() ? CString() : " " + scale) + "]");
}
