#include "ui/PageCanvas.h"

#include <QtCore/QIODevice>
#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtPrintSupport/QPageSetupDialog>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>

#include <cerrno>
#include <unistd.h>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/FileMode.h"
#include "ui/Dialog.h"
#include "ui/qt/Internal.h"
#include "ui/qt/WindowImpl.h"

namespace ui {

namespace {

// One logical unit is 0.1 mm: 254 units to the inch.
constexpr int kUnitsPerInch = 254;

// The pages' bytes into a save's temporary file, keeping the first error.
class SaveDevice : public QIODevice {
public:
    explicit SaveDevice(int fd) : m_fd(fd) { open(QIODevice::WriteOnly); }
    bool isSequential() const override { return true; }
    int failure() const { return m_error; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        for (qint64 done = 0; done < size && m_error == 0;) {
            const ssize_t w = ::write(m_fd, data + done, static_cast<size_t>(size - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                m_error = w < 0 ? errno : EIO;
            else
                done += w;
        }
        return m_error == 0 ? size : -1;
    }

private:
    int m_fd;
    int m_error = 0;
};

class DeviceCanvas : public PageCanvas {
public:
    DeviceCanvas(std::unique_ptr<QPagedPaintDevice> device, Size size)
        : m_owned(std::move(device)), m_device(m_owned.get()), m_size(size)
    {
    }
    // A device that someone else keeps (the preview's printer).
    DeviceCanvas(QPagedPaintDevice* device, Size size) : m_device(device), m_size(size) {}
    // Pages that go to a file as every save does: into a temporary file
    // beside it, which takes the file's place once the pages are whole.
    DeviceCanvas(std::unique_ptr<QPagedPaintDevice> device, Size size, std::string path,
                 std::unique_ptr<platform::AtomicFileWriter> file, std::unique_ptr<SaveDevice> stream)
        : m_owned(std::move(device)), m_device(m_owned.get()), m_size(size), m_path(std::move(path)),
          m_file(std::move(file)), m_stream(std::move(stream))
    {
    }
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
        if (m_file) {
            // The file is the writer's to close; no page, no file: the one
            // there stays as it was.
            m_owned.reset();
            m_device = nullptr;
            if (const int e = m_stream->failure()) {
                platform::noteWriteFailure(m_path, e);
                m_ok = false;
            }
            if (m_ok && m_pages > 0)
                m_ok = m_file->commit() == 0;
            else
                m_file->discard();
        }
        return m_ok;
    }

    int pageCount() const override { return m_pages; }
    Size pageSize() const override { return m_size; }

private:
    std::unique_ptr<QPagedPaintDevice> m_owned;
    QPagedPaintDevice* m_device;
    Size m_size;
    std::string m_path;
    std::unique_ptr<platform::AtomicFileWriter> m_file;
    std::unique_ptr<SaveDevice> m_stream;
    QPainter m_painter;
    std::unique_ptr<Painter> m_wrapped;
    int m_pages = 0;
    bool m_ended = false;
    bool m_ok = true;
};

class RasterCanvas : public PageCanvas {
public:
    // The pages are drawn within area (the whole picture when empty).
    RasterCanvas(Size pixels, int dpi, const QRect& area)
        : m_pixels(pixels), m_area(area.isEmpty() ? QRect(0, 0, pixels.cx, pixels.cy) : area),
          m_dpi(dpi > 0 ? dpi : 96)
    {
    }
    ~RasterCanvas() override { end(); }

    Painter* beginPage() override
    {
        if (m_ended)
            return nullptr;
        finishPage();
        QImage page(m_pixels.cx, m_pixels.cy, QImage::Format_RGB32);
        page.fill(Qt::white);
        const int perMetre = static_cast<int>(m_dpi / 0.0254 + 0.5);
        page.setDotsPerMeterX(perMetre);
        page.setDotsPerMeterY(perMetre);
        m_pages.push_back(std::move(page));
        m_painter.begin(&m_pages.back());
        m_painter.translate(m_area.topLeft());
        m_wrapped = detail::wrapPainter(m_painter, QRect(0, 0, m_area.width(), m_area.height()));
        return m_wrapped.get();
    }
    bool end() override
    {
        m_ended = true;
        finishPage();
        return true;
    }
    int pageCount() const override { return static_cast<int>(m_pages.size()); }
    Size pageSize() const override { return {m_area.width(), m_area.height()}; }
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

    Size m_pixels;
    QRect m_area;
    int m_dpi;
    std::vector<QImage> m_pages;
    QPainter m_painter;
    std::unique_ptr<Painter> m_wrapped;
    bool m_ended = false;
};

// A page of that size in logical units: the paper upright, turned when
// the page is wider than high.
QPageLayout layoutOf(Size s)
{
    const bool landscape = s.cx > s.cy;
    const QSizeF upright = landscape ? QSizeF(s.cy / 10.0, s.cx / 10.0) : QSizeF(s.cx / 10.0, s.cy / 10.0);
    return QPageLayout(QPageSize(upright, QPageSize::Millimeter), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

// What a device can print on, in logical units: the paper less the margins
// it cannot reach. Its painter starts at the corner of that part, so pages
// of the paper's size would run past the paper's right and bottom edges.
Size printableSize(const QPageLayout& layout)
{
    const QRectF mm = layout.paintRect(QPageLayout::Millimeter);
    return {static_cast<int>(mm.width() * 10), static_cast<int>(mm.height() * 10)};
}

// The program's one printer, made on first use and kept to the end of the
// process (never destroyed after the toolkit).
QPrinter& keptPrinter()
{
    static QPrinter* printer = new QPrinter(QPrinter::HighResolution);
    return *printer;
}

QPageSize paperOf(const std::string& key)
{
    for (int id = 0; id <= static_cast<int>(QPageSize::LastPageSize); ++id) {
        const auto size = static_cast<QPageSize::PageSizeId>(id);
        if (size != QPageSize::Custom && QPageSize::key(size) == detail::qs(key))
            return QPageSize(size);
    }
    return QPageSize(QPageSize::A4);
}

PrinterSetupSink& setupSink()
{
    static PrinterSetupSink sink;
    return sink;
}

} // namespace

void setPrinterChoice(const PrinterChoice& choice)
{
    QPrinter& printer = keptPrinter();
    // No name is the system's default printer, not the one chosen before.
    const QString name = choice.printerName.empty() ? QPrinterInfo::defaultPrinterName() : detail::qs(choice.printerName);
    if (!name.isEmpty())
        printer.setPrinterName(name);
    printer.setPageSize(paperOf(choice.paper));
    printer.setPageOrientation(choice.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

PrinterChoice printerChoice()
{
    const QPrinter& printer = keptPrinter();
    PrinterChoice choice;
    choice.printerName = detail::u8(printer.printerName());
    choice.paper = detail::u8(printer.pageLayout().pageSize().key());
    choice.landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    return choice;
}

PrinterSetupSink setPrinterSetupSink(PrinterSetupSink sink)
{
    PrinterSetupSink old = std::move(setupSink());
    setupSink() = std::move(sink);
    return old;
}

bool runPrinterSetup(Window* parent)
{
    if (setupSink()) {
        PrinterChoice choice = printerChoice();
        if (!setupSink()(choice))
            return false;
        setPrinterChoice(choice);
        return true;
    }
    Dialog stand(0, nullptr);
    if (!detail::passModalGuard(stand))
        return false;
    QWidget* owner = parent && parent->hasWindow() ? parent->impl()->widget()->window() : nullptr;
    QPageSetupDialog dialog(&keptPrinter(), owner);
    dialog.setProperty("quorlaModalAllowed", true);
    detail::closeAtModalDeadline(&dialog, [d = &dialog] { d->reject(); });
    return dialog.exec() == QDialog::Accepted;
}

namespace {

// A PDF file of pages of that layout, written as every save is (through a
// link to its target, never over a read-only file, and the old file whole
// when the disk is full); the owner's alone. Null, with the write's
// failure noted, when it cannot be made.
std::unique_ptr<PageCanvas> pdfFile(const std::string& utf8Path, const QPageLayout& layout, Size size, int resolution,
                                    const QString& title)
{
    auto file = std::make_unique<platform::AtomicFileWriter>();
    if (file->open(utf8Path, platform::kOwnerOnlyFileMode) != 0)
        return nullptr;
    auto stream = std::make_unique<SaveDevice>(::fileno(file->file()));
    auto writer = std::make_unique<QPdfWriter>(stream.get());
    writer->setResolution(resolution);
    writer->setPageLayout(layout);
    writer->setCreator("Quorla");
    if (!title.isEmpty())
        writer->setTitle(title);
    return std::make_unique<DeviceCanvas>(std::move(writer), size, utf8Path, std::move(file), std::move(stream));
}

} // namespace

std::unique_ptr<PageCanvas> PageCanvas::pdf(const std::string& utf8Path, Size pageSize)
{
    return pdfFile(utf8Path, layoutOf(pageSize), pageSize, 300, QString());
}

std::unique_ptr<PageCanvas> PageCanvas::raster(Size pixels, int dpi)
{
    return std::make_unique<RasterCanvas>(pixels, dpi, QRect());
}

std::unique_ptr<PageCanvas> detail::rasterOfPaper(const QPageLayout& layout, int dpi)
{
    const auto pixels = [dpi](double mm) { return static_cast<int>(mm / 25.4 * dpi); };
    const QRectF paper = layout.fullRect(QPageLayout::Millimeter);
    const QRectF area = layout.paintRect(QPageLayout::Millimeter);
    return std::make_unique<RasterCanvas>(
        Size{pixels(paper.width()), pixels(paper.height())}, dpi,
        QRect(pixels(area.x()), pixels(area.y()), pixels(area.width()), pixels(area.height())));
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
    return std::make_unique<DeviceCanvas>(device, printableSize(device->pageLayout()));
}

QPageLayout detail::keptPageLayout()
{
    return keptPrinter().pageLayout();
}

std::unique_ptr<PageCanvas> PageCanvas::printer(std::string_view documentNameUtf8)
{
    if (printSink()) {
        PrintDialogRequest request;
        request.documentName = std::string(documentNameUtf8);
        const std::string path = printSink()(request);
        // As the dialog's print to a file: the kept printer's page.
        const QPageLayout layout = keptPrinter().pageLayout();
        return path.empty() ? nullptr : pdfFile(path, layout, printableSize(layout), 300, detail::qs(documentNameUtf8));
    }
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setPrinterName(keptPrinter().printerName());
    printer->setPageLayout(keptPrinter().pageLayout());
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
    const Size size = printableSize(printer->pageLayout());
    // Printed to a file: written as every save is, not by the printer's
    // own writer, which would cut the file there and write it in place.
    const QString file = printer->outputFileName();
    if (!file.isEmpty())
        return pdfFile(detail::u8(file), printer->pageLayout(), size, printer->resolution(), printer->docName());
    return std::make_unique<DeviceCanvas>(std::move(printer), size);
}

} // namespace ui
