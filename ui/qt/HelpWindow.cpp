/*
 * Shows local HTML help pages in a single window and keeps the browser within one folder.
 * HelpWindow::show() checks folder and page, then creates the window or reuses the current one
 * through g_current. Links do not open by themselves: follow() sends web addresses to the caller's
 * WebLink, opens pages inside the folder and explains a refusal in the bottom line.
 * Browser::loadResource() applies the same folder test to whatever a page pulls in. The object
 * belongs to its widget and deletes itself when that is destroyed.
 */
#include "ui/HelpWindow.h"

#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtGui/QKeySequence>
#include <QtGui/QShortcut>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTextBrowser>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

#include "ui/Application.h"
#include "ui/qt/WindowImpl.h"

namespace ui {
namespace {

class QtHelpWindow;
// The window that takes the next request. It is cleared as soon as that window gets its close
// event, so a closing window is not used again.
QtHelpWindow* g_current = nullptr;

// The file of the URL when it lies inside the folder (a canonical path),
// links and ".." resolved; empty otherwise.
QString fileInside(const QString& folder, const QUrl& url)
{
    if (!url.isLocalFile())
        return {};
    const QFileInfo file(url.toLocalFile());
    const QString path = file.canonicalFilePath();
    // canonicalFilePath() is empty for a file that does not exist. The added slash keeps a
    // neighbour out: for folder /help, /help2/a.html starts with "/help" but not with "/help/".
    if (path.isEmpty() || !file.isFile() || !path.startsWith(folder + QLatin1Char('/')))
        return {};
    return path;
}

// Case does not matter, so INDEX.HTM is a page. An empty path has no suffix and gives false, which
// show() relies on for a missing start page.
bool isPage(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("html") || suffix == QLatin1String("htm");
}

// Splits at the first '#', because fromLocalFile() would take it as part of the file name:
// /help/a.html#top becomes the file /help/a.html with fragment top.
QUrl pageUrl(const std::string& utf8)
{
    const QString text = detail::qs(utf8);
    const qsizetype hash = text.indexOf(QLatin1Char('#'));
    QUrl url = QUrl::fromLocalFile(hash < 0 ? text : text.left(hash));
    if (hash >= 0)
        url.setFragment(text.mid(hash + 1));
    return url;
}

// The browser loads nothing from outside the folder: no page, no style
// sheet, no picture.
class Browser : public QTextBrowser {
public:
    explicit Browser(QWidget* parent) : QTextBrowser(parent) {}
    void setFolder(const QString& folder) { m_folder = folder; }

    QVariant loadResource(int type, const QUrl& name) override
    {
        // Pages name their pictures and style sheets relative to themselves, so the name is made
        // absolute before the folder test.
        const QUrl url = name.isRelative() ? source().resolved(name) : name;
        const QString path = fileInside(m_folder, url);
        // Empty, not null: on a null answer the document reads the file
        // itself.
        if (path.isEmpty())
            return QVariant(QByteArray(""));
        // Loads by the resolved path that was tested, not by the name the page gave.
        return QTextBrowser::loadResource(type, QUrl::fromLocalFile(path));
    }

private:
    QString m_folder;
};

// Owns itself: WA_DeleteOnClose deletes the widget, and the handler on its destroyed signal
// deletes this object. Callers hold a pointer that ends with the window and must not delete it.
class QtHelpWindow : public HelpWindow, public QObject {
public:
    QtHelpWindow()
    {
        m_window = new QWidget(mainWidget(), Qt::Window);
        m_window->setObjectName("quorlaHelp");
        m_window->setAttribute(Qt::WA_DeleteOnClose);
        auto* layout = new QVBoxLayout(m_window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        m_bar = new QToolBar(m_window);
        m_bar->setObjectName("quorlaHelpBar");
        m_bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        layout->addWidget(m_bar);
        m_browser = new Browser(m_window);
        m_browser->setObjectName("quorlaHelpPage");
        // Clicks then arrive as anchorClicked alone, and follow() decides what happens to them.
        m_browser->setOpenLinks(false);
        QFont font = m_browser->font();
        font.setPointSize(10);
        m_browser->document()->setDefaultFont(font);
        layout->addWidget(m_browser, 1);
        m_line = new QLabel(m_window);
        m_line->setObjectName("quorlaHelpLine");
        m_line->setContentsMargins(4, 2, 4, 2);
        layout->addWidget(m_line);

        m_back = addButton("&Back", [this] { m_browser->backward(); });
        m_forward = addButton("&Forward", [this] { m_browser->forward(); });
        m_contents = addButton("&Contents", [this] { go(m_start); });
        addButton("C&lose", [this] { close(); });
        // Nothing has been visited yet, and the signals connected below report later changes only.
        m_back->setEnabled(false);
        m_forward->setEnabled(false);
        QObject::connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QAction::setEnabled);
        QObject::connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QAction::setEnabled);
        QObject::connect(m_browser, &QTextBrowser::anchorClicked, m_window, [this](const QUrl& url) { follow(url); });
        QObject::connect(m_browser, &QTextBrowser::highlighted, m_window, [this](const QUrl& url) {
            // The URL is empty when the pointer leaves a link, which clears the line. Otherwise
            // the line shows the resolved address that a click would lead to.
            m_line->setText(url.isEmpty() ? QString() : target(url).toDisplayString(QUrl::PreferLocalFile));
        });
        QObject::connect(m_browser, &QTextBrowser::sourceChanged, m_window, [this] {
            const QString title = m_browser->documentTitle();
            m_window->setWindowTitle(title.isEmpty() ? QStringLiteral("Help") : title);
        });
        addShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), [this] { m_browser->backward(); });
        addShortcut(QKeySequence(Qt::ALT | Qt::Key_Right), [this] { m_browser->forward(); });
        addShortcut(QKeySequence(Qt::Key_Escape), [this] { close(); });
        // Also reached when a parent widget takes the window down with it. g_current is compared
        // first, since it may already point to a newer window opened after this one was closed.
        QObject::connect(m_window, &QObject::destroyed, [this] {
            m_window = nullptr;
            if (g_current == this)
                g_current = nullptr;
            delete this;
        });
        // Lets eventFilter() see the window's own close event.
        m_window->installEventFilter(this);
        m_window->resize(640, 720);
    }
    ~QtHelpWindow() override
    {
        if (m_owner)
            m_owner->removeEventFilter(this);
    }

    // Points the window at a page, whether it is new or already open. The folder must be set
    // before go(), because loading the page runs loadResource(), which tests against it.
    void showPage(const QString& folder, const QUrl& start, const QUrl& page, WebLink web)
    {
        m_web = std::move(web);
        if (folder != m_folder) {
            m_folder = folder;
            m_browser->setFolder(folder);
            // Going back would otherwise lead to pages of the former folder, which the browser now
            // answers with empty content.
            m_browser->clearHistory();
        }
        m_start = start;
        // Without a start page the Contents button has nowhere to go.
        m_contents->setEnabled(!start.isEmpty());
        standOver(QApplication::activeModalWidget());
        m_line->clear();
        go(page);
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
    }

    // Returns the path in the form that pageUrl() reads, with the fragment after a '#'.
    std::string page() const override
    {
        const QUrl url = m_browser->source();
        std::string shown = detail::u8(url.toLocalFile());
        if (url.hasFragment())
            shown += "#" + detail::u8(url.fragment());
        return shown;
    }
    std::string title() const override { return m_window ? detail::u8(m_window->windowTitle()) : std::string(); }
    std::string text() const override { return detail::u8(m_browser->toPlainText()); }
    std::string lineText() const override { return detail::u8(m_line->text()); }
    void close() override
    {
        // This starts the closing; the widget and this object are deleted later.
        if (m_window)
            m_window->close();
    }

protected:
    // The modal dialog the window stood over is closing: it goes back to the
    // main window, rather than with the dialog.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Hiding is the moment to move away, while the dialog still exists: as its child, the help
        // window would be destroyed along with it.
        if (watched == m_owner && event->type() == QEvent::Hide)
            standOver(nullptr);
        // Closed, the window goes once the loop gets to it: help asked
        // for meanwhile opens a new one.
        if (watched == m_window && event->type() == QEvent::Close && g_current == this)
            g_current = nullptr;
        return QObject::eventFilter(watched, event);
    }

private:
    // Null when there is no main window yet or no longer, and the help window then has no parent.
    static QWidget* mainWidget()
    {
        Window* main = Application::mainWindow();
        return main && main->hasWindow() ? main->impl()->widget() : nullptr;
    }

    // Windows other than a modal dialog's own take no input while it runs:
    // the help stands over the dialog as long as it runs.
    void standOver(QWidget* modal)
    {
        QWidget* owner = modal ? modal->window() : mainWidget();
        if (m_owner && m_owner != owner)
            m_owner->removeEventFilter(this);
        // Just a modal dialog is remembered and watched. Standing over the main window leaves
        // m_owner null.
        m_owner = modal ? owner : nullptr;
        if (m_owner)
            m_owner->installEventFilter(this);
        if (m_window->parentWidget() == owner)
            return;
        // setParent() hides a widget and may move it, so place and visibility are saved first and
        // restored after.
        const QRect place = m_window->geometry();
        const bool shown = m_window->isVisible();
        m_window->setParent(owner, Qt::Window);
        m_window->setGeometry(place);
        if (shown)
            m_window->show();
    }

    QAction* addButton(const char* text, std::function<void()> act)
    {
        QAction* action = m_bar->addAction(QString::fromUtf8(text));
        // Having m_window as context ends the connection with the window, so the action cannot run
        // on a deleted object.
        QObject::connect(action, &QAction::triggered, m_window, [act = std::move(act)] { act(); });
        return action;
    }
    void addShortcut(const QKeySequence& keys, std::function<void()> act)
    {
        auto* shortcut = new QShortcut(keys, m_window);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, m_window, [act = std::move(act)] { act(); });
    }

    // Resolves against the page on show: ../b.html#x on /help/sub/a.html leads to /help/b.html#x.
    QUrl target(const QUrl& link) const { return link.isRelative() ? m_browser->source().resolved(link) : link; }

    void go(const QUrl& page)
    {
        // Asking again for the page on show neither reloads it nor loses the reading position. The
        // comparison includes the fragment, so another anchor on the same page does move.
        if (m_browser->source() != page)
            m_browser->setSource(page, QTextDocument::HtmlResource);
    }

    // Each branch that deals with the link returns. What falls through, such as a web link without
    // a handler, another scheme or a local file that is no page, ends at the refusal at the
    // bottom.
    void follow(const QUrl& link)
    {
        const QUrl url = target(link);
        const QString scheme = url.scheme().toLower();
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
            if (m_web) {
                m_line->clear();
                m_web(detail::u8(url.toString(QUrl::FullyEncoded)));
                return;
            }
        } else if (url.isLocalFile()) {
            const QString path = fileInside(m_folder, url);
            if (!path.isEmpty() && isPage(path)) {
                m_line->clear();
                // The page is opened by its canonical path, which carries no fragment, so the
                // link's own is added again.
                QUrl page = QUrl::fromLocalFile(path);
                if (url.hasFragment())
                    page.setFragment(url.fragment());
                go(page);
                return;
            }
            // The resolved link has no ".." left: a path below the folder
            // that is not there is a page missing, not a way out.
            if (url.toLocalFile().startsWith(m_folder + QLatin1Char('/')) && !QFileInfo::exists(url.toLocalFile())) {
                m_line->setText(QStringLiteral("There is no such help page: ") + url.toLocalFile());
                return;
            }
        }
        m_line->setText(QStringLiteral("The help window opens no link outside the help pages: ")
                        + url.toDisplayString(QUrl::PreferLocalFile));
    }

    WebLink m_web;
    QWidget* m_window = nullptr;
    QToolBar* m_bar = nullptr;
    Browser* m_browser = nullptr;
    QLabel* m_line = nullptr;
    QAction* m_back = nullptr;
    QAction* m_forward = nullptr;
    QAction* m_contents = nullptr;
    // A QPointer, since the dialog may be deleted before this window; it then reads as null and no
    // filter is removed from it.
    QPointer<QWidget> m_owner;
    QString m_folder;
    QUrl m_start;
};

} // namespace

// Returns null if the folder or page is missing, or the page is not HTML inside the folder. That
// is settled before any window is created or changed, so an open help window stays as it was.
HelpWindow* HelpWindow::show(const std::string& folderUtf8, const std::string& startPageUtf8,
                             const std::string& pageUtf8, WebLink web)
{
    // Must be canonical, because fileInside() compares it as a prefix with canonical file paths.
    const QString folder = QFileInfo(detail::qs(folderUtf8)).canonicalFilePath();
    if (folder.isEmpty())
        return nullptr;
    QString startPath = fileInside(folder, pageUrl(startPageUtf8));
    QUrl page = pageUrl(pageUtf8);
    const QString pagePath = fileInside(folder, page);
    if (pagePath.isEmpty() || !isPage(pagePath))
        return nullptr;
    // A bad start page does not stop the help; it just leaves Contents disabled.
    if (!isPage(startPath))
        startPath.clear();
    // Saved before page is rebuilt from the canonical path, which would drop the anchor.
    const QString fragment = page.fragment();
    page = QUrl::fromLocalFile(pagePath);
    if (!fragment.isEmpty())
        page.setFragment(fragment);
    if (!g_current)
        g_current = new QtHelpWindow;
    g_current->showPage(folder, startPath.isEmpty() ? QUrl() : QUrl::fromLocalFile(startPath), page, std::move(web));
    return g_current;
}

// Null before the first show() and again once the window has begun to close.
HelpWindow* HelpWindow::current() { return g_current; }

} // namespace ui
