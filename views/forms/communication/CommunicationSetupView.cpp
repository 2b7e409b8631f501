/*
 * Turns the model's value text of 14 fields into radios, combo boxes, edits and check boxes, and
 * joins them into the same text again. The constructor measures the template first and then places
 * groups, radios and rows, because placing moves the controls it measures. refreshFromModel checks
 * the protocol radio, fills the lists for it, selects the stored values and ends in
 * enableControls, which decides by family, version and interface type what can be used. The
 * checked radio is the state updateRateRows works from: it picks the rate lists and the visible
 * rows. The methods that lay out or fill the form do nothing without a model.
 */
#include "views/forms/communication/CommunicationSetupView.h"

#include <initializer_list>
#include <iterator>

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "ui/Dialog.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/communication/CommunicationSetupModel.h"

namespace {

// Indexed by Radio, as kSetupRadioCodes is. getProtocolRadio and setProtocolRadio turn a place in
// this array into a radio and back, so the order must follow the enum.
constexpr int kSetupRadioIds[CommunicationSetupView::RadioCount] = {
    CommunicationSetupView::kAutodetectId, CommunicationSetupView::kIecId, CommunicationSetupView::kDlmsId,
    CommunicationSetupView::kDlt645Id, CommunicationSetupView::kIec60870Id};
// The value text's protocol code of each radio.
constexpr int kSetupRadioCodes[CommunicationSetupView::RadioCount] = {
    CommunicationSetupModel::Autodetect, CommunicationSetupModel::Iec, CommunicationSetupModel::Hdlc,
    CommunicationSetupModel::Dlt645, CommunicationSetupModel::Iec60870};
// The order is also the index into m_rates: 0 start rate, 1 maximum rate, 2 rate, 3 time-out.
// getValueString, refreshFromModel and enableControls rely on it.
constexpr int kSetupRateIds[4] = {CommunicationSetupView::kStartRateId, CommunicationSetupView::kMaxRateId,
                                  CommunicationSetupView::kRateId, CommunicationSetupView::kTimeoutId};
// Runs parallel to kSetupRateIds, so a row added to one needs its partner at the same place in the
// other.
constexpr int kSetupRateLabelIds[4] = {CommunicationSetupView::kStartRateLabelId,
                                       CommunicationSetupView::kMaxRateLabelId, CommunicationSetupView::kRateLabelId,
                                       CommunicationSetupView::kTimeoutLabelId};

constexpr const char* kSetupTimeoutTexts = "1.5 s~2 s~2.5 s~3 s~5 s~10 s";
// Resource text that replaces the caption of the first radio in the versions isVersionH03To89
// accepts.
constexpr unsigned kSetupDlmsAndIecText = 15112;

} // namespace

void CommunicationSetupView::registerTemplate()
{
    using ui::ItemKind;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 396;
    t.cy = 150;
    t.style = ui::WS_CHILD;
    addProtocolRadios(t.items, {{kAutodetectId, "Autodetect"},
                                {kIecId, "IEC 62056-21"},
                                {kDlmsId, "dlms (HDLC)"},
                                {kDlt645Id, "DL/T645"},
                                {kIec60870Id, "Subset IEC 60870"}});
    addRateRows(t.items, kSetupRateLabelIds, kSetupRateIds, 96, 182);
    // The positions here are measured later, not just drawn. The tops of the M-Bus and handshake
    // groups give the gap between groups: 42 - 2 - 36 = 4 units. WS_GROUP on the Slave radio parts
    // the two M-Bus radios from the protocol radios, so checking one set leaves the other alone.
    // The warning has no visible style and so starts hidden until updateRateRows shows it.
    t.items.insert(t.items.end(), {
        {ItemKind::Static, kBufferLabelId, "HDLC Transmit Buffer Size", 84, 62, 96, 8, kShown},
        {ItemKind::Edit, kBufferId, "", 182, 60, 56, 12, kNumberEdit},
        {ItemKind::Static, kResponseLabelId, "dlms Response Time", 84, 76, 96, 8, kShown},
        {ItemKind::Edit, kResponseId, "", 182, 74, 56, 12, kNumberEdit},
        {ItemKind::Static, kResponseUnitId, "ms", 240, 76, 12, 8, kShown},
        {ItemKind::Button, kSeparatorId, "", 256, 2, 2, 130, kGroupBox},
        {ItemKind::Button, kMBusGroupId, "M-Bus Operating Mode", 262, 2, 130, 36, kGroupBox},
        {ItemKind::Button, kSlaveId, "Slave", 268, 12, 110, 10, kRadio | ui::WS_GROUP},
        {ItemKind::Button, kSlave9BitId, "Slave 9 Bit", 268, 24, 110, 10, kRadio},
        {ItemKind::Button, kHandshakeGroupId, "Handshake", 262, 42, 130, 46, kGroupBox},
        {ItemKind::Button, kDtrId, "DTR Line enabled", 268, 52, 120, 10, kCheckBox | ui::WS_GROUP},
        {ItemKind::Button, kCtsId, "CTS Line enabled", 268, 63, 120, 10, kCheckBox},
        {ItemKind::Button, kDsrId, "DSR Line enabled", 268, 74, 120, 10, kCheckBox},
        {ItemKind::Static, kWarningId, "Warning: Only a limited set of IEC commands is supported!", 262, 92, 130, 16,
         ui::WS_CHILD},
        {ItemKind::Button, kAccessGroupId, "Access Protection", 262, 112, 130, 36, kGroupBox},
        {ItemKind::Button, kIecProtectionId, "protected with IEC address", 268, 122, 120, 10, kCheckBox | ui::WS_GROUP},
        {ItemKind::Button, kHdlcProtectionId, "protected with HDLC address", 268, 134, 120, 10, kCheckBox},
    });
    ui::registerDialogTemplate(t);
}

CommunicationSetupView::CommunicationSetupView(CommunicationSetupModel* model, ui::Window* parent)
    : CommunicationSetupForm(model, parent,
                             {{std::begin(kSetupRadioIds), std::end(kSetupRadioIds)},
                              {std::begin(kSetupRateIds), std::end(kSetupRateIds)},
                              {kBufferId, kResponseId}})
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    // The list numbers 0 and 1 are fixed at build time: renumbering them in the model stops the
    // compiler here instead of filling the boxes from the wrong lists.
    static_assert(CommunicationSetupModel::BaudRates == 0 && CommunicationSetupModel::InterCharacterTimeouts == 1);
    setUpRateBoxes(*model, kSetupTimeoutTexts, 0);
    // Both edits are bound to their controls before filter and range are set. Range spec 0 belongs
    // to the buffer size and 1 to the response time.
    m_buffer.subclass(*content, kBufferId);
    m_response.subclass(*content, kResponseId);
    m_buffer.setKeyFilter(1);
    m_response.setKeyFilter(1);
    m_buffer.setRangeSpec(model->getRangeSpec(0));
    m_response.setRangeSpec(model->getRangeSpec(1));
    // The response time gets its range tip once, here; the tip of the buffer size is renewed by
    // afterRefresh.
    if (const RangeSpec* range = model->getRangeSpec(1))
        addToolTip(contentControl(kResponseId), range->getRangeText(0));

    // Must be read while the rows stand where the template put them. updateRateRows(true) first
    // puts every row at step 0, so measured after it the maximum row could stand on the start row
    // and the step would be 0.
    m_rowTop = contentControl(kStartRateId)->getRect().top;
    m_rowStep = getVerticalOffset(contentControl(kMaxRateId), contentControl(kStartRateId));
    // The same holds for the radios: for an HDLC, IEC or auto type arrangeProtocolRadios moves the
    // IEC radio to row 0, the place of the autodetect radio, and a step measured then would be 0.
    m_radioTop = contentControl(kAutodetectId)->getRect().top;
    m_radioStep = getVerticalOffset(contentControl(kIecId), contentControl(kAutodetectId));

    layoutGroups();
    if (isVersionH03To89())
        setItemText(kAutodetectId, model->getResourceText(kSetupDlmsAndIecText));
    // layoutGroups leaves this group out of the stack under the same condition, so hiding it
    // leaves no hole.
    if (!model->hasAccessProtection())
        for (int id : {kAccessGroupId, kIecProtectionId, kHdlcProtectionId})
            show(id, false);
    for (int id : {kResponseLabelId, kResponseId, kResponseUnitId})
        show(id, model->hasDlmsResponseTime());
    // Radios come before the rows, and both after the measuring above. No value has been loaded
    // yet; refreshFromModel repeats the two calls once the protocol is known.
    arrangeProtocolRadios();
    updateRateRows(true);
}

// Null when the view has no model or one of another class, so callers check the result.
CommunicationSetupModel* CommunicationSetupView::setupModel() const
{
    return dynamic_cast<CommunicationSetupModel*>(getRes2ndGenModel());
}

bool CommunicationSetupView::isVersionH03To89() const
{
    return helper() && helper()->versions().isVersionH03To89();
}

bool CommunicationSetupView::isVariantT() const
{
    return helper() && helper()->designation().isVariantLetterT();
}

bool CommunicationSetupView::hasD28() const
{
    return helper() && helper()->designation().hasDesignationD28();
}

// Gives 0 without a model too. enableControls reads 0 as no restriction.
int CommunicationSetupView::fixedProtocolValue() const
{
    const CommunicationSetupModel* m = setupModel();
    return m && m->isProtocolFixed() ? m->getFixedProtocol() : 0;
}

bool CommunicationSetupView::isP06Electrical() const
{
    const CommunicationSetupModel* m = setupModel();
    return helper() && helper()->versions().isVersionP06Plus() && m && m->isElectricalType();
}

// --- protocol radios

int CommunicationSetupView::getProtocolRadio() const
{
    return checkedIndex(kSetupRadioIds, RadioCount);
}

void CommunicationSetupView::setProtocolRadio(int radio)
{
    checkOnly(kSetupRadioIds, RadioCount, radio);
}

void CommunicationSetupView::placeRadio(int radio, int row)
{
    placeRadioAt(kSetupRadioIds[radio], row);
}

// Works in two steps: it puts radio i on row i and shows the usual ones, then hides and moves by
// interface type. Starting from the full set each time is what lets a radio hidden by an earlier
// call come back.
void CommunicationSetupView::arrangeProtocolRadios()
{
    const CommunicationSetupModel* m = setupModel();
    if (!m)
        return;
    // Absolute: the form arranges the radios again on every refresh.
    for (int i = 0; i < RadioCount; ++i)
        placeRadio(i, i);
    for (int id : {kAutodetectId, kIecId, kDlmsId})
        show(id, true);
    show(kDlt645Id, isVariantT());
    show(kIec60870Id, false);

    // With one protocol to offer, the radios from IEC on share row 0 and the hiding below decides
    // which is seen. On the optical interface of variant T, enableControls makes that choice for
    // family PQR.
    const bool single = m->isHdlcType() || m->isIecType() || m->isAutoType();
    if (single || (isVariantT() && m->isOpticalInterface()))
        for (int i = Iec; i < RadioCount; ++i)
            placeRadio(i, 0);
    if (m->isHdlcType()) {
        show(kAutodetectId, false);
        show(kIecId, false);
        return;
    }
    if (m->isIecType()) {
        show(kAutodetectId, false);
        show(kDlmsId, false);
        return;
    }
    if (m->isAutoType()) {
        show(kIecId, false);
        show(kDlmsId, false);
        return;
    }
    const bool h03 = isVersionH03To89();
    // Outside the H03 to 89 versions, or with Stom configured, autodetect and IEC go. Within those
    // versions the IEC 60870 radio also moves to row 0; it stays hidden here, and enableControls
    // shows it.
    if (m->isStomType()) {
        if (!h03 || (helper() && helper()->configuration().hasStom())) {
            show(kAutodetectId, false);
            show(kIecId, false);
            if (h03)
                placeRadio(Iec60870, 0);
        } else {
            show(kIecId, false);
            if (m->isElectricalInterfaceType7())
                show(kAutodetectId, false);
        }
    } else if (m->isNoAutoType()) {
        show(kAutodetectId, false);
        for (int i = Iec; i < RadioCount; ++i)
            placeRadio(i, i - 1);
    }
    // DL/T645 takes the place of DLMS, so it goes to row 2, where DLMS stands by default.
    if (m->isElectricalType() && isVariantT() && hasD28()) {
        show(kDlmsId, false);
        show(kDlt645Id, true);
        placeRadio(Dlt645, 2);
    } else if (h03 && m->isOpticalInterface()) {
        // IEC is hidden here, so DLMS moves up to row 1 under autodetect, or to row 0 for
        // interface type 7.
        placeRadio(Dlms, m->isElectricalInterfaceType7() ? 0 : 1);
        show(kIecId, false);
    }
}

// --- rate rows

void CommunicationSetupView::placeRow(Row row, int step)
{
    static constexpr int kRowIds[RowCount][3] = {
        {kStartRateId, kStartRateLabelId, 0}, {kMaxRateId, kMaxRateLabelId, 0},
        {kRateId, kRateLabelId, 0},           {kTimeoutId, kTimeoutLabelId, 0},
        {kBufferId, kBufferLabelId, 0},       {kResponseId, kResponseLabelId, kResponseUnitId},
    };
    placeRowAt(kRowIds[row], step);
}

// Label, control and unit change together, so that no label is left over without its field.
void CommunicationSetupView::showRow(Row row, bool shown)
{
    switch (row) {
    case StartRow: show(kStartRateLabelId, shown), show(kStartRateId, shown); break;
    case MaxRow: show(kMaxRateLabelId, shown), show(kMaxRateId, shown); break;
    case RateRow: show(kRateLabelId, shown), show(kRateId, shown); break;
    case TimeoutRow: show(kTimeoutLabelId, shown), show(kTimeoutId, shown); break;
    case BufferRow: show(kBufferLabelId, shown), show(kBufferId, shown); break;
    case ResponseRow:
        for (int id : {kResponseLabelId, kResponseId, kResponseUnitId})
            show(id, shown);
        break;
    default: break;
    }
}

// Fills the rate lists for the checked radio. With layout set it also shows and packs the rows;
// without it the rows stay where they are, which suits a changed rate, as that needs other lists
// but no other rows. With no radio checked, no list is chosen.
void CommunicationSetupView::updateRateRows(bool layout)
{
    CommunicationSetupModel* m = setupModel();
    if (!m)
        return;
    const int p = getProtocolRadio();
    const DD_Helper* h = helper();
    const bool iecOrAuto = p == Autodetect || p == Iec;
    bool timeoutRow = m->hasInterCharacterTimeout() && iecOrAuto;
    const bool bufferRow = !(h && (h->isFamilyI() || h->versions().isVersionB14())) && (iecOrAuto || p == Dlms);
    const bool responseRow = m->hasDlmsResponseTime();
    GroupComboBox& start = m_rates[0];
    GroupComboBox& max = m_rates[1];
    GroupComboBox& rate = m_rates[2];

    // IEC has a start and a maximum rate, the other protocols a single rate. Every row goes to
    // step 0 first; the cases below then move down those that follow, so each case must place the
    // rows it shows beneath the first.
    if (layout) {
        if (isVariantT() && hasD28())
            timeoutRow = false;
        showRow(StartRow, p == Iec);
        showRow(MaxRow, p == Iec);
        showRow(RateRow, p != Iec);
        showRow(TimeoutRow, timeoutRow);
        showRow(BufferRow, bufferRow);
        showRow(ResponseRow, responseRow);
        for (int row = StartRow; row < RowCount; ++row)
            placeRow(static_cast<Row>(row), 0);
    }
    // Hidden on every call, with or without layout, so the warning cannot outlast a change away
    // from autodetect.
    show(kWarningId, false);

    switch (p) {
    case Autodetect: {
        start.selectGroup(m->getStartBaudRateGroup(CommunicationSetupModel::Autodetect));
        // The start and maximum boxes are hidden for autodetect but still go into the value text,
        // so they are set here: start to "0", maximum to the rate chosen. The rate must be read
        // before the maximum list is picked, since the list depends on it.
        start.selectValue("0");
        rate.selectGroup(m->getCommunicationSpeedGroup(CommunicationSetupModel::Autodetect));
        const CString value = rate.getValue();
        max.selectGroup(m->getMaxBaudRateGroup(stringToInt(value), CommunicationSetupModel::Autodetect));
        max.selectValue(value);
        if (layout) {
            // With the time-out shown the order is rate 0, time-out 1, buffer 2, response 3.
            // Without it buffer moves to 1 and response to 2; the hidden time-out then shares step
            // 1 unseen.
            const int buffer = timeoutRow ? 2 : 1;
            placeRow(TimeoutRow, 1);
            placeRow(BufferRow, buffer);
            placeRow(ResponseRow, buffer + 1);
        }
        if (isVersionH03To89())
            show(kWarningId, true);
        break;
    }
    case Iec: {
        // The start rate has to be settled first, as the list of maximum rates is asked for with
        // it. An optical interface always starts at "0".
        start.selectGroup(m->getStartBaudRateGroup(CommunicationSetupModel::Iec));
        if (m->isOpticalInterface())
            start.selectValue("0");
        rateFollowsMaximum(m->getMaxBaudRateGroup(stringToInt(start.getValue()), CommunicationSetupModel::Iec));
        if (layout) {
            // Start and maximum take steps 0 and 1. With a time-out at 2, buffer and response
            // follow at 3 and 4, otherwise at 2 and 3.
            const int buffer = timeoutRow ? 3 : 2;
            placeRow(MaxRow, 1);
            placeRow(TimeoutRow, 2);
            placeRow(BufferRow, buffer);
            placeRow(ResponseRow, buffer + 1);
        }
        break;
    }
    case Dlms: {
        selectOneRateGroup(m->getStartBaudRateGroup(CommunicationSetupModel::Hdlc), true);
        if (layout) {
            placeRow(BufferRow, 1);
            placeRow(ResponseRow, 2);
        }
        break;
    }
    case Dlt645:
    case Iec60870: {
        selectOneRateGroup(m->getStartBaudRateGroup(kSetupRadioCodes[p]));
        // Without a buffer row the response row would cover the rate row.
        if (layout)
            placeRow(ResponseRow, 1);
        break;
    }
    default: break;
    }
    // Repeated after each update, so a read-only protocol stays locked whoever called.
    if (m->isProtocolReadOnly())
        for (int id : kSetupRadioIds)
            enableItem(id, false);
}

// --- groups, once

void CommunicationSetupView::layoutGroups()
{
    const CommunicationSetupModel* m = setupModel();
    if (!m || m_groupsLaidOut)
        return;
    m_groupsLaidOut = true;
    const bool mbus = m->hasMBusOperatingMode();
    const bool lines = m->hasHandshakeLines();
    for (int id : {kMBusGroupId, kSlaveId, kSlave9BitId})
        show(id, mbus);
    show(kHandshakeGroupId, lines);
    show(kDtrId, lines && m->hasDtrLine());
    show(kCtsId, lines && m->hasCtsLine());
    show(kDsrId, lines && m->hasDsrLine());

    // The shown groups stack from the top of the M-Bus group down.
    ui::Window* mbusGroup = contentControl(kMBusGroupId);
    const int gap = getVerticalOffset(contentControl(kHandshakeGroupId), mbusGroup) -
                    mbusGroup->getRect().height();
    int top = mbusGroup->getRect().top;
    // The separator counts as the lowest control until a group is stacked, so the dialog keeps its
    // height when there is no group.
    ui::Window* lowest = contentControl(kSeparatorId);
    // Shifts a group box and its members by the same distance, then sets top for the next one.
    // Groups left out are not stacked, and the next takes their place.
    const auto stack = [&](int groupId, std::initializer_list<int> ids) {
        ui::Window* g = contentControl(groupId);
        const int dy = top - g->getRect().top;
        shiftSubDialog(g, dy);
        for (int id : ids)
            shiftSubDialog(contentControl(id), dy);
        top = g->getRect().bottom + gap;
        lowest = g;
    };
    if (mbus)
        stack(kMBusGroupId, {kSlaveId, kSlave9BitId});
    if (lines)
        stack(kHandshakeGroupId, {kDtrId, kCtsId, kDsrId});
    // The warning gets its place in these versions even while hidden, so that showing it for
    // autodetect moves nothing.
    if (isVersionH03To89())
        stack(kWarningId, {});
    if (m->hasAccessProtection())
        stack(kAccessGroupId, {kIecProtectionId, kHdlcProtectionId});
    fitDialogHeight(lowest);
}

// The range of the buffer size is asked for again after each refresh, so the tip follows the model
// if the range changes.
void CommunicationSetupView::afterRefresh()
{
    layoutGroups();
    if (const RangeSpec* range = getRes2ndGenModel() ? getRes2ndGenModel()->getRangeSpec(0) : nullptr)
        updateToolTip(contentControl(kBufferId), range->getRangeText(0));
}

// --- value text

CString CommunicationSetupView::getValueString() const
{
    const int p = getProtocolRadio();
    return valueText::join({
        m_rates[0].getValue(),
        m_rates[1].getValue(),
        m_rates[2].getValue(),
        int64ToString(p >= 0 ? kSetupRadioCodes[p] : m_shownCode),
        checkText(kSlave9BitId),
        m_rates[3].getValue(),
        checkText(kDtrId),
        checkText(kCtsId),
        checkText(kDsrId),
        m_kept,
        m_buffer.getText(),
        checkText(kIecProtectionId),
        checkText(kHdlcProtectionId),
        m_response.getText(),
    });
}

void CommunicationSetupView::refreshFromModel(const CString& text)
{
    const CommunicationSetupModel* m = setupModel();
    if (!m)
        return;
    const std::vector<CString> fields = valueText::split(text);
    const auto field = [&fields](std::size_t i) { return valueText::fieldAt(fields, i); };
    const auto on = [&field](std::size_t i) { return stringToInt(field(i)) > 0; };
    const int code = stringToInt(field(3));
    // A code that no radio has leaves the checked radio and m_shownCode as they were.
    for (int i = 0; i < RadioCount; ++i)
        if (kSetupRadioCodes[i] == code) {
            setProtocolRadio(i);
            m_shownCode = code;
        }
    // The lists must be filled for the new protocol before the stored values can be selected in
    // them.
    updateRateRows(false);
    m_rates[0].selectValue(field(0));
    m_rates[1].selectValue(field(1));
    m_rates[2].selectValue(field(2));
    m_rates[3].selectValue(field(5));
    // Exactly "1" means 9 bit; anything else checks plain Slave, so one of the two is always set.
    const bool slave9 = field(4) == "1";
    check(kSlaveId, !slave9);
    check(kSlave9BitId, slave9);
    // Without handshake lines every line box clears, DSR as well.
    const bool lines = m->hasHandshakeLines();
    check(kDtrId, lines && m->hasDtrLine() && on(6));
    check(kCtsId, lines && m->hasCtsLine() && on(7));
    check(kDsrId, lines && m->hasDsrLine() && on(8));
    // This field has no control. It is held as a number and written back by getValueString, so
    // editing the others does not lose it; an empty one becomes "0".
    m_kept = field(9).IsEmpty() ? CString("0") : int64ToString(stringToInt(field(9)));
    m_buffer.setText(field(10));
    check(kIecProtectionId, on(11));
    check(kHdlcProtectionId, on(12));
    m_response.setText(field(13));
    // The second pass places the rows and picks the lists that depend on the rates just selected,
    // such as the IEC maximum from the start rate. enableControls comes last and applies the state
    // it was last given.
    arrangeProtocolRadios();
    updateRateRows(true);
    enableControls(m_editable);
}

// --- enabling

void CommunicationSetupView::enableControls(bool enable)
{
    CommunicationSetupModel* m = setupModel();
    if (!m || !getContentDialog())
        return;
    const bool e = enable;
    m_editable = e;
    const DD_Helper* h = helper();
    const int fixed = fixedProtocolValue();
    const bool p06Electrical = isP06Electrical();

    // A fixed protocol other than 0 locks the radios. Where none is fixed, software versions 6600
    // to 6619 lock them: 6619 does, 6620 does not.
    bool radios = e;
    if (m->isProtocolFixed())
        radios = radios && fixed == 0;
    else if (h)
        radios = radios && !(h->versions().getSoftwareVersionNumber() >= 6600 &&
                             h->versions().getSoftwareVersionNumber() <= 6619);
    for (int id : kSetupRadioIds)
        enableItem(id, radios);
    for (int id : {kSlaveId, kSlave9BitId})
        enableItem(id, e);
    m_response.enable(e);
    const bool lines = e && !m->areLinesSetByExternalDevice();
    for (int id : {kDtrId, kCtsId, kDsrId})
        enableItem(id, lines);
    // On a P06 electrical interface a fixed protocol locks time-out and buffer size; elsewhere
    // they follow the form's state.
    const bool timing = p06Electrical ? e && fixed == 0 : e;
    m_rates[3].enable(timing);
    m_buffer.enable(timing);

    if (!e) {
        for (int i = 0; i < 3; ++i)
            m_rates[i].enable(false);
    } else {
        arrangeProtocolRadios();
        updateRateRows(false);
        // The start rate stays open on a P06 electrical interface fixed to autodetect, while
        // maximum and rate need a fixed value of 0.
        m_rates[0].enable(p06Electrical ? fixed == 0 || fixed == CommunicationSetupModel::Autodetect : true);
        m_rates[1].enable(p06Electrical ? fixed == 0 : true);
        m_rates[2].enable(p06Electrical ? fixed == 0 : true);
    }
    if (m->isProtocolReadOnly())
        for (int id : kSetupRadioIds)
            enableItem(id, false);

    // Sets the two special radios to their default again; the blocks below may show them.
    show(kDlt645Id, isVariantT());
    show(kIec60870Id, false);
    if (h && h->hasUserConfiguration()) {
        show(kIecId, false);
        // Stom on a Stom type shows IEC 60870 as information: the radio is visible but locked, and
        // so is the rate.
        if (h->configuration().hasStom() && m->isStomType()) {
            show(kDlmsId, false);
            show(kIec60870Id, true);
            enableItem(kIec60870Id, false);
            m_rates[2].enable(false);
        } else if (!(isVersionH03To89() && !m->isElectricalInterfaceType7())) {
            show(kAutodetectId, false);
            show(kDlmsId, true);
            enableItem(kDlmsId, false);
        }
    }
    if (h && h->isFamilyPQR()) {
        if (!isVariantT()) {
            if (m->hasAccessProtection())
                enableControlsInRect(contentControl(kAccessGroupId), e, true, false);
        } else if (m->isOpticalInterface()) {
            const int wanted = hasD28() ? Dlt645 : Iec;
            // Only a real change is reported, and after the refresh that may
            // be running: a report from inside it would be dropped.
            if (getProtocolRadio() != wanted) {
                setProtocolRadio(wanted);
                updateRateRows(true);
                postValueChanged();
            }
            show(kIecId, !hasD28());
            show(kDlt645Id, hasD28());
            show(kDlmsId, false);
            show(kAutodetectId, false);
        } else {
            show(kIecId, !hasD28());
            show(kDlt645Id, hasD28());
            show(kDlmsId, true);
            show(kAutodetectId, true);
            arrangeProtocolRadios();
        }
    } else {
        for (int id : {kIecProtectionId, kHdlcProtectionId})
            enableItem(id, e);
        if (h && h->isFamilyT() && !m->isElectricalInterfaceType7())
            show(kIecId, false);
    }
}

// Another protocol has other rows, hence the full layout.
void CommunicationSetupView::onProtocolClicked()
{
    updateRateRows(true);
}

// The protocol is the same, so only dependent lists are refilled: for IEC the maximum rates follow
// the start rate, for autodetect the hidden maximum follows the rate.
void CommunicationSetupView::onRatesChanged()
{
    updateRateRows(false);
}

void CommunicationSetupView::onOtherNotify(const ui::Notification& n)
{
    if (n.code != ui::BN_CLICKED)
        return;
    switch (n.id) {
    case kSlaveId:
    case kSlave9BitId:
        // The lists are refilled before the change is reported, so the report finds settled rates.
        updateRateRows(false);
        notifyValueChanged();
        break;
    case kDtrId:
    case kCtsId:
    case kDsrId:
    case kIecProtectionId:
    case kHdlcProtectionId: notifyValueChanged(); break;
    default: break;
    }
}
