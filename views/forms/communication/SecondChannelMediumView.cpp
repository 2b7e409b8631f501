#include "views/forms/communication/SecondChannelMediumView.h"

#include "base/Conversion.h"
#include "ui/Dialog.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/communication/SecondChannelMediumModel.h"

namespace {

enum TextId : unsigned { kChannel = 27848, kHeat = 27849, kGas = 27850, kWater = 27851, kNone = 27852 };

bool isChoosable(char letter)
{
    return letter == 'G' || letter == 'H' || letter == 'W';
}

} // namespace

void SecondChannelMediumView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 220;
    t.cy = 22;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Static, ui::IDC_STATIC, "Channel and Medium", 4, 6, 70, 8, shown},
        {ItemKind::ComboBox, kChannelId, "", 80, 4, 130, 100,
         shown | ui::WS_TABSTOP | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST},
    };
    ui::registerDialogTemplate(t);
}

SecondChannelMediumView::SecondChannelMediumView(SecondChannelMediumModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, false)
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    m_channel.subclass(*content, kChannelId);
    m_channel.setGroupSpec(model->getGroupSpec(0));
}

CString SecondChannelMediumView::offeredGroup(const CString& letters)
{
    CString group = "0";
    for (int i = 0; i < letters.GetLength(); ++i)
        if (isChoosable(letters[i]))
            group += "|" + int64ToString(i + 1);
    return group;
}

CString SecondChannelMediumView::itemTexts() const
{
    const Res2ndGenModel* model = getRes2ndGenModel();
    const auto text = [model](unsigned id) { return model->getResourceText(id); };
    CString texts = text(kNone);
    for (int i = 0; i < 4; ++i) {
        const char letter = i < m_letters.GetLength() ? m_letters[i] : '\0';
        CString medium;
        switch (letter) {
        case 'G': medium = text(kGas); break;
        case 'H': medium = text(kHeat); break;
        case 'W': medium = text(kWater); break;
        case 'E': medium = "Electricity"; break;
        case 'n': medium = "Unknown"; break;
        case 'X': medium = "Unknown Off"; break;
        default: medium = "Value not Valid"; break;
        }
        texts += "~" + text(kChannel) + " " + int64ToString(i + 1) + " " + medium;
    }
    return texts;
}

CString SecondChannelMediumView::getValueString() const
{
    return valueText::join({m_channel.getValue(), m_letters});
}

void SecondChannelMediumView::refreshFromModel(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    m_letters = valueText::fieldAt(fields, 1);
    m_channel.setGroups(offeredGroup(m_letters));
    if (!m_channel.replaceItemTexts(itemTexts(), '~'))
        m_channel.setItemTexts(itemTexts(), '~');
    m_channel.selectGroup(0);
    m_channel.selectValue(valueText::fieldAt(fields, 0));
}

void SecondChannelMediumView::enableControls(bool enable)
{
    m_channel.enable(enable);
}

bool SecondChannelMediumView::onContentNotify(const ui::Notification& n)
{
    if (n.id == kChannelId && (n.code == ui::CBN_SELCHANGE || n.code == ui::CBN_KILLFOCUS))
        notifyValueChanged();
    return true;
}
