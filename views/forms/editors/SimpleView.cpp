/*
 * Edits one text, number, hex string, password or address under rules read from the model's spec.
 * The constructor builds the hint and, in the same pass, the kind and limits that the checks use
 * later. When the field is left, checkInput asks refusalOf for a reason; a refused text gives way
 * to m_lastAccepted, and an accepted one is rewritten by takenText and reported. Addresses take a
 * path of their own through checkAddress and m_lastAddress. The value travels as four fields,
 * "text|chain|reference|box".
 */
#include "views/forms/editors/SimpleView.h"

#include <optional>
#include <vector>

#include "base/Conversion.h"
#include "base/NumberEntry.h"
#include "base/ResourceMgmt.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "ui/Dialog.h"
#include "ui/Text.h"
#include "viewmodelcat/editors/SimpleModel.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "views/controls/FieldNote.h"

namespace {

// kInvalidText and kInvalidNumber are the words of a refusal. The others are hints for the line
// under the field, and apart from kDefaultPortHint they are filled in with limits or units.
constexpr unsigned kTextRangeMinMax = 27727;
constexpr unsigned kTextRangeMax = 27728;
constexpr unsigned kPasswordHint = 27729;
constexpr unsigned kIntegerHint = 27730;
constexpr unsigned kRealHint = 27731;
constexpr unsigned kInvalidText = 27732;
constexpr unsigned kInvalidNumber = 27733;
constexpr unsigned kCorrectionHint = 27784;
constexpr unsigned kThresholdHint = 27808;
constexpr unsigned kHexHint = 27815;
constexpr unsigned kDefaultPortHint = 27867;

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool isUpperHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// An empty text passes for any predicate, so callers that need characters have to check the length
// as well.
template <class Pred>
bool allOf(const CString& text, Pred pred)
{
    for (int i = 0; i < text.GetLength(); ++i)
        if (!pred(text[i]))
            return false;
    return true;
}

// Digits are padded to whole bytes: "ABC" becomes "0x0ABC". Nothing and a lone "0" both become
// "0x0", the one form with an odd number of digits.
CString hexForm(const CString& digits)
{
    if (digits.IsEmpty() || digits == "0")
        return "0x0";
    return CString("0x") + (digits.GetLength() % 2 ? CString("0") + digits : digits);
}

CString hexFromNumberText(const CString& text)
{
    return hexForm(formatHexNumber(stringToUInt64(text), 0, false));
}

bool sameNoCase(const CString& a, const char* b)
{
    return a.CompareNoCase(b) == 0;
}

// Each character of delimiters separates on its own, so "5;60.0" split at ";." gives 5, 60 and 0.
// Tokenize sets start below zero once the text is used up, which ends the loop.
std::vector<CString> splitAny(const CString& text, const char* delimiters)
{
    std::vector<CString> out;
    int start = 0;
    for (CString item = text.Tokenize(delimiters, start); start >= 0; item = text.Tokenize(delimiters, start))
        if (!item.IsEmpty())
            out.push_back(item);
    return out;
}

// A missing field reads as empty, so a value or spec with fewer fields than expected needs no
// check at the call.
CString field(const std::vector<CString>& fields, size_t i)
{
    return i < fields.size() ? fields[i] : CString();
}

// The highest byte comes first: 258 is written 0.0.1.2.
CString dottedAddress(std::uint32_t value)
{
    CString text;
    text.Format("%u.%u.%u.%u", value >> 24, (value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
    return text;
}

ui::DialogItem item(ui::ItemKind kind, int id, const char* text, int x, int y, int cx, int cy, ui::Style style)
{
    return {kind, id, text, x, y, cx, cy, ui::WS_CHILD | ui::WS_VISIBLE | style};
}

} // namespace

void SimpleView::registerTemplate()
{
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 276;
    t.cy = 43;
    t.style = ui::WS_CHILD;
    // The edit field and the address field share the same place; the constructor leaves one of
    // them visible.
    t.items = {
        item(ui::ItemKind::Button, kEnableBoxId, "", 4, 4, 15, 10, ui::BS_AUTOCHECKBOX | ui::WS_TABSTOP),
        item(ui::ItemKind::Edit, kEditId, "", 26, 3, 216, 12, ui::ES_AUTOHSCROLL | ui::WS_BORDER | ui::WS_TABSTOP),
        item(ui::ItemKind::Edit, kAddressId, "", 27, 3, 87, 12, ui::WS_BORDER | ui::WS_TABSTOP),
        item(ui::ItemKind::Button, kChainId, "", 251, 0, 19, 18, ui::BS_AUTOCHECKBOX | ui::BS_PUSHLIKE | ui::WS_TABSTOP),
        item(ui::ItemKind::Static, kRangeTextId, "Range Text", 26, 22, 216, 19, 0),
    };
    ui::registerDialogTemplate(t);
}

SimpleView::SimpleView(SimpleModel* model, ui::Window* parent) : Res2ndGenView(model, parent, false)
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    m_edit.subclass(*content, kEditId);
    m_chain.subclass(*content, kChainId);
    // accept compares with this text, so a field left with it unchanged reports nothing.
    m_lastAccepted = field(splitKeepingEmpty(model->getValueString(), '|'), 0);

    const CString type = typeKeyword();
    // This call also sets m_kind and the limits, so it has to come before every test of m_kind
    // below. FORMAT and IP_ADDRESS then replace what the spec gave.
    CString range = buildRangeText(model->specTail());
    if (sameNoCase(type, "TCP_PORT")) {
        if (!range.IsEmpty())
            range += "\n";
        range += loadText(kDefaultPortHint);
    }
    showRangeText(range);
    content->showItem(kAddressId, false);
    // What the value cannot hold is refused when the field is left, never
    // cut as it is typed.
    m_edit.setLimitText(0);

    bool format = model->specTail().Find("FORMAT") >= 0;
    for (const char* keyword : {"NominalVoltage", "PowerFactorThreshold", "PAR", "PLD", "LAY", "CHECK_MODEM",
                                "ANSWER_MODEM"})
        format = format || sameNoCase(type, keyword);
    m_chain.show(format);
    // refusalOf has no rule for FORMAT, so these texts are taken as typed.
    if (format)
        m_kind = "FORMAT";

    if (type == "READ_ONLY") {
        m_edit.enable(false);
        m_chain.show(false);
    } else if (sameNoCase(type, "IP_ADDRESS")) {
        content->showItem(kAddressId, true);
        m_edit.show(false);
        m_kind = "IP_ADDRESS";
        content->setItemText(kAddressId, "0.0.0.0");
    }
    // The model sends hex values as decimal text while the field shows them as hex. Without this
    // step the remembered text would differ from the shown one, and leaving an untouched field
    // would report a change.
    if (m_kind == "HEX")
        m_lastAccepted = hexFromNumberText(m_lastAccepted);
    if (isPassword() || model->bindsSecret())
        m_edit.setPasswordChar('*');

    // Only PASSWD_CHECK uses the box. For the other kinds it is hidden, and the remaining controls
    // all move by the same distance, which keeps their spacing.
    if (m_kind != "PASSWD_CHECK") {
        ui::Window* box = content->getItem(kEnableBoxId);
        box->show(false);
        const int dx = getHorizontalOffset(box, &m_edit) - 5;
        for (int id : {kEditId, kAddressId, kChainId, kRangeTextId})
            shiftSubDialogX(content->getItem(id), dx);
    }
    fitDialogHeight(nullptr);
    const CString rangeKind = model->getKindWord();
    // The filter follows the model's own kind word and not m_kind, which may have been replaced
    // above.
    m_edit.setKeyFilter(rangeKind == "INT" ? 1 : rangeKind == "REAL" ? 2 : 0);
}

SimpleView::~SimpleView() = default;

SimpleModel* SimpleView::simpleModel() const
{
    return dynamic_cast<SimpleModel*>(getRes2ndGenModel());
}

CString SimpleView::typeKeyword() const
{
    return getTypeText();
}

bool SimpleView::isType(const char* keyword) const
{
    return sameNoCase(typeKeyword(), keyword);
}

bool SimpleView::isPassword() const
{
    return m_kind == "PASSWD" || m_kind == "PASSWD_CHECK" || isType("PASSWORD");
}

CString SimpleView::loadText(unsigned id) const
{
    const SimpleModel* m = simpleModel();
    return m ? m->getResourceText(id) : CString();
}

// --- the range text

CString SimpleView::buildRangeText(const CString& specTail)
{
    // More than a reader: on the way to the hint it can set m_kind, the limits and the extra
    // number. Types with a rule of their own are handled first, and the rest is left to parseSpec.
    // An empty result makes showRangeText hide the line.
    SimpleModel* m = simpleModel();
    CString text;
    if (!m)
        return text;
    if (isType("PowerFactorThreshold")) {
        const DD_Helper* helper = getDeviceDescriptionHelper();
        if (!helper)
            return text;
        // The query form: building a hint writes no part.
        std::uint64_t basic = 0;
        const double power = static_cast<double>(helper->ratings().getMaxPrimaryPower(basic));
        const bool scalerOne = helper->ratings().isMeasurementScalerOne();
        // The arguments are the smaller unit, the number and the number's own unit. A power of
        // 2500000 gives 2.5 with MVA when the scaler is one, and 2500 with kVA otherwise.
        textFormat::Arg args[] = {scalerOne ? "kVA" : "VA", scalerOne ? power / 1000000.0 : power / 1000.0,
                                  scalerOne ? "MVA" : "kVA"};
        ResourceMgmt::formatString(text, kThresholdHint, {args[0], args[1], args[2]});
        return text;
    }
    if (isType("PASSWORD")) {
        const std::int64_t code = m->getPasswordType();
        // A code other than 1 or 2 yields no hint.
        if (code == 1 || code == 2)
            ResourceMgmt::formatString(text, kPasswordHint, {code == 1 ? "8" : "7"});
        return text;
    }
    if (isType("ERR_CORRECTION")) {
        const std::vector<CString> fields = splitKeepingEmpty(m->getValueString(), '|');
        // The third field of the value is the one refreshFromModel keeps as m_reference.
        if (fields.size() >= 3)
            ResourceMgmt::formatString(text, kCorrectionHint, {fields[2]});
        return text;
    }
    const bool response = isType("DLMS_RESPONSE");
    const bool alive = isType("ALIVE_INTERVAL");
    if (response || alive) {
        const std::vector<CString> parts = splitSkippingEmpty(m->getRangeSpecText(), '=');
        // Without exactly one name and one list of limits, these types fall through to parseSpec
        // like any other.
        if (parts.size() == 2) {
            const std::vector<CString> items = splitAny(parts[1], alive ? ";." : ";");
            // A limit that is shown is enforced: these types check as INT.
            m_kind = "INT";
            m_lower = stringToInt64(field(items, 0));
            m_upper = stringToInt64(field(items, 1));
            // The extra is a single number allowed beside the range. For ALIVE_INTERVAL "5;60.0"
            // means 5 to 60, or 0; DLMS_RESPONSE splits at the semicolon alone and never has one.
            m_hasExtra = alive && items.size() >= 3;
            m_extra = m_hasExtra ? stringToInt(items[2]) : 0;
            ResourceMgmt::formatString(text, kIntegerHint, {field(items, 0), field(items, 1)});
            return text;
        }
    }
    parseSpec(specTail, text);
    return text;
}

// Walks the fields of the spec and stops at the first that has both a known word and limits. A
// known word without limits sets the kind and the walk goes on, so a later field can still replace
// it, with UNDEFINED if it holds no known word.
void SimpleView::parseSpec(const CString& specTail, CString& text)
{
    for (const CString& f : splitKeepingEmpty(specTail, '|')) {
        const std::vector<CString> parts = splitSkippingEmpty(f, '=');
        const bool two = parts.size() == 2;
        if (f.Find("TEXT") >= 0) {
            m_kind = "TEXT";
            if (!two)
                continue;
            const std::vector<CString> items = splitSkippingEmpty(parts[1], ';');
            m_lower = stringToInt64(field(items, 0));
            m_upper = stringToInt64(field(items, 1));
            // "TEXT=0;16" names just the maximum of 16, since a minimum of 0 tells the user
            // nothing.
            if (m_lower != 0)
                ResourceMgmt::formatString(text, kTextRangeMinMax, {field(items, 0), field(items, 1)});
            else
                ResourceMgmt::formatString(text, kTextRangeMax, {field(items, 1)});
            return;
        }
        if (f.Find("PASSWD") >= 0) {
            // The longer word must be looked for first, because PASSWD is also found inside
            // PASSWD_CHECK.
            m_kind = f.Find("PASSWD_CHECK") >= 0 ? "PASSWD_CHECK" : "PASSWD";
            if (!two)
                continue;
            // For passwords this is the exact number of characters, not a maximum.
            m_upper = stringToInt64(parts[1]);
            ResourceMgmt::formatString(text, kPasswordHint, {parts[1]});
            return;
        }
        if (f.Find("HEX") >= 0) {
            m_kind = "HEX";
            if (!two)
                continue;
            // For hex the limit counts bytes, so refusalOf allows twice as many digits: "HEX=4"
            // admits eight.
            m_upper = stringToInt64(parts[1]);
            ResourceMgmt::formatString(text, kHexHint, {parts[1]});
            return;
        }
        if (f.Find("INT") >= 0) {
            m_kind = "INT";
            if (!two)
                continue;
            const std::vector<CString> items = splitSkippingEmpty(parts[1], ';');
            m_lower = stringToInt64(field(items, 0));
            m_upper = stringToInt64(field(items, 1));
            // "INT=1;10;99" admits 1 to 10 and also 99. A third item has this meaning for whole
            // numbers; for REAL it is the number of decimal places.
            m_hasExtra = items.size() == 3;
            m_extra = m_hasExtra ? stringToInt(items[2]) : 0;
            ResourceMgmt::formatString(text, kIntegerHint, {field(items, 0), field(items, 1)});
            return;
        }
        if (f.Find("REAL") >= 0) {
            m_kind = "REAL";
            if (!two)
                continue;
            const std::vector<CString> items = splitSkippingEmpty(parts[1], ';');
            bool ok = false;
            m_realLower = convertToDouble(field(items, 0), ok);
            m_realUpper = convertToDouble(field(items, 1), ok);
            if (items.size() >= 3)
                m_decimals = stringToInt(items[2]);
            ResourceMgmt::formatString(text, kRealHint, {field(items, 0), field(items, 1)});
            return;
        }
        m_kind = "UNDEFINED";
    }
}

void SimpleView::showRangeText(const CString& text)
{
    MessDialog* content = getContentDialog();
    if (!content)
        return;
    content->setItemText(kRangeTextId, ui::toUtf8(text));
    content->showItem(kRangeTextId, !text.IsEmpty());
}

// --- value text

CString SimpleView::editText() const
{
    // The cast selects the base window's getText, whose result is then converted to code page
    // 1252. Characters outside that page are lost here, which is why refusalOf looks at the
    // unconverted text.
    return ui::toCp1252(static_cast<const ui::Window&>(m_edit).getText());
}

void SimpleView::setEditText(const CString& text)
{
    m_edit.setText(text);
}

CString SimpleView::addressText() const
{
    MessDialog* content = getContentDialog();
    return content ? ui::toCp1252(content->getItemText(kAddressId)) : CString();
}

CString SimpleView::getValueString() const
{
    CString text;
    if (m_kind == "IP_ADDRESS") {
        // While the address is typed, the one the field held.
        const std::uint32_t address =
            numberEntry::readAddress(addressText()).value_or(numberEntry::readAddress(m_lastAddress).value_or(0));
        // The address travels as one unsigned decimal number, and the chain and box fields are
        // fixed at 0.
        text.Format("%u|0|%s|0", address, m_reference.GetString());
        return text;
    }
    const MessDialog* content = getContentDialog();
    const bool checked = content && content->isButtonChecked(kEnableBoxId) == ui::BST_CHECKED;
    // While the user types, what the check would refuse travels as the
    // value last taken, so a pane that reads the form before the field is
    // left writes nothing of it.
    const CString typed = editText();
    const bool typing = m_edit.hasFocus();
    // Suppose the range is 1 to 10, 5 was last accepted and the user has typed 12: while the field
    // has focus the result carries 5. Without focus the text goes out as it stands.
    const CString value = !typing ? typed : refusalOf(typed).IsEmpty() ? takenText(typed) : m_lastAccepted;
    text.Format("%s|%i|%s|%i", value.GetString(), m_chain.isTicked() ? 1 : 0, m_reference.GetString(),
                checked ? 1 : 0);
    return text;
}

// Takes the same four fields that getValueString writes. An address is also remembered in
// m_lastAddress, the fallback for a refused entry.
void SimpleView::refreshFromModel(const CString& text)
{
    MessDialog* content = getContentDialog();
    if (!content)
        return;
    const std::vector<CString> fields = splitKeepingEmpty(text, '|');
    if (m_kind == "IP_ADDRESS") {
        m_lastAddress = dottedAddress(static_cast<std::uint32_t>(stringToUInt64(field(fields, 0))));
        content->setItemText(kAddressId, ui::toUtf8(m_lastAddress));
    } else if (m_kind == "HEX") {
        setEditText(hexFromNumberText(field(fields, 0)));
    } else {
        m_chain.setTicked(field(fields, 1) == "1");
        setEditText(field(fields, 0));
    }
    m_reference = field(fields, 2);
    m_checked = field(fields, 3) == "1";
    content->checkButton(kEnableBoxId, m_checked ? ui::BST_CHECKED : ui::BST_UNCHECKED);
}

void SimpleView::afterRefresh()
{
    MessDialog* content = getContentDialog();
    if (!content)
        return;
    const bool boxTicked = content->isButtonChecked(kEnableBoxId) == ui::BST_CHECKED;
    // Three conditions must hold together: the chain is not ticked, the view is enabled, and for
    // PASSWD_CHECK the box is ticked.
    m_edit.setEditable(!m_chain.isTicked() && m_enabled && (boxTicked || m_kind != "PASSWD_CHECK"));
    // The hints of these two types depend on the model's current answers, so they are built again
    // here. Neither needs the spec tail while the model supplies its own limits.
    if (isType("PASSWORD") || isType("DLMS_RESPONSE"))
        showRangeText(buildRangeText(CString()));
    else if (isType("IP_ADDRESS"))
        content->enableItem(kAddressId, m_enabled);
}

void SimpleView::enableControls(bool enable)
{
    MessDialog* content = getContentDialog();
    const SimpleModel* m = simpleModel();
    if (!content || !m)
        return;
    setControlReadOnly(kEnableBoxId, enable);
    // A value that is sent to the meter can be edited only if the model says it must be sent.
    // afterRefresh reads this flag, so it has to be set before the call at the end.
    m_enabled = enable && (!m->isSendToMeter() || m->mustSendToMeter());
    // An error correction is never typed. Its chain button can be used until it is ticked, and
    // from then on the button is disabled and the hint hidden.
    if (isType("ERR_CORRECTION")) {
        m_edit.enable(false);
        if (m_chain.isTicked()) {
            m_chain.enable(false);
            content->showItem(kRangeTextId, false);
        } else {
            m_chain.enable(m_enabled);
            content->showItem(kRangeTextId, true);
        }
    } else {
        m_edit.enable(m_enabled);
        m_chain.enable(m_enabled);
    }
    afterRefresh();
}

// --- the check

std::vector<numberEntry::Range> SimpleView::wholeRanges() const
{
    // The range of the spec, within the kind of a numeric part.
    const ModelInfo* info = getModelInfo();
    // A numeric first part brings the range its storage can hold; without one the full signed
    // 64-bit range applies. A spec of 0 to 300 on an unsigned one-byte part thus ends at 255.
    const auto* number = info ? dynamic_cast<const MorivaNumValue*>(info->getPart(0)) : nullptr;
    const numberEntry::Range kind = number ? number->numberRange() : numberEntry::Range::ofKind(8, true);
    std::vector<numberEntry::Range> ranges = {kind.narrowedTo(m_lower, m_upper)};
    // The extra number becomes a range of its own with equal ends, so the check needs no special
    // case for it.
    if (m_hasExtra)
        ranges.push_back(kind.narrowedTo(m_extra, m_extra));
    return ranges;
}

// Returns the words of the refusal, or an empty text when the entry is acceptable. It changes no
// state, so getValueString can call it while the user is still typing.
CString SimpleView::refusalOf(const CString& typed) const
{
    CString text = typed;
    const MessDialog* content = getContentDialog();
    const bool boxTicked = content && content->isButtonChecked(kEnableBoxId) == ui::BST_CHECKED;
    if (m_kind == "TEXT") {
        // What the code page has no place for is lost in the text typed.
        if (CString words = numberEntry::codePageRefusal(static_cast<const ui::Window&>(m_edit).getText());
            !words.IsEmpty())
            return words;
        // Both limits are themselves allowed lengths.
        return text.GetLength() < m_lower || text.GetLength() > m_upper ? loadText(kInvalidText) : CString();
    }
    if (m_kind == "HEX") {
        if (text.Left(2) == "0x" || text.Left(2) == "0X")
            text = text.Mid(2);
        // The prefix doesn't count towards the length, and an empty field is accepted; takenText
        // turns it into "0x0".
        return !allOf(text, isHexDigit) || text.GetLength() > 2 * m_upper ? loadText(kInvalidNumber) : CString();
    }
    // With a length of 8, either eight characters or none are accepted. Lower-case letters are
    // refused here, unlike in a HEX value.
    if (m_kind == "PASSWD")
        return !allOf(text, isUpperHexDigit) || (text.GetLength() != m_upper && !text.IsEmpty()) ? loadText(kInvalidText)
                                                                                                : CString();
    // With the box unticked nothing is checked, which lets the emptied field pass. Once it is
    // ticked, an empty text is refused too.
    if (m_kind == "PASSWD_CHECK")
        return boxTicked && (!allOf(text, isUpperHexDigit) || text.GetLength() != m_upper) ? loadText(kInvalidText)
                                                                                          : CString();
    if (m_kind == "INT")
        return numberEntry::refusal(text, wholeRanges());
    if (m_kind == "REAL")
        return numberEntry::realRefusal(text, m_realLower, m_realUpper, m_decimals);
    return CString();
}

// Meant for text that refusalOf has passed. Where no number can be read, the typed text comes back
// unchanged.
CString SimpleView::takenText(const CString& typed) const
{
    if (m_kind == "HEX") {
        const bool prefixed = typed.Left(2) == "0x" || typed.Left(2) == "0X";
        return hexForm(prefixed ? typed.Mid(2) : typed);
    }
    if (m_kind == "INT") {
        // The number as its decimal, which every reader of the value reads.
        const std::optional<std::int64_t> value = numberEntry::read(typed, wholeRanges());
        return value ? int64ToString(*value) : typed;
    }
    if (m_kind == "REAL") {
        // Finer than its places a number is refused, so none is rounded here.
        const std::optional<double> value = numberEntry::readReal(typed, m_realLower, m_realUpper, m_decimals);
        if (!value)
            return typed;
        // -1 stands for no fixed number of places.
        return m_decimals != -1 ? doubleToStringWithDecimals(*value, m_decimals) : doubleToString(*value);
    }
    return typed;
}

// The steps build on each other: a refusal ends the check before anything is stored, and the
// rewritten text must be in the field before accept, which reads the field again.
bool SimpleView::checkInput()
{
    const CString text = editText();
    const CString refusal = refusalOf(text);
    if (!refusal.IsEmpty()) {
        reject(refusal);
        return false;
    }
    const CString taken = takenText(text);
    if (taken != text)
        setEditText(taken);
    if (m_note)
        m_note->hideFor(kEditId);
    accept();
    return true;
}

void SimpleView::reject(const CString& refusal)
{
    // The field shows the value again; the note beside it says why.
    m_restoring = true;
    // Setting the text can raise a change notice, and onContentNotify would answer it by hiding
    // the note. m_restoring holds that back.
    setEditText(m_lastAccepted);
    m_restoring = false;
    // One note serves both the edit field and the address field and is made at the first refusal,
    // so other code has to test it for null.
    if (!m_note)
        m_note = std::make_unique<FieldNote>(kNoteId);
    m_note->showFor(m_edit, ui::toUtf8(refusal));
}

void SimpleView::accept()
{
    const CString text = editText();
    if (text == m_lastAccepted)
        return;
    // Stored before the notification, so another check that runs during it finds the same text and
    // does not report again.
    m_lastAccepted = text;
    notifyValueChanged();
}

void SimpleView::checkAddress()
{
    MessDialog* content = getContentDialog();
    ui::Window* field = content ? content->getItem(kAddressId) : nullptr;
    if (!field)
        return;
    const CString typed = addressText();
    const std::optional<std::uint32_t> address = numberEntry::readAddress(typed);
    // An address is shown as its four decimals; a refused one gives way to
    // the address the field held.
    const CString shown = address ? dottedAddress(*address) : m_lastAddress;
    // The field is written only when its text really changes, under the same guard as in reject.
    if (shown != typed) {
        m_restoring = true;
        field->setText(ui::toUtf8(shown));
        m_restoring = false;
    }
    if (!address) {
        if (!m_note)
            m_note = std::make_unique<FieldNote>(kNoteId);
        // The reason is worked out from the text as typed, which was copied before the field was
        // overwritten.
        m_note->showFor(*field, ui::toUtf8(numberEntry::addressRefusal(typed)));
        return;
    }
    // The new address must be stored before the notification, as getValueString falls back on it.
    // Unlike accept, this path reports every readable address, even one that has not changed.
    m_lastAddress = shown;
    if (m_note)
        m_note->hideFor(kAddressId);
    notifyValueChanged();
}

// --- handlers

void SimpleView::onChainClicked()
{
    // The chain locks the field but leaves its text. Unticking gives it back only as far as
    // m_enabled allows.
    if (m_chain.isTicked())
        m_edit.setEditable(false);
    else
        m_edit.setEditable(m_enabled);
    notifyValueChanged();
}

void SimpleView::onEnableBoxClicked()
{
    MessDialog* content = getContentDialog();
    if (!content)
        return;
    m_checked = content->isButtonChecked(kEnableBoxId) == ui::BST_CHECKED;
    // Ticking moves the focus into the field for typing at once. Unticking empties it, and the
    // cleared text is reported together with the box's new state.
    if (m_checked) {
        m_edit.setEditable(m_enabled);
        m_edit.setFocus();
    } else {
        m_edit.setEditable(false);
        setEditText(CString());
    }
    notifyValueChanged();
}

bool SimpleView::onContentNotify(const ui::Notification& n)
{
    // Leaving a field checks it, while typing merely removes its old note. Changes the view makes
    // itself while restoring a text are ignored.
    if (n.id == kEditId && n.code == ui::EN_KILLFOCUS)
        checkInput();
    else if (n.id == kEditId && n.code == ui::EN_CHANGE && m_note && !m_restoring)
        m_note->hideFor(kEditId);
    else if (n.id == kAddressId && n.code == ui::EN_KILLFOCUS)
        checkAddress();
    else if (n.id == kAddressId && n.code == ui::EN_CHANGE && m_note && !m_restoring)
        m_note->hideFor(kAddressId);
    else if (n.id == kChainId && n.code == ui::BN_CLICKED)
        onChainClicked();
    else if (n.id == kEnableBoxId && n.code == ui::BN_CLICKED)
        onEnableBoxClicked();
    return true;
}

bool SimpleView::onCommand(int id, ui::CommandSource source)
{
    // Confirming from a control runs the check without the field losing focus. The command counts
    // as handled even when the text was refused; others go on to ResourceView.
    if (id == ui::IDOK && source == ui::CommandSource::Control) {
        checkInput();
        return true;
    }
    return ResourceView::onCommand(id, source);
}
