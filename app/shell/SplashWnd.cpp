#include "app/shell/SplashWnd.h"

#include "ui/Application.h"
#include "ui/Controls.h"
#include "ui/GuiThread.h"

namespace {

bool s_splashEnabled = false;
bool s_splashDestroyed = false;
int s_splashTimeoutMs = CSplashWnd::kDefaultTimeoutMs;
CSplashWnd* s_splash = nullptr;
constexpr int kSplashPictureId = 100;

void updateMainWindow()
{
    if (ui::Window* main = ui::Application::mainWindow())
        main->updateNow();
}

} // namespace

CSplashWnd::CSplashWnd() : ui::Dialog(0, nullptr) {}

CSplashWnd::~CSplashWnd()
{
    if (s_splash == this)
        s_splash = nullptr;
    s_splashDestroyed = true;
}

CSplashWnd* CSplashWnd::current()
{
    return s_splash;
}

bool CSplashWnd::wasDestroyed()
{
    return s_splashDestroyed;
}

void CSplashWnd::setTimeoutForTesting(int ms)
{
    s_splashTimeoutMs = ms > 0 ? ms : kDefaultTimeoutMs;
}

bool CSplashWnd::onInitDialog()
{
    setTimer(kTimerId, s_splashTimeoutMs);
    return false;
}

void CSplashWnd::dismiss()
{
    killTimer(kTimerId);
    show(false);
    CSplashWnd* self = this;
    ui::GuiThread::post([self] {
        if (s_splash == self) {
            delete self;
            updateMainWindow();
        }
    });
}

void CSplashWnd::onTimer(int id)
{
    if (id == kTimerId)
        dismiss();
}

bool CSplashWnd::onKey(const ui::KeyEvent& e)
{
    if (!e.release)
        dismiss();
    return true;
}

bool CSplashWnd::onMouse(const ui::MouseEvent& e)
{
    if (e.kind == ui::MouseEvent::Press)
        dismiss();
    return true;
}

void CSplashWnd::onDestroy()
{
    s_splashDestroyed = true;
}

void setSplashEnabled(bool enabled)
{
    s_splashEnabled = enabled;
}

void showSplash(ui::Window* parent, UINT bitmapId)
{
    s_splashDestroyed = false;
    if (!s_splashEnabled || s_splash)
        return;
    auto* splash = new CSplashWnd;
    s_splash = splash;
    splash->m_bitmap = ui::Image::fromResource(static_cast<int>(bitmapId));
    if (splash->m_bitmap.isEmpty()) {
        delete splash;
        s_splashDestroyed = false;
        return;
    }
    const ui::Size size = splash->m_bitmap.size();
    ui::DialogTemplate t;
    t.cx = 10;
    t.cy = 10;
    t.style = ui::WS_POPUP;
    t.items = {{ui::ItemKind::Static, kSplashPictureId, "", 0, 0, 10, 10, ui::WS_CHILD | ui::WS_VISIBLE | ui::SS_BITMAP}};
    splash->setParentWindow(parent);
    if (!splash->createFromTemplate(t, false)) {
        delete splash;
        return;
    }
    splash->resize(size);
    if (auto* picture = splash->getItemAs<ui::Static>(kSplashPictureId)) {
        picture->move(ui::Rect{0, 0, size.cx, size.cy});
        picture->setImage(splash->m_bitmap);
    }
    splash->centerOver(parent);
    splash->show(true);
    splash->updateNow();
}

void closeSplash()
{
    if (s_splash) {
        delete s_splash;
        updateMainWindow();
    }
}

bool dismissSplashOnInput(SplashInput input)
{
    if (!s_splash || input == SplashInput::Other)
        return false;
    s_splash->dismiss();
    return true;
}
