/*
 * Edits one M-Bus device channel as a text of twelve joined fields. refreshFromModel() splits that
 * text into the controls, and getValueString() builds it again from the controls plus two things
 * held in members: a field that is only passed through, and the device code at the end of the
 * configuration id. User input arrives in onContentNotify(), which updates the dependent controls
 * first and calls notifyValueChanged() last. The preset has no field of its own; it is recognised
 * from unit, VIF, DIF and scaler. m_refreshing is raised while code writes to the edits, so that
 * those writes are not reported as user input.
 */
#include "views/forms/communication/MBUSConfigurationView.h"

#include <algorithm>
#include <cstdint>

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "ui/Dialog.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/communication/MBUSConfigurationModel.h"
#include "viewmodelcat/resourcemodelbased/communication/MBusDeviceList.h"

namespace {

// The four numbers identify a preset together: rows 2, 3 and 10 share unit, scaler and vif and
// differ in dif alone (76, 12 and 4). A row's position is its value in the preset list, so moving
// or adding rows also affects mbusUnitGroupOf() and the limit of 15 in preset() and
// presetFromCoding().
struct MBusPreset {
    int unit, scaler, dif, vif;
    const char* text;
    const char* resolution;
};

// Index = preset value; 0 is "user defined" and fixes nothing.
constexpr MBusPreset kMBusPresets[15] = {
    {0, 0, 0, 0, "user defined", ""},
    {13, -3, 76, 147, "uncorrected volume, stored value (00000.000 m3)", "00000.000 m3"},
    {14, -3, 76, 19, "corrected volume, stored value (00000.000 m3)", "00000.000 m3"},
    {14, -3, 12, 19, "corrected volume (00000.000 m3)", "00000.000 m3"},
    {14, -2, 12, 20, "corrected volume (000000.00 m3)", "000000.00 m3"},
    {25, 7, 12, 15, "energy (000000.00 GJ)", "000000.00 GJ"},
    {30, 1, 12, 4, "active energy (000000.00 kWh)", "00000.00 kWh"},
    {30, 0, 12, 3, "active energy (00000.000 kWh)", "00000.000 kWh"},
    {14, -1, 12, 21, "corrected volume (0000000.0 m3)", "0000000.0 m3"},
    {14, 0, 12, 22, "corrected volume (00000000 m3)", "00000000 m3"},
    {14, -3, 4, 19, "corrected volume, integer value (00000.000 m3)", "00000.000 m3"},
    {25, 6, 12, 14, "energy (00000000 MJ)", "00000000 MJ"},
    {25, 7, 76, 15, "energy, stored value (000000.00 GJ)", "000000.00 GJ"},
    {30, 3, 12, 6, "active energy (00000000 kWh)", "00000000 kWh"},
    {30, 4, 12, 7, "active energy (000000.00 MWh)", "000000.00 MWh"},
};

constexpr unsigned kMBusUserDefinedText = 27861;
// Stands for a channel without a catalogue device. It has three characters like any accepted
// device code, so an id built with it keeps its length.
constexpr const char* kMBusNoDevice = "000";

// Reduces a number to its low eight bits, so that texts differing only above them compare equal:
// "403" gives 147, just as "147" does.
int mbusByteOf(const CString& text)
{
    return stringToInt(text) & 0xFF;
}

// Reads the low byte as a two's complement number, so "253" and "-3" both give -3. The preset
// table holds its scalers signed, and either spelling has to match it.
int mbusSignedByteOf(const CString& text)
{
    return static_cast<std::int8_t>(stringToInt(text) & 0xFF);
}

// The unit group that a preset's unit leaves to the user.
int mbusUnitGroupOf(int preset)
{
    // The groups follow the unit column of the table: unit 13 gives group 1, 14 gives 2, 25 gives
    // 3 and 30 gives 4. A new preset needs a case here too, or it ends in group 0 like the
    // user-defined one.
    switch (preset) {
    case 1: return 1;
    case 5:
    case 11:
    case 12: return 3;
    case 6:
    case 7:
    case 13:
    case 14: return 4;
    case 2:
    case 3:
    case 4:
    case 8:
    case 9:
    case 10: return 2;
    default: return 0;
    }
}

CString mbusPresetTexts()
{
    // The texts are joined in table order with '~', the separator that the constructor passes to
    // setItemTexts(). A '~' inside a preset's text would split it into two items and shift the
    // ones after it.
    CString texts;
    for (const MBusPreset& p : kMBusPresets)
        texts += CString(texts.IsEmpty() ? "" : "~") + p.text;
    return texts;
}

} // namespace

void MBUSConfigurationView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style input = shown | ui::WS_TABSTOP;
    constexpr ui::Style list = input | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST;
    constexpr ui::Style edit = input | ui::WS_BORDER | ui::ES_AUTOHSCROLL;
    // Without WS_TABSTOP the Tab key passes over these fields, which are filled by code and not by
    // the user.
    constexpr ui::Style readOnly = shown | ui::WS_BORDER | ui::ES_AUTOHSCROLL | ui::ES_READONLY;
    constexpr ui::Style check = input | ui::BS_AUTOCHECKBOX;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 320;
    t.cy = 180;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Button, kPredefinedId, "predefined", 4, 4, 60, 10, check},
        {ItemKind::ComboBox, kCatalogueId, "", 70, 2, 200, 100, list},
        {ItemKind::Button, kLoadId, "Load", 274, 2, 40, 14, input},
        {ItemKind::Static, ui::IDC_STATIC, "Device", 4, 22, 60, 8, shown},
        {ItemKind::Edit, kDeviceId, "", 70, 20, 244, 12, readOnly},
        {ItemKind::Static, ui::IDC_STATIC, "Medium", 4, 38, 60, 8, shown},
        {ItemKind::ComboBox, kMediumId, "", 70, 36, 100, 100, list},
        {ItemKind::Static, ui::IDC_STATIC, "M-Bus Value", 4, 54, 60, 8, shown},
        {ItemKind::ComboBox, kPresetId, "", 70, 52, 244, 150, list},
        {ItemKind::Static, ui::IDC_STATIC, "DIF", 4, 70, 60, 8, shown},
        {ItemKind::Edit, kDifId, "", 70, 68, 40, 12, edit | ui::ES_NUMBER},
        {ItemKind::Edit, kDifHexId, "", 114, 68, 24, 12, readOnly},
        {ItemKind::Static, ui::IDC_STATIC, "VIF", 150, 70, 26, 8, shown},
        {ItemKind::Edit, kVifId, "", 180, 68, 40, 12, edit | ui::ES_NUMBER},
        {ItemKind::Edit, kVifHexId, "", 224, 68, 24, 12, readOnly},
        {ItemKind::Static, ui::IDC_STATIC, "Unit", 4, 86, 60, 8, shown},
        {ItemKind::ComboBox, kUnitId, "", 70, 84, 100, 100, list},
        {ItemKind::Static, ui::IDC_STATIC, "Scaler", 180, 86, 30, 8, shown},
        {ItemKind::Edit, kScalerId, "", 214, 84, 34, 12, edit},
        {ItemKind::Static, ui::IDC_STATIC, "Resolution", 4, 102, 60, 8, shown},
        {ItemKind::Edit, kResolutionId, "", 70, 100, 100, 12, readOnly},
        {ItemKind::Static, ui::IDC_STATIC, "Real Time Clock", 4, 118, 60, 8, shown},
        {ItemKind::Button, kClockId, "", 70, 118, 12, 10, check},
        {ItemKind::Static, kClockFormatLabelId, "Clock Format", 150, 118, 60, 8, shown},
        {ItemKind::ComboBox, kClockFormatId, "", 214, 116, 60, 100, list},
        {ItemKind::Static, ui::IDC_STATIC, "Disconnector", 4, 134, 60, 8, shown},
        {ItemKind::Button, kDisconnectorId, "", 70, 134, 12, 10, check},
        {ItemKind::Static, ui::IDC_STATIC, "Configuration ID", 4, 150, 60, 8, shown},
        {ItemKind::Edit, kConfigurationId, "", 70, 148, 60, 12, readOnly},
        {ItemKind::Static, ui::IDC_STATIC, "M-BUS Address", 4, 166, 60, 8, shown},
        {ItemKind::ComboBox, kAddressId, "", 70, 164, 40, 120, list},
    };
    ui::registerDialogTemplate(t);
}

MBUSConfigurationView::MBUSConfigurationView(MBUSConfigurationModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, false)
{
    // Fills the lists and attaches groups and ranges; the field values themselves are set by
    // refreshFromModel(). Only the catalogue list takes its selection here, from the device code
    // in the model's current text.
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    const auto bind = [&](GroupComboBox& b, int id, const char* texts, int table) {
        b.subclass(*content, id);
        b.setItemTexts(texts, '~');
        b.setGroupSpec(model->getGroupSpec(table));
    };
    bind(m_medium, kMediumId, "unknown~gas~heat~water~electricity~switched off", 0);
    bind(m_unit, kUnitId, "m3~m3 (corrected volume)~J~Wh", 1);
    bind(m_clockFormat, kClockFormatId, "Type I~Type F~Type G~Type J", 2);
    // mbusPresetTexts() returns a temporary string that lives until bind() returns, so bind() may
    // use the pointer during the call but must not keep it.
    bind(m_preset, kPresetId, mbusPresetTexts(), 3);
    m_preset.selectGroup(0);
    m_clockFormat.selectGroup(0);
    m_dif.subclass(*content, kDifId);
    m_vif.subclass(*content, kVifId);
    m_scaler.subclass(*content, kScalerId);
    m_scaler.setRangeSpec(model->getRangeSpec(0));
    // DIF and VIF share range 1, while the scaler has range 0 to itself.
    m_dif.setRangeSpec(model->getRangeSpec(1));
    m_vif.setRangeSpec(model->getRangeSpec(1));
    if (auto* address = content->getItemAs<ui::ComboBox>(kAddressId))
        for (int i = 0; i <= 255; ++i)
            address->addString(int64ToString(i).GetString());

    MBusDeviceList* catalogue = MBusDeviceList::getInstance();
    auto* list = content->getItemAs<ui::ComboBox>(kCatalogueId);
    const std::vector<CString> fields = valueText::split(model->getValueString());
    const CString id = valueText::fieldAt(fields, 7);
    // Characters 5 to 7 of the id are the device code. An id longer than eight characters, or a
    // code the catalogue does not know, falls back to entry 0.
    int wanted = id.GetLength() <= 8 ? std::max(0, catalogue->findByConfigId(id.Mid(5, 3))) : 0;
    const int count = catalogue->getCount();
    int skipped = 0;
    for (int i = 0; i < count && list; ++i) {
        const CString line = catalogue->getDeviceLine(i, true);
        // Entries with an empty line are left out, so list positions fall behind catalogue
        // indexes. Those ahead of the wanted entry are counted: with wanted 5 and entries 1 and 3
        // empty, skipped is 2 and position 3 is selected.
        if (line.IsEmpty()) {
            if (i < wanted)
                ++skipped;
            continue;
        }
        list->addString(ui::toUtf8(line));
    }
    if (list)
        list->setCurSel(wanted - skipped);
}

MBUSConfigurationModel* MBUSConfigurationView::configurationModel() const
{
    // Gives null when there is no model or it has another type, so callers must test the result.
    return dynamic_cast<MBUSConfigurationModel*>(getRes2ndGenModel());
}

GroupComboBox& MBUSConfigurationView::box(int id)
{
    switch (id) {
    case kMediumId: return m_medium;
    case kUnitId: return m_unit;
    case kClockFormatId: return m_clockFormat;
    // Any id without a case of its own gets the preset list.
    default: return m_preset;
    }
}

bool MBUSConfigurationView::isVersionT24Plus() const
{
    const DD_Helper* h = getDeviceDescriptionHelper();
    // Without a description helper the answer is false, and enableControls() then hides the clock
    // format and disables the predefined box.
    return h && h->versions().isVersionTAbove23();
}

int MBUSConfigurationView::preset() const
{
    const int p = stringToInt(m_preset.getValue());
    // A value outside the table counts as user defined, which keeps the result usable as an index
    // into kMBusPresets.
    return p >= 0 && p < 15 ? p : 0;
}

int MBUSConfigurationView::presetFromCoding(int unit, int vif, int dif, int scaler)
{
    // The scaler may arrive as -3 or as 253; both become -3, as in the table. Unit 14, VIF 19, DIF
    // 12 and scaler 253 thus give preset 3. The other three numbers are compared as they are, so
    // callers reduce them to bytes first.
    const int s = static_cast<std::int8_t>(scaler & 0xFF);
    for (int p = 1; p < 15; ++p)
        if (const MBusPreset& x = kMBusPresets[p]; x.unit == unit && x.vif == vif && x.dif == dif && x.scaler == s)
            return p;
    return 0;
}

CString MBUSConfigurationView::composeConfigurationId(const CString& medium, bool clock, bool disconnector,
                                                      const CString& clockFormat, const CString& code)
{
    const int m = stringToInt(medium);
    // Medium "7" with a clock, no disconnector, format "0" and code "000" gives "GCdNI000". A
    // medium without a letter, 0 among them, gets 'n'.
    const char letter = m == 1 ? 'E' : m == 6 ? 'H' : m == 7 ? 'G' : m == 8 ? 'W' : m == 9 ? 'X' : 'n';
    static constexpr char kFormats[] = {'I', 'F', 'G', 'J'};
    // Empty text becomes -1 and ends as '?', so it cannot be mistaken for format 0, which is
    // written 'I'.
    const int f = clockFormat.IsEmpty() ? -1 : stringToInt(clockFormat);
    CString id;
    id += letter;
    id += clock ? 'C' : 'c';
    id += disconnector ? 'D' : 'd';
    id += 'N';
    // An unknown format keeps the id's length: the device code stays in place.
    id += f >= 0 && f <= 3 ? kFormats[f] : '?';
    // A code of another length would change the length of the id and spoil what code() cuts out of
    // it, so "000" takes its place.
    id += code.GetLength() == 3 ? code : CString(kMBusNoDevice);
    return id;
}

// --- value text

CString MBUSConfigurationView::getValueString() const
{
    // The id is composed from the controls as they stand now; only the device code comes from
    // m_configId.
    const CString id = composeConfigurationId(m_medium.getValue(), isChecked(kClockId), isChecked(kDisconnectorId),
                                              m_clockFormat.getValue(), code());
    const auto* address = getContentDialog() ? getContentDialog()->getItemAs<ui::ComboBox>(kAddressId) : nullptr;
    // The order must match the indexes in refreshFromModel(). The fixed "0" is field 4, which
    // refreshFromModel() does not read.
    return valueText::join({m_medium.getValue(), m_unit.getValue(), m_kept, CString(isChecked(kClockId) ? "1" : "0"),
                            "0", CString(isChecked(kDisconnectorId) ? "1" : "0"), m_clockFormat.getValue(), id,
                            m_dif.getText(), m_vif.getText(), m_scaler.getText(),
                            int64ToString(address ? std::max(0, address->getCurSel()) : 0)});
}

void MBUSConfigurationView::refreshFromModel(const CString& text)
{
    if (!getContentDialog())
        return;
    // Raised before the first setText(), because the EN_CHANGE handler would otherwise report
    // half-restored fields as user input.
    m_refreshing = true;
    const std::vector<CString> fields = valueText::split(text);
    const auto field = [&fields](std::size_t i) { return valueText::fieldAt(fields, i); };
    m_medium.selectValue(field(0));
    // Group 0 is chosen before the unit, since the group left by an earlier preset may not fit the
    // new value. updateDeviceAndUnit() narrows it again below.
    m_unit.selectGroup(0);
    m_unit.selectValue(field(1));
    // This field has no control. It is held only so that getValueString() can write it back
    // unchanged.
    m_kept = field(2);
    check(kClockId, field(3) == "1");
    check(kDisconnectorId, field(5) == "1");
    m_clockFormat.selectValue(field(6));
    // Must be set before code() is used below, because code() reads the device code out of
    // m_configId.
    m_configId = field(7);
    m_dif.setText(field(8));
    m_vif.setText(field(9));
    m_scaler.setText(field(10));
    if (auto* address = getContentDialog()->getItemAs<ui::ComboBox>(kAddressId)) {
        const int index = stringToInt(field(11));
        address->setCurSel(index >= 0 && index <= 255 ? index : -1);
    }
    // A channel counts as predefined only if its code has three characters, is not "000" and is
    // found in the catalogue. An id with an unknown code is treated as entered by hand.
    m_predefined = code() != kMBusNoDevice && code().GetLength() == 3 &&
                   MBusDeviceList::getInstance()->findByConfigId(code()) >= 0;
    check(kPredefinedId, m_predefined);
    // The preset is worked out from the incoming text, not from the list, which still shows the
    // previous preset until applyPreset() runs.
    const int p = presetFromCoding(mbusByteOf(field(1)), mbusByteOf(field(9)), mbusByteOf(field(8)),
                                   mbusSignedByteOf(field(10)));
    updateDeviceAndUnit(p);
    applyPreset(p);
    m_refreshing = false;
    // Uses the remembered state, since a refresh may change the preset or the predefined flag, on
    // which the enabling depends, but not whether the view is editable.
    enableControls(m_editable);
}

// --- steps

void MBUSConfigurationView::applyPreset(int p)
{
    // p indexes the preset table and must lie within 0 to 14; preset() and presetFromCoding() both
    // keep to that range.
    m_preset.selectValue(int64ToString(p));
    // The flag is put back to its former value at the end rather than cleared, because
    // refreshFromModel() calls this method with its own guard still raised.
    const bool wasRefreshing = m_refreshing;
    m_refreshing = true;
    setItemText(kResolutionId, kMBusPresets[p].resolution);
    // Preset 0 fixes nothing, so DIF, VIF and scaler keep what the user or the model put there.
    if (p != 0) {
        m_dif.setText(int64ToString(kMBusPresets[p].dif));
        m_vif.setText(int64ToString(kMBusPresets[p].vif));
        m_scaler.setText(int64ToString(kMBusPresets[p].scaler));
    }
    showHex(kDifId, kDifHexId);
    showHex(kVifId, kVifHexId);
    m_refreshing = wasRefreshing;
}

// Brings the device line, the unit group and the configuration id in step with the other controls.
// For a catalogue device the unit group is left alone, because there the preset does not limit the
// unit. The id is rebuilt last and keeps its device code.
void MBUSConfigurationView::updateDeviceAndUnit(int p)
{
    m_medium.selectGroup(1);
    if (m_predefined) {
        setItemText(kDeviceId, MBusDeviceList::getInstance()->getDeviceLineByConfigId(code()));
    } else {
        setItemText(kDeviceId, getRes2ndGenModel()->getResourceText(kMBusUserDefinedText));
        m_unit.selectGroup(mbusUnitGroupOf(p));
    }
    buildConfigurationId(code());
}

void MBUSConfigurationView::buildConfigurationId(const CString& deviceCode)
{
    // Replacing m_configId also replaces what code() returns, so passing "000" here is what
    // separates the channel from its catalogue device.
    m_configId = composeConfigurationId(m_medium.getValue(), isChecked(kClockId), isChecked(kDisconnectorId),
                                        m_clockFormat.getValue(), deviceCode);
    setItemText(kConfigurationId, m_configId);
}

void MBUSConfigurationView::showHex(int editId, int hexId)
{
    const CString text = itemText(editId);
    CString hex;
    // An empty field gets an empty hex field rather than "0"; "147" is shown as "93".
    if (!text.IsEmpty())
        hex.Format("%X", static_cast<unsigned>(stringToInt(text)));
    setItemText(hexId, hex);
}

void MBUSConfigurationView::loadCatalogueDevice(int index, bool withChannelTexts)
{
    MBusDeviceList* catalogue = MBusDeviceList::getInstance();
    const int i = index == -1 ? catalogue->findByConfigId(code()) : index;
    // An index outside the catalogue leaves every control as it was.
    if (i < 0 || i >= catalogue->getCount())
        return;
    m_refreshing = true;
    const CString medium = catalogue->getMedium(i);
    // The names are mapped to the values composeConfigurationId() knows: "Gas" becomes "7" and
    // later the letter 'G'. Any other name becomes "0", and the id then begins with 'n'.
    m_medium.selectValue(medium == "Gas"           ? "7"
                         : medium == "Heat"        ? "6"
                         : medium == "Water"       ? "8"
                         : medium == "Electricity" ? "1"
                                                   : "0");
    setItemText(kDeviceId, catalogue->getDeviceLine(i, false));
    m_dif.setText(int64ToString(mbusByteOf(catalogue->getDif(i))));
    m_vif.setText(int64ToString(mbusByteOf(catalogue->getVif(i))));
    if (catalogue->getRtc(i) == "RTC") {
        check(kClockId, true);
        CString type = catalogue->getFormat(i);
        type.Trim();
        // Only the last letter of the trimmed format counts, so a text ending in 'F' selects value
        // 1. With an unknown ending the format selected before stays.
        const char last = type.IsEmpty() ? '\0' : type[type.GetLength() - 1];
        const char* format = last == 'I' ? "0" : last == 'F' ? "1" : last == 'G' ? "2" : last == 'J' ? "3" : nullptr;
        if (format)
            m_clockFormat.selectValue(format);
    } else {
        check(kClockId, false);
        m_clockFormat.selectValue("0");
    }
    const int unit = mbusByteOf(catalogue->getUnit(i));
    m_unit.selectGroup(0);
    m_unit.selectValue(int64ToString(unit));
    const int scaler = mbusSignedByteOf(catalogue->getScale(i));
    m_scaler.setText(int64ToString(scaler));
    setItemText(kResolutionId, catalogue->getResolution(i));
    // The preset is only selected here. Going through applyPreset() would replace the resolution
    // just taken from the catalogue with the one in the preset table.
    m_preset.selectValue(int64ToString(
        presetFromCoding(unit, mbusByteOf(catalogue->getVif(i)), mbusByteOf(catalogue->getDif(i)), scaler)));
    check(kDisconnectorId, catalogue->getDisconnector(i) == "yes");
    showHex(kDifId, kDifHexId);
    showHex(kVifId, kVifHexId);
    if (withChannelTexts) {
        if (MBUSConfigurationModel* m = configurationModel()) {
            const CString name = m->getResourceName();
            // The last character of the resource name, '1' to '4', chooses which of the entry's
            // four pairs of read and capture texts is used. With any other ending the model
            // receives two empty texts.
            const char n = name.IsEmpty() ? '\0' : name[name.GetLength() - 1];
            CString read, capture;
            switch (n) {
            case '1': read = catalogue->getReadMBusDevice1(i), capture = catalogue->getCaptureMBusDevice1(i); break;
            case '2': read = catalogue->getReadMBusDevice2(i), capture = catalogue->getCaptureMBusDevice2(i); break;
            case '3': read = catalogue->getReadMBusDevice3(i), capture = catalogue->getCaptureMBusDevice3(i); break;
            case '4': read = catalogue->getReadMBusDevice4(i), capture = catalogue->getCaptureMBusDevice4(i); break;
            default: break;
            }
            m->setSchedulerTimes(read, capture);
        }
    }
    m_refreshing = false;
    // Comes last because the id is composed from the medium, clock, disconnector and format set
    // above. It also makes this entry's code the current one.
    buildConfigurationId(catalogue->getConfigId(i));
}

// --- enabling

void MBUSConfigurationView::enableControls(bool enable)
{
    if (!getContentDialog())
        return;
    // Remembered so that refreshes and clock or preset changes can run this method again without
    // knowing the state themselves.
    m_editable = enable;
    // A predefined device locks the fields that can otherwise be entered by hand, as their values
    // come from the catalogue. The address is not part of an entry and follows enable alone.
    const bool e = enable && !m_predefined;
    const bool free = preset() == 0;
    const bool t = isVersionT24Plus();
    enableItem(kClockId, e);
    enableItem(kDisconnectorId, e);
    m_medium.enable(e);
    m_unit.enable(e);
    m_preset.enable(e);
    m_clockFormat.enable(e && isChecked(kClockId));
    // DIF, VIF and scaler open only for preset 0; any other preset dictates them.
    for (StatusEdit* edit : {&m_dif, &m_vif, &m_scaler})
        edit->setEditable(e && free);
    show(kClockFormatId, t);
    show(kClockFormatLabelId, t);
    enableItem(kAddressId, enable);
    enableItem(kPredefinedId, enable && t);
    enableItem(kCatalogueId, enable && m_predefined);
    enableItem(kLoadId, enable && m_predefined);
}

bool MBUSConfigurationView::onContentNotify(const ui::Notification& n)
{
    switch (n.id) {
    case kMediumId:
        if (n.code == ui::CBN_SELCHANGE) {
            updateDeviceAndUnit(preset());
            applyPreset(preset());
            notifyValueChanged();
        }
        break;
    case kClockFormatId:
    case kUnitId:
        if (n.code == ui::CBN_SELCHANGE) {
            updateDeviceAndUnit(preset());
            notifyValueChanged();
        }
        break;
    case kDisconnectorId:
        if (n.code == ui::BN_CLICKED) {
            updateDeviceAndUnit(preset());
            notifyValueChanged();
        }
        break;
    case kClockId:
        if (n.code == ui::BN_CLICKED) {
            // Without a clock the format returns to 0 before the id is rebuilt, so the id then
            // carries 'I' whatever was chosen earlier.
            if (!isChecked(kClockId))
                m_clockFormat.selectValue("0");
            updateDeviceAndUnit(preset());
            enableControls(m_editable);
            notifyValueChanged();
        }
        break;
    case kPresetId:
        if (n.code == ui::CBN_SELCHANGE) {
            const int p = preset();
            applyPreset(p);
            updateDeviceAndUnit(p);
            // Moving to or from preset 0 changes whether DIF, VIF and scaler can be edited.
            enableControls(m_editable);
            notifyValueChanged();
        }
        break;
    case kDifId:
    case kVifId:
    case kScalerId:
        if (n.code == ui::EN_CHANGE) {
            // The hex field follows every change of DIF or VIF, including those made by code; only
            // the notification below is held back.
            if (n.id != kScalerId)
                showHex(n.id, n.id == kDifId ? kDifHexId : kVifHexId);
            const StatusEdit& edit = n.id == kDifId ? m_dif : n.id == kVifId ? m_vif : m_scaler;
            // Reports just valid input typed by the user. Writes made under m_refreshing, or while
            // isApplying() holds, are left out.
            if (!m_refreshing && !isApplying() && edit.isValid())
                notifyValueChanged();
        }
        break;
    case kAddressId:
        if (n.code == ui::CBN_SELCHANGE)
            notifyValueChanged();
        break;
    case kLoadId:
        if (n.code == ui::BN_CLICKED) {
            const CString line = itemText(kCatalogueId);
            // The entry is found through the code in the first three characters of the line, not
            // through the list position, which differs from the catalogue index once empty entries
            // have been left out.
            const int index = line.GetLength() >= 3 ? MBusDeviceList::getInstance()->findByConfigId(line.Left(3)) : -1;
            if (index >= 0) {
                loadCatalogueDevice(index, true);
                notifyValueChanged();
            }
        }
        break;
    case kPredefinedId:
        if (n.code == ui::BN_CLICKED) {
            m_predefined = isChecked(kPredefinedId);
            // Clearing the box drops the device code and is reported at once. Setting it only
            // opens the catalogue list and the Load button; the value is reported when an entry
            // has been loaded.
            if (!m_predefined) {
                setItemText(kDeviceId, getRes2ndGenModel()->getResourceText(kMBusUserDefinedText));
                buildConfigurationId(kMBusNoDevice);
            }
            enableControls(true);
            if (!m_predefined)
                notifyValueChanged();
        }
        break;
    default: break;
    }
    return true;
}
