/*
 * Builds a date field from Qt's QDateTimeEdit plus a checkbox for "no date", and a one-line edit
 * from QLineEdit, both bound to the program's windows through WindowImpl. DateField keeps no
 * pointers to its parts here: partsOf finds them again among the children of the bound widget, so
 * before create the accessors do nothing or return a default. Changes go out as DTN_DATETIMECHANGE
 * with a text stamp. setRange, setValue and setHasValue hold a ProgramChange meanwhile, and the
 * signal handlers stay quiet while programChange is set.
 */
#include "ui/DateField.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>

#include "ui/qt/WindowImpl.h"

namespace ui {

using detail::qs;
using detail::u8;
using detail::WindowImpl;

namespace {

QDateTime qdt(const DateTime& v)
{
    return QDateTime(QDate(v.year, v.month, v.day), QTime(v.hour, v.minute, v.second));
}

DateTime dt(const QDateTime& q)
{
    return {q.date().year(), q.date().month(), q.date().day(), q.time().hour(), q.time().minute(), q.time().second()};
}

// Fixed-width text for the notification: 5 March 2024, 14:07:09 becomes "20240305140709". The zero
// padding makes stamps with four-digit years sort in time order.
std::string stamp(const DateTime& v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d", v.year, v.month, v.day, v.hour, v.minute, v.second);
    return buf;
}

struct Parts {
    QCheckBox* none;
    QDateTimeEdit* edit;
};

// Both pointers are null without a window, so callers test the part they need. The search by type
// works because create puts exactly one checkbox and one date edit into the box.
Parts partsOf(const Window* w)
{
    if (!w || !w->hasWindow())
        return {nullptr, nullptr};
    QWidget* box = w->impl()->widget();
    return {box->findChild<QCheckBox*>(), box->findChild<QDateTimeEdit*>()};
}

} // namespace

bool DateField::create(Window* parent, int id, const Rect& rect, Style style)
{
    if (hasWindow())
        return false;
    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* none = new QCheckBox(box);
    // Checked and hidden is the state of a field that must have a date. It is set before the
    // signals are connected below, so creation sends no notification.
    none->setChecked(true);
    none->hide();
    auto* edit = new QDateTimeEdit(box);
    edit->setCalendarPopup(false);
    edit->setDisplayFormat("dd.MM.yyyy");
    edit->setDateTimeRange(QDateTime(QDate(1601, 1, 1), QTime(0, 0)), QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)));
    edit->setDateTime(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    layout->addWidget(none);
    layout->addWidget(edit, 1);
    box->setFocusProxy(edit);
    WindowImpl* impl = detail::bind(*this, box, parent, id, rect, style, cls::DateTime);
    impl->watch(edit);
    if (edit->findChild<QLineEdit*>())
        impl->watch(edit->findChild<QLineEdit*>());
    impl->getText = [edit] { return u8(edit->text()); };
    // impl is the connection's context object, so Qt drops the connection when impl is destroyed
    // and the captured pointer is not used after that.
    QObject::connect(edit, &QDateTimeEdit::dateTimeChanged, impl, [impl](const QDateTime& v) {
        if (!impl->programChange)
            impl->notify(DTN_DATETIMECHANGE, -1, -1, stamp(dt(v)));
    });
    // An unchecked box disables the edit but leaves its date in place; the notification then
    // carries an empty stamp. Checking it again reports the date that was kept.
    QObject::connect(none, &QCheckBox::toggled, impl, [impl, edit](bool on) {
        edit->setEnabled(on);
        if (!impl->programChange)
            impl->notify(DTN_DATETIMECHANGE, -1, -1, on ? stamp(dt(edit->dateTime())) : std::string());
    });
    return true;
}

namespace {

constexpr const char* kLiteralName = "quorlaLiteral";

// Whether the format has a date or time field outside its quoted text.
bool hasFields(const QString& format)
{
    // Each apostrophe flips the state, so in "'day' dd" the quoted letters are skipped and the
    // first d after them counts. A format of quoted text or blanks alone gives false.
    bool quoted = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && QStringLiteral("dMyhHmszaAt").contains(c))
            return true;
    }
    return false;
}

} // namespace

void DateField::setFormat(std::string_view format)
{
    QDateTimeEdit* e = partsOf(this).edit;
    if (!e)
        return;
    QWidget* box = m_impl->widget();
    // QDateTimeEdit holds a QLineEdit of its own; the name and the search among direct children
    // keep that one from being taken for the literal.
    auto* literal = box->findChild<QLineEdit*>(kLiteralName, Qt::FindDirectChildrenOnly);
    const QString f = qs(format);
    if (hasFields(f)) {
        e->setDisplayFormat(f);
        e->show();
        if (literal)
            literal->hide();
        box->setFocusProxy(e);
        // Text and focus must follow whichever of the two fields is shown, so both branches set
        // the focus proxy and replace getText.
        m_impl->getText = [e] { return u8(e->text()); };
        return;
    }
    // The toolkit's field takes no format without fields (blanks, a date
    // not set): such a format is shown as it stands.
    if (!literal) {
        literal = new QLineEdit(box);
        literal->setObjectName(kLiteralName);
        literal->setReadOnly(true);
        box->layout()->addWidget(literal);
        m_impl->watch(literal);
    }
    // The apostrophes only mark literal text: "'not set'" is shown as "not set".
    QString shown = f;
    shown.remove(QLatin1Char('\''));
    literal->setText(shown);
    e->hide();
    literal->show();
    box->setFocusProxy(literal);
    m_impl->getText = [literal] { return u8(literal->text()); };
}

void DateField::setRange(const DateTime& min, const DateTime& max)
{
    if (QDateTimeEdit* e = partsOf(this).edit; e && isValid(min) && isValid(max)) {
        // A narrower range can make Qt move the current date into it, which emits dateTimeChanged;
        // the guard marks that as the program's doing.
        detail::ProgramChange change(m_impl);
        e->setDateTimeRange(qdt(min), qdt(max));
    }
}

DateTime DateField::getValue() const
{
    QDateTimeEdit* e = partsOf(this).edit;
    return e ? dt(e->dateTime()) : DateTime{};
}

bool DateField::setValue(const DateTime& value)
{
    QDateTimeEdit* e = partsOf(this).edit;
    if (!e || !isValid(value))
        return false;
    detail::ProgramChange change(m_impl);
    e->setDateTime(qdt(value));
    return true;
}

void DateField::setShowNone(bool showNone)
{
    if (QCheckBox* c = partsOf(this).none)
        c->setVisible(showNone);
}

// With the checkbox hidden there is no way to say "none", so the field counts as having a value.
// isHidden looks at the box's own flag and, unlike isVisible, does not depend on whether the
// parent is on screen.
bool DateField::hasValue() const
{
    const Parts p = partsOf(this);
    return p.none && (p.none->isHidden() || p.none->isChecked());
}

void DateField::setHasValue(bool has)
{
    if (QCheckBox* c = partsOf(this).none) {
        detail::ProgramChange change(m_impl);
        c->setChecked(has);
    }
}

// Checks calendar and clock: 29 February 2023 and hour 24 are both refused, as is a month or day
// of 0.
bool DateField::isValid(const DateTime& v)
{
    return QDate::isValid(v.year, v.month, v.day) && QTime::isValid(v.hour, v.minute, v.second);
}

bool FieldEdit::create(Window* parent, int id, const Rect& rect, Style style)
{
    if (hasWindow())
        return false;
    auto* edit = new QLineEdit;
    WindowImpl* impl = detail::bind(*this, edit, parent, id, rect, style, cls::Edit);
    impl->getText = [edit] { return u8(edit->text()); };
    impl->setText = [edit](std::string_view t) { edit->setText(qs(t)); };
    // QLineEdit emits textChanged for setText as well as for typing, and this handler, unlike
    // those of DateField, makes no programChange test.
    QObject::connect(edit, &QLineEdit::textChanged, impl, [impl] { impl->notify(EN_CHANGE); });
    return true;
}

void FieldEdit::setCaret(int position)
{
    if (auto* e = detail::widgetAs<QLineEdit>(this))
        e->setCursorPosition(position);
}

int FieldEdit::getCaret() const
{
    auto* e = detail::widgetAs<QLineEdit>(this);
    return e ? e->cursorPosition() : 0;
}

void FieldEdit::setSel(int start, int end)
{
    // Qt takes a start and a length: (2, 5) selects three characters, and an end before the start
    // is clamped to length 0.
    if (auto* e = detail::widgetAs<QLineEdit>(this))
        e->setSelection(start, std::max(0, end - start));
}

void FieldEdit::getSel(int& start, int& end) const
{
    // Without a selection both ends are the caret, so a caret at 3 gives 3 and 3; "abc" selected
    // from 2 gives 2 and 5. Without a widget both stay 0.
    start = end = 0;
    if (auto* e = detail::widgetAs<QLineEdit>(this)) {
        start = e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
        end = e->hasSelectedText() ? start + static_cast<int>(e->selectedText().size()) : start;
    }
}

} // namespace ui
