#include "views/forms/communication/SMSTestView.h"

#include <algorithm>
#include <vector>

#include "base/Conversion.h"
#include "viewmodelcat/framework/ComSpec.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "ui/Controls.h"
#include "ui/Dialog.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/communication/SMSTestModel.h"
#include "views/dialogs/StatusDialog.h"
#include "views/forms/communication/AtCommandText.h"
#include "views/framework/FormDocument.h"

namespace {

enum SmsTextId : unsigned {
    kSmsFailedText = 14773,
    kSmsSuccessText = 14774,
    kSmsProcessingText = 14775,
    kSmsBusyText = 27804,
    kSmsIncompatibleText = 27806,
    kSmsErrorText = 27807,
};

constexpr const char* kSmsExpectedStatus = "0|1|4";
constexpr int kSmsPictureSize = 32;

// The picture of each state, 1 to 5.
int smsPictureOf(SMSTestView::State state)
{
    switch (state) {
    case SMSTestView::Processing: return 1;
    case SMSTestView::Failed:
    case SMSTestView::CommunicationError: return 2;
    case SMSTestView::Successful: return 3;
    default: return 0;
    }
}

} // namespace

void SMSTestView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style input = shown | ui::WS_TABSTOP;
    constexpr ui::Style edit = input | ui::WS_BORDER | ui::ES_AUTOHSCROLL;
    constexpr ui::Style chain = input | ui::BS_AUTOCHECKBOX | ui::BS_PUSHLIKE;
    constexpr ui::Style group = shown | ui::BS_GROUPBOX;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 421;
    t.cy = 166;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Static, ui::IDC_STATIC, "Phone Number (to be called)", 4, 6, 100, 8, shown},
        {ItemKind::Edit, kPhoneId, "", 108, 4, 120, 12, edit},
        {ItemKind::Static, ui::IDC_STATIC, "Message Text", 4, 22, 100, 8, shown},
        {ItemKind::Edit, kMessageId, "", 108, 20, 200, 12, edit},
        {ItemKind::Static, ui::IDC_STATIC, "Test AT String", 4, 40, 100, 8, shown},
        {ItemKind::Edit, kAtId, "", 108, 38, 200, 12, edit},
        {ItemKind::Button, kComposeId, "", 312, 35, 19, 18, chain},
        {ItemKind::Button, kInsertCrId, "Insert CR", 336, 38, 38, 12, input},
        {ItemKind::Button, kInsertCtrlZId, "Insert ^z", 376, 38, 38, 12, input},
        {ItemKind::Static, ui::IDC_STATIC, "Leave out the AT prefix, for example: +CMGS=0123<0D>abc<1A>", 108, 54, 300,
         8, shown},
        {ItemKind::Button, kSendId, "Send Test SMS now", 4, 70, 90, 14, input},
        {ItemKind::Button, kReadId, "Read SMS Status", 100, 70, 90, 14, input},
        {ItemKind::Button, kStatusGroupId, "SMS Status", 2, 92, 416, 70, group},
        {ItemKind::Edit, kStatusTextId, "", 50, 104, 360, 52,
         shown | ui::WS_BORDER | ui::ES_MULTILINE | ui::ES_READONLY},
    };
    ui::registerDialogTemplate(t);
}

SMSTestView::SMSTestView(SMSTestModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, false), m_picture(25591, kSmsPictureSize, {0, 255, 0})
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    m_phone.subclass(*content, kPhoneId);
    m_message.subclass(*content, kMessageId);
    m_at.subclass(*content, kAtId);
    m_compose.subclass(*content, kComposeId);
    if (ui::Window* box = contentControl(kStatusGroupId)) {
        const ui::Rect r = box->getRect();
        m_picture.create(content, kPictureId,
                         ui::Rect::fromSize(r.left + 12, r.top + 22, kSmsPictureSize, kSmsPictureSize));
    }
    if (auto* status = content->getItemAs<ui::Edit>(kStatusTextId)) {
        status->showScrollBar(ui::ScrollBar::Horizontal, false);
        status->showScrollBar(ui::ScrollBar::Vertical, false);
    }
    setState(Idle);
}

SMSTestModel* SMSTestView::testModel() const
{
    return dynamic_cast<SMSTestModel*>(getRes2ndGenModel());
}

int SMSTestView::countedLength(const CString& text)
{
    CString copy = text;
    copy.Replace(atCommandText::kCtrlZ, "%");
    copy.Replace(atCommandText::kCr, "*");
    return copy.GetLength();
}

// --- value text

CString SMSTestView::getValueString() const
{
    const char* result = m_state == Failed ? "0" : m_state == Successful ? "1" : "-1";
    return valueText::join({m_at.getText(), CString(m_compose.isTicked() ? "1" : "0"), CString(result)});
}

void SMSTestView::setValueString(const CString& text)
{
    if (text != originalValue)
        originalValue = text;
    ApplyScope applying(*this);
    refreshFromModel(text);
}

void SMSTestView::refreshFromModel(const CString& text)
{
    if (!getContentDialog())
        return;
    const std::vector<CString> fields = valueText::split(text);
    const auto field = [&fields](std::size_t i) { return valueText::fieldAt(fields, i); };
    if (fields.size() == 4) {
        m_at.setText(field(0));
        if (m_state != Idle) {
            bool ok = false;
            const std::int32_t status = convertToInt32(field(1), ok);
            if (ok && status >= 0 && status <= 5) {
                m_status = status;
                switch (status) {
                case 0: setState(Failed); break;
                case 1: setState(Successful); break;
                case 4: setState(Failed, kSmsIncompatibleText); break;
                default: setState(Processing); break;
                }
            }
        } else if (m_at.getText().IsEmpty() && !field(2).IsEmpty()) {
            m_at.setText(field(2));
        }
    }
    m_compose.setTicked(field(3) != "0");
    const CString at = m_at.getText();
    const int equals = at.Find('=');
    const int cr = equals >= 0 ? at.Find(atCommandText::kCr, equals + 1) : -1;
    const int ctrlZ = cr >= 0 ? at.Find(atCommandText::kCtrlZ, cr + 4) : -1;
    if (ctrlZ >= 0) {
        m_phone.setText(at.Mid(equals + 1, cr - equals - 1));
        m_message.setText(at.Mid(cr + 4, ctrlZ - cr - 4));
    }
    applyComposeMode();
    checkLength();
}

// --- editing

void SMSTestView::applyComposeMode()
{
    const bool ok = checkAllModelElements();
    const bool composed = m_compose.isTicked();
    m_at.setEditable(!composed && ok);
    m_phone.setEditable(composed && ok);
    m_message.setEditable(composed && ok);
    enableItem(kInsertCrId, !composed && ok);
    enableItem(kInsertCtrlZId, !composed && ok);
    if (composed) {
        const CString text = atCommandText::composeSend(m_phone.getText(), m_message.getText());
        if (text != m_at.getText())
            m_at.setText(text);
    }
}

void SMSTestView::checkLength()
{
    // Only marked: a long string is still sent.
    const bool valid = countedLength(m_at.getText()) < kMaxLength;
    m_at.setValid(valid);
    m_phone.setValid(valid);
    m_message.setValid(valid);
}

void SMSTestView::enableControls(bool enable)
{
    for (StatusEdit* e : {&m_phone, &m_message, &m_at})
        e->enable(enable);
    for (int id : {kInsertCrId, kInsertCtrlZId, kSendId, kReadId, kComposeId})
        enableItem(id, enable);
    if (enable)
        applyComposeMode();
}

// --- status

void SMSTestView::setState(State state, unsigned textId)
{
    m_state = state;
    m_picture.setImageIndex(smsPictureOf(state));
    unsigned id = textId ? textId : stateText();
    const bool running = m_status == 2 || m_status == 3 || m_status == 5;
    if (state == Processing && m_dialog && running) {
        m_dialog->stepIt();
        if (m_status == 2) {
            // The open run's dialog tells of the busy module; the box stays empty.
            m_dialog->setStatusText(getRes2ndGenModel()->getResourceText(kSmsBusyText));
            id = 0;
        }
    }
    showStatus(id);
}

unsigned SMSTestView::stateText() const
{
    switch (m_state) {
    case Processing: return m_status == 2 ? kSmsBusyText : m_status == 3 || m_status == 5 ? kSmsProcessingText : 0;
    case Failed: return kSmsFailedText;
    case Successful: return kSmsSuccessText;
    case CommunicationError: return kSmsErrorText;
    default: return 0;
    }
}

void SMSTestView::showStatus(unsigned id)
{
    auto* box = getContentDialog() ? getContentDialog()->getItemAs<ui::Edit>(kStatusTextId) : nullptr;
    if (!box)
        return;
    const CString text = id ? getRes2ndGenModel()->getResourceText(id) : CString();
    std::vector<CString> lines;
    for (int from = 0;;) {
        const int end = text.Find('\n', from);
        lines.push_back(text.Mid(from, end < 0 ? text.GetLength() - from : end - from));
        if (end < 0)
            break;
        from = end + 1;
    }
    const ui::Rect area = box->getTextArea();
    const int lineHeight = std::max(1, static_cast<int>(box->textExtent(" ").cy));
    const int capacity = area.height() / lineHeight;
    const int count = text.IsEmpty() ? 0 : static_cast<int>(lines.size());
    // Centred: half the free lines go before the text.
    CString shownText;
    for (int i = 0; i < (capacity - count) / 2; ++i)
        shownText += "\r\n";
    int widest = 0;
    for (std::size_t i = 0; i < lines.size() && count; ++i) {
        shownText += (i ? "\r\n" : "") + lines[i];
        widest = std::max(widest, static_cast<int>(box->textExtent(ui::toUtf8(lines[i])).cx));
    }
    box->setText(ui::toUtf8(shownText));
    box->showScrollBar(ui::ScrollBar::Horizontal, widest >= area.width() - 4);
    box->showScrollBar(ui::ScrollBar::Vertical, count * lineHeight >= area.height() - 4);
}

// --- the run

void SMSTestView::sendRequest(bool read)
{
    SMSTestModel* m = testModel();
    if (!m)
        return;
    notifyValueChanged();
    setState(Processing, kSmsProcessingText);

    FormDocument* document = getDocument();
    if (!document) {
        // Nothing is sent: the form must not stay "processing".
        setState(Idle);
        return;
    }
    const auto delay = [](DWORD ms) { return static_cast<int>(ms); };
    const auto poll = [&](ServiceTreeComSpec& job) {
        job.addPart(m->getStatusPart());
        job.setCheckEnabled(1);
        job.setExpectedResult(0, kSmsExpectedStatus);
        job.setRetryWait(delay(m->getStatusDelay()));
    };
    ServiceTreeComSpec job(read ? 1 : 0, 0, 0, 1);
    job.setStatusTextId(kSmsProcessingText);
    if (read) {
        poll(job);
    } else {
        job.addPart(m->getTestStringPart());
        auto* wait = new ServiceTreeComSpec(0, 0, 0, 1);
        wait->setWaitBefore(delay(m->getInitialStatusDelay()));
        job.addSubJob(wait);
        auto* status = new ServiceTreeComSpec(1, 0, 0, 1);
        poll(*status);
        job.addSubJob(status);
    }

    // A dialog another run holds is used, not closed.
    StatusDialog* dialog = StatusDialog::getInstance(false, false);
    const bool own = dialog == nullptr;
    if (own)
        dialog = openStatusDialog(0, true);
    if (dialog) {
        dialog->setProgressRange(0, 100, 1, false);
        dialog->setCancelPressed(false);
        dialog->setStatusText(m->getResourceText(kSmsProcessingText));
        // The poll may run long: cancel stays usable.
        dialog->setTextLocked(true);
    }
    m_dialog = dialog;
    const std::weak_ptr<bool> alive = aliveToken();
    const bool ok = document->executeCommunication(job) && !job.hasError();
    if (dialog) {
        dialog->setTextLocked(false);
        if (own)
            closeStatusDialog();
    }
    // The run may have rebuilt the tree and deleted this form.
    const std::shared_ptr<bool> still = alive.lock();
    if (!still || !*still)
        return;
    m_dialog = nullptr;
    if (!ok) {
        setState(CommunicationError);
        return;
    }
    if (NodeModel* node = getModel())
        refreshFromModel(node->getValueString());
}

bool SMSTestView::onContentNotify(const ui::Notification& n)
{
    switch (n.id) {
    case kInsertCrId:
    case kInsertCtrlZId:
        if (n.code == ui::BN_CLICKED) {
            atCommandText::insertToken(m_at, n.id == kInsertCrId ? atCommandText::kCr : atCommandText::kCtrlZ);
            checkLength();
        }
        break;
    case kPhoneId:
    case kMessageId:
    case kAtId:
        if (n.code == ui::EN_CHANGE) {
            applyComposeMode();
            checkLength();
        } else if (n.code == ui::EN_KILLFOCUS && n.id == kAtId) {
            notifyValueChanged();
        }
        break;
    case kComposeId:
        if (n.code == ui::BN_CLICKED) {
            applyComposeMode();
            checkLength();
        }
        break;
    case kSendId:
        if (n.code == ui::BN_CLICKED)
            sendRequest(false);
        break;
    case kReadId:
        if (n.code == ui::BN_CLICKED) {
            m_status = -1;
            sendRequest(true);
        }
        break;
    default: break;
    }
    return true;
}
