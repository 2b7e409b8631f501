/*
 * Shows a document in a window of its own, with a bar for printing, turning pages and zooming.
 * PrintPreview::open closes the preview in g_current and makes the next one, whose constructor
 * wires up the window and draws the first pages through the render callback. The page and zoom
 * buttons change the QPrintPreviewWidget, then updateBar brings the bar in line with it. The
 * object lives as long as its window: when the window is destroyed, it takes itself out of
 * g_current and deletes itself.
 */
#include "ui/PrintPreview.h"

#include <algorithm>

#include <QtGui/QKeyEvent>
#include <QtGui/QKeySequence>
#include <QtGui/QShortcut>
#include <QtPrintSupport/QPrintPreviewWidget>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

#include "ui/qt/Internal.h"
#include "ui/qt/WindowImpl.h"

namespace ui {
namespace {

class QtPrintPreview;
// Not an owner: the object behind it frees itself, so a pointer from open() or current() must not
// be deleted, nor used once the window is gone.
QtPrintPreview* g_current = nullptr;

// Escape that no child took closes the window, whether or not the window
// is the active one (a window shortcut needs that).
class EscapeCloses : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            if (auto* window = qobject_cast<QWidget*>(watched)) {
                window->close();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

constexpr double kZoomStep = 1.25;

class QtPrintPreview : public PrintPreview {
public:
    QtPrintPreview(const std::string& title, Render render, Print print)
        : m_render(std::move(render)), m_print(std::move(print))
    {
        m_window = new QWidget;
        m_window->setObjectName("quorlaPrintPreview");
        m_window->setAttribute(Qt::WA_DeleteOnClose);
        m_window->setWindowTitle(detail::qs(title));
        // Must exist before m_widget, which keeps a pointer to it.
        m_printer = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        // The margins too: the preview shows the page as the printer prints it.
        m_printer->setPageLayout(detail::keptPageLayout());
        auto* layout = new QVBoxLayout(m_window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        m_bar = new QToolBar(m_window);
        m_bar->setObjectName("quorlaPreviewBar");
        m_bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        layout->addWidget(m_bar);
        m_widget = new QPrintPreviewWidget(m_printer.get(), m_window);
        layout->addWidget(m_widget, 1);
        buildBar();
        // Runs on every regeneration of the preview, not once, so the render callback must be able
        // to draw the whole document again.
        QObject::connect(m_widget, &QPrintPreviewWidget::paintRequested, m_window, [this](QPrinter* printer) {
            auto canvas = detail::canvasOnDevice(printer);
            m_render(*canvas);
            canvas->end();
        });
        QObject::connect(m_widget, &QPrintPreviewWidget::previewChanged, m_window, [this] { updateBar(); });
        auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), m_window);
        escape->setContext(Qt::WindowShortcut);
        QObject::connect(escape, &QShortcut::activated, m_window, [this] { close(); });
        m_window->installEventFilter(new EscapeCloses(m_window));
        // close() has the window deleted later, from the event loop, so by now open() may have put
        // a newer preview in g_current; the comparison keeps that one. The deletion comes last
        // because no member may be touched after it.
        QObject::connect(m_window, &QObject::destroyed, [this] {
            m_window = nullptr;
            m_widget = nullptr;
            if (g_current == this)
                g_current = nullptr;
            delete this;
        });
        m_window->resize(700, 900);
        m_window->show();
        // Draws at once through paintRequested, so the connections above must be in place first;
        // updateBar below then reads the real page count.
        m_widget->updatePreview();
        m_widget->setZoomMode(QPrintPreviewWidget::FitInView);
        updateBar();
    }

    int pageCount() const override { return m_widget ? m_widget->pageCount() : 0; }
    std::string title() const override { return m_window ? detail::u8(m_window->windowTitle()) : std::string(); }
    Image pageImage(int index) const override
    {
        // Each call renders the whole document afresh, even for a single page.
        auto canvas = detail::rasterOfPaper(m_printer->pageLayout(), 100);
        m_render(*canvas);
        canvas->end();
        return canvas->pageImage(index);
    }
    int currentPage() const override { return m_widget ? m_widget->currentPage() : 0; }
    int pagesSideBySide() const override { return m_twoPages ? 2 : 1; }
    double zoomFactor() const override { return m_widget ? m_widget->zoomFactor() : 0.0; }
    void close() override
    {
        if (m_window)
            m_window->close();
    }

private:
    QAction* addButton(const char* text, std::function<void()> act)
    {
        QAction* action = m_bar->addAction(QString::fromUtf8(text));
        QObject::connect(action, &QAction::triggered, m_window, [act = std::move(act)] { act(); });
        return action;
    }
    void buildBar()
    {
        m_printAction = addButton("&Print...", [this] {
            // The window goes first: printing asks in a dialog of its own.
            const Print print = m_print;
            // Closing leads to the deletion of this object, so the local copy of the callback is
            // what runs and no member is touched afterwards.
            close();
            print();
        });
        m_nextAction = addButton("&Next Page", [this] { turnTo(nextPage()); });
        m_previousAction = addButton("Pre&v Page", [this] { turnTo(previousPage()); });
        m_pagesAction = addButton("&Two Page", [this] {
            m_twoPages = !m_twoPages;
            // Read before the view mode changes, so that the same page can be set again
            // afterwards.
            const int page = m_widget->currentPage();
            m_widget->setViewMode(m_twoPages ? QPrintPreviewWidget::FacingPagesView : QPrintPreviewWidget::SinglePageView);
            turnTo(page);
        });
        m_zoomInAction = addButton("Zoom &In", [this] { zoomBy(kZoomStep); });
        m_zoomOutAction = addButton("Zoom &Out", [this] { zoomBy(1.0 / kZoomStep); });
        addButton("&Close", [this] { close(); });
    }
    // Two pages side by side show the first page alone, then 2 and 3, 4
    // and 5...: the pages turn by those spreads.
    int spreadStart() const
    {
        const int page = m_widget->currentPage();
        // Page 5 gives 5 - 1 = 4, page 4 stays 4, and page 1 is a spread of its own.
        return !m_twoPages || page <= 1 ? page : page - (page % 2);
    }
    int nextPage() const
    {
        const int start = spreadStart();
        // From page 5 the spread starts at 4, so the next is 6. The result may lie past the last
        // page: updateBar disables the button by that, and turnTo caps it.
        return !m_twoPages ? start + 1 : start == 1 ? 2 : start + 2;
    }
    int previousPage() const
    {
        const int start = spreadStart();
        // Spread 4 goes back to 2, and 2 to the lone 1. On page 1 of the single view this gives 0,
        // which turnTo raises to 1.
        return !m_twoPages ? start - 1 : start <= 2 ? 1 : start - 2;
    }
    void turnTo(int page)
    {
        m_widget->setCurrentPage(std::max(1, std::min(page, m_widget->pageCount())));
        updateBar();
    }
    void zoomBy(double factor)
    {
        // From 1.0 a step in gives 1.25 and a step out 0.8. Setting a factor ends the FitInView
        // mode of the constructor, so the page stops following the window size.
        const double zoom = std::max(kMinZoom, std::min(kMaxZoom, m_widget->zoomFactor() * factor));
        m_widget->setZoomFactor(zoom);
        updateBar();
    }
    void updateBar()
    {
        if (!m_widget)
            return;
        m_printAction->setEnabled(static_cast<bool>(m_print));
        m_nextAction->setEnabled(nextPage() <= m_widget->pageCount());
        m_previousAction->setEnabled(m_widget->currentPage() > 1);
        m_pagesAction->setText(m_twoPages ? "&One Page" : "&Two Page");
        // Stays enabled in the two-page view whatever the page count, so there is a way back.
        m_pagesAction->setEnabled(m_twoPages || m_widget->pageCount() > 1);
        // Greyed when a full step would pass the limit: at 3.5 the next would be 4.375, over 4.0.
        m_zoomInAction->setEnabled(m_widget->zoomFactor() * kZoomStep <= kMaxZoom);
        m_zoomOutAction->setEnabled(m_widget->zoomFactor() / kZoomStep >= kMinZoom);
    }

    static constexpr double kMinZoom = 0.1;
    static constexpr double kMaxZoom = 4.0;

    Render m_render;
    Print m_print;
    QWidget* m_window = nullptr;
    QToolBar* m_bar = nullptr;
    QPrintPreviewWidget* m_widget = nullptr;
    std::unique_ptr<QPrinter> m_printer;
    QAction* m_printAction = nullptr;
    QAction* m_nextAction = nullptr;
    QAction* m_previousAction = nullptr;
    QAction* m_pagesAction = nullptr;
    QAction* m_zoomInAction = nullptr;
    QAction* m_zoomOutAction = nullptr;
    bool m_twoPages = false;
};

} // namespace

PrintPreview* PrintPreview::open(const std::string& titleUtf8, Render render, Print print)
{
    // Closing only schedules the old window's deletion, so both objects exist for a while. The
    // constructor below already renders, and during that first render current() still gives the
    // earlier value.
    if (g_current)
        g_current->close();
    g_current = new QtPrintPreview(titleUtf8, std::move(render), std::move(print));
    return g_current;
}

PrintPreview* PrintPreview::current() { return g_current; }

} // namespace ui
