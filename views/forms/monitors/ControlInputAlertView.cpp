#include "views/forms/monitors/ControlInputAlertView.h"

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "ui/Dialog.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/monitors/ControlInputAlertModel.h"
#include "views/forms/TextFieldLimit.h"

void ControlInputAlertView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style edit = shown | ui::WS_TABSTOP | ui::WS_BORDER | ui::ES_AUTOHSCROLL;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 290;
    t.cy = 56;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Static, kSourceLabelId, "Trigger Source", 4, 6, 96, 8, shown},
        {ItemKind::ComboBox, kSourceId, "", 104, 4, 90, 120,
         shown | ui::WS_TABSTOP | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST},
        {ItemKind::Static, kOccursLabelId, "Text when event occurs", 4, 22, 96, 8, shown},
        {ItemKind::Edit, kOccursId, "", 104, 20, 90, 12, edit},
        {ItemKind::Static, kOccursNoteId, "(assigned to event number %s)", 198, 22, 90, 8, shown},
        {ItemKind::Static, kCeasesLabelId, "Text when event disappears", 4, 38, 96, 8, shown},
        {ItemKind::Edit, kCeasesId, "", 104, 36, 90, 12, edit},
        {ItemKind::Static, kCeasesNoteId, "(assigned to event number %s)", 198, 38, 90, 8, shown},
    };
    ui::registerDialogTemplate(t);
}

ControlInputAlertView::ControlInputAlertView(ControlInputAlertModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, false)
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    m_source.subclass(*content, kSourceId);
    m_occursLimit = std::make_unique<TextFieldLimit>(kOccursId, kOccursRefusalId, kMaxTextLength, false);
    m_ceasesLimit = std::make_unique<TextFieldLimit>(kCeasesId, kCeasesRefusalId, kMaxTextLength, false);
    // A longer text is refused when its field is left, never cut as it is
    // typed.
    for (int id : {kOccursId, kCeasesId})
        if (auto* e = content->getItemAs<ui::Edit>(id))
            e->setLimitText(0);
    fillSources();
    // The model keeps one event number a text.
    for (auto [id, number] : {std::pair{kOccursNoteId, model->getSetEventNumber()},
                              std::pair{kCeasesNoteId, model->getClearedEventNumber()}}) {
        CString note = itemText(id);
        note.Replace("%s", number);
        setItemText(id, note);
    }
    const DD_Helper* helper = getDeviceDescriptionHelper();
    if (!helper || !helper->designation().hasExtendedAlarms()) {
        for (int id : {kOccursLabelId, kOccursId, kOccursNoteId, kCeasesLabelId, kCeasesId, kCeasesNoteId})
            show(id, false);
        fitDialogHeight(&m_source);
    }
}

ControlInputAlertView::~ControlInputAlertView() = default;

ControlInputAlertModel* ControlInputAlertView::alertModel() const
{
    return dynamic_cast<ControlInputAlertModel*>(getRes2ndGenModel());
}

void ControlInputAlertView::fillSources()
{
    const ControlInputAlertModel* m = alertModel();
    if (!m || !m_source.hasWindow())
        return;
    std::vector<CString> free;
    for (CString candidate : splitSkippingEmpty(m->getInputSignals(), ',')) {
        candidate.Trim();
        if (!candidate.IsEmpty() && m->isInputSignalFree(candidate))
            free.push_back(candidate);
    }
    m_offered = valueText::join(free, ',');
    m_source.fillFromReference(m_offered, getDeviceDescriptionHelper(), true, false, false);
}

CString ControlInputAlertView::getValueString() const
{
    if (!m_source.hasWindow())
        return model ? model->getValueString() : CString();
    return valueText::join({m_source.getValue(), takenText(kOccursId), takenText(kCeasesId)});
}

TextFieldLimit* ControlInputAlertView::limitOf(int fieldId) const
{
    return fieldId == kOccursId ? m_occursLimit.get() : fieldId == kCeasesId ? m_ceasesLimit.get() : nullptr;
}

FieldNote* ControlInputAlertView::note(int fieldId) const
{
    const TextFieldLimit* limit = limitOf(fieldId);
    return limit ? limit->note() : nullptr;
}

CString ControlInputAlertView::heldText(int fieldId) const
{
    return model ? valueText::field(model->getValueString(), fieldId == kOccursId ? 1 : 2) : CString();
}

CString ControlInputAlertView::takenText(int fieldId) const
{
    const TextFieldLimit* limit = limitOf(fieldId);
    const CString held = heldText(fieldId);
    return limit && !limit->refusal(*this, held).IsEmpty() ? held : itemText(fieldId);
}

bool ControlInputAlertView::onContentNotify(const ui::Notification& n)
{
    TextFieldLimit* limit = limitOf(n.id);
    if (!limit || isApplying())
        return true;
    // Typing again takes the refusal's note away.
    if (n.code == ui::EN_CHANGE)
        limit->hideNote();
    if (n.code != ui::EN_KILLFOCUS)
        return true;
    const CString held = heldText(n.id);
    if (!limit->judge(*this, held)) {
        ApplyScope applying(*this);
        setItemText(n.id, held);
    }
    return true;
}

void ControlInputAlertView::refreshFromModel(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    fillSources();
    m_source.selectValue(valueText::fieldAt(fields, 0));
    setItemText(kOccursId, valueText::fieldAt(fields, 1));
    setItemText(kCeasesId, valueText::fieldAt(fields, 2));
}

void ControlInputAlertView::afterRefresh()
{
    // Only the frame: a taken source is shown, never enabled for it.
    if (const ControlInputAlertModel* m = alertModel(); m && m_source.hasWindow())
        m_source.setValid(m->isInputSignalFree(CString()));
}

void ControlInputAlertView::enableControls(bool enable)
{
    setControlReadOnly(kSourceId, enable);
    enableItem(kOccursId, enable);
    enableItem(kCeasesId, enable);
}

void ControlInputAlertView::afterValuesApplied()
{
    if (!m_source.hasWindow())
        return;
    const CString selected = m_source.getValue();
    fillSources();
    m_source.selectValue(selected);
}
