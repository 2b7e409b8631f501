/*
 * Moves a profile between the model's value text and the grid. A refresh fetches the text and
 * hands it to setValueString, which refills the grid only when the table part changed and then
 * repaints the active headers; getValueString reads the flags back from those header colours. A
 * long fill runs the status dialog's events, during which the view can be destroyed, so the
 * callers up to refresh hold a weak_ptr to m_alive and touch no member once it has expired.
 * GenericProfileView takes the active flags out of the value before passing it on.
 */
#include "views/profiles/ProfileView.h"

#include <algorithm>
#include <vector>

#include "base/Hint.h"
#include "ui/GuiThread.h"
#include "ui/Services.h"
#include "ui/Text.h"
#include "viewmodelcat/profiles/ProfileModel.h"
#include "viewmodelcat/framework/ViewModelTracer.h"
#include "views/editors/IDStringEntryDlg.h"
#include "views/editors/WarnReloadDlg.h"
#include "views/profiles/LoadProfileView.h"
#include "views/profiles/ProfileExport.h"
#include "views/profiles/ProfileGridFill.h"
#include "views/framework/ViewRegistry.h"

namespace {

// The table part of a profile value: what follows the first "#".
CString tableOf(const CString& value)
{
    // Empty pieces are dropped, so the table is the second non-empty one: "10#a" gives "a", and a
    // value without "#" gives an empty table.
    const std::vector<CString> pieces = splitProfileText(value, "#", false);
    return pieces.size() > 1 ? pieces[1] : CString();
}

void trace(const CString& text, bool error)
{
    if (Tracer* tracer = ViewModelTracer::getInstance()->getTracer()) {
        if (error)
            tracer->traceError(text);
        else
            tracer->traceWarning(text);
    }
}

} // namespace

// Answers the grid's column prompts with modal dialogs whose parent is the view.
class ProfileView::ColumnPrompts : public ProfileColumnDialogs {
public:
    explicit ColumnPrompts(ProfileView& view) : m_view(view) {}
    int runColumnOperations(const CString& text, bool restricted, CString& entered) override
    {
        IDStringEntryDlg dialog(text, restricted, &m_view);
        const int pressed = dialog.doModal();
        // With any other button the caller's text stays untouched.
        if (pressed == IDStringEntryDlg::kSetNameId)
            entered = dialog.getColumnName();
        return pressed;
    }
    bool confirmReload() override
    {
        WarnReloadDlg dialog(&m_view);
        return dialog.doModal() == ui::IDOK;
    }

private:
    ProfileView& m_view;
};

ProfileView::ProfileView() : m_prompts(std::make_unique<ColumnPrompts>(*this))
{
    setMinViewWidth(600);
}

// Pending calls test expired() on a weak_ptr to m_alive, which turns true once that member is
// destroyed along with the view.
ProfileView::~ProfileView()
{
    *m_alive = false;
}

ProfileModel* ProfileView::profileModel() const
{
    // Gives null for no model as well as for a model of another type, so callers have to test the
    // result.
    return dynamic_cast<ProfileModel*>(getModel());
}

bool ProfileView::createGrid(const ui::Rect& rect, ui::Window* parent, int controlId)
{
    std::unique_ptr<LoadProfileGridCtrl> made = CreateLoadProfileGrid(rect, parent, controlId, *this, *m_prompts);
    if (!made)
        return false;
    m_grid = made.get();
    // The font is applied only here, so setHeaderFont has to be called before createGrid.
    if (m_headerFont)
        m_grid->setVerticalHeaderText(true, *m_headerFont);
    // The view's child list takes the grid over; m_grid remains as a plain pointer for access.
    addChild(made.release());
    return true;
}

void ProfileView::createExportRow(const ui::Rect& buttonRect)
{
    auto* notice = new ui::Static;
    // The notice line runs from the left margin to one gap before the button, at the same height.
    notice->create(this, kNoticeId, ui::Rect{getMarginX(), buttonRect.top, buttonRect.left - getGap(), buttonRect.bottom},
                   ui::WS_CHILD | ui::WS_VISIBLE | ui::SS_LEFT);
    notice->setFont(getFont());
    addChild(notice);
    m_notice = notice;

    auto* button = new ui::Button;
    button->create(this, kExportId, buttonRect, ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_BORDER | ui::WS_TABSTOP,
                   "Export");
    button->setFont(getFont());
    addChild(button);
    m_export = button;
}

// --- value text

CString ProfileView::getValueString() const
{
    if (!m_grid || m_grid->model().rowCount() == 0)
        return CString();
    const ui::GridModel& g = m_grid->model();
    CString out;
    // The flags come from the header colours, not from m_activeFlags: three columns with only the
    // second in the active colour give "010". This relies on paintActiveHeaders having run after
    // the last fill.
    for (int c = 0; c < g.colCount(); ++c)
        out += g.cell(0, c).background == kActiveColour ? '1' : '0';
    out += "#";
    // These are the same separators rebuildGrid splits at, so the text written here can be read
    // back into the same cells.
    const CString field = ProfileModelStrategy::currentFieldSeparator();
    const CString row = ProfileModelStrategy::currentRowSeparator();
    for (int r = 0; r < g.rowCount(); ++r) {
        if (r > 0)
            out += row;
        for (int c = 0; c < g.colCount(); ++c) {
            if (c > 0)
                out += field;
            out += ui::toCp1252(g.cell(r, c).text);
        }
    }
    return out;
}

void ProfileView::setValueString(const CString& value)
{
    GroupView::setValueString(value);
    const CString table = tableOf(value);
    // An unchanged table keeps the grid, and with it the column widths and other cell state.
    if (table != m_lastTable && m_rows) {
        // The copy is local, so it can still be asked after the view is gone.
        const std::weak_ptr<bool> alive = m_alive;
        if (!rebuildGrid(table) || alive.expired())
            return;
    }
    // Also without a rebuild: the flags may have changed alone.
    paintActiveHeaders();
}

bool ProfileView::rebuildGrid(const CString& table)
{
    // A refresh while the status dialog's events run leaves the fill alone;
    // the next one after it rebuilds.
    if (!m_grid || m_filling)
        return true;
    m_filling = true;
    // Clears m_filling on every way out. The flag is a reference into the view, so it is written
    // only while the view still exists.
    struct Done {
        bool& flag;
        const std::weak_ptr<bool> alive;
        ~Done()
        {
            if (!alive.expired())
                flag = false;
        }
    } done{m_filling, m_alive};
    ui::GridModel& g = m_grid->model();
    // One repaint at the end, not one per cell.
    g.setChangeHandler({});
    std::unique_ptr<ProfileProgress> progress;
    const std::weak_ptr<bool> alive = m_alive;
    bool gone = false;
    // 2000 rows or fewer fill without a dialog. With 3500 rows the dialog opens at row 0 and is
    // asked at rows 1000, 2000 and 3000.
    auto step = [&](int row, int rows) {
        if (rows <= kProgressRows)
            return true;
        if (row == 0) {
            CString text;
            text.Format("Showing %d profile entries ...", rows);
            progress = std::make_unique<ProfileProgress>(text, rows);
            return true;
        }
        const bool going = progress->at(row);
        // at() has just run events that may have destroyed the view. The answer is kept in a
        // local, and false makes fillProfileGrid return without touching the grid again.
        gone = alive.expired();
        return going && !gone;
    };
    const ProfileGridFill fill = fillProfileGrid(g, table, ProfileModelStrategy::currentRowSeparator(),
                                                 ProfileModelStrategy::currentFieldSeparator(), step);
    // Has to come before any use of g or a member, since both went with the view.
    if (gone)
        return false;
    progress.reset();
    m_fillNotice.Empty();
    // Row 0 is the header and does not count as an entry: a stop at row 1000 of 3500 trims the
    // grid to 1000 rows and reports 999 of 3499.
    if (fill.filled < fill.rows) {
        g.setSize(std::max(fill.filled, 1), fill.columns);
        m_fillNotice.Format("Cancelled: %d of %d profile entries shown.", std::max(fill.filled - 1, 0),
                            fill.rows - 1);
        trace(m_fillNotice, false);
    }
    // Group greys go on first; setValueString paints the active colour over them afterwards.
    for (int c = 0; c < g.colCount() && g.rowCount() > 0 && m_headerFont; ++c) {
        ui::GridCell& cell = g.cell(0, c);
        const auto grey = static_cast<std::uint8_t>(headerShade(c));
        cell.background = ui::Color{grey, grey, grey, 255};
        cell.align = 0;
    }

    int widest = 0;
    for (int c = 0; c < g.colCount() && g.rowCount() > 0; ++c) {
        widest = std::max(widest, measureText(ui::toCp1252(g.text(0, c))));
        g.setColWidth(c, columnWidth(c));
    }
    if (g.rowCount() > 0) {
        // At least the upright texts in the header font, which the rule
        // from the view font's widths leaves cut off with equal fonts.
        int upright = 0;
        if (m_headerFont) {
            // The tiny image only gives the painter something to measure on; nothing is drawn.
            ui::Image scratch = ui::Image::blank(1, 1, {0, 0, 0, 0});
            const auto painter = ui::paintOn(scratch);
            painter->setFont(*m_headerFont);
            for (int c = 0; c < g.colCount(); ++c)
                upright = std::max(upright, painter->textExtent(g.text(0, c)).cx + 8);
        }
        // The larger rule wins. A widest text of 100 in the view font gives 78.57 + 15, cut to 93;
        // if the same text measures 90 in the header font, 90 + 8 = 98 is used.
        g.setRowHeight(0, std::max(upright, static_cast<int>(widest * 0.7857142857142857 + 15)));
        g.setFixed(1, 0);
    }
    LoadProfileGridCtrl* gridCtrl = m_grid;
    // Attached only now that the layout is done, so the refresh below has to be called explicitly.
    g.setChangeHandler([gridCtrl] { gridCtrl->refresh(); });
    m_grid->refresh();
    // Also set after a cancelled fill, so a refresh with the same table keeps the shortened grid
    // instead of starting the fill again.
    m_lastTable = table;
    showBuildNotice();
    return true;
}

void ProfileView::paintActiveHeaders()
{
    if (!m_grid || m_grid->model().rowCount() == 0)
        return;
    ui::GridModel& g = m_grid->model();
    for (int c = 0; c < g.colCount(); ++c) {
        // Columns beyond the end of the flags count as inactive: "01" over three columns marks
        // only the second.
        const bool active = c < m_activeFlags.GetLength() && m_activeFlags[c] == '1';
        ui::GridCell& cell = g.cell(0, c);
        if (active) {
            // Only a cell that was active gets its grey or blank background back; other cells keep
            // what they have.
            cell.background = kActiveColour;
        } else if (cell.background == kActiveColour) {
            const auto grey = static_cast<std::uint8_t>(headerShade(c));
            cell.background = m_headerFont ? ui::Color{grey, grey, grey, 255} : ui::Color{0, 0, 0, 0};
        }
    }
    m_grid->invalidate();
}

int ProfileView::headerShade(int column) const
{
    ProfileModel* pm = profileModel();
    ProfileModelStrategy* s = pm ? pm->getStrategy() : nullptr;
    if (!s || column >= s->getOutputColumnCount())
        return 192;
    // Counts the neighbouring columns that share one start; a group of one is a plain column.
    auto groupSize = [s](int start) {
        int n = start;
        while (n < s->getOutputColumnCount() && s->getGroupStart(n) == start)
            ++n;
        return n - start;
    };
    const int own = s->getGroupStart(column);
    if (groupSize(own) < 2)
        return 192;
    // Numbers the groups of two or more columns up to this one, so that neighbouring groups
    // differ. With starts 0, 1, 1, 3, 3, column 4 lies in the second such group: k = 2 gives (2 +
    // 6) * 20 = 160. The remainder keeps the grey below 255; k = 7 wraps to 5.
    int k = 0;
    for (int c = 0; c <= own; ++c)
        if (s->getGroupStart(c) == c && groupSize(c) >= 2)
            ++k;
    return ((k + 6) * 20) % 255;
}

int ProfileView::columnWidth(int column) const
{
    ProfileModel* pm = profileModel();
    ProfileModelStrategy* s = pm ? pm->getStrategy() : nullptr;
    if (!s || column >= s->getOutputColumnCount())
        return 170;
    // The capture object of the column's group.
    const int start = s->getGroupStart(column);
    // getColumnKind takes the index of the capture object, not the column, so the groups before
    // this one are counted. With starts 0, 1, 1, 3, 3, column 4 belongs to object 2.
    int object = 0;
    for (int c = 0; c < start; ++c)
        if (s->getGroupStart(c) == c)
            ++object;
    const bool bits = s->hasBitColumns();
    switch (s->getColumnKind(object)) {
    case ProfileModelStrategy::kClock:
        return 140;
    case ProfileModelStrategy::kEdisStatus:
        return bits ? 20 : 70;
    case ProfileModelStrategy::kEventStatus:
        return bits ? 20 : 200;
    case ProfileModelStrategy::kErrorStatus:
        return bits ? 20 : 80;
    case 4:
    case ProfileModelStrategy::kAverage:
    case ProfileModelStrategy::kMaximum:
    case ProfileModelStrategy::kInstantaneous:
    case ProfileModelStrategy::kEnergy:
    case ProfileModelStrategy::kOtherNumber:
        return 70;
    case ProfileModelStrategy::kVisibleString:
        return 120;
    default:
        return 170;
    }
}

int ProfileView::getGroupStart(int column) const
{
    ProfileModel* pm = profileModel();
    ProfileModelStrategy* s = pm ? pm->getStrategy() : nullptr;
    // -1 marks a column without a group; the grid gets the same answer through getColumnMapEntry.
    if (!s || column < 0 || column >= s->getOutputColumnCount())
        return -1;
    return s->getGroupStart(column);
}

std::uint16_t ProfileView::viewTypeCode() const
{
    return getModel() ? getModel()->viewTypeCode() : 0;
}

MorivaPart* ProfileView::getProfilePart() const
{
    ProfileModel* pm = profileModel();
    return pm && pm->getStrategy() ? pm->getStrategy()->getBuffer() : nullptr;
}

int ProfileView::getColumnMapSize() const
{
    ProfileModel* pm = profileModel();
    return pm && pm->getStrategy() ? pm->getStrategy()->getOutputColumnCount() : 0;
}

// --- refresh

void ProfileView::updateWithHint(AdvSubject* source, const Hint* hint)
{
    // Set only while the update runs, so that modelValue can tell a buffer read from other
    // refreshes; a refresh from elsewhere sees 0.
    m_hintId = hint ? hint->getId() : 0;
    GroupView::update(source, hint);
    m_hintId = 0;
}

CString ProfileView::modelValue() const
{
    ProfileModel* pm = profileModel();
    if (!pm)
        return getModel() ? getModel()->getValueString() : CString();
    return m_hintId == kHintBufferRead ? pm->getValueString() : pm->getValueText(false);
}

void ProfileView::refresh()
{
    if (!getModel() || !hasWindow())
        return;
    applyVisibilityMask();
    refreshAccess();
    const std::weak_ptr<bool> alive = m_alive;
    // May run the status dialog's events, hence the check before the caption is touched.
    setValueString(modelValue());
    if (alive.expired())
        return;
    refreshCaption();
}

void ProfileView::refreshAccess()
{
    NodeModel* m = getModel();
    if (!m)
        return;
    // The access mask applies only if the node is both writable and visible; otherwise everything
    // is locked.
    if (m->isReadWrite(false, -1, -1, false) && m->isVisible(false, -1, -1))
        applyAccessMask();
    else
        setAllReadOnly();
    // The export stays possible on a read-only profile.
    if (m_export)
        m_export->enable(true);
}

void ProfileView::refreshCaption()
{
    NodeModel* m = getModel();
    if (!m)
        return;
    CString caption = m->helpText() + m->title() + m->expandLinkText();
    if (!m->isEnabled())
        caption += " ***Rules NOK";
    setCaption(caption);
    // Repeated here because an unchanged table skips rebuildGrid, while the strategy's notice may
    // have changed.
    showBuildNotice();
}

void ProfileView::showBuildNotice()
{
    if (!m_notice)
        return;
    ProfileModel* pm = profileModel();
    ProfileModelStrategy* s = pm ? pm->getStrategy() : nullptr;
    CString text;
    bool error = false;
    // One line shows one message: a build error hides a cancelled fill, which hides the filter
    // notice.
    if (s && !s->getBuildError().IsEmpty()) {
        text = s->getBuildError();
        error = true;
    } else if (!m_fillNotice.IsEmpty()) {
        text = m_fillNotice;
    } else if (s) {
        text = s->getFilterNotice();
    }
    m_notice->setTextColor(error ? ui::Color{200, 0, 0, 255} : ui::Color{0, 0, 0, 0});
    m_notice->setText(ui::toUtf8(text));
    m_notice->show(!text.IsEmpty());
}

void ProfileView::notifyParent()
{
    if (!hasWindow())
        return;
    // Posted: the parent applies the view after this handler has returned.
    const std::weak_ptr<bool> alive = m_alive;
    ui::GuiThread::post([this, alive] {
        // The expiry test comes first, as hasWindow() may not be called on a destroyed view. The
        // window is tested again because it can go before the post runs.
        if (!alive.expired() && hasWindow())
            ui::Window::notifyParent(0);
    });
}

bool ProfileView::onNotify(const ui::Notification& n)
{
    if (n.id == kExportId && n.code == ui::BN_CLICKED && n.source == m_export) {
        exportProfile();
        return true;
    }
    return GroupView::onNotify(n);
}

void ProfileView::exportProfile()
{
    // The result is not needed here, since runProfileExport shows a failure itself.
    if (ProfileModel* pm = profileModel())
        runProfileExport(*pm, this);
}

// --- GenericProfileView

ui::Font profileHeaderFont()
{
    ui::Font font;
    font.face = "Arial";
    font.pointSize = 8;
    return font;
}

GenericProfileView::GenericProfileView(NodeModel* boundModel, ui::Window* parent)
{
    setModel(boundModel);
    const CString caption = boundModel ? boundModel->helpText() + boundModel->title() + boundModel->expandLinkText()
                                       : CString();
    // Without a window the view stays without grid, button and notice; the other methods test
    // those pointers for null.
    if (!createView(parent, 1, ui::Rect{}, caption))
        return;
    // Has to precede createGrid, which reads the font.
    if (!getHeaderFont())
        setHeaderFont(profileHeaderFont());
    const int w = getViewWidth();
    // The grid ends 100 below the bottom given here: with a row height of 20, 445 becomes 545,
    // just above the button row at 550.
    createGrid(ui::Rect{15, getMarginY(), w - getGap(), 465 - getRowHeight()}, this, kGridId);
    createExportRow(ui::Rect{w - 100, 570 - getRowHeight(), w - getGap(), 600 - getRowHeight()});
    // Grid, notice and button are the last three children in that order, so this is the grid's
    // index: 2 of 5 children. Adding a child after the grid changes the offset.
    growIndex = static_cast<std::int8_t>(getChildCount() - 3);
    framed = true;
    resize({w, 600});
}

GenericProfileView::~GenericProfileView() = default;

void GenericProfileView::setValueString(const CString& value)
{
    const std::vector<CString> pieces = splitProfileText(value, "#", false);
    const std::vector<CString> head = pieces.empty() ? std::vector<CString>() : splitProfileText(pieces.front(), "|", false);
    // "010|x#..." gives the flags "010". They are set before the base call, because that call ends
    // by painting the headers from them.
    setActiveFlags(head.empty() ? CString() : head.front());
    ProfileView::setValueString(value);
}

void registerProfileViews()
{
    // Views are created by these names, with model and parent taken from the arguments.
    registerViewClass("GenericProfileView",
                      [](const ViewArgs& a) -> GroupView* { return new GenericProfileView(a.model, a.parent); });
    registerViewClass("LoadProfileView",
                      [](const ViewArgs& a) -> GroupView* { return new LoadProfileView(a.model, a.parent); });
}
