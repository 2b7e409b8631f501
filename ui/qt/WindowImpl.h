#pragma once
// The binding of one wrapper to its widget. It lives as a child object of
// the widget, so it goes with it; it watches the widget's events and calls
// the wrapper's hooks.
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <functional>
#include <map>
#include <string>

#include "base/GuiThreadCheck.h"
#include "ui/Painter.h"
#include "ui/Window.h"

namespace ui {

struct Image::Data {
    QImage image;
};

namespace detail {

QString qs(std::string_view utf8);
std::string u8(const QString& s);
QRect qrect(const Rect& r);
Rect rect(const QRect& r);
QColor qcolor(Color c);
Color color(const QColor& c);
QFont qfont(const Font& f);
Font font(const QFont& f);
QImage qimage(const Image& image);
Image image(const QImage& image);
int qtKey(int vk);
int vkOf(int qtKey);
unsigned modifiersOf(Qt::KeyboardModifiers m);
Qt::KeyboardModifiers qtModifiers(unsigned mods);
Qt::CursorShape qtCursor(Cursor c);
// "&File" shown as the toolkit shows a mnemonic; "&&" is one ampersand.
QString mnemonicText(std::string_view utf8);
// The same text without the mnemonic marks (for statics and labels).
QString plainText(std::string_view utf8);

class WindowImpl : public QObject {
public:
    WindowImpl(Window* owner, QWidget* widget, int id, Style style, const char* className);
    ~WindowImpl() override;

    static WindowImpl* of(const QObject* widget);
    // The wrapper of the widget or of its nearest wrapped ancestor.
    static Window* wrapperAbove(const QWidget* widget);

    // Every call of a wrapper reaches its widget here: the place to catch
    // one made from a worker.
    QWidget* widget(const char* caller = __builtin_FUNCTION()) const
    {
        guiThreadCheck::expectGuiThread(caller);
        return m_widget.data();
    }
    // Where children go (the inner widget of frames and scroll areas).
    QWidget* client() const { return m_client ? m_client.data() : m_widget.data(); }
    void setClient(QWidget* client) { m_client = client; }
    // Also watch this inner widget's events (an editable combo's edit, a
    // scroll area's viewport).
    void watch(QObject* inner);

    Window* owner() const { return m_owner; }
    void setOwner(Window* owner, bool ownedByWidget);
    bool ownedByWidget() const { return m_ownedByWidget; }
    void release() { m_owner = nullptr; }

    int id = 0;
    Style style = 0;
    const char* className = "";
    PaintMode paintMode = PaintMode::Default;
    std::string text; // as set, with mnemonic marks
    // The last window of a group of auto radio buttons is found by WS_GROUP.
    int creationIndex = 0;
    // Set while the program itself changes the control, so that
    // user-only notifications are not sent.
    int programChange = 0;
    // A scroll area's size is told from its viewport, not from itself.
    bool sizedByViewport = false;
    // Control-specific state (progress range, link target, ...).
    std::map<std::string, long long> numbers;
    std::string extra;
    // How the control reads and shows its text; unset: the caption.
    std::function<std::string()> getText;
    std::function<void(std::string_view)> setText;
    // The control's own handling of an event the wrapper did not consume.
    std::function<bool(QObject*, QEvent*)> filter;

    void notify(int code, int row = -1, int col = -1, std::string_view text = {}, std::intptr_t param = 0);
    void setTimer(int id, int ms);
    void killTimer(int id);
    void destroyWidget();

    bool eventFilter(QObject* watched, QEvent* event) override;
    static void setImplOf(Window& window, WindowImpl* impl) { window.m_impl = impl; }

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    bool dispatchPaint(QObject* watched, QEvent* event);
    bool dispatch(Window* owner, QObject* watched, QEvent* event);

    Window* m_owner;
    QPointer<QWidget> m_widget;
    QPointer<QWidget> m_client;
    bool m_ownedByWidget = false;
    bool m_painting = false;
    std::map<int, int> m_timers; // program id -> toolkit id
};

// Binds a new widget to the wrapper (which must have none) and puts it into
// the parent's client area at rect.
WindowImpl* bind(Window& owner, QWidget* widget, Window* parent, int id, const Rect& rect, Style style,
                 const char* className);
QWidget* parentWidget(Window* parent);

// Guard for changes made by the program, not the user.
class ProgramChange {
public:
    explicit ProgramChange(WindowImpl* impl) : m_impl(impl)
    {
        if (m_impl)
            ++m_impl->programChange;
    }
    ~ProgramChange()
    {
        if (m_impl)
            --m_impl->programChange;
    }

private:
    WindowImpl* m_impl;
};

// The widget of a wrapper as the toolkit class it is; null when windowless
// or of another class.
template <class T>
T* widgetAs(const Window* w)
{
    return w && w->hasWindow() ? qobject_cast<T*>(w->impl()->widget()) : nullptr;
}

// The wrapper of a widget as the layer class it is; null otherwise.
template <class T>
T* ownerAs(const QObject* widget)
{
    WindowImpl* impl = WindowImpl::of(widget);
    return impl ? dynamic_cast<T*>(impl->owner()) : nullptr;
}

// The painter over a toolkit painter.
std::unique_ptr<Painter> wrapPainter(QPainter& painter, const QRect& bounds);
// One line's advance and the font's height.
Size textSize(const QFontMetrics& metrics, std::string_view utf8);

} // namespace detail
} // namespace ui
