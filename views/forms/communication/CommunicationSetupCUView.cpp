#include "views/forms/communication/CommunicationSetupCUView.h"

#include <iterator>

#include "base/Conversion.h"
#include "ui/Dialog.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/communication/CommunicationSetupCUModel.h"

namespace {

using CuView = CommunicationSetupCUView;

constexpr int kCuRadioIds[CuView::RadioCount] = {CuView::kAutodetectId, CuView::kIecId, CuView::kDlmsId,
                                                 CuView::kIec60870Id, CuView::kNoProtocolId};
constexpr int kCuModeIds[4] = {CuView::kSlaveId, CuView::kMasterId, CuView::kBaudSwitchId, CuView::kMaster9BitId};
constexpr int kCuParityIds[4] = {CuView::kSoftParityId, CuView::kNoParityId, CuView::kParityEnabledId,
                                 CuView::kParityDisabledId};
constexpr int kCuRateIds[4] = {CuView::kStartRateId, CuView::kMaxRateId, CuView::kRateId, CuView::kTimeoutId};
constexpr int kCuRateLabelIds[4] = {CuView::kStartRateLabelId, CuView::kMaxRateLabelId, CuView::kRateLabelId,
                                    CuView::kTimeoutLabelId};

// Protocol code by radio, per port; -1 where the port has no such code.
// Code 4 on port 1 is that port's "off" value, as 3 is on port 2.
constexpr int kCuCodes[2][CuView::RadioCount] = {{2, 1, 0, 3, 4}, {2, 1, 0, 4, 3}};

constexpr const char* kCuTimeoutTexts = "0.5 s~1 s~1.5 s~2 s~2.5 s~3 s~5 s~10 s";
constexpr unsigned kCuSlave9BitText = 27865;

} // namespace

// --- the groups

void CommunicationSetupCUView::GroupHelper::show(bool shown)
{
    for (int id : m_ids)
        m_view.show(id, shown);
}

void CommunicationSetupCUView::GroupHelper::enable(bool enabled)
{
    // The box itself stays enabled, as its frame and caption read.
    for (std::size_t i = 1; i < m_ids.size(); ++i)
        m_view.enableItem(m_ids[i], enabled);
}

void CommunicationSetupCUView::GroupHelper::moveBy(int dy)
{
    if (dy == 0)
        return;
    for (int id : m_ids)
        m_view.shiftSubDialog(m_view.contentControl(id), dy);
}

ui::Window* CommunicationSetupCUView::GroupHelper::box() const
{
    return m_view.contentControl(m_ids.front());
}

// --- template and construction

void CommunicationSetupCUView::registerTemplate()
{
    using ui::ItemKind;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 262;
    t.cy = 270;
    t.style = ui::WS_CHILD;
    addProtocolRadios(t.items, {{kAutodetectId, "Autodetect"},
                                {kIecId, "IEC 62056-21"},
                                {kDlmsId, "dlms (HDLC)"},
                                {kIec60870Id, "Subset IEC 60870"},
                                {kNoProtocolId, "no protocol"}});
    addRateRows(t.items, kCuRateLabelIds, kCuRateIds, 104, 190);
    t.items.insert(t.items.end(), {
        {ItemKind::Static, kDelayLabelId, "dlms Response Delay", 84, 62, 104, 8, kShown},
        {ItemKind::Edit, kDelayId, "", 190, 60, 56, 12, kNumberEdit},
        {ItemKind::Static, kDelayUnitId, "ms", 248, 62, 10, 8, kShown},
        {ItemKind::Button, kSeparatorId, "", 4, 76, 242, 2, kGroupBox},
        {ItemKind::Button, kModeGroupId, "Operating Mode", 4, 82, 242, 56, kGroupBox},
        {ItemKind::Button, kSlaveId, "Slave", 10, 92, 160, 10, kRadio | ui::WS_GROUP},
        {ItemKind::Button, kMasterId, "Master", 10, 103, 160, 10, kRadio},
        {ItemKind::Button, kBaudSwitchId, "Master with baudswitch", 10, 114, 160, 10, kRadio},
        {ItemKind::Button, kMaster9BitId, "Master 9 Bit", 10, 125, 160, 10, kRadio},
        {ItemKind::Button, kAccessGroupId, "Access Protection", 4, 142, 242, 34, kGroupBox},
        {ItemKind::Button, kIecAddressId, "protected with IEC address", 10, 152, 160, 10, kCheckBox | ui::WS_GROUP},
        {ItemKind::Button, kHdlcAddressId, "protected with HDLC address", 10, 163, 160, 10, kCheckBox},
        {ItemKind::Button, kHandshakeGroupId, "Handshake", 4, 180, 242, 34, kGroupBox},
        {ItemKind::Button, kDtrId, "DTR Line enabled", 10, 190, 160, 10, kCheckBox | ui::WS_GROUP},
        {ItemKind::Button, kCtsId, "CTS line enabled", 10, 201, 160, 10, kCheckBox},
        {ItemKind::Button, kParityGroupId, "Parity", 4, 218, 242, 56, kGroupBox},
        {ItemKind::Button, kSoftParityId, "Softparity", 10, 228, 160, 10, kRadio | ui::WS_GROUP},
        {ItemKind::Button, kNoParityId, "No parity", 10, 239, 160, 10, kRadio},
        {ItemKind::Button, kParityEnabledId, "Enabled", 10, 250, 160, 10, kRadio},
        {ItemKind::Button, kParityDisabledId, "Disabled", 10, 261, 160, 10, kRadio},
    });
    ui::registerDialogTemplate(t);
}

CommunicationSetupCUView::CommunicationSetupCUView(CommunicationSetupCUModel* model, ui::Window* parent)
    : CommunicationSetupForm(model, parent,
                             {{kAutodetectId, kIecId, kDlmsId, kIec60870Id},
                              {std::begin(kCuRateIds), std::end(kCuRateIds)},
                              {kDelayId}})
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    setUpRateBoxes(*model, kCuTimeoutTexts, -1);
    m_delay.subclass(*content, kDelayId);
    m_delay.setKeyFilter(1);

    m_groups.reserve(GroupCount);
    m_groups.emplace_back(*this, std::initializer_list<int> {kAccessGroupId, kIecAddressId, kHdlcAddressId});
    m_groups.emplace_back(*this, std::initializer_list<int> {kHandshakeGroupId, kDtrId, kCtsId});
    m_groups.emplace_back(*this, std::initializer_list<int> {kParityGroupId, kSoftParityId, kNoParityId,
                                                             kParityEnabledId, kParityDisabledId});
    m_groups.emplace_back(*this,
                          std::initializer_list<int> {kModeGroupId, kSlaveId, kMasterId, kBaudSwitchId, kMaster9BitId});

    const auto offset = [this](int a, int b) { return getVerticalOffset(contentControl(a), contentControl(b)); };
    m_radioTop = contentControl(kAutodetectId)->getRect().top;
    m_rowTop = contentControl(kStartRateId)->getRect().top;
    m_rowStep = offset(kIecId, kAutodetectId) + 3;
    m_radioStep = m_rowStep;
    m_modeHeight = offset(kAccessGroupId, kModeGroupId);
    m_accessHeight = offset(kHandshakeGroupId, kAccessGroupId);
    m_handshakeHeight = offset(kParityGroupId, kHandshakeGroupId);
    m_checkRow = offset(kHdlcAddressId, kIecAddressId);
    const int radioRow = offset(kMasterId, kSlaveId);
    const int variant = model->getMBusModeKind();
    m_modeShrink = variant == 2 || variant == 4 ? radioRow * 2 - 3 : variant == 5 ? radioRow : 0;

    layoutGroups(true);
    if (const RangeSpec* range = model->getRangeSpec(0)) {
        m_delay.setRangeSpec(range);
        addToolTip(contentControl(kDelayId), range->getRangeText(0));
    }
    layoutProtocolRadios();
}

CommunicationSetupCUModel* CommunicationSetupCUView::unitModel() const
{
    return dynamic_cast<CommunicationSetupCUModel*>(getRes2ndGenModel());
}

int CommunicationSetupCUView::port() const
{
    const CommunicationSetupCUModel* m = unitModel();
    return m ? m->getSetupObjectNumber() : 0;
}

GroupComboBox& CommunicationSetupCUView::rateBox(int id)
{
    for (int i = 0; i < 4; ++i)
        if (kCuRateIds[i] == id)
            return m_rates[i];
    return m_rates[0];
}

int CommunicationSetupCUView::radioOfCode(int port, int code)
{
    if (port != 1 && port != 2)
        return -1;
    for (int i = 0; i < RadioCount; ++i)
        if (kCuCodes[port - 1][i] == code)
            return i;
    return -1;
}

int CommunicationSetupCUView::codeOfRadio(int port, int radio)
{
    if ((port != 1 && port != 2) || radio < 0 || radio >= RadioCount)
        return 0;
    return kCuCodes[port - 1][radio];
}

int CommunicationSetupCUView::getProtocolRadio() const
{
    return checkedIndex(kCuRadioIds, RadioCount);
}

// --- value text

CString CommunicationSetupCUView::getValueString() const
{
    const int radio = getProtocolRadio();
    const int code = radio >= 0 ? codeOfRadio(port(), radio) : m_shownCode;
    const auto index = [](int i) { return int64ToString(i < 0 ? 0 : i); };
    return valueText::join({int64ToString(code), m_rates[0].getValue(), m_rates[1].getValue(), m_rates[2].getValue(),
                            m_rates[3].getValue(), m_delay.getText(), checkText(kIecAddressId), checkText(kHdlcAddressId),
                            index(checkedIndex(kCuParityIds, 4)), index(checkedIndex(kCuModeIds, 4)), checkText(kDtrId),
                            checkText(kCtsId)});
}

void CommunicationSetupCUView::refreshFromModel(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    const auto field = [&fields](std::size_t i) { return valueText::fieldAt(fields, i); };
    const auto on = [&field](std::size_t i) { return stringToInt(field(i)) > 0; };
    const int code = stringToInt(field(0));
    const int radio = radioOfCode(port(), code);
    if (radio >= 0) {
        checkOnly(kCuRadioIds, RadioCount, radio);
        m_shownCode = code;
    }
    for (int i = 0; i < 4; ++i)
        m_rates[i].selectValue(field(static_cast<std::size_t>(i) + 1));
    m_delay.setText(field(5));
    check(kIecAddressId, on(6));
    check(kHdlcAddressId, on(7));
    checkOnly(kCuParityIds, 4, stringToInt(field(8)));
    checkOnly(kCuModeIds, 4, stringToInt(field(9)));
    // 1 is a line that is on, as the unit stores it.
    check(kDtrId, on(10));
    check(kCtsId, on(11));
    layoutProtocolRadios();
    relayoutRows(true);
}

void CommunicationSetupCUView::afterRefresh()
{
    // A refresh that found the form already showing the model's text still
    // re-lays the rows: the model's rules may have changed.
    relayoutRows(true);
}

// --- layout

void CommunicationSetupCUView::layoutProtocolRadios()
{
    const CommunicationSetupCUModel* m = unitModel();
    if (!m)
        return;
    const bool noProtocol = getProtocolRadio() == NoProtocol;
    if (m->isHardwareId30()) {
        show(kAutodetectId, false);
        show(kIecId, false);
        int row = 0;
        const bool dlms = m->isProtocolChoiceOpen();
        show(kDlmsId, dlms);
        if (dlms)
            placeRadioAt(kDlmsId, row++);
        show(kIec60870Id, true);
        placeRadioAt(kIec60870Id, row++);
        placeRadioAt(kNoProtocolId, row);
    } else {
        show(kIec60870Id, false);
        for (int id : {kAutodetectId, kIecId, kDlmsId})
            show(id, true);
        placeRadioAt(kAutodetectId, 0);
        placeRadioAt(kIecId, 1);
        placeRadioAt(kDlmsId, 2);
        placeRadioAt(kNoProtocolId, 3);
    }
    show(kNoProtocolId, noProtocol);
}

void CommunicationSetupCUView::placeRow(int rowIndex, int position)
{
    const int rowIds[5][3] = {{kStartRateId, kStartRateLabelId, 0},
                              {kMaxRateId, kMaxRateLabelId, 0},
                              {kRateId, kRateLabelId, 0},
                              {kTimeoutId, kTimeoutLabelId, 0},
                              {kDelayId, kDelayLabelId, kDelayUnitId}};
    placeRowAt(rowIds[rowIndex], position);
}

void CommunicationSetupCUView::relayoutRows(bool move)
{
    CommunicationSetupCUModel* m = unitModel();
    if (!m || !getContentDialog())
        return;
    const int radio = getProtocolRadio();
    const int p = radio >= 0 ? codeOfRadio(port(), radio) : m_shownCode;
    const bool modem = m->usesModemSpeed();
    const bool shownRows[5] = {m->hasStartBaudRate(p), m->hasMaxBaudRate(p), m->hasSpeed(p) || modem,
                               m->hasInterCharacterTimeout(p), m->hasResponseDelay(-1)};
    for (int i = 0; i < 4; ++i) {
        show(kCuRateIds[i], shownRows[i]);
        show(kCuRateLabelIds[i], shownRows[i]);
    }
    for (int id : {kDelayId, kDelayLabelId, kDelayUnitId})
        show(id, shownRows[4]);
    setItemText(kRateLabelId, m->getResourceText(m->getSpeedLabelText()));
    if (move) {
        for (int row = 0; row < 5; ++row)
            placeRow(row, 0);
        int position = shownRows[0] ? 1 : 0;
        for (int row = 1; row < 5; ++row)
            if (shownRows[row])
                placeRow(row, position++);
    }

    GroupComboBox& start = m_rates[0];
    GroupComboBox& max = m_rates[1];
    GroupComboBox& rate = m_rates[2];
    const int g = m->getStartBaudRateGroup();
    const auto from = [m](GroupComboBox& box) { return m->getMaxBaudRateGroup(stringToInt(box.getValue())); };
    switch (radio) {
    case Autodetect:
        start.selectGroup(g);
        rate.selectGroup(g);
        if (modem) {
            max.selectGroup(g);
            max.selectValue(start.getValue());
        } else {
            max.selectGroup(from(rate));
            const CString value = rate.getValue();
            max.selectValue(value);
            start.selectValue(value);
        }
        break;
    case Iec:
        start.selectGroup(g);
        rate.selectGroup(g);
        if (modem) {
            max.selectGroup(g);
            max.selectValue(start.getValue());
        } else {
            rateFollowsMaximum(from(start));
        }
        break;
    case Dlms:
        rate.selectGroup(g);
        if (modem) {
            max.selectGroup(g);
            max.selectValue(start.getValue());
        } else {
            selectOneRateGroup(g);
        }
        break;
    case Iec60870:
        selectOneRateGroup(g);
        show(kNoProtocolId, false);
        break;
    case NoProtocol:
        if (m->getMBusModeKind() == 2)
            for (GroupComboBox* b : {&start, &max, &rate})
                b->selectGroup(g);
        break;
    default: break;
    }
    layoutGroups(true);
    enableControls(m_editable);
}

void CommunicationSetupCUView::layoutGroups(bool firstPass)
{
    const CommunicationSetupCUModel* m = unitModel();
    if (!m || m_groups.size() != GroupCount)
        return;
    const int v = m->getMBusModeKind();
    const int a = m->getAccessProtectionKind();
    const bool h = m->hasHandshakeLines();
    const int q = m->getParityKind();
    GroupHelper& mode = m_groups[ModeGroup];
    GroupHelper& access = m_groups[AccessGroup];
    GroupHelper& handshake = m_groups[HandshakeGroup];
    GroupHelper& parity = m_groups[ParityGroup];
    mode.show(v != 0);
    access.show(a != 0);
    handshake.show(h);
    parity.show(q != 0);
    const auto fitBelow = [this](int groupId, int lowestId) {
        fitWindowBelow(contentControl(groupId), contentControl(lowestId));
    };

    if (v != 0) {
        if (v == 3) {
            fitBelow(kModeGroupId, kMaster9BitId);
        } else if (v == 2 || v == 4) {
            if (v == 4)
                setItemText(kMasterId, m->getResourceText(kCuSlave9BitText));
            show(kBaudSwitchId, false);
            show(kMaster9BitId, false);
            fitBelow(kModeGroupId, kMasterId);
        } else if (v == 5) {
            for (int id : {kMasterId, kBaudSwitchId, kMaster9BitId})
                show(id, false);
            fitBelow(kModeGroupId, kSlaveId);
        }
    }
    if (a == 2) {
        show(kHdlcAddressId, false);
        fitBelow(kAccessGroupId, kIecAddressId);
    }
    if (q == 4) {
        show(kParityEnabledId, false);
        show(kParityDisabledId, false);
        fitBelow(kParityGroupId, kNoParityId);
    } else if (q == 7) {
        show(kSoftParityId, false);
        show(kNoParityId, false);
        const int up = getVerticalOffset(contentControl(kSoftParityId), contentControl(kParityEnabledId));
        shiftSubDialog(contentControl(kParityEnabledId), up);
        shiftSubDialog(contentControl(kParityDisabledId), up);
        fitBelow(kParityGroupId, kParityDisabledId);
    }

    if (firstPass && m_once) {
        m_once = false;
        const int modeUp = v != 0 ? m_modeShrink : m_modeHeight;
        for (GroupHelper* g : {&access, &handshake, &parity})
            g->moveBy(-modeUp);
        if (a == 0) {
            handshake.moveBy(-m_accessHeight);
            parity.moveBy(-m_accessHeight);
        } else if (a == 2) {
            handshake.moveBy(-m_checkRow);
            parity.moveBy(-m_checkRow);
        }
        if (!h)
            parity.moveBy(-m_handshakeHeight);
    }
    if (isModelValid()) {
        ui::Window* last = q != 0 ? parity.box()
                           : h    ? handshake.box()
                           : a    ? access.box()
                           : v    ? mode.box()
                                  : contentControl(kSeparatorId);
        fitDialogHeight(last);
    }

    if (a != 0) {
        if (a == 2)
            show(kHdlcAddressId, false);
        if (a == 2 && !m->isAccessProtectionShown())
            access.show(false);
    }
}

// --- enabling

void CommunicationSetupCUView::enableControls(bool enable)
{
    const CommunicationSetupCUModel* m = unitModel();
    if (!m || !getContentDialog())
        return;
    const bool e = enable;
    m_editable = e;
    const int radio = getProtocolRadio();
    enableItem(kAutodetectId, e && m->isAutodetectAllowed());
    enableItem(kIecId, e && m->isNotHardwareId30Idle());
    enableItem(kDlmsId, e && m->isProtocolChoiceOpen());
    enableItem(kIec60870Id, e && m->isHardwareId30());
    enableItem(kNoProtocolId, e && radio == NoProtocol);
    for (GroupComboBox& b : m_rates)
        b.enable(e);
    m_delay.enable(e);

    const int q = m->getParityKind();
    GroupHelper& parity = m_groups[ParityGroup];
    parity.enable(q == 4 ? e && m->isParityShown() : e);
    if (q == 7) {
        enableItem(kNoParityId, false);
        enableItem(kSoftParityId, false);
        enableItem(kParityEnabledId, e);
        enableItem(kParityDisabledId, e);
    }
    const int a = m->getAccessProtectionKind();
    m_groups[AccessGroup].enable(a == 2 ? e && (radio == Autodetect || radio == Iec) : e);
    enableItem(kIecAddressId, e && m->isAccessProtectionShown());
    enableItem(kHdlcAddressId, e && m->hasAccessProtectionWithoutOffProtocol());
    m_groups[HandshakeGroup].enable(e);

    switch (m->getMBusModeKind()) {
    case 2:
    case 4:
        enableItem(kSlaveId, e);
        enableItem(kMasterId, e);
        enableItem(kBaudSwitchId, false);
        enableItem(kMaster9BitId, false);
        break;
    case 3:
        enableItem(kSlaveId, e);
        enableItem(kMasterId, e);
        enableItem(kMaster9BitId, e);
        enableItem(kBaudSwitchId, false);
        break;
    case 5:
        for (int id : kCuModeIds)
            enableItem(id, false);
        break;
    default:
        // A read-only group must not leave its modes open.
        for (int id : kCuModeIds)
            enableItem(id, e);
        break;
    }
}

// --- handlers

void CommunicationSetupCUView::onOperatingMode()
{
    CommunicationSetupCUModel* m = unitModel();
    if (!m)
        return;
    const int mode = checkedIndex(kCuModeIds, 4);
    int protocol = -1;
    int parityIndex = -1;
    switch (m->getMBusModeKind()) {
    case 1:
        if (mode == 1 || mode == 3)
            protocol = Autodetect;
        else if (mode == 2)
            protocol = Iec;
        break;
    case 2:
        if (mode == 0)
            protocol = Autodetect;
        else if (mode == 1)
            protocol = m->isThresholdReached(CommunicationSetupCUModel::A) ? Autodetect : NoProtocol;
        break;
    case 3:
        if (mode == 1 || mode == 2)
            protocol = Autodetect;
        break;
    case 4:
        if (mode == 0)
            parityIndex = 1;
        break;
    default: break;
    }
    if (protocol >= 0 && protocol != getProtocolRadio())
        checkOnly(kCuRadioIds, RadioCount, protocol);
    if (parityIndex >= 0)
        checkOnly(kCuParityIds, 4, parityIndex);
    notifyValueChanged();
    // What the report left unwritten goes to the model after this handler:
    // applying it now would refresh this form from inside its own click.
    if (m->getValueString() != getValueString())
        postToView([this] {
            if (CommunicationSetupCUModel* now = unitModel())
                now->applyValueString(getValueString());
        });
    layoutGroups(false);
    layoutProtocolRadios();
    relayoutRows(true);
}

void CommunicationSetupCUView::onProtocolClicked()
{
    layoutProtocolRadios();
    relayoutRows(true);
}

void CommunicationSetupCUView::onRatesChanged()
{
    relayoutRows(false);
}

void CommunicationSetupCUView::onOtherNotify(const ui::Notification& n)
{
    if (n.code != ui::BN_CLICKED)
        return;
    switch (n.id) {
    case kSlaveId:
    case kMasterId:
    case kBaudSwitchId:
    case kMaster9BitId: onOperatingMode(); break;
    case kIecAddressId:
    case kHdlcAddressId:
    case kDtrId:
    case kCtsId:
    case kSoftParityId:
    case kNoParityId:
    case kParityEnabledId:
    case kParityDisabledId: notifyValueChanged(); break;
    default: break;
    }
}
