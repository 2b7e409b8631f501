/*
 * Checks dialogs built on DialogBase and the manager that owns the non-modal ones: anchored
 * controls while resizing, hiding and finding again, registration, the active frame, nested wait
 * cursors and the background picture. Templates are registered before each test, and a dialog
 * handed to the manager lives until the manager is deleted, at the latest in TearDown. Sizes are
 * compared with those measured at the start, so the tests do not depend on how template units turn
 * into pixels.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "ui/Controls.h"
#include "ui/testing/UiTest.h"
#include "views/dialogs/DialogBase.h"
#include "views/dialogs/SaveCursor.h"
#include "views/tests/ViewsFixture.h"

namespace {

using namespace ui;


constexpr int kResizable = 6100;
constexpr int kFixed = 6101;
constexpr int kEmpty = 6102;
constexpr int kEdit = 1002;
constexpr int kList = 1001;
constexpr int kApply = 1003;

// One template object is changed step by step and registered three times, so each takes over what
// was not changed: the fixed dialog has the same controls as the resizable one, and the empty one
// has the style of the fixed one.
void registerTemplates()
{
    DialogTemplate t;
    t.id = kResizable;
    t.cx = 200;
    t.cy = 120;
    t.caption = "Watch list";
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
    t.items = {
        {ItemKind::Edit, kEdit, "", 7, 7, 130, 12, WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL},
        {ItemKind::ListBox, kList, "", 7, 24, 130, 70, WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_NOTIFY},
        {ItemKind::Button, kApply, "Apply", 143, 7, 50, 14, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON},
        {ItemKind::Button, IDCANCEL, "Close", 143, 100, 50, 14, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON},
    };
    registerDialogTemplate(t);
    t.id = kFixed;
    // The sizing border is dropped here, and with it the size grip; the resizable template above
    // keeps both.
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    registerDialogTemplate(t);
    t.id = kEmpty;
    t.items.clear();
    registerDialogTemplate(t);
}

// Reports its own destruction through a flag, so a test can tell when the manager lets go of a
// dialog. The flag is borrowed and must outlive the dialog.
class WatchDialog : public DialogBase {
public:
    explicit WatchDialog(int templateId, bool* deleted = nullptr) : DialogBase(templateId, nullptr), m_deleted(deleted)
    {
        // The first number is for the width and the second for the height: 0 stays, 1 moves with
        // the edge, 2 stretches with it.
        addSizeInfo(kEdit, 2, 0);
        addSizeInfo(kList, 2, 2);
        addSizeInfo(kApply, 1, 0);
        addSizeInfo(IDCANCEL, 1, 1);
    }
    ~WatchDialog() override
    {
        if (m_deleted)
            *m_deleted = true;
    }

private:
    bool* m_deleted;
};

class DialogBaseTest : public ViewsFixture {
protected:
    void SetUp() override
    {
        ViewsFixture::SetUp();
        registerTemplates();
    }
    void TearDown() override
    {
        // Removes the dialogs a test left registered, before the base fixture is torn down; the
        // instance may be absent.
        if (NonModalDialogManager* m = NonModalDialogManager::getInstance())
            m->deleteInstance();
        ViewsFixture::TearDown();
    }

    static std::map<int, Rect> rectsOf(Window& d)
    {
        std::map<int, Rect> r;
        // A control the dialog does not have is left out of the map, so a later at() for it throws
        // instead of comparing an empty rectangle.
        for (int id : {kEdit, kList, kApply, int(IDCANCEL), DialogBase::kSizeGripId})
            if (Window* w = d.getItem(id))
                r[id] = w->getRect();
        return r;
    }
};

TEST_F(DialogBaseTest, ControlsKeepTheirAnchorsOverADragAndTheDialogNeverShrinksBelowItsStart)
{
    bool deleted = false;
    // Ownership passes to the manager and the returned pointer is only borrowed; it is invalid
    // once the manager is deleted.
    DialogBase* d = NonModalDialogManager::getInstance()->addDialog(std::make_unique<WatchDialog>(kResizable, &deleted), true);
    ASSERT_NE(d, nullptr);
    test::pump();
    EXPECT_EQ(d->getText(), "Quorla - Watch list");
    ASSERT_TRUE(d->hasSizeGrip());
    const Rect client = d->getClientRect();
    const std::map<int, Rect> before = rectsOf(*d);
    // The grip sits in the lower right corner.
    EXPECT_EQ(before.at(DialogBase::kSizeGripId).right, client.right);
    EXPECT_EQ(before.at(DialogBase::kSizeGripId).bottom, client.bottom);

    Window* grip = d->getItem(DialogBase::kSizeGripId);
    const Point middle = grip->getClientRect().center();
    // Both points are in the grip's own coordinates, so the pointer travels 60 to the right and 40
    // down wherever the grip lies.
    test::drag(*grip, middle, {middle.x + 60, middle.y + 40});
    // The new size may be applied only after the drag has returned, so the test waits for the
    // width before it reads the rest.
    ASSERT_TRUE(test::waitUntil([&] { return d->getClientRect().width() == client.width() + 60; }));
    EXPECT_EQ(d->getClientRect().height(), client.height() + 40);

    const std::map<int, Rect> after = rectsOf(*d);
    // Takes the shift of each edge. Equal shifts left and right mean the control moved; 0 on the
    // left and 60 on the right means it became 60 wider.
    auto expectMoved = [&](int id, int l, int t, int r, int b) {
        const Rect& x = before.at(id);
        EXPECT_EQ(after.at(id), (Rect{x.left + l, x.top + t, x.right + r, x.bottom + b})) << "control " << id;
    };
    expectMoved(kEdit, 0, 0, 60, 0);                        // (2, 0) widens
    expectMoved(kList, 0, 0, 60, 40);                       // (2, 2) grows both ways
    expectMoved(kApply, 60, 0, 60, 0);                      // (1, 0) keeps its distance to the right
    expectMoved(IDCANCEL, 60, 40, 60, 40);                  // (1, 1) stays in the corner
    expectMoved(DialogBase::kSizeGripId, 60, 40, 60, 40);

    // Inwards, far past the start: it stops at the initial size.
    grip = d->getItem(DialogBase::kSizeGripId);
    // Only 60 by 40 can be taken back, so a drag of this length would go well below the starting
    // size without the limit.
    test::drag(*grip, test::kCentre, {-200, -200});
    ASSERT_TRUE(test::waitUntil([&] { return d->getClientRect().width() == client.width(); }));
    EXPECT_EQ(d->getClientRect().height(), client.height());
    // Every control must be back at its exact place, which shows that no offset is left over from
    // growing and shrinking.
    EXPECT_EQ(rectsOf(*d), before);

    NonModalDialogManager::getInstance()->deleteInstance();
    EXPECT_TRUE(deleted);
}

TEST_F(DialogBaseTest, EscapeHidesAndFindDialogBringsBackTheSameContents)
{
    NonModalDialogManager* manager = NonModalDialogManager::getInstance();
    ASSERT_EQ(manager->findDialog(kResizable, false), nullptr);
    DialogBase* d = manager->addDialog(std::make_unique<WatchDialog>(kResizable), true);
    ASSERT_NE(d, nullptr);
    auto* edit = d->getItemAs<Edit>(kEdit);
    ASSERT_NE(edit, nullptr);
    test::click(*edit);
    // The typed text serves as a mark: it survives only if the window is hidden and not destroyed
    // and made anew.
    test::type(*edit, "1.0.1.8.0.255");
    test::key(*d, VK_ESCAPE);
    EXPECT_TRUE(d->hasWindow());
    EXPECT_FALSE(d->isVisible());

    // With true the dialog is also shown again. The same pointer comes back, not a second dialog.
    EXPECT_EQ(manager->findDialog(kResizable, true), d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(test::shownText(*d->getItem(kEdit)), "1.0.1.8.0.255");
    // Close (IDCANCEL) hides too.
    test::click(*d->getItem(IDCANCEL));
    EXPECT_FALSE(d->isVisible());
    // With false the manager only looks, so the dialog stays hidden, as the next line checks.
    EXPECT_TRUE(manager->containsDialog(kResizable, false));
    EXPECT_FALSE(d->isVisible());
}

TEST_F(DialogBaseTest, RegistrationOwnsTheDialogAndRefusesWhatCannotBeCreated)
{
    NonModalDialogManager* manager = NonModalDialogManager::getInstance();
    bool deleted = false;
    // No such template: the dialog goes at once and nothing is registered.
    EXPECT_EQ(manager->addDialog(std::make_unique<WatchDialog>(6999, &deleted), true), nullptr);
    // The dialog had already been handed over, so the manager has to delete it when creation
    // fails; the caller has nothing left to free.
    EXPECT_TRUE(deleted);
    EXPECT_EQ(manager->getDialogCount(), 0);
    EXPECT_EQ(manager->addDialog(nullptr, true), nullptr);

    // The first registration of an id is the one found.
    DialogBase* first = manager->addDialog(std::make_unique<WatchDialog>(kResizable), false);
    // A second dialog with the same id is accepted and owned too, though a search by id keeps
    // giving the first.
    DialogBase* second = manager->addDialog(std::make_unique<WatchDialog>(kResizable), false);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(manager->findDialog(kResizable, false), first);
    EXPECT_FALSE(first->isVisible());
}

TEST_F(DialogBaseTest, AFixedDialogHasNoGripAndTheActiveFrameIsTold)
{
    // This one lives on the stack and is never registered; it becomes the active frame only by the
    // explicit call below.
    WatchDialog d(kFixed);
    ASSERT_TRUE(d.create());
    EXPECT_FALSE(d.hasSizeGrip());
    EXPECT_EQ(d.getItem(DialogBase::kSizeGripId), nullptr);

    struct Counter : Observer {
        void update() override { ++count; }
        int count = 0;
    } counter;
    NonModalDialogManager* manager = NonModalDialogManager::getInstance();
    manager->attachFrameObserver(&counter);
    manager->setActiveFrame(&d);
    EXPECT_EQ(manager->getActiveFrame(), &d);
    EXPECT_EQ(counter.count, 1);
    // The counter ends with this test while the manager lives on until TearDown, so it must be
    // detached first.
    manager->detachFrameObserver(&counter);
}

TEST_F(DialogBaseTest, SaveCursorsNest)
{
    setAppCursor(Cursor::Arrow);
    {
        SaveCursor outer;
        EXPECT_EQ(currentCursor(), Cursor::Wait);
        // A third cursor between the two scopes shows that the inner one restores what it found:
        // Cross, neither the outer Wait nor the first Arrow.
        setAppCursor(Cursor::Cross);
        {
            SaveCursor inner;
            EXPECT_EQ(currentCursor(), Cursor::Wait);
        }
        EXPECT_EQ(currentCursor(), Cursor::Cross);
    }
    EXPECT_EQ(currentCursor(), Cursor::Arrow);
}

TEST_F(DialogBaseTest, BackgroundDialogKeepsItsModeForUnknownValues)
{
    CBDialog d(kEmpty, nullptr);
    // The answer is true on failure; the registered picture further down gives false.
    EXPECT_TRUE(d.setBitmap(7777)); // no such picture
    d.setDrawMode(CBDialog::Stretch);
    // 3 is not a known mode, so the call is ignored and Stretch stays.
    d.setDrawMode(3);
    EXPECT_EQ(d.getDrawMode(), CBDialog::Stretch);

    // Centred: the picture's colour in the middle, the button face around.
    Image red = Image::blank(20, 10, {200, 0, 0});
    // At 20 by 10 the picture is smaller than the dialog, so the pixel at 1, 1 lies outside it and
    // shows the background.
    registerImage(7778, red);
    EXPECT_FALSE(d.setBitmap(7778));
    d.setDrawMode(CBDialog::Centre);
    ASSERT_TRUE(d.createModeless());
    d.show();
    // The window must have painted before its pixels are read.
    test::pump();
    const Rect c = d.getClientRect();
    EXPECT_EQ(test::pixelAt(d, c.center()), (Color{200, 0, 0}));
    EXPECT_EQ(test::pixelAt(d, {1, 1}), systemColor(SystemColor::ButtonFace));
}

} // namespace
