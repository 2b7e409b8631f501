/*
 * Paints an up-down control as two arrow buttons stacked in one widget and turns a left press on
 * either half into a single step of its position. The range and position live in the widget, and
 * SpinButton's methods reach them through spinOf, which gives null before create, so that getters
 * then answer 0 and setters do nothing. A press goes out as UDN_DELTAPOS with the direction and
 * the position already moved.
 */
#include "ui/SpinButton.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QWidget>

#include "ui/qt/WindowImpl.h"

namespace ui {

using detail::WindowImpl;

namespace {

class SpinWidget : public QWidget {
public:
    SpinWidget() { setFocusPolicy(Qt::NoFocus); }

    int lower = 0;
    int upper = 100;
    int pos = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const int half = height() / 2;
        paintHalf(p, QRect(0, 0, width(), half), m_pressed == 1, QStyle::PE_IndicatorArrowUp);
        // The lower half takes what the division left over: a height of 21 gives 10 and 11, so no
        // row stays unpainted.
        paintHalf(p, QRect(0, half, width(), height() - half), m_pressed == -1, QStyle::PE_IndicatorArrowDown);
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::LeftButton)
            return;
        m_pressed = e->position().y() < height() / 2 ? 1 : -1;
        update();
        // The range may run backwards, and std::clamp needs its bounds in order. At 100 in a range
        // of 0 to 100, an up press leaves 100 but still notifies, with step 1.
        const int next = std::clamp(pos + m_pressed, std::min(lower, upper), std::max(lower, upper));
        pos = next;
        if (WindowImpl* impl = WindowImpl::of(this))
            impl->notify(UDN_DELTAPOS, m_pressed, pos);
    }
    void mouseReleaseEvent(QMouseEvent*) override
    {
        m_pressed = 0;
        update();
    }

private:
    void paintHalf(QPainter& p, const QRect& r, bool down, QStyle::PrimitiveElement arrow)
    {
        QStyleOptionButton b;
        b.initFrom(this);
        b.rect = r;
        b.state |= down ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &b, &p, this);
        QStyleOption a;
        a.initFrom(this);
        a.rect = r.adjusted(2, 2, -2, -2);
        style()->drawPrimitive(arrow, &a, &p, this);
    }

    int m_pressed = 0;
};

SpinWidget* spinOf(const Window* w)
{
    return w && w->hasWindow() ? dynamic_cast<SpinWidget*>(w->impl()->widget()) : nullptr;
}

} // namespace

bool SpinButton::create(Window* parent, int id, const Rect& rect, Style style)
{
    if (hasWindow())
        return false;
    detail::bind(*this, new SpinWidget, parent, id, rect, style, "msctls_updown32");
    return true;
}

void SpinButton::setRange(int lower, int upper)
{
    if (SpinWidget* s = spinOf(this)) {
        s->lower = lower;
        s->upper = upper;
        s->pos = std::clamp(s->pos, std::min(lower, upper), std::max(lower, upper));
    }
}

int SpinButton::getPos() const
{
    SpinWidget* s = spinOf(this);
    return s ? s->pos : 0;
}

void SpinButton::setPos(int pos)
{
    if (SpinWidget* s = spinOf(this))
        s->pos = std::clamp(pos, std::min(s->lower, s->upper), std::max(s->lower, s->upper));
}

} // namespace ui
