#pragma once
// The splash window of the start: the start picture in a topmost popup
// over the main window, gone after its timer, the first key or mouse press,
// or closeSplash. At most one exists.
#include "platform/Types.h"
#include "ui/Dialog.h"

enum class SplashInput { KeyDown, SysKeyDown, ButtonDown, NonClientButtonDown, Other };

class CSplashWnd : public ui::Dialog {
public:
    static constexpr int kTimerId = 1;
    static constexpr int kDefaultTimeoutMs = 3000;

    static CSplashWnd* current();
    static bool wasDestroyed();
    // Tests: a shorter timer (0 restores the default).
    static void setTimeoutForTesting(int ms);

    bool onInitDialog() override;
    void onTimer(int id) override;
    bool onKey(const ui::KeyEvent& e) override;
    bool onMouse(const ui::MouseEvent& e) override;
    void onDestroy() override;

private:
    friend void showSplash(ui::Window* parent, UINT bitmapId);
    friend void closeSplash();
    friend bool dismissSplashOnInput(SplashInput input);
    CSplashWnd();
    ~CSplashWnd() override;
    // Hides at once and destroys after the current event.
    void dismiss();
    ui::Image m_bitmap;
};

void setSplashEnabled(bool enabled);
void showSplash(ui::Window* parent, UINT bitmapId);
void closeSplash();
// The application's filter: a key or button press while a splash is shown
// closes it and is swallowed.
bool dismissSplashOnInput(SplashInput input);
