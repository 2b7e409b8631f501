// The icon in the main window's status bar.
#include <gtest/gtest.h>

#include <memory>

#include "app/shell/MainFrm.h"
#include "app/shell/ProgressIconStatusBar.h"
#include "app/shell/tests/ShellFixture.h"
#include "ui/Application.h"
#include "ui/Painter.h"
#include "ui/testing/UiTest.h"

namespace {

// The number under which SetUp registers the bitmap and by which the icon finds it.
constexpr int kBitmap = 29002;

// The main window is a global of the application, so the fixture remembers the previous one and
// restores it. The tests open their frame themselves, because one of them needs to run without it.
class StatusBarTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // Three 16-pixel images (red, green, blue) on a white ground.
        ui::Image bitmap = ui::Image::blank(48, 16, {255, 255, 255});
        auto p = ui::paintOn(bitmap);
        const ui::Color colours[] = {{200, 0, 0}, {0, 200, 0}, {0, 0, 200}};
        // Image i begins at x = i * 16 and has its square 4 pixels in. The green one covers x 20
        // to 27, with white left all round.
        for (int i = 0; i < 3; ++i)
            p->fillRect(ui::Rect::fromSize(i * 16 + 4, 4, 8, 8), colours[i]);
        // The painter is released before the bitmap is registered, so that the drawing is finished
        // by then.
        p.reset();
        ui::registerImage(kBitmap, bitmap);
        m_previousMain = ui::Application::mainWindow();
    }
    void TearDown() override
    {
        // The application's pointer is put back before the frame is deleted, so it does not point
        // to a dead window.
        ui::Application::setMainWindow(m_previousMain);
        m_frame.reset();
        ShellFixture::TearDown();
    }
    // To be called before an icon is constructed: the icon finds its pane through the main window
    // and stays without images if there is none.
    CMainFrame& openFrame()
    {
        m_frame = std::make_unique<CMainFrame>();
        EXPECT_TRUE(m_frame->loadFrame(ui::Rect::fromSize(0, 0, 640, 480)));
        m_frame->show();
        ui::Application::setMainWindow(m_frame.get());
        ui::test::pump();
        return *m_frame;
    }
    // The colour in the middle of the pane's picture; white when none.
    ui::Color shownColour()
    {
        // Pixel (8, 8) lies inside the coloured square, which spans 4 to 11 in both directions.
        // White stands for an empty pane because none of the three squares is white.
        const ui::Image shown = m_frame->getPaneImage(CMainFrame::kPaneStatusIcon);
        return shown.isEmpty() ? ui::Color{255, 255, 255} : shown.pixel(8, 8);
    }

    std::unique_ptr<CMainFrame> m_frame;
    ui::Window* m_previousMain = nullptr;
};

TEST_F(StatusBarTest, TheIconShowsImagesCutFromTheBitmapAndStepsOnNotifications)
{
    CMainFrame& frame = openFrame();
    ProgressIconStatusBar icon(kBitmap, CMainFrame::kPaneStatusIcon);
    // A strip 48 pixels wide and 16 high is cut into 48 / 16 = 3 images.
    ASSERT_EQ(icon.getImageCount(), 3);
    EXPECT_EQ(frame.getPaneText(CMainFrame::kPaneStatusIcon), "");
    EXPECT_EQ(shownColour().r, 200);
    const ui::Image shown = frame.getPaneImage(CMainFrame::kPaneStatusIcon);
    EXPECT_EQ(shown.size(), (ui::Size{16, 16}));
    // The corner lies in the white ground outside the square, so its alpha must be 0.
    EXPECT_EQ(shown.pixel(0, 0).a, 0); // white is clear

    icon.setImage(2);
    EXPECT_EQ(shownColour().b, 200);
    icon.setImage(7); // past the last: the first
    EXPECT_EQ(icon.getImage(), 0);
    EXPECT_EQ(shownColour().r, 200);

    // Another subject animates; the frame's own resize only moves it.
    AdvSubject other;
    other.attach(&icon);
    Hint hint;
    // Each notification moves one image on and wraps after the last. Three of them lead from 0 to
    // 1, 2 and back to 0.
    other.notify(&other, &hint);
    EXPECT_EQ(icon.getImage(), 1);
    other.notify(&other, &hint);
    other.notify(&other, &hint);
    EXPECT_EQ(icon.getImage(), 0);
    frame.setNormalRect(ui::Rect::fromSize(0, 0, 700, 500));
    ui::test::pump();
    EXPECT_EQ(icon.getImage(), 0);
    EXPECT_EQ(shownColour().r, 200);
}

TEST_F(StatusBarTest, WithoutAStatusBarTheIconIgnoresEveryRequest)
{
    ProgressIconStatusBar icon(kBitmap, CMainFrame::kPaneStatusIcon);
    // This test opens no frame, so the icon has cut no images, and the request for image 1 leaves
    // the index at 0.
    EXPECT_EQ(icon.getImageCount(), 0);
    icon.setImage(1);
    EXPECT_EQ(icon.getImage(), 0);
}

TEST_F(StatusBarTest, TheIconLeavesItsPaneWhenItGoes)
{
    openFrame();
    {
        // The inner block ends the icon's life while the frame still exists, so the pane can be
        // looked at afterwards.
        ProgressIconStatusBar icon(kBitmap, CMainFrame::kPaneStatusIcon);
        EXPECT_FALSE(m_frame->getPaneImage(CMainFrame::kPaneStatusIcon).isEmpty());
    }
    EXPECT_TRUE(m_frame->getPaneImage(CMainFrame::kPaneStatusIcon).isEmpty());
}

} // namespace
