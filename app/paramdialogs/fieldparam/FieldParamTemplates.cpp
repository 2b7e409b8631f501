/*
 * Builds the three dialog templates in code and draws the five indicator pictures they use, then
 * registers them under the ids that the dialog classes define. Ids, box counts and room per group
 * come from those classes, while positions and sizes are set here, so a larger count there needs a
 * look at the layout here. ensureRegistered is the single entry and has to run before one of these
 * dialogs is created.
 */
#include "app/paramdialogs/fieldparam/FieldParamTemplates.h"

#include <functional>
#include <mutex>
#include <string>

#include "app/paramdialogs/fieldparam/MeterConfigCheckDlg.h"
#include "app/paramdialogs/fieldparam/SendToMeterDlg.h"
#include "app/paramdialogs/fieldparam/SendToMeterOptDlg.h"
#include "ui/Painter.h"
#include "ui/Styles.h"

namespace {

constexpr ui::Style kVisible = ui::WS_CHILD | ui::WS_VISIBLE;
// Without WS_VISIBLE and with WS_DISABLED, such an item exists but can be neither seen nor used
// until the dialog shows and enables it.
constexpr ui::Style kHidden = ui::WS_CHILD | ui::WS_DISABLED;
constexpr ui::Style kThreeState = ui::BS_AUTO3STATE | ui::WS_TABSTOP;
constexpr ui::Style kTwoState = ui::BS_AUTOCHECKBOX | ui::WS_TABSTOP;

// Gives push buttons a common height of 14, visibility and a tab stop; extra adds styles such as
// the default button's.
ui::DialogItem button(int id, const char* text, int x, int y, int cx, ui::Style extra = 0)
{
    return {ui::ItemKind::Button, id, text, x, y, cx, 14, kVisible | ui::WS_TABSTOP | extra};
}

void addSendToMeter()
{
    ui::DialogTemplate t;
    t.id = SendToMeterDlg::kTemplateId;
    t.cx = 420;
    t.cy = 262;
    t.caption = "Send to Meter";
    t.items.push_back({ui::ItemKind::Static, ui::IDC_STATIC,
                       "Select the parameter groups to be downloaded to the meter.", 7, 7, 400, 10, kVisible});
    for (int group = 0; group < SendToMeterDlg::kGroupCount; ++group) {
        // Columns are 138 apart and 130 wide: x is 7, 145 and 283 for groups 0 to 2. The third
        // ends at 413, so a fourth would not fit into the width of 420.
        const int x = 7 + 138 * group;
        t.items.push_back({ui::ItemKind::Button, SendToMeterDlg::kFirstGroupId + group,
                           "Group " + std::to_string(group + 1), x, 22, 130, 12, kVisible | kThreeState});
        for (int child = 0; child < SendToMeterDlg::subGroupRoom(group); ++child) {
            // Each child uses two ids in a row, the check box and its "more ..." button at id + 1,
            // so box ids must be at least 2 apart.
            const int id = SendToMeterDlg::subGroupBoxId(group, child);
            // Row 0 is at y 38 and row 15 at 218, ending at 229. A row 16 would end at 241 and run
            // into the buttons at 240.
            const int y = 38 + 12 * child;
            t.items.push_back({ui::ItemKind::Button, id, "Group A", x + 8, y, 84, 11, kHidden | kThreeState});
            t.items.push_back({ui::ItemKind::Button, id + 1, "more ...", x + 94, y, 36, 11, kHidden | ui::WS_TABSTOP});
        }
    }
    t.items.push_back(button(SendToMeterDlg::kConfigurationId, "Configuration", 7, 240, 60));
    t.items.push_back({ui::ItemKind::Static, SendToMeterDlg::kIndicatorId, "", 74, 239, 12, 16,
                       kVisible | ui::SS_BITMAP});
    t.items.push_back(button(ui::IDOK, "OK", 306, 240, 50, ui::BS_DEFPUSHBUTTON));
    t.items.push_back(button(ui::IDCANCEL, "Cancel", 363, 240, 50));
    ui::registerDialogTemplate(t);
}

void addOptions()
{
    ui::DialogTemplate t;
    t.id = SendToMeterOptDlg::kTemplateId;
    t.cx = 160;
    t.cy = 226;
    t.caption = "Send To Meter Option";
    // Box 15 is at y 8 + 12 * 15 = 188 and ends at 199, just above the buttons at 205, so sixteen
    // boxes fit.
    for (int i = 0; i < SendToMeterOptDlg::kBoxCount; ++i)
        t.items.push_back({ui::ItemKind::Button, SendToMeterOptDlg::kFirstBoxId + i,
                           "Sub Group " + std::to_string(i + 1), 10, 8 + 12 * i, 140, 11, kHidden | kTwoState});
    t.items.push_back(button(ui::IDOK, "OK", 46, 205, 50, ui::BS_DEFPUSHBUTTON));
    t.items.push_back(button(ui::IDCANCEL, "Cancel", 103, 205, 50));
    ui::registerDialogTemplate(t);
}

void addConfigurationCheck()
{
    using D = MeterConfigCheckDlg;
    ui::DialogTemplate t;
    t.id = D::kTemplateId;
    t.cx = 330;
    t.cy = 232;
    t.caption = "Configuration of the Device";
    const char* labels[] = {"Tree Config ID", "Device Config ID", "New Device Config ID", "Differences are here"};
    // Runs parallel to labels: entry i of both arrays makes row i, so they must keep the same
    // order and length, and the loop's 4 must follow them.
    const int edits[] = {D::kTreeIdEdit, D::kDeviceIdEdit, D::kNewIdEdit, D::kMarkerEdit};
    for (int i = 0; i < 4; ++i) {
        const int y = 8 + 16 * i;
        t.items.push_back({ui::ItemKind::Static, ui::IDC_STATIC, labels[i], 7, y + 2, 80, 10, kVisible});
        t.items.push_back({ui::ItemKind::Edit, edits[i], "", 90, y, 200, 12,
                           kVisible | ui::WS_BORDER | ui::ES_READONLY | ui::ES_AUTOHSCROLL});
    }
    t.items.push_back({ui::ItemKind::Static, D::kIndicatorId, "", 298, 8, 24, 24, kVisible | ui::SS_BITMAP});
    // Fills two columns of eight from top to bottom. Box 9, for example, has 9 / 8 = 1 and 9 % 8 =
    // 1, which puts it at x 167, y 90. A box 16 would start a third column at x 327, outside the
    // dialog.
    for (int i = 0; i < D::kBoxCount; ++i)
        t.items.push_back({ui::ItemKind::Button, D::kFirstBoxId + i, "Sub Group " + std::to_string(i + 1),
                           7 + 160 * (i / 8), 76 + 14 * (i % 8), 150, 11, kHidden | kTwoState});
    t.items.push_back(button(D::kCheckAgainId, "Check again", 7, 210, 60));
    t.items.push_back(button(ui::IDOK, "OK", 216, 210, 50, ui::BS_DEFPUSHBUTTON));
    t.items.push_back(button(ui::IDCANCEL, "Cancel", 273, 210, 50));
    ui::registerDialogTemplate(t);
}

// Pictures of our own; white stands for the dialog's background.
ui::Image picture(int size, const std::function<void(ui::Painter&)>& draw)
{
    ui::Image image = ui::Image::blank(size, size, {255, 255, 255});
    draw(*ui::paintOn(image));
    // Every pixel of exactly this white becomes transparent, so a drawing that needs visible white
    // must use a slightly different colour.
    return image.withMask({255, 255, 255});
}

// The offset o shifts the whole mark without scaling it. With 0 its points lie between 2 and 14
// across, for the 16 pixel picture; with 8 between 10 and 22, near the middle of the 32 pixel one.
void tick(ui::Painter& p, ui::Color color, int o)
{
    p.setPen(color, 3);
    p.drawLine({o + 2, o + 8}, {o + 6, o + 12});
    p.drawLine({o + 6, o + 12}, {o + 14, o + 3});
}

// Draws both diagonals of a square with its corner at o and side s: 3 and 10 span 3 to 13, 10 and
// 12 span 10 to 22.
void cross(ui::Painter& p, ui::Color color, int o, int s)
{
    p.setPen(color, 3);
    p.drawLine({o, o}, {o + s, o + s});
    p.drawLine({o + s, o}, {o, o + s});
}

void addPictures()
{
    // A picture that already exists under an id is kept; each id is tested by itself, so only
    // those without one are drawn.
    auto missing = [](int id) { return ui::Image::fromResource(id).isEmpty(); };
    if (missing(SendToMeterDlg::kUnchangedBitmap))
        ui::registerImage(SendToMeterDlg::kUnchangedBitmap,
                          picture(16, [](ui::Painter& p) { tick(p, {0, 64, 224}, 0); }));
    if (missing(SendToMeterDlg::kUncheckedBitmap))
        ui::registerImage(SendToMeterDlg::kUncheckedBitmap, picture(16, [](ui::Painter& p) {
                              // Five joined lines form the hook of a question mark, and the small
                              // rectangle below is its dot.
                              p.setPen({0, 160, 0}, 2);
                              p.drawLine({4, 4}, {7, 2});
                              p.drawLine({7, 2}, {11, 3});
                              p.drawLine({11, 3}, {12, 6});
                              p.drawLine({12, 6}, {8, 9});
                              p.drawLine({8, 9}, {8, 11});
                              p.fillRect({7, 13, 9, 15}, {0, 160, 0});
                          }));
    if (missing(SendToMeterDlg::kChangedBitmap))
        ui::registerImage(SendToMeterDlg::kChangedBitmap,
                          picture(16, [](ui::Painter& p) { cross(p, {220, 0, 0}, 3, 10); }));
    if (missing(MeterConfigCheckDlg::kUnchangedBitmap))
        ui::registerImage(MeterConfigCheckDlg::kUnchangedBitmap, picture(32, [](ui::Painter& p) {
                              p.setPen({0, 0, 0}, 1);
                              p.setBrush({255, 255, 200});
                              p.drawEllipse({1, 1, 31, 25});
                              const ui::Point tail[] = {{8, 22}, {4, 31}, {14, 24}};
                              // Drawn after the ellipse so that the tail covers part of its
                              // outline and both look like one speech bubble.
                              p.drawPolygon(tail, 3);
                              tick(p, {0, 140, 0}, 8);
                          }));
    if (missing(MeterConfigCheckDlg::kChangedBitmap))
        ui::registerImage(MeterConfigCheckDlg::kChangedBitmap, picture(32, [](ui::Painter& p) {
                              p.setNoPen();
                              p.setBrush({210, 0, 0});
                              p.drawEllipse({1, 1, 31, 31});
                              // 254 instead of 255 keeps the cross white to the eye but out of the
                              // mask, which would otherwise cut it out of the red disc.
                              cross(p, {254, 254, 254}, 10, 12);
                          }));
}

} // namespace

namespace fieldParamTemplates {

void ensureRegistered()
{
    static std::once_flag once;
    // Callers on other threads wait here until the first has registered everything. If a step
    // throws, the flag stays unset and the next call starts again from the first step.
    std::call_once(once, [] {
        addSendToMeter();
        addOptions();
        addConfigurationCheck();
        addPictures();
    });
}

} // namespace fieldParamTemplates
