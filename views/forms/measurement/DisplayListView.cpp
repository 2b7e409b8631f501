#include "views/forms/measurement/DisplayListView.h"

#include "base/Conversion.h"
#include "base/ResourceMgmt.h"
#include "base/TextFormat.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "ui/Dialog.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/measurement/DisplayListModel.h"
#include "views/forms/IdEditorPlacement.h"

namespace {

constexpr const char* kEnd = "END01";

} // namespace

void DisplayListView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style input = shown | ui::WS_TABSTOP;
    constexpr ui::Style edit = input | ui::WS_BORDER | ui::ES_AUTOHSCROLL;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 410;
    t.cy = 261;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Tree, kTreeId, "", 4, 4, 176, 148, input | ui::WS_BORDER},
        {ItemKind::Button, kAddId, ">>>", 184, 70, 28, 14, input},
        {ItemKind::Button, kRemoveId, "<<<", 184, 90, 28, 14, input},
        {ItemKind::ListBox, kListId, "", 216, 4, 172, 150, input | ui::WS_BORDER | ui::WS_VSCROLL | ui::LBS_NOTIFY},
        {ItemKind::Button, kUpId, "", 392, 60, 14, 14, input},
        {ItemKind::Button, kDownId, "", 392, 80, 14, 14, input},
        {ItemKind::Button, kRateGroupId, "Display of Rate Registers", 216, 156, 190, 22, shown | ui::BS_GROUPBOX},
        {ItemKind::Button, kOnlyActiveId, "show rate registers only if active", 222, 165, 170, 10,
         input | ui::BS_AUTOCHECKBOX},
        {ItemKind::Edit, kStoredId, "", 216, 182, 24, 12, edit},
        {ItemKind::Static, kStoredLabelId, "Stored Values per register shown\n(%i are captured)", 244, 181, 160, 18,
         shown},
        {ItemKind::Edit, kRemainingId, "", 216, 202, 24, 12, edit | ui::ES_READONLY},
        {ItemKind::Static, kRemainingLabelId, "Remaining Number of Entries", 244, 204, 160, 8, shown},
        {ItemKind::Static, kBillingNoteId, "VV:\nBilling Period Values formerly known as Stored Values", 216, 218, 190,
         18, shown},
        {ItemKind::Static, kIdTextId, "Display string of selected element on right list ", 4, 182, 208, 49, shown},
    };
    ui::registerDialogTemplate(t);
}

DisplayListView::Limits DisplayListView::limitsFor(const CString& kind, const DD_Helper& h)
{
    Limits l;
    const bool familyI = h.isFamilyI();
    const bool pair = !familyI && h.hasUserConfiguration();
    const bool pqr = !familyI && !pair && h.isFamilyPQR();
    const bool familyM = !familyI && !pair && !pqr && h.isFamilyM();
    const auto byM = [&](int m40, int m14, int m13Plus, int older) {
        return h.versions().isVersionM40()       ? m40
               : h.versions().isVersionM13Plus() ? (h.versions().isVersionM14() ? m14 : m13Plus)
                                                 : older;
    };
    if (kind == "AUTOSCROLL" || kind == "READOUT") {
        const bool readout = kind == "READOUT";
        l.maximum = familyI ? (readout ? 68 : 28)
                    : pair  ? 148
                    : pqr   ? 198
                    : familyM ? (readout ? byM(15, 23, 16, 14) : byM(13, 21, 14, 10))
                              : 178;
    } else if (kind == "SERVICESCROLL" || kind == "MANUALSCROLL" || kind == "INSTALL" || kind == "SETSCROLL") {
        const bool set = kind == "SETSCROLL";
        l.maximum = familyI ? (set ? 20 : 68)
                    : pair  ? (kind == "MANUALSCROLL" || kind == "INSTALL" ? 148 : 38)
                    : pqr   ? (set ? 22 : 198)
                            : 178;
        l.tail = kEnd;
    } else if (kind == "MENU") {
        l.maximum = h.isFamilyPQR() ? 18 : h.versions().isVersionB21Plus() ? 7 : 8;
        l.tail = kEnd;
    } else if (kind == "STOM") {
        l.maximum = 6;
        if (h.configuration().hasQuadrantSplit())
            l.tail = DisplayListModel::kSixRegisters;
        else
            l.head = DisplayListModel::kFourRegisters;
    }
    return l;
}

DisplayListView::DisplayListView(DisplayListModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, false), m_list([this] { notifyValueChanged(); })
{
    MessDialog* content = getContentDialog();
    const DD_Helper* h = helper();
    if (!model || !content || !h)
        return;
    m_queries = std::make_unique<DDHelperObjectQueries>(*h);
    content->subclassItem(kTreeId, m_tree);
    m_list.subclass(*content, kListId);
    m_buttons.subclass(*content);
    m_stored.subclass(*content, kStoredId);

    if (h->configuration().hasEnergyProfile()) {
        setItemText(kStoredLabelId, ResourceMgmt::loadStringOr(kSnapshotLabelTextId, ""));
        setItemText(kBillingNoteId, ResourceMgmt::loadStringOr(kSnapshotNoteTextId, ""));
    }
    m_labelFormat = itemText(kStoredLabelId);

    m_kind = model->getTypeKeyword();
    m_kind.MakeUpper();
    m_extType = model->getExtType();
    const Limits limits = limitsFor(m_kind, *h);
    m_list.setMaxEntries(limits.maximum);
    const bool readout = m_kind == "READOUT";
    const bool stom = m_kind == "STOM";
    m_list.setTextOption(stom);
    m_list.setTextFlag(readout ? 1 : 0);
    m_tree.setTextOption(stom);
    m_tree.setReadoutList(readout);
    m_tree.setServiceScrollList(m_kind == "SERVICESCROLL");
    m_list.setLists(limits.head, limits.tail, m_queries.get());
    m_tree.fill(candidates(), m_queries.get(), getModelName(), true, false);
    m_tree.setDropTarget(&m_list, [this](const CString& names) {
        m_buttons.add(names, m_queries.get());
        onSelectionChanged();
    });

    if (!getModelName().IsEmpty() && h->hasStoredValues()) {
        m_stored.setRangeSpec(model->getRangeSpec(0));
    } else {
        for (int id : {kStoredId, kStoredLabelId, kBillingNoteId})
            show(id, false);
    }
    // The rows keep their order; layoutRows closes the gaps of hidden ones.
    const auto top = [content](int id) { return content->getItem(id)->getRect().top; };
    m_rows = {{{kRateGroupId, kOnlyActiveId}, top(kRateGroupId)},
              {{kStoredId, kStoredLabelId}, top(kStoredId)},
              {{kRemainingId, kRemainingLabelId}, top(kRemainingId)},
              {{kBillingNoteId}, top(kBillingNoteId)}};
    placeIdEditor(*this, m_idEditor, kIdTextId, CString(), false);
    if (h->isFamilyM()) {
        m_idEditor.show(false);
        m_durations = !readout && placeSubDialog(&m_durationEditor, GeneralEditIDDuration::kTemplateId, kIdTextId);
    }
    onSelectionChanged();
}

DisplayListView::~DisplayListView() = default;

DisplayListModel* DisplayListView::listModel() const
{
    return dynamic_cast<DisplayListModel*>(getRes2ndGenModel());
}

CString DisplayListView::candidates() const
{
    const DisplayListModel* m = listModel();
    const DD_Helper* h = helper();
    CString list = m ? m->getElements() : CString();
    if (h && h->configuration().isConfigClass7())
        list = ObjectSelectionTree::removeEntries(list, "IVV04,IVV05,IVV06,IVC05,IVC06,IVC07,GDO38,GDO39");
    if (h && m_extType == "READONLY" && !h->configuration().isConfigClass2())
        list = ObjectSelectionTree::removeEntries(list, "GDO[GDO89,GDO90,GDO91,GDO92]");
    return list;
}

CString DisplayListView::getValueString() const
{
    if (!m_list.hasWindow())
        return CString();
    const CString names = isModelValid() ? m_list.getAllRefs() : CString();
    const CString stored = m_stored.getText();
    const bool only = isChecked(kOnlyActiveId);
    CString text;
    text.Format("%s|%d|%d", names.GetString(), stringToInt(stored), only ? 1 : 0);
    return text;
}

void DisplayListView::refreshFromModel(const CString& text)
{
    if (!m_list.hasWindow())
        return;
    const std::vector<CString> fields = valueText::split(text);
    m_buttons.reload(fields.empty() ? CString() : fields[0], m_queries.get());
    if (fields.size() > 1)
        m_stored.setText(fields[1]);
    if (fields.size() > 2)
        check(kOnlyActiveId, stringToInt(fields[2]) != 0);
    onSelectionChanged();
}

void DisplayListView::afterRefresh()
{
    const DisplayListModel* m = listModel();
    const DD_Helper* h = helper();
    if (!m || !h || !m_list.hasWindow())
        return;
    CString label;
    textFormat::format(label, m_labelFormat, {m->getNumberOfEntries()});
    setItemText(kStoredLabelId, label);
    m_stored.setText(m_stored.getText());
    const int remaining = m_list.getFreeSlots();
    setItemText(kRemainingId, remaining >= kNoLimit / 2 ? CString() : int32ToString(remaining));
    enableItem(kAddId, remaining != 0 && checkAllModelElements());

    const bool rates = m_kind == "AUTOSCROLL" &&
                       (h->versions().isVersionB21Plus() || h->versions().isVersionI02Plus() || h->isFamilyPQR());
    show(kRateGroupId, rates);
    show(kOnlyActiveId, rates);
    enableItem(kOnlyActiveId, m_enabled && checkAllModelElements());
    layoutRows();
    m_list.setValid(m_list.getCount() > 0);
    isInputValid();
}

void DisplayListView::layoutRows()
{
    MessDialog* content = getContentDialog();
    if (!content || m_rows.empty())
        return;
    // The editors sit beside the top row: the identification editor at the
    // rate group's place, the duration editor rising with the rows.
    const int groupTop = m_rows.front().second;
    const int durationTop = content->getItem(kRateGroupId)->isVisible() ? content->getItem(kIdTextId)->getRect().top
                                                                          : groupTop;
    if (m_durations)
        shiftSubDialog(&m_durationEditor, durationTop - m_durationEditor.getRect().top);
    shiftSubDialog(&m_idEditor, groupTop - m_idEditor.getRect().top);
    int y = groupTop;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const auto& [ids, top] = m_rows[i];
        ui::Window* first = content->getItem(ids.front());
        if (!first->isVisible())
            continue;
        const int dy = y - first->getRect().top;
        if (dy != 0)
            for (int id : ids)
                shiftSubDialog(content->getItem(id), dy);
        const int pitch = i + 1 < m_rows.size() ? m_rows[i + 1].second - top : 0;
        y += pitch;
    }
}

void DisplayListView::onSelectionChanged()
{
    if (!m_list.hasWindow())
        return;
    const CString name = referenceBaseName(m_list.getSelectedRef());
    DD_Helper* h = getDeviceDescriptionHelper();
    m_idEditor.attachObject(name, h);
    if (m_durations)
        m_durationEditor.setup(name, h, getModelName() == "DPL07");
    m_buttons.followSelection(m_enabled, false);
}

void DisplayListView::enableControls(bool enable)
{
    const DD_Helper* h = helper();
    if (!h || !m_list.hasWindow())
        return;
    m_enabled = enable;
    bool storedKind = m_kind != "AUTOSCROLL" && !(h->hasUserConfiguration() && m_kind == "SERVICESCROLL");
    if (h->isFamilyPQR() || h->versions().isVersionB23Plus())
        storedKind = true;
    m_stored.setEditable(enable && storedKind);
    enableItem(kOnlyActiveId, enable);
    const bool editing = enable && m_extType != "HIDDEN";
    m_list.enable(editing);
    m_list.setEditable(editing);
    m_buttons.followSelection(editing, false);
}

bool DisplayListView::onContentNotify(const ui::Notification& n)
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
    case kListId:
        if (n.code == ui::LBN_SELCHANGE)
            onSelectionChanged();
        break;
    case kStoredId:
        if (n.code == ui::EN_KILLFOCUS)
            notifyValueChanged();
        break;
    case kOnlyActiveId:
        if (n.code == ui::BN_CLICKED)
            notifyValueChanged();
        break;
    default:
        break;
    }
    return true;
}
