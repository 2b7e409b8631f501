#include "views/forms/communication/IDFormatView.h"

#include <algorithm>

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "ui/Dialog.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/communication/IDFormatModel.h"

namespace {

constexpr int kEditIds[6] = {IDFormatView::kFormatId,  IDFormatView::kStartId,  IDFormatView::kIncrementId,
                             IDFormatView::kFormat2Id, IDFormatView::kStart2Id, IDFormatView::kIncrement2Id};

constexpr unsigned kMaxCharsText = 27843;
constexpr unsigned kHdlcRangeText = 27868;
constexpr unsigned kSet1LabelTexts[3] = {27798, 27799, 27800};

int indexOf(int id)
{
    for (int i = 0; i < 6; ++i)
        if (kEditIds[i] == id)
            return i;
    return -1;
}

bool isInteger(const CString& text, std::int64_t& value)
{
    if (text.IsEmpty())
        return false;
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    if (text.GetLength() > 18)
        return false;
    value = stringToInt64(text);
    return true;
}

} // namespace

void IDFormatView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style input = shown | ui::WS_TABSTOP;
    constexpr ui::Style edit = input | ui::WS_BORDER | ui::ES_AUTOHSCROLL;
    constexpr ui::Style radio = input | ui::BS_AUTORADIOBUTTON;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 270;
    t.cy = 160;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Button, kEmptyId, "empty", 4, 4, 200, 10, radio | ui::WS_GROUP},
        {ItemKind::Button, kStandardId, "standard", 4, 16, 200, 10, radio},
        {ItemKind::Button, kSchemaId, "according to the following schema", 4, 28, 200, 10, radio},
        {ItemKind::Static, kFormatLabelId, "Format", 4, 46, 60, 8, shown},
        {ItemKind::Edit, kFormatId, "", 70, 44, 110, 12, edit | ui::WS_GROUP},
        {ItemKind::Static, kFormatHintId, "[max 32 characters]", 184, 46, 80, 8, ui::WS_CHILD},
        {ItemKind::Static, kStartLabelId, "Start Value", 4, 62, 60, 8, shown},
        {ItemKind::Edit, kStartId, "", 70, 60, 110, 12, edit},
        {ItemKind::Static, kStartHintId, "[max 32 characters]", 184, 62, 80, 8, ui::WS_CHILD},
        {ItemKind::Static, kIncrementLabelId, "Increment", 4, 78, 60, 8, shown},
        {ItemKind::Edit, kIncrementId, "", 70, 76, 110, 12, edit | ui::ES_NUMBER},
        {ItemKind::Static, kIncrementHintId, "[1..100]", 184, 78, 80, 8, ui::WS_CHILD},
        {ItemKind::Static, kFormat2LabelId, "Format 2", 4, 96, 60, 8, shown},
        {ItemKind::Edit, kFormat2Id, "", 70, 94, 110, 12, edit},
        {ItemKind::Static, kStart2LabelId, "Start Value 2", 4, 112, 60, 8, shown},
        {ItemKind::Edit, kStart2Id, "", 70, 110, 110, 12, edit},
        {ItemKind::Static, kIncrement2LabelId, "Increment 2", 4, 128, 60, 8, shown},
        {ItemKind::Edit, kIncrement2Id, "", 70, 126, 110, 12, edit | ui::ES_NUMBER},
        {ItemKind::Static, kAlgorithmLabelId, "Test Algorithm", 4, 146, 60, 8, shown},
        {ItemKind::ComboBox, kAlgorithmId, "", 70, 144, 110, 100, input | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST},
    };
    ui::registerDialogTemplate(t);
}

IDFormatView::IDFormatView(IDFormatModel* model, ui::Window* parent) : Res2ndGenView(model, parent, false)
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    for (int i = 0; i < 6; ++i) {
        m_edits[i].subclass(*content, kEditIds[i]);
        if (kEditIds[i] == kIncrementId || kEditIds[i] == kIncrement2Id)
            m_edits[i].setKeyFilter(1);
    }
    m_algorithm.subclass(*content, kAlgorithmId);
    for (const char* item : {"none", "modulo 10/3", "modulo 43", "modulo 11", "vevadivoz", "Luhn"})
        m_algorithm.addString(item);
    m_algorithm.setCurSel(0);

    layoutByKind();
    layoutModeRadios();
    if (isFamilyM()) {
        CString hint;
        hint.Format(model->getResourceText(kMaxCharsText).GetString(), model->getMaxLength());
        setItemText(kFormatHintId, hint);
        setItemText(kStartHintId, hint);
    }
    if (kind() == "RFID") {
        setItemText(kEmptyId, model->getEmptyOptionText());
        setItemText(kStandardId, model->getStandardOptionText());
    }
}

CString IDFormatView::kind() const
{
    CString k = getRes2ndGenModel() ? getRes2ndGenModel()->getTypeKeyword() : CString();
    k.MakeUpper();
    return k;
}

bool IDFormatView::isHdlc() const
{
    return kind().Find("HDLC") >= 0;
}

bool IDFormatView::isFamilyM() const
{
    const DD_Helper* helper = getDeviceDescriptionHelper();
    return helper && helper->isFamilyM();
}

StatusEdit& IDFormatView::edit(int id)
{
    const int i = indexOf(id);
    return m_edits[i < 0 ? 0 : i];
}

CString IDFormatView::fieldText(int id) const
{
    const int i = indexOf(id);
    return i < 0 ? CString() : m_edits[i].getText();
}

void IDFormatView::setFieldText(int id, const CString& text)
{
    edit(id).setText(text);
}

void IDFormatView::move(std::initializer_list<int> ids, int dy)
{
    for (int id : ids)
        shiftSubDialog(contentControl(id), dy);
}

void IDFormatView::layoutByKind()
{
    MessDialog* content = getContentDialog();
    const CString k = kind();
    const auto show = [content](std::initializer_list<int> ids, bool on) {
        for (int id : ids)
            content->showItem(id, on);
    };
    const int intoSet2 = getVerticalOffset(contentControl(kFormat2Id), contentControl(kAlgorithmId));
    ui::Window* algorithm = contentControl(kAlgorithmId);
    if (k != "OWNER_MARK" && k != "OWNER_MARK_OKA") {
        show({kFormat2LabelId, kFormat2Id, kStart2LabelId, kStart2Id, kIncrement2LabelId, kIncrement2Id}, false);
        const bool belowBox = k == "OWNER_MARK_TAV1" || k == "OWNER_MARK_TAV2" || k == "RFID" || k == "ID1";
        if (belowBox) {
            move({kAlgorithmLabelId, kAlgorithmId}, intoSet2);
            if (k != "OWNER_MARK_TAV1" && k != "OWNER_MARK_TAV2")
                show({kFormatHintId, kStartHintId, kIncrementHintId}, true);
            if (k == "ID1")
                move({kFormatLabelId, kFormatId, kFormatHintId, kStartLabelId, kStartId, kStartHintId,
                      kIncrementLabelId, kIncrementId, kIncrementHintId, kAlgorithmLabelId, kAlgorithmId},
                     getVerticalOffset(contentControl(kEmptyId), contentControl(kFormatId)));
            fitDialogHeight(algorithm);
            return;
        }
        if (k == "HDLC") {
            setItemText(kStartHintId, getRes2ndGenModel()->getResourceText(kHdlcRangeText));
            show({kStartHintId}, true);
        }
        if (k != "ID2_T")
            show({kAlgorithmLabelId, kAlgorithmId}, false);
        fitDialogHeight(nullptr);
        return;
    }
    const int labels[3] = {kFormatLabelId, kStartLabelId, kIncrementLabelId};
    for (int i = 0; i < 3; ++i)
        setItemText(labels[i], getRes2ndGenModel()->getResourceText(kSet1LabelTexts[i]));
    show({kAlgorithmLabelId, kAlgorithmId}, false);
    if (k == "OWNER_MARK_OKA")
        show({kFormat2LabelId, kFormat2Id, kStart2LabelId, kStart2Id, kIncrement2LabelId, kIncrement2Id}, false);
    fitDialogHeight(nullptr);
}

void IDFormatView::layoutModeRadios()
{
    MessDialog* content = getContentDialog();
    const CString k = kind();
    const int up = getVerticalOffset(contentControl(kEmptyId), contentControl(kStandardId));
    const bool defined = !k.IsEmpty() && IDFormatModel::getStandardDefinition(k);
    if (!defined) {
        move({kStandardId, kSchemaId}, up);
        const bool id1 = k == "ID1";
        content->showItem(kEmptyId, !id1);
        content->showItem(kStandardId, false);
        content->showItem(kSchemaId, !id1);
    } else if (isHdlc()) {
        move({kStandardId, kSchemaId}, up);
        content->showItem(kEmptyId, false);
    }
}

IDFormatView::Mode IDFormatView::getMode() const
{
    if (isChecked(kSchemaId))
        return Schema;
    if (isChecked(kStandardId))
        return Standard;
    return Empty;
}

void IDFormatView::setMode(Mode mode)
{
    MessDialog* content = getContentDialog();
    content->checkButton(kEmptyId, mode == Empty ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    content->checkButton(kStandardId, mode == Standard ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    content->checkButton(kSchemaId, mode == Schema ? ui::BST_CHECKED : ui::BST_UNCHECKED);
}

CString IDFormatView::getValueString() const
{
    const Mode mode = getMode();
    const int code = mode == Schema ? IDFormatModel::Schema : mode == Standard ? IDFormatModel::Standard : 0;
    std::vector<CString> fields {int64ToString(code)};
    for (int id : kEditIds)
        fields.push_back(fieldText(id));
    fields.push_back(int64ToString(std::max(0, m_algorithm.getCurSel())));
    const_cast<IDFormatView*>(this)->checkIncrementRange();
    return valueText::join(fields);
}

void IDFormatView::refreshFromModel(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    if (fields.size() < 4)
        return;
    const auto field = [&fields](std::size_t i) { return valueText::fieldAt(fields, i); };
    const std::int64_t code = stringToInt64(field(0));
    setMode(code == IDFormatModel::Schema ? Schema : code == IDFormatModel::Standard ? Standard : Empty);
    for (std::size_t i = 0; i < 6; ++i)
        setFieldText(kEditIds[i], field(i + 1));
    const int algorithm = stringToInt(field(7));
    m_algorithm.setCurSel(algorithm >= 0 && algorithm < m_algorithm.getCount() ? algorithm : 0);
    checkIncrementRange();
    validate();
}

void IDFormatView::afterRefresh()
{
    if (isHdlc())
        getContentDialog()->enableItem(kIncrementId, false);
}

void IDFormatView::notifyValueChanged()
{
    validate();
    Res2ndGenView::notifyValueChanged();
}

void IDFormatView::validate()
{
    const auto* model = dynamic_cast<const IDFormatModel*>(getRes2ndGenModel());
    if (!model)
        return;
    StatusEdit& format = edit(kFormatId);
    StatusEdit& start = edit(kStartId);
    StatusEdit& increment = edit(kIncrementId);
    if (getMode() == Empty) {
        format.setValid(true);
        start.setValid(true);
        increment.setValid(true);
        drawStateFrame(true);
        return;
    }
    const CString k = kind();
    const bool hdlc = isHdlc();
    const CString incrementText = increment.getText();
    const int l1 = format.getText().GetLength();
    const int l2 = start.getText().GetLength();
    const int l3 = incrementText.GetLength();
    const int max = model->getMaxLength();
    const int min = model->getMinLength();
    bool formatOk = true;
    bool incrementOk = true;
    bool startOk = l1 >= l2;
    if (max > 0) {
        formatOk = l1 <= max;
        startOk = l2 <= max && l1 >= l2;
        std::int64_t value = 0;
        if (k == "ID1") {
            incrementOk = isInteger(incrementText, value) && value >= 1 && value <= 100;
        } else if (hdlc) {
            formatOk = min <= l1 && l1 <= max;
            startOk = startOk && min <= l2 && l2 <= max;
            if (isInteger(start.getText(), value))
                startOk = startOk && value >= 1 && value <= 16382;
        } else {
            incrementOk = l3 <= max;
        }
    }
    // Lengths are judged by the frames: nothing typed is cut to them.
    if (l1 < l3)
        formatOk = false;
    if (l2 < l3 || l1 < l3 || (hdlc && l3 != 1))
        incrementOk = false;
    if (l2 < l3)
        startOk = false;
    const bool lengthRule = isFamilyM() ? l1 == l2 : l1 >= l2;
    format.setValid(lengthRule && formatOk);
    start.setValid(lengthRule && startOk);
    increment.setValid(incrementOk);
    bool all = format.isValid() && start.isValid() && increment.isValid();
    if (k == "OWNER_MARK") {
        const int l4 = edit(kFormat2Id).getText().GetLength();
        StatusEdit& increment2 = edit(kIncrement2Id);
        StatusEdit& start2 = edit(kStart2Id);
        increment2.setValid(increment2.isValid() && l4 >= increment2.getText().GetLength());
        start2.setValid(l4 >= start2.getText().GetLength());
        all = all && increment2.isValid() && start2.isValid();
    }
    drawStateFrame(all);
}

void IDFormatView::checkIncrementRange()
{
    if (kind() != "RFID" || getMode() != Schema)
        return;
    const RangeSpec* range = getRes2ndGenModel()->getRangeSpec(1);
    std::int64_t value = 0;
    StatusEdit& increment = edit(kIncrementId);
    const bool integer = isInteger(increment.getText(), value) && value <= INT32_MAX;
    increment.setValid(range && integer && range->isInRange(static_cast<std::int32_t>(value)));
}

void IDFormatView::onModeClicked(Mode mode)
{
    const auto* model = dynamic_cast<const IDFormatModel*>(getRes2ndGenModel());
    if (!model)
        return;
    const CString k = kind();
    const IDFormatModel::StandardDefinition* d = IDFormatModel::getStandardDefinition(k);
    if (k.IsEmpty())
        d = nullptr;
    if (mode == Empty) {
        if (const IDFormatModel::StandardDefinition* none = IDFormatModel::getStandardDefinition("")) {
            setFieldText(kIncrement2Id, none->increment);
            setFieldText(kFormat2Id, none->format);
            setFieldText(kStart2Id, none->startValue);
        }
        m_algorithm.setCurSel(0);
    }
    if (mode == Schema) {
        if (isHdlc() && d)
            setFieldText(kIncrementId, d->increment);
        validate();
        notifyValueChanged();
        return;
    }
    if (d) {
        setFieldText(kIncrementId, d->increment);
        setFieldText(kFormatId, d->format);
        setFieldText(kStartId, d->startValue);
        const bool open = k != "RFID" && CString(d->startValue).IsEmpty() && mode != Empty && m_editable;
        edit(kStartId).enable(open);
    }
    if (mode == Empty && k == "OWNER_MARK_OKA")
        setFieldText(kIncrementId, "1");
    if (k == "RFID")
        m_algorithm.setCurSel(0);
    validate();
    notifyValueChanged();
}

void IDFormatView::enableControls(bool enable)
{
    MessDialog* content = getContentDialog();
    if (!content)
        return;
    bool e = enable;
    const auto* model = dynamic_cast<const IDFormatModel*>(getRes2ndGenModel());
    if (model && model->isDlmsType())
        e = false;
    if (kind() == "ID2_1" && isFamilyM())
        e = false;
    m_editable = e;
    for (int id : {kEmptyId, kStandardId, kSchemaId})
        content->enableItem(id, e);
    const Mode mode = getMode();
    const bool schema = e && mode == Schema;
    bool startEditable = e && (mode == Standard || mode == Schema);
    if (mode == Standard) {
        const IDFormatModel::StandardDefinition* d = IDFormatModel::getStandardDefinition(kind());
        if (kind() == "RFID" || (d && !CString(d->startValue).IsEmpty()))
            startEditable = false;
    }
    for (int id : {kFormatId, kIncrementId, kFormat2Id, kIncrement2Id})
        edit(id).enable(schema);
    m_algorithm.enable(schema);
    edit(kStartId).enable(startEditable);
    edit(kStart2Id).enable(startEditable);
    checkIncrementRange();
}

bool IDFormatView::onContentNotify(const ui::Notification& n)
{
    switch (n.id) {
    case kEmptyId:
    case kStandardId:
    case kSchemaId:
        if (n.code == ui::BN_CLICKED)
            onModeClicked(n.id == kEmptyId ? Empty : n.id == kStandardId ? Standard : Schema);
        break;
    case kAlgorithmId:
        if (n.code == ui::CBN_SELCHANGE || n.code == ui::CBN_KILLFOCUS)
            notifyValueChanged();
        break;
    case kStartId:
        if (n.code == ui::EN_CHANGE && isFamilyM())
            notifyValueChanged();
        else if (n.code == ui::EN_KILLFOCUS)
            notifyValueChanged();
        break;
    case kFormatId:
    case kIncrementId:
    case kFormat2Id:
    case kStart2Id:
    case kIncrement2Id:
        if (n.code == ui::EN_KILLFOCUS)
            notifyValueChanged();
        break;
    default:
        break;
    }
    return true;
}
