#include "ui/PageCanvas.h"

#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>

#include <vector>

#include "ui/Dialog.h"
#include "ui/qt/Internal.h"
#include "ui/qt/WindowImpl.h"

namespace ui {

namespace {

// One logical unit is 0.1 mm: 254 units to the inch.
constexpr int kUnitsPerInch = 254;

class DeviceCanvas : public PageCanvas {
public:
    DeviceCanvas(std::unique_ptr<QPagedPaintDevice> device, Size size)
        : m_owned(std::move(device)), m_device(m_owned.get()), m_size(size)
    {
    }
    // A device that someone else keeps (the preview's printer).
    DeviceCanvas(QPagedPaintDevice* device, Size size) : m_device(device), m_size(size) {}
    ~DeviceCanvas() override { end(); }

    Painter* beginPage() override
    {
        if (m_ended)
            return nullptr;
        if (m_pages == 0) {
            if (!m_painter.begin(m_device))
                return nullptr;
            // Logical units whatever the device's resolution.
            const double scale = m_device->logicalDpiX() / static_cast<double>(kUnitsPerInch);
            m_painter.scale(scale, scale);
        } else {
            m_device->newPage();
        }
        ++m_pages;
        m_wrapped = detail::wrapPainter(m_painter, QRect(0, 0, m_size.cx, m_size.cy));
        return m_wrapped.get();
    }

    bool end() override
    {
        if (m_ended)
            return m_ok;
        m_ended = true;
        m_wrapped.reset();
        m_ok = m_pages == 0 || m_painter.end();
        return m_ok;
    }

    int pageCount() const override { return m_pages; }
    Size pageSize() const override { return m_size; }

private:
    std::unique_ptr<QPagedPaintDevice> m_owned;
    QPagedPaintDevice* m_device;
    Size m_size;
    QPainter m_painter;
    std::unique_ptr<Painter> m_wrapped;
    int m_pages = 0;
    bool m_ended = false;
    bool m_ok = true;
};

class RasterCanvas : public PageCanvas {
public:
    RasterCanvas(Size pixels, int dpi) : m_size(pixels), m_dpi(dpi > 0 ? dpi : 96) {}
    ~RasterCanvas() override { end(); }

    Painter* beginPage() override
    {
        if (m_ended)
            return nullptr;
        finishPage();
        QImage page(m_size.cx, m_size.cy, QImage::Format_RGB32);
        page.fill(Qt::white);
        const int perMetre = static_cast<int>(m_dpi / 0.0254 + 0.5);
        page.setDotsPerMeterX(perMetre);
        page.setDotsPerMeterY(perMetre);
        m_pages.push_back(std::move(page));
        m_painter.begin(&m_pages.back());
        m_wrapped = detail::wrapPainter(m_painter, QRect(0, 0, m_size.cx, m_size.cy));
        return m_wrapped.get();
    }
    bool end() override
    {
        m_ended = true;
        finishPage();
        return true;
    }
    int pageCount() const override { return static_cast<int>(m_pages.size()); }
    Size pageSize() const override { return m_size; }
    int unitsPerInch() const override { return m_dpi; }
    Image pageImage(int index) const override
    {
        if (index < 0 || index >= pageCount() || (index == pageCount() - 1 && m_painter.isActive()))
            return Image();
        auto data = std::make_shared<Image::Data>();
        data->image = m_pages[static_cast<std::size_t>(index)];
        return Image(data);
    }

private:
    void finishPage()
    {
        m_wrapped.reset();
        if (m_painter.isActive())
            m_painter.end();
    }

    Size m_size;
    int m_dpi;
    std::vector<QImage> m_pages;
    QPainter m_painter;
    std::unique_ptr<Painter> m_wrapped;
    bool m_ended = false;
};

QPageSize pageSizeOf(Size s)
{
    return QPageSize(QSizeF(s.cx / 10.0, s.cy / 10.0), QPageSize::Millimeter);
}

} // namespace

std::unique_ptr<PageCanvas> PageCanvas::pdf(const std::string& utf8Path, Size pageSize)
{
    auto writer = std::make_unique<QPdfWriter>(detail::qs(utf8Path));
    writer->setResolution(300);
    writer->setPageSize(pageSizeOf(pageSize));
    writer->setPageMargins(QMarginsF(0, 0, 0, 0));
    writer->setCreator("Quorla");
    return std::make_unique<DeviceCanvas>(std::move(writer), pageSize);
}

std::unique_ptr<PageCanvas> PageCanvas::raster(Size pixels, int dpi)
{
    return std::make_unique<RasterCanvas>(pixels, dpi);
}

namespace {

PrintDialogSink& printSink()
{
    static PrintDialogSink sink;
    return sink;
}

} // namespace

PrintDialogSink setPrintDialogSink(PrintDialogSink sink)
{
    PrintDialogSink old = std::move(printSink());
    printSink() = std::move(sink);
    return old;
}

std::unique_ptr<PageCanvas> detail::canvasOnDevice(QPagedPaintDevice* device)
{
    const QSizeF mm = device->pageLayout().pageSize().size(QPageSize::Millimeter);
    return std::make_unique<DeviceCanvas>(device, Size{static_cast<int>(mm.width() * 10), static_cast<int>(mm.height() * 10)});
}

std::unique_ptr<PageCanvas> PageCanvas::printer(std::string_view documentNameUtf8)
{
    if (printSink()) {
        PrintDialogRequest request;
        request.documentName = std::string(documentNameUtf8);
        const std::string path = printSink()(request);
        return path.empty() ? nullptr : pdf(path);
    }
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(detail::qs(documentNameUtf8));
    // The print dialog is modal: the guard of the modal dialogs sees it too.
    Dialog stand(0, nullptr);
    if (!detail::passModalGuard(stand))
        return nullptr;
    QPrintDialog dialog(printer.get());
    dialog.setProperty("quorlaModalAllowed", true);
    detail::closeAtModalDeadline(&dialog, [d = &dialog] { d->reject(); });
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    const QSizeF mm = printer->pageLayout().pageSize().size(QPageSize::Millimeter);
    const Size size{static_cast<int>(mm.width() * 10), static_cast<int>(mm.height() * 10)};
    return std::make_unique<DeviceCanvas>(std::move(printer), size);
}

} // namespace ui
