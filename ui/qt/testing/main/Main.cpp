// The main of every GUI test binary.
#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

#include <cstdio>
#include <cstdlib>

#include "ui/Application.h"
#include "ui/testing/UiTest.h"
#include "ui/qt/testing/Guard.h"

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define QUORLA_THREAD_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_THREAD__) || defined(QUORLA_THREAD_SANITIZER)
// The toolkit's libraries are not built with the thread sanitizer: the heap
// and memory calls of their own pooled threads (painting, image conversion)
// are synchronised where the sanitizer cannot see it, so calls made from
// libraries without its instrumentation are not checked. Every access of
// our own code still is.
extern "C" const char* __tsan_default_options()
{
    return "ignore_noninstrumented_modules=1";
}
#endif

namespace {

// Modal windows the layer did not start (a toolkit dialog opened directly)
// are refused as soon as they show.
class ForeignModalFilter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || !w->isWindow() || !w->isModal() || w->property("quorlaModalAllowed").toBool())
            return false;
        ui::test::detail::countUnexpected("modal window \"" + w->windowTitle().toStdString() + "\"");
        QTimer::singleShot(0, w, [w] {
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
            else
                w->close();
        });
        return false;
    }
};

class GuardListener : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { ui::test::detail::installUnexpectedSinks(); }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        // A window a test left open never leaks into the next test.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->hide();
        ui::test::pump();
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!std::getenv("QT_FONT_DPI"))
        setenv("QT_FONT_DPI", "96", 1);
    setenv("QT_SCALE_FACTOR", "1", 1);
    ::testing::InitGoogleTest(&argc, argv);
    ui::Application::init(argc, argv);
    ui::test::detail::failOffGuiThreadCalls();
    ForeignModalFilter filter;
    qApp->installEventFilter(&filter);
    ::testing::UnitTest::GetInstance()->listeners().Append(new GuardListener);
    const int result = RUN_ALL_TESTS();
    std::printf("%d unexpected modal dialogs\n", ui::test::unexpectedModalCount());
    qApp->removeEventFilter(&filter);
    ui::Application::shutdown();
    return result;
}
