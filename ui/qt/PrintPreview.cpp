#include "ui/PrintPreview.h"

#include <QtPrintSupport/QPrintPreviewWidget>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

#include "ui/qt/Internal.h"
#include "ui/qt/WindowImpl.h"

namespace ui {
namespace {

class QtPrintPreview;
QtPrintPreview* g_current = nullptr;

class QtPrintPreview : public PrintPreview {
public:
    QtPrintPreview(const std::string& title, Render render) : m_render(std::move(render))
    {
        m_window = new QWidget;
        m_window->setAttribute(Qt::WA_DeleteOnClose);
        m_window->setWindowTitle(detail::qs(title));
        m_printer = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        QPageLayout paper = detail::keptPageLayout();
        paper.setMargins(QMarginsF(0, 0, 0, 0));
        m_printer->setPageLayout(paper);
        auto* layout = new QVBoxLayout(m_window);
        m_widget = new QPrintPreviewWidget(m_printer.get(), m_window);
        layout->addWidget(m_widget);
        QObject::connect(m_widget, &QPrintPreviewWidget::paintRequested, m_window, [this](QPrinter* printer) {
            auto canvas = detail::canvasOnDevice(printer);
            m_render(*canvas);
            canvas->end();
        });
        QObject::connect(m_window, &QObject::destroyed, [this] {
            m_window = nullptr;
            if (g_current == this)
                g_current = nullptr;
            delete this;
        });
        m_window->resize(700, 900);
        m_window->show();
        m_widget->updatePreview();
    }

    int pageCount() const override { return m_widget ? m_widget->pageCount() : 0; }
    std::string title() const override { return m_window ? detail::u8(m_window->windowTitle()) : std::string(); }
    Image pageImage(int index) const override
    {
        const QRectF mm = m_printer->pageLayout().fullRect(QPageLayout::Millimeter);
        auto canvas = PageCanvas::raster({static_cast<int>(mm.width() / 25.4 * 100), static_cast<int>(mm.height() / 25.4 * 100)}, 100);
        m_render(*canvas);
        canvas->end();
        return canvas->pageImage(index);
    }
    void close() override
    {
        if (m_window)
            m_window->close();
    }

private:
    Render m_render;
    QWidget* m_window = nullptr;
    QPrintPreviewWidget* m_widget = nullptr;
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace

PrintPreview* PrintPreview::open(const std::string& titleUtf8, Render render)
{
    if (g_current)
        g_current->close();
    g_current = new QtPrintPreview(titleUtf8, std::move(render));
    return g_current;
}

PrintPreview* PrintPreview::current() { return g_current; }

} // namespace ui
