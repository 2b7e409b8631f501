#include "views/forms/communication/ShortMessageView.h"

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "ui/Dialog.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/communication/ShortMessageModel.h"
#include "views/forms/communication/AtCommandText.h"

namespace {

constexpr int kFormatIds[] = {ShortMessageView::kSimpleFormatId, ShortMessageView::kFixFormatId,
                              ShortMessageView::kDeviceFormatId};
using atCommandText::kCr;
using atCommandText::kCtrlZ;

} // namespace

void ShortMessageView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style input = shown | ui::WS_TABSTOP;
    constexpr ui::Style edit = input | ui::WS_BORDER | ui::ES_AUTOHSCROLL;
    constexpr ui::Style radio = input | ui::BS_AUTORADIOBUTTON;
    constexpr ui::Style chain = input | ui::BS_AUTOCHECKBOX | ui::BS_PUSHLIKE;
    constexpr ui::Style group = shown | ui::BS_GROUPBOX;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 421;
    t.cy = 214;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Button, kSimpleFormatId, "Simple Message Format (only message text provided below) ", 4, 4, 300,
         10, radio | ui::WS_GROUP},
        {ItemKind::Button, kFixFormatId,
         "Fix Message Format (Prefix / DeviceID / Timestamp / Event Nr. / Optional Alarm Text)", 4, 16, 330, 10,
         radio},
        {ItemKind::Button, kDeviceFormatId, "Device Message Format (DeviceID / Event Nr.)", 4, 28, 300, 10, radio},
        {ItemKind::Button, kCallingGroupId, "Calling AT Message String", 2, 42, 416, 78, group},
        {ItemKind::Static, ui::IDC_STATIC, "Phone Number (to be called)", 10, 54, 106, 8, shown},
        {ItemKind::Edit, kPhoneId, "", 120, 52, 120, 12, edit},
        {ItemKind::Static, ui::IDC_STATIC, "Message Text", 10, 70, 106, 8, shown},
        {ItemKind::Edit, kMessageId, "", 120, 68, 200, 12, edit},
        {ItemKind::Static, 26711, "limited character set only", 324, 70, 90, 8, shown},
        {ItemKind::Static, kDelimiterLabelId, "Fix Message Delimiter", 10, 86, 106, 8, shown},
        {ItemKind::Edit, kDelimiterId, "", 120, 84, 20, 12, edit},
        {ItemKind::Edit, kCallingId, "", 10, 102, 300, 12, edit},
        {ItemKind::Button, kCallingChainId, "", 314, 99, 19, 18, chain},
        {ItemKind::Button, kCallingCrId, "Insert CR", 338, 102, 38, 12, input},
        {ItemKind::Button, kCallingCtrlZId, "Insert ^z", 378, 102, 38, 12, input},
        {ItemKind::Button, kInitGroupId, "AT Initialisation String", 2, 124, 416, 48, group},
        {ItemKind::Static, kInitHintId, "Leave out the AT prefix, for example: Z<0D>+CMGF=1<0D>", 10, 136, 300, 8,
         shown},
        {ItemKind::Static, kInitLabelId, "AT Initialisation String", 10, 154, 90, 8, shown},
        {ItemKind::Edit, kInitId, "", 104, 152, 206, 12, edit},
        {ItemKind::Button, kInitChainId, "", 314, 149, 19, 18, chain},
        {ItemKind::Button, kInitCrId, "Insert CR", 338, 152, 38, 12, input},
        {ItemKind::Button, kInitCtrlZId, "Insert ^z", 378, 152, 38, 12, input},
        {ItemKind::Static, 26225, "Number of  Messages per Alert", 4, 180, 112, 8, shown},
        {ItemKind::Edit, kRepetitionsId, "", 120, 178, 30, 12, edit | ui::ES_NUMBER},
        {ItemKind::Static, 26226, "Repetitions", 154, 180, 50, 8, shown},
        {ItemKind::Static, 26227, "Time between Messages", 4, 196, 112, 8, shown},
        {ItemKind::Edit, kIntervalId, "", 120, 194, 30, 12, edit | ui::ES_NUMBER},
        {ItemKind::Static, 26228, "Minutes", 154, 196, 50, 8, shown},
    };
    ui::registerDialogTemplate(t);
}

ShortMessageView::ShortMessageView(ShortMessageModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, true)
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    for (int id : {kPhoneId, kMessageId, kDelimiterId, kCallingId, kInitId, kRepetitionsId, kIntervalId})
        edit(id).subclass(*content, id);
    m_callingChain.subclass(*content, kCallingChainId);
    m_initChain.subclass(*content, kInitChainId);
    const DD_Helper* helper = getDeviceDescriptionHelper();
    const std::initializer_list<int> counts = {kRepetitionsId, 26225, 26226, kIntervalId, 26227, 26228};
    if (!hasExtendedAlarms()) {
        for (int id : {kSimpleFormatId, kFixFormatId, kDeviceFormatId, kDelimiterLabelId, kDelimiterId})
            show(id, false);
        const int dy = getVerticalOffset(contentControl(kSimpleFormatId), contentControl(kCallingGroupId));
        shiftControlsInRect(contentControl(kCallingGroupId), dy);
        shiftControlsInRect(contentControl(kInitGroupId), dy);
        for (int id : counts)
            shiftSubDialog(contentControl(id), dy);
        fitDialogHeight(contentControl(kIntervalId));
    }
    if (helper && helper->designation().isVariantLetterF() && !helper->versions().isVersionP05Plus() &&
        !helper->versions().isVersionP50Plus() && helper->fields().getComBoardCode() == "1") {
        // These modems take no initialisation.
        const int dy = getVerticalOffset(contentControl(kInitGroupId), contentControl(kRepetitionsId));
        for (int id : {kInitHintId, kInitGroupId, kInitLabelId, kInitId, kInitChainId, kInitCrId, kInitCtrlZId})
            show(id, false);
        for (int id : counts)
            shiftSubDialog(contentControl(id), dy);
        fitDialogHeight(contentControl(kIntervalId));
    }
    // A longer delimiter is framed, never cut as it is typed.
    m_delimiter.setLimitText(0);
    if (const RangeSpec* repetitions = model->getRangeSpec(0))
        addToolTip(&m_repetitions, repetitions->getRangeText(0));
    if (const RangeSpec* interval = model->getRangeSpec(1))
        addToolTip(&m_interval, interval->getRangeText(0));
    // Bound to their ranges, the counts refuse a number beyond them when
    // they are left.
    m_repetitions.setRangeSpec(&m_repetitionRange);
    m_interval.setRangeSpec(&m_intervalRange);
}

StatusEdit& ShortMessageView::edit(int id)
{
    switch (id) {
    case kPhoneId: return m_phone;
    case kMessageId: return m_message;
    case kDelimiterId: return m_delimiter;
    case kCallingId: return m_calling;
    case kInitId: return m_init;
    case kRepetitionsId: return m_repetitions;
    default: return m_interval;
    }
}

CString ShortMessageView::textOf(int id) const
{
    return itemText(id);
}

CString ShortMessageView::composeCalling(const CString& phone, const CString& message)
{
    return atCommandText::composeSend(phone, message);
}

bool ShortMessageView::hasExtendedAlarms() const
{
    const DD_Helper* helper = getDeviceDescriptionHelper();
    return helper && helper->designation().hasExtendedAlarms();
}

int ShortMessageView::format() const
{
    const MessDialog* content = getContentDialog();
    for (int i = 0; content && i < 3; ++i)
        if (content->isButtonChecked(kFormatIds[i]) == ui::BST_CHECKED)
            return i;
    return 0;
}

CString ShortMessageView::getValueString() const
{
    if (!getContentDialog())
        return CString();
    CString numbers[4];
    // While a count is typed, the number its field stands for.
    numbers[0].Format("%d", stringToInt(m_repetitions.getText()));
    numbers[1].Format("%d", stringToInt(m_interval.getText()));
    numbers[2] = m_initChain.isTicked() ? "1" : "0";
    numbers[3].Format("%d", format());
    return valueText::join({textOf(kInitId), textOf(kCallingId), numbers[0], numbers[1], textOf(kPhoneId),
                            textOf(kMessageId), numbers[2], numbers[3], textOf(kDelimiterId)});
}

void ShortMessageView::refreshFromModel(const CString& text)
{
    MessDialog* content = getContentDialog();
    if (!content)
        return;
    std::vector<CString> fields = valueText::split(text);
    fields.resize(9);
    m_init.setText(fields[0]);
    m_calling.setText(fields[1]);
    m_repetitions.setText(fields[2]);
    m_interval.setText(fields[3]);
    m_phone.setText(fields[4]);
    m_message.setText(fields[5]);
    m_initChain.setTicked(fields[6] == "1");
    const int chosen = stringToInt(fields[7]);
    for (int i = 0; i < 3; ++i)
        content->checkButton(kFormatIds[i], i == chosen ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    m_delimiter.setText(fields[8]);
    m_callingChain.setTicked(fields[1] == composeCalling(fields[4], fields[5]));
    applyFormatRule();
    applyCallingChain();
    applyInitChain();
}

void ShortMessageView::afterRefresh()
{
    checkLengths();
}

void ShortMessageView::applyFormatRule()
{
    if (!hasExtendedAlarms())
        return;
    ui::Window* group = contentControl(kCallingGroupId);
    const int f = format();
    const bool on = f != 2 && m_enabled;
    enableControlsInRect(group, on, true, true);
    m_callingChain.enable(on);
    if (f == 0)
        enableItem(kDelimiterId, false);
}

void ShortMessageView::applyCallingChain()
{
    const bool writable = checkAllModelElements();
    const bool ticked = m_callingChain.isTicked();
    m_calling.setEditable(!ticked && writable);
    m_phone.setEditable(ticked && writable);
    m_message.setEditable(ticked && writable);
    enableItem(kCallingCrId, !ticked && writable);
    enableItem(kCallingCtrlZId, !ticked && writable);
    if (ticked)
        m_calling.setText(composeCalling(textOf(kPhoneId), textOf(kMessageId)));
}

void ShortMessageView::applyInitChain()
{
    const bool writable = checkAllModelElements();
    const bool ticked = m_initChain.isTicked();
    m_init.setEditable(!ticked && writable);
    enableItem(kInitCrId, !ticked && writable);
    enableItem(kInitCtrlZId, !ticked && writable);
    if (ticked) {
        const auto* m = dynamic_cast<const ShortMessageModel*>(getRes2ndGenModel());
        m_init.setText(m ? m->getStandardInitialString() : CString(ShortMessageModel::kDefaultInitialString));
    }
}

void ShortMessageView::checkLengths()
{
    const bool calling = ShortMessageModel::escapedLength(textOf(kCallingId)) <= kMaxCalling;
    m_calling.setValid(calling);
    m_phone.setValid(calling);
    m_message.setValid(calling);
    m_init.setValid(ShortMessageModel::escapedLength(textOf(kInitId)) <= kMaxInit);
    m_delimiter.setValid(textOf(kDelimiterId).GetLength() <= kMaxDelimiter);
    // The counts' frames follow their ranges.
    m_repetitions.getText();
    m_interval.getText();
}

void ShortMessageView::insertToken(int id, const char* token)
{
    atCommandText::insertToken(edit(id), token);
    checkLengths();
}

void ShortMessageView::onFormatClicked()
{
    applyFormatRule();
    if (format() == 1) {
        m_message.setText(kFixPrefix);
        m_delimiter.setText("/");
        m_callingChain.setTicked(true);
        applyCallingChain();
        checkLengths();
    }
    notifyValueChanged();
}

void ShortMessageView::enableControls(bool enable)
{
    m_enabled = enable;
    for (int id : {kCallingChainId, kInitChainId, kRepetitionsId, kIntervalId})
        setControlReadOnly(id, enable);
    enableItem(kSimpleFormatId, enable);
    enableItem(kFixFormatId, enable);
    const DD_Helper* helper = getDeviceDescriptionHelper();
    enableItem(kDeviceFormatId, enable && helper && helper->designation().hasComBoard());
    if (enable) {
        // Switched on again: the format and the chains decide once more.
        applyFormatRule();
        applyCallingChain();
        applyInitChain();
    } else {
        enableControlsInRect(contentControl(kCallingGroupId), false, false, true);
        enableControlsInRect(contentControl(kInitGroupId), false, false, true);
        for (int id : {kCallingId, kInitId, kPhoneId, kMessageId})
            edit(id).setEditable(false);
    }
}

bool ShortMessageView::onContentNotify(const ui::Notification& n)
{
    switch (n.id) {
    case kSimpleFormatId:
    case kFixFormatId:
    case kDeviceFormatId:
        if (n.code == ui::BN_CLICKED)
            onFormatClicked();
        return true;
    case kCallingCrId:
    case kCallingCtrlZId:
    case kInitCrId:
    case kInitCtrlZId:
        if (n.code == ui::BN_CLICKED)
            insertToken(n.id == kCallingCrId || n.id == kCallingCtrlZId ? kCallingId : kInitId,
                        n.id == kCallingCrId || n.id == kInitCrId ? kCr : kCtrlZ);
        return true;
    case kCallingChainId:
    case kInitChainId:
        if (n.code == ui::BN_CLICKED) {
            ChainButton& chain = n.id == kCallingChainId ? m_callingChain : m_initChain;
            if (n.id == kCallingChainId)
                applyCallingChain();
            else
                applyInitChain();
            checkLengths();
            if (chain.isTicked())
                notifyValueChanged();
        }
        return true;
    default:
        break;
    }
    if (n.code == ui::EN_CHANGE) {
        if ((n.id == kPhoneId || n.id == kMessageId) && m_callingChain.isTicked())
            m_calling.setText(composeCalling(textOf(kPhoneId), textOf(kMessageId)));
        checkLengths();
    } else if (n.code == ui::EN_KILLFOCUS) {
        notifyValueChanged();
    }
    return true;
}
