/*
 * Runs the form in which a user chooses the objects that a profile, log or stored value captures.
 * The constructor sorts the model into a profile kind once, and that kind then steers the fixed
 * entries, the entry limit, the hidden controls and the candidates in the tree. Additions by
 * button, drop or copy go through m_buttons into the list. getValueString composes the state as
 * "names|entries|period choice" and refreshFromModel takes it apart again. After a refresh the
 * capacity, the days and the button states are worked out anew, as they depend on the list's
 * content.
 */
#include "views/forms/monitors/CaptureObjectListView.h"

#include "base/Conversion.h"
#include "base/TextFormat.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DD_ObjectName.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Parameters.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "ui/Dialog.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/monitors/CaptureObjectListModel.h"

namespace {

// Taken out of the candidates of the load profiles when the meter has a class 7 configuration; see
// buildCandidates.
constexpr const char* kClass7Objects = "IVV04,IVV05,IVV06,IVC05,IVC06,IVC07";
// The controls a register selection has no use for.
constexpr int kCountingIds[] = {CaptureObjectListView::kDaysId,          CaptureObjectListView::kDaysLabelId,
                                CaptureObjectListView::kMaxEntriesId,    CaptureObjectListView::kMaxEntriesLabelId,
                                CaptureObjectListView::kEntriesLabelId,  CaptureObjectListView::kEntriesId,
                                CaptureObjectListView::kIntegrationPeriodId, CaptureObjectListView::kSubintervalId,
                                CaptureObjectListView::kPeriodGroupId};

// Skips the leading letter of the version: "B31" gives 31. A version of one character or none
// gives 0.
int versionNumber(const DD_Helper& h)
{
    const CString version = h.getSoftwareVersion();
    return version.GetLength() > 1 ? stringToInt(version.Mid(1)) : 0;
}

} // namespace

void CaptureObjectListView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style input = shown | ui::WS_TABSTOP;
    constexpr ui::Style edit = input | ui::WS_BORDER | ui::ES_AUTOHSCROLL;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 441;
    t.cy = 251;
    t.style = ui::WS_CHILD;
    // The days label must keep its single %i: the constructor saves this text as a format, and
    // updateDays puts the capture period into it. WS_GROUP on the first radio button starts the
    // group in which the two buttons exclude each other.
    t.items = {
        {ItemKind::Tree, kTreeId, "", 4, 4, 180, 196, input | ui::WS_BORDER},
        {ItemKind::Button, kAddId, ">>>", 188, 70, 30, 14, input},
        {ItemKind::Button, kRemoveId, "<<<", 188, 90, 30, 14, input},
        {ItemKind::ListBox, kListId, "", 222, 4, 196, 150, input | ui::WS_BORDER | ui::WS_VSCROLL | ui::LBS_NOTIFY},
        {ItemKind::Button, kUpId, "", 422, 60, 14, 14, input},
        {ItemKind::Button, kDownId, "", 422, 80, 14, 14, input},
        {ItemKind::Button, kPeriodGroupId, "Capture Period Control", 222, 158, 110, 38, shown | ui::BS_GROUPBOX},
        {ItemKind::Button, kIntegrationPeriodId, "integration period", 228, 170, 100, 10,
         input | ui::WS_GROUP | ui::BS_AUTORADIOBUTTON},
        {ItemKind::Button, kSubintervalId, "subinterval", 228, 182, 100, 10, input | ui::BS_AUTORADIOBUTTON},
        {ItemKind::Edit, kEntriesId, "", 222, 202, 40, 12, edit},
        {ItemKind::Static, kEntriesLabelId, "Entries captured", 266, 204, 170, 8, shown},
        {ItemKind::Edit, kMaxEntriesId, "", 222, 217, 40, 12, edit | ui::ES_READONLY},
        {ItemKind::Static, kMaxEntriesLabelId, "Maximum Numbers of Entries capturable", 266, 219, 170, 8, shown},
        {ItemKind::Edit, kDaysId, "", 222, 232, 40, 12, edit | ui::ES_READONLY},
        {ItemKind::Static, kDaysLabelId, "Days captured using a capture period of %i min", 266, 234, 170, 8, shown},
        {ItemKind::Button, kCopyGroupId, "Energy Registers Captured in Profile", 4, 204, 180, 40,
         shown | ui::BS_GROUPBOX},
        {ItemKind::Static, kCopyLabelId, "Copy Energy Registers from", 10, 216, 110, 8, shown},
        {ItemKind::ComboBox, kCopySourceId, "", 10, 226, 128, 100, input | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST},
        {ItemKind::Button, kCopyId, "Copy", 142, 225, 36, 14, input},
    };
    ui::registerDialogTemplate(t);
}

CaptureObjectListView::Kinds CaptureObjectListView::kindsOf(const CaptureObjectListModel& m)
{
    Kinds k;
    k.loadProfile = m.isProfileKind("LOADPROFILE");
    k.loadProfileQJ = m.isProfileKind("LOADPROFILEQJ");
    k.loadProfile2 = m.isProfileKind("LOADPROFILE2");
    k.loadProfileVZ = m.isProfileKind("LOADPROFILEVZ");
    k.billingProfileVZ = m.isProfileKind("BILLINGPROFILEVZ");
    k.multiUtilityProfileVZ = m.isProfileKind("MULTIUTILITYPROFILEVZ");
    k.monthlyBillingProfileVZ = m.isProfileKind("MONTHLYBILLINGPROFILEVZ");
    k.storedValue = m.isProfileKind("STOREDVALUE");
    k.eventLog = m.isProfileKind("EVENTLOG");
    k.eventLogQJ = m.isProfileKind("EVENTLOGQJ");
    k.eventLogOKY = m.isProfileKind("EVENTLOGOKY");
    // Two profile kinds share this flag, since the form treats them alike.
    k.registerSelection = m.isProfileKind("EVENTREGSEL") || m.isProfileKind("EVENTREGSEL_CHR");
    return k;
}

// Works out, without touching any control, which entries are fixed at the head and tail of the
// list and which controls are to be hidden. The first kind that matches decides; with no match the
// defaults of Fixed stay.
CaptureObjectListView::Fixed CaptureObjectListView::fixedFor(const Kinds& k, const DD_Helper& h,
                                                             const CString& elements, const CString& extType,
                                                             const CString& resourceName)
{
    Fixed f;
    // The settings shared by several profile kinds; a branch may still change single values after
    // the call.
    const auto vz = [&f](const char* head) {
        f.head = head;
        f.cadAsLad = true;
        f.hideEntries = true;
        f.periodByModel = true;
    };
    if (k.loadProfile) {
        f.head = "CLK01-2,EVT01-18";
        f.cadAsLad = true;
        f.hideEntries = true;
        f.periodByModel = true;
    } else if (k.loadProfileVZ) {
        vz("CLK01-2,EVT01-2");
    } else if (k.multiUtilityProfileVZ) {
        // The profile's number sits at characters 4 and 5 of ELEMENTS.
        const CString nn = elements.GetLength() >= 5 ? elements.Mid(3, 2) : CString();
        vz("");
        // For ELEMENTS starting "PSV07" the number is "07" and the head becomes
        // "CLK01-2,PSV07-2,MUR07-13". With fewer than five characters there is no number, and only
        // the clock entry is fixed.
        f.head = nn.IsEmpty() ? CString("CLK01-2") : "CLK01-2,PSV" + nn + "-2,MUR" + nn + "-13";
    } else if (k.monthlyBillingProfileVZ) {
        vz("CLK01-2");
        f.hideDays = true;
    } else if (k.billingProfileVZ) {
        vz("CLK01-2,EVT02-2");
    } else if (k.loadProfile2) {
        // The two heads differ only in the attribute of EVT01, 22 or 20, depending on the version.
        vz(h.versions().isVersionP05Plus() || h.versions().isVersionP50Plus() ? "CLK01-2,EVT01-22"
                                                                              : "CLK01-2,EVT01-20");
    } else if (k.loadProfileQJ) {
        vz("CLK01-2,EVT01-18");
        if (h.versions().isVersionT04T05OrT23Plus())
            f.tail = "GDO65-2,GDO67-2";
    } else if (k.storedValue) {
        const bool class7 = h.configuration().isConfigClass7();
        // STV02 begins with RST03 where other stored values begin with RST01; class 7 adds the
        // same three energy registers to either.
        const bool second = DD_ObjectName(resourceName).getBaseName() == "STV02";
        f.head = second ? (class7 ? "CLK01-2,RST03-2,ERG01-2,ERG03-2,ERG04-2" : "CLK01-2,RST03-2")
                        : (class7 ? "CLK01-2,RST01-2,ERG01-2,ERG03-2,ERG04-2" : "CLK01-2,RST01-2");
        f.hideDays = true;
    } else if (k.eventLog) {
        // In family T the event object is EVT04 only if the type is BREAKER and the version test
        // holds as well; otherwise it is EVT03.
        if (h.isFamilyT())
            f.head = extType == "BREAKER" && h.versions().isVersionT04T05OrT23Plus() ? "CLK01-2,GDO63-2,EVT04-2"
                                                                          : "CLK01-2,GDO63-2,EVT03-2";
        else
            f.head = "CLK01-2";
        f.hideDays = true;
    } else if (k.eventLogQJ) {
        f.head = h.versions().isVersionH01Plus() ? "CLK01-2,EVT01-2,ERT01-2,ERT02-2"
                                      : "CLK01-2,EVT01-2,ERT01-2,ERT02-2,ERT03-2,ERT04-2";
        f.hideDays = true;
    } else if (k.eventLogOKY) {
        f.head = "CLK01-2";
        f.hideDays = true;
    } else if (k.registerSelection) {
        f.registerSelection = true;
    }
    return f;
}

// Gives the most entries the list may hold, or nothing if no limit is set here. The order of the
// tests counts: load profile 2 gets 28 or 16 without a user configuration, but with one it falls
// through to the next test and gets 34, or 16 on H00.
std::optional<int> CaptureObjectListView::entryLimit(const Kinds& k, const DD_Helper& h)
{
    if ((k.loadProfile || k.loadProfile2 || k.eventLog) && !h.hasUserConfiguration())
        return h.versions().isVersionB31Plus() ? 28 : 16;
    if (k.loadProfileQJ || k.loadProfile2) {
        if (h.getSoftwareVersion() == "H00")
            return 16;
        return k.loadProfile2 ? 34 : 36;
    }
    // The first version test that holds decides, so these lines cannot be swapped freely. Only the
    // second one treats the monthly profile differently, with 9 instead of 6.
    if (k.anyVZ()) {
        if (h.versions().isVersionTAbove23())
            return 10;
        if (h.versions().isVersionT04T05OrT23Plus())
            return k.monthlyBillingProfileVZ ? 9 : 6;
        return h.versions().isVersionTLastDigitAbove1() ? 14 : 6;
    }
    if (k.eventLogQJ)
        return 6;
    if (k.eventLogOKY)
        return 50;
    if (k.storedValue) {
        const CString version = h.getSoftwareVersion();
        const int number = versionNumber(h);
        // Single versions are settled first, then the families, then the user configuration. What
        // remains goes by the number: 20 gives 50, 21 gives 74 and 22 gives 84.
        if (version == "B07" || version == "B08" || version == "C06")
            return 48;
        if (h.isFamilyI() && number >= 5)
            return 18;
        if (h.isFamilyPQR())
            return 53;
        if (h.hasUserConfiguration())
            return 36;
        return number < 21 ? 50 : number == 21 ? 74 : 84;
    }
    if (k.registerSelection)
        return 3;
    return std::nullopt;
}

// Example with a period of 15 minutes and 9700 entries: family T counts 1440 / 15 = 96 entries a
// day and gets 101 days. The other families count one more, 97, and get 100. A period of 0 or less
// gives 0 days, which also keeps the division from failing.
int CaptureObjectListView::daysCaptured(int maxEntries, int period, bool familyT)
{
    if (period <= 0)
        return 0;
    // Above 1440 minutes the family-T divisor is 0: no whole day is covered.
    const int perDay = familyT ? 1440 / period : 1440 / period + 1;
    return perDay > 0 ? maxEntries / perDay : 0;
}

// The order matters: controls are attached first, then the kind is found, then the lists are set
// up, and the candidates are filled last. If the model, the dialog or the helper is missing, the
// controls stay unattached, which is why later methods ask hasWindow first.
CaptureObjectListView::CaptureObjectListView(CaptureObjectListModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, false), m_list([this] { notifyValueChanged(); })
{
    MessDialog* content = getContentDialog();
    const DD_Helper* h = helper();
    if (!model || !content || !h)
        return;
    // Owned by the form and made before the list, the buttons and the tree are used, as they are
    // all handed the raw pointer.
    m_queries = std::make_unique<DDHelperObjectQueries>(*h);
    content->subclassItem(kTreeId, m_tree);
    m_list.subclass(*content, kListId);
    m_buttons.subclass(*content);
    m_entries.subclass(*content, kEntriesId);
    m_copySource.subclass(*content, kCopySourceId);
    m_kinds = kindsOf(*model);

    m_list.setGroupRemoval(true);
    m_list.setTextFlag(0);
    m_list.setExplicitNames(false);
    const bool dragDrop = model->isDragDropEnabled();
    // Editing needs both drag and drop and write access, while the arrow buttons are shown or
    // hidden by drag and drop alone.
    m_list.setEditable(dragDrop && model->isReadWrite(false, -1, -1, false));
    show(kUpId, dragDrop);
    show(kDownId, dragDrop);
    m_tree.setCaptureText(true);

    const Fixed fixed = fixedFor(m_kinds, *h, model->getElements(), model->getExtType(), getModelName());
    // List and tree get the same setting, so that an object is treated alike on both sides;
    // buildCandidates changes them together too.
    m_list.setCadAsLad(fixed.cadAsLad);
    m_tree.setCadAsLad(fixed.cadAsLad);
    m_list.setLists(fixed.head, fixed.tail, m_queries.get());
    if (fixed.hideDays) {
        show(kDaysId, false);
        show(kDaysLabelId, false);
    }
    if (fixed.hideEntries) {
        show(kEntriesLabelId, false);
        show(kEntriesId, false);
    }
    if (fixed.periodByModel)
        showControlsInRect(content->getItem(kPeriodGroupId), model->isCapturePeriodControlShown());
    if (fixed.registerSelection) {
        for (int id : kCountingIds)
            show(id, false);
        fitDialogHeight(content->getItem(kTreeId));
    }

    const CString sources = model->getEnumText();
    // With no sources to copy from, the whole copy group disappears; otherwise the first source is
    // preselected, so Copy has something to work on.
    if (sources.IsEmpty()) {
        for (int id : {kCopyGroupId, kCopySourceId, kCopyLabelId, kCopyId})
            show(id, false);
    } else {
        m_copySource.fillFromReference(sources, h, true, false, false);
        m_copySource.setCurSel(0);
    }
    // A first range from the model; afterRefresh replaces it with one that ends at the current
    // maximum.
    if (model->evaluateAvailable())
        m_entries.setRangeSpec(model->getRangeSpec(0));
    applyEntryLimit();
    // Has to be read while the label still holds its %i, because updateDays later overwrites the
    // label with the finished text.
    m_daysFormat = itemText(kDaysLabelId);

    // Stored values of family PQR have no period even if the model has the list attribute. This
    // step can only hide further controls; it does not bring back what was hidden above.
    m_withPeriod = !(h->isFamilyPQR() && m_kinds.storedValue) && model->getListAttribute();
    if (!m_withPeriod) {
        show(kDaysId, false);
        show(kDaysLabelId, false);
        showControlsInRect(content->getItem(kPeriodGroupId), false);
    }
    buildCandidates();
    // Dropped names take the same way as the Add button, so both end in the same list and the same
    // button update.
    m_tree.setDropTarget(&m_list, [this](const CString& names) {
        m_buttons.add(names, m_queries.get());
        onSelectionChanged();
    });
    onSelectionChanged();
}

CaptureObjectListView::~CaptureObjectListView() = default;

CaptureObjectListModel* CaptureObjectListView::listModel() const
{
    return dynamic_cast<CaptureObjectListModel*>(getRes2ndGenModel());
}

// Returns the codes used in the value text, 1 for the subinterval and 0 for the integration
// period; refreshFromModel reads them the same way.
int CaptureObjectListView::periodChoice() const
{
    return isChecked(kSubintervalId) ? 1 : 0;
}

// Example: "CLK01-2,EVT01-18|96|0". Without a list window the text is empty. With an invalid model
// only the names are left out, and the count and the choice are still composed.
CString CaptureObjectListView::getValueString() const
{
    if (!m_list.hasWindow())
        return CString();
    const CString names = isModelValid() ? m_list.getAllRefs() : CString();
    const CaptureObjectListModel* m = listModel();
    // Without a subinterval parameter in the model the choice is sent as 0, whatever the radio
    // button shows.
    const int choice = m && m->num(CaptureObjectListModel::Subintervals) ? periodChoice() : 0;
    CString text;
    text.Format("%s|%d|%d", names.GetString(), stringToInt(m_entries.getText()), choice);
    return text;
}

// Copes with short texts: missing names empty the list, a missing count leaves the entry field as
// it is, and a missing choice counts as 0.
void CaptureObjectListView::refreshFromModel(const CString& text)
{
    if (!m_list.hasWindow())
        return;
    const std::vector<CString> fields = valueText::split(text);
    m_buttons.reload(fields.empty() ? CString() : fields[0], m_queries.get());
    if (fields.size() > 1)
        m_entries.setText(int32ToString(stringToInt(fields[1])));
    const int choice = fields.size() > 2 ? stringToInt(fields[2]) : 0;
    // Both buttons are set explicitly, so the old choice is cleared. A number other than 0 or 1
    // leaves both unchecked.
    check(kIntegrationPeriodId, choice == 0);
    check(kSubintervalId, choice == 1);
    onSelectionChanged();
}

// If no limit applies, the list keeps the one it has. The helper is dereferenced here, so callers
// must have checked it.
void CaptureObjectListView::applyEntryLimit()
{
    if (const std::optional<int> limit = entryLimit(m_kinds, *helper()))
        m_list.setMaxEntries(*limit);
}

void CaptureObjectListView::updateDays()
{
    const CaptureObjectListModel* m = listModel();
    const DD_Helper* h = helper();
    if (!m || !h)
        return;
    // The maximum is asked for the names now in the list, so it has to be worked out again
    // whenever the list changes.
    const int maximum = m->getMaxEntries(m_list.getAllRefs(), true);
    setItemText(kMaxEntriesId, int32ToString(maximum));
    const int period = static_cast<int>(m->getCapturePeriod());
    CString line;
    // Fills the saved format and not the label's current text, which no longer has a placeholder
    // after the first call.
    textFormat::format(line, m_daysFormat, {period});
    setItemText(kDaysLabelId, line);
    setItemText(kDaysId, int32ToString(daysCaptured(maximum, period, h->isFamilyT())));
}

// Brings everything that depends on the list's content up to date: the range of the entry field,
// the days, the Add button and the subinterval button.
void CaptureObjectListView::afterRefresh()
{
    CaptureObjectListModel* m = listModel();
    const DD_Helper* h = helper();
    if (!m || !h || !m_list.hasWindow())
        return;
    const int maximum = m->getMaxEntries(m_list.getAllRefs(), true);
    if (m->isAvailable()) {
        CString spec;
        // A maximum of 500 gives "INT=1;500", so at least one entry has to be captured.
        spec.Format("INT=1;%d", maximum);
        // The entry field receives a plain pointer, so the form must own the range. Replacing it
        // destroys the previous one, and the new pointer has to be handed over straight away.
        m_entriesRange = std::make_unique<RangeSpec>(spec);
        m_entries.setRangeSpec(m_entriesRange.get());
    }
    updateDays();
    if (m->isReadWrite(false, -1, -1, false)) {
        const bool c = checkAllModelElements();
        // Add needs a free slot. For family T and the QJ event log its state is left as
        // enableControls set it.
        if (!h->isFamilyT() && !m_kinds.eventLogQJ)
            enableItem(kAddId, c && m_list.getFreeSlots() != 0);
        // With a subinterval count of 1 the subinterval button is disabled.
        if (const MorivaNumValue* sub = m->num(CaptureObjectListModel::Subintervals))
            enableItem(kSubintervalId, c && sub->getValue64() != 1);
    }
    // Set again after a refresh, since the limit depends on version and configuration, which are
    // read from the helper.
    applyEntryLimit();
}

void CaptureObjectListView::enableControls(bool enable)
{
    CaptureObjectListModel* m = listModel();
    const DD_Helper* h = helper();
    if (!m || !h || !m_list.hasWindow())
        return;
    bool e = enable;
    // These kinds stay locked even if the caller asks for them to be enabled.
    if (m_kinds.eventLogOKY || (h->isFamilyT() && (m_kinds.eventLog || m_kinds.multiUtilityProfileVZ)))
        e = false;
    // Remembered for onSelectionChanged, which runs later without knowing what was asked for here.
    m_enabled = e;
    m_entries.setEditable(e);
    enableItem(kDaysId, e);
    const bool writable = m->isReadWrite(false, -1, -1, false);
    m_list.setEditable(m->isDragDropEnabled() && writable && e);
    if (m_kinds.eventLogQJ) {
        const bool f = e && h->versions().isVersionH03To89();
        setControlReadOnly(kListId, f);
        m_buttons.followSelection(f, false);
        enableItem(kAddId, f && m_list.getFreeSlots() != 0);
        m_entries.setEditable(e && h->versions().isVersionH01Plus());
        // Leaves before the general rules below, which would otherwise enable Add without looking
        // at the free slots.
        return;
    }
    enableItem(kAddId, e);
    enableItem(kRemoveId, e);
    bool radios = e;
    // For these two load profiles the user may choose the period only if the subinterval is
    // neither synchronised nor required; other kinds follow the general state.
    if (m_kinds.loadProfile || m_kinds.loadProfile2)
        radios = e && !m->isSubintervalSynchronised() && !m->requiresSubintervalCapture();
    enableItem(kIntegrationPeriodId, radios);
    enableItem(kSubintervalId, radios);
    enableItem(kCopySourceId, e);
    enableItem(kCopyId, e);
    // Comes last because Remove was just enabled regardless of the selection, and the buttons now
    // have to follow it.
    onSelectionChanged();
}

void CaptureObjectListView::onSelectionChanged()
{
    const DD_Helper* h = helper();
    if (m_list.hasWindow() && h)
        m_buttons.followSelection(m_enabled, m_kinds.eventLogQJ && !h->versions().isVersionH03To89());
}

// Starts from the model's ELEMENTS and only takes entries away, so the tree never offers something
// the model did not list. Version, configuration, averaging time and the model's abilities decide
// what goes.
void CaptureObjectListView::buildCandidates()
{
    CaptureObjectListModel* m = listModel();
    const DD_Helper* h = helper();
    if (!m || !h)
        return;
    const Kinds& k = m_kinds;
    CString list = m->getElements();
    const bool newer = h->versions().isVersionP05Plus() || h->versions().isVersionP50Plus() ||
                       h->versions().isVersionB31Plus() || h->versions().isVersionH03To89();
    if (newer && !m->canCapturePowerFactor())
        list = ObjectSelectionTree::removeEntries(list, "PFR");
    if (k.loadProfile || k.loadProfileQJ || k.loadProfile2) {
        if (h->configuration().isConfigClass7())
            list = ObjectSelectionTree::removeEntries(list, kClass7Objects);
        if (m->num(CaptureObjectListModel::Subintervals)) {
            m_tree.setCadAsLad(true);
            m_list.setCadAsLad(true);
        }
    }
    if (newer && (h->designation().hasSecondLoadProfile() || h->versions().isVersionB31Plus())) {
        // Mode 1 takes the instantaneous values and IMV from the first load profile, mode 0 from
        // the second. So of the two profiles one keeps them in either mode, as far as the later
        // checks allow. Another mode removes nothing at this point.
        const int mode = m->getAveragingTime();
        if ((k.loadProfileQJ || k.loadProfile) && mode == 1)
            list =
                ObjectSelectionTree::removeEntries(list, h->parameters().getInstantaneousGroupListExt(false) + ",IMV");
        if (k.loadProfile2 && mode == 0)
            list =
                ObjectSelectionTree::removeEntries(list, h->parameters().getInstantaneousGroupListExt(true) + ",IMV");
        if ((k.loadProfileQJ || k.loadProfile || k.loadProfile2) && !m->canCaptureMeanValues())
            list = ObjectSelectionTree::removeEntries(list, "IMV");
    }
    if (h->hasUserConfiguration() && !h->versions().isVersionH03() && (k.loadProfileQJ || k.loadProfile2))
        list = ObjectSelectionTree::removeEntries(list, "GDO12-3");
    if (!m->canCapturePhasePowerFactors())
        list = ObjectSelectionTree::removeEntries(list, "IVP02-11,IVP03-11,IVP04-11");
    if (!m->canCapturePowerFactor())
        list = ObjectSelectionTree::removeEntries(list, "PFR");
    // An unchanged list is not filled in again, except for the three load profile kinds, which are
    // refilled each time. The comparison must come before m_lastCandidates is overwritten.
    if (list != m_lastCandidates || k.loadProfile || k.loadProfileQJ || k.loadProfile2)
        m_tree.fill(list, m_queries.get(), CString(), true, false);
    m_lastCandidates = list;
}

// Rebuilds the candidates when the source is one of the two period parameters and the version and
// kind call for it. The source is recognised by its address; since it is not null here, a
// parameter the model lacks cannot match.
void CaptureObjectListView::updateWithHint(AdvSubject* source, const Hint* hint)
{
    const CaptureObjectListModel* m = listModel();
    const DD_Helper* h = helper();
    if (m && h && source) {
        const bool period = source == m->num(CaptureObjectListModel::IpLength) ||
                            source == m->num(CaptureObjectListModel::IpCapturePeriod);
        const bool rebuild = (h->versions().isVersionH03To89() && (m_kinds.loadProfileQJ || m_kinds.loadProfile2)) ||
                             (h->versions().isVersionB31Plus() && (m_kinds.loadProfile || m_kinds.loadProfile2));
        if (period && rebuild)
            buildCandidates();
    }
    // Called for every notification, also when the source is null or nothing was rebuilt, so the
    // base view misses none.
    Res2ndGenView::updateWithHint(source, hint);
}

void CaptureObjectListView::copyEnergyRegisters()
{
    const CaptureObjectListModel* m = listModel();
    const DD_Helper* h = helper();
    if (!m || !h)
        return;
    // Both conditions are needed: the elements begin with "STV" and the version test holds. The
    // flag then goes along with the query for the chosen source's registers.
    const bool stored = m->getElements().Left(3) == "STV" && h->versions().isVersionH02To89();
    m_buttons.add(h->objects().getCapturedEnergyRegisters(m_copySource.getValue(), stored), m_queries.get());
    onSelectionChanged();
}

// Returns true for every notification, including those no case handles.
bool CaptureObjectListView::onContentNotify(const ui::Notification& n)
{
    switch (n.id) {
    case kAddId:
        if (n.code == ui::BN_CLICKED) {
            m_buttons.add(m_tree.getSelectedId(true), m_queries.get());
            onSelectionChanged();
        }
        break;
    case kRemoveId:
    case kUpId:
    case kDownId:
        if (m_buttons.handle(n))
            onSelectionChanged();
        break;
    case kIntegrationPeriodId:
    case kSubintervalId:
        if (n.code == ui::BN_CLICKED) {
            // The change is reported first, because buildCandidates asks the model and not the
            // radio buttons.
            notifyValueChanged();
            buildCandidates();
        }
        break;
    case kEntriesId:
        // Reported only when the field is left, so a half-typed number does not reach the model.
        if (n.code == ui::EN_KILLFOCUS)
            notifyValueChanged();
        break;
    case kCopyId:
        if (n.code == ui::BN_CLICKED)
            copyEnergyRegisters();
        break;
    case kListId:
        if (n.code == ui::LBN_SELCHANGE)
            onSelectionChanged();
        break;
    default:
        break;
    }
    return true;
}
