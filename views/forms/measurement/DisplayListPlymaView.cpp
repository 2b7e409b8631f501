/*
 * Edits five check boxes whose captions begin with texts supplied by the model. The value string
 * has eleven fields: five flags, one text for each box, and a last text that marks devices by
 * position. A refresh splits it into boxes and kept texts, and reading the value puts the kept
 * texts back unchanged behind the current flags. Enabling reads the marks from the last refresh.
 */
#include "views/forms/measurement/DisplayListPlymaView.h"

#include "base/Conversion.h"
#include "ui/Dialog.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/measurement/DisplayListPlymaModel.h"

namespace {

// The position in this table is also the field position in the value string and the index of the
// caption, so the two tables must stay in step.
constexpr int kBoxIds[5] = {DisplayListPlymaView::kTimeDateId, 25588, 26496, 26497, 26498};
constexpr unsigned kCaptionIds[5] = {27857, 27853, 27854, 27855, 27856};

} // namespace

void DisplayListPlymaView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style box = ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP | ui::BS_AUTOCHECKBOX;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 300;
    t.cy = 72;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Button, kTimeDateId, "Time and date", 4, 4, 290, 10, box},
        {ItemKind::Button, 25588, "Manufacturer serial number M-Bus device 1", 4, 18, 290, 10, box},
        {ItemKind::Button, 26496, "Manufacturer serial number M-Bus device 2", 4, 32, 290, 10, box},
        {ItemKind::Button, 26497, "Manufacturer serial number M-Bus device 3", 4, 46, 290, 10, box},
        {ItemKind::Button, 26498, "Manufacturer serial number M-Bus device 4", 4, 60, 290, 10, box},
    };
    ui::registerDialogTemplate(t);
}

DisplayListPlymaView::DisplayListPlymaView(DisplayListPlymaModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, false)
{
}

CString DisplayListPlymaView::loadText(unsigned id) const
{
    const Res2ndGenModel* model = getRes2ndGenModel();
    // Without a model the caption part is empty, and the box shows only its own text.
    return model ? model->getResourceText(id) : CString();
}

CString DisplayListPlymaView::getValueString() const
{
    std::vector<CString> fields;
    for (int id : kBoxIds)
        fields.push_back(isChecked(id) ? "1" : "0");
    // The texts cannot be edited here, but they must be written back, or the flags would no longer
    // be followed by fields 5 to 10.
    fields.insert(fields.end(), m_texts.begin(), m_texts.end());
    return valueText::join(fields);
}

void DisplayListPlymaView::refreshFromModel(const CString& text)
{
    MessDialog* content = getContentDialog();
    if (!content)
        return;
    const std::vector<CString> fields = valueText::split(text);
    // Field 5 + i belongs to box i; field 10 lands in m_texts[5], the marks that enableControls
    // reads.
    for (std::size_t i = 0; i < 6; ++i)
        m_texts[i] = valueText::fieldAt(fields, i + 5);
    for (std::size_t i = 0; i < 5; ++i) {
        setItemText(kBoxIds[i], m_texts[i] + " " + loadText(kCaptionIds[i]));
        const bool on = stringToInt(valueText::fieldAt(fields, i)) != 0;
        content->checkButton(kBoxIds[i], on ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    }
}

void DisplayListPlymaView::enableControls(bool enable)
{
    MessDialog* content = getContentDialog();
    if (!content)
        return;
    content->enableItem(kTimeDateId, enable);
    // An 'X' at index 1 disables the second device's box. A text that is too short leaves the
    // remaining boxes following the enable flag.
    const CString& present = m_texts[5];
    for (int i = 0; i < 4; ++i)
        content->enableItem(kDeviceIds[i], enable && !(i < present.GetLength() && present[i] == 'X'));
}

bool DisplayListPlymaView::onContentNotify(const ui::Notification& n)
{
    if (n.code == ui::BN_CLICKED)
        for (int id : kBoxIds)
            if (n.id == id)
                notifyValueChanged();
    return true;
}
