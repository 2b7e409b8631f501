#include "app/dbbrowser/DBBrowserFrame.h"

#include "ui/Text.h"

namespace {
std::unique_ptr<DBBrowserFrame>& openFrame()
{
    static std::unique_ptr<DBBrowserFrame> frame;
    return frame;
}
// A frame the user closed goes at the next open (never inside its close).
std::unique_ptr<DBBrowserFrame>& closedFrame()
{
    static std::unique_ptr<DBBrowserFrame> frame;
    return frame;
}
} // namespace

DBBrowserFrame::DBBrowserFrame() : m_document(std::make_unique<CDBDocument>())
{
    m_view = std::make_unique<CDBView>(*m_document);
}

DBBrowserFrame::~DBBrowserFrame()
{
    m_view.reset();
}

DBBrowserFrame* DBBrowserFrame::find()
{
    return openFrame().get();
}

DBBrowserFrame* DBBrowserFrame::open(ui::MdiFrame* mainFrame)
{
    closedFrame().reset();
    if (DBBrowserFrame* frame = find()) {
        if (mainFrame != nullptr)
            mainFrame->activateChild(frame);
        return frame;
    }
    auto frame = std::make_unique<DBBrowserFrame>();
    if (mainFrame == nullptr || !frame->createIn(mainFrame))
        return nullptr;
    openFrame() = std::move(frame);
    return openFrame().get();
}

void DBBrowserFrame::closeAll()
{
    closedFrame().reset();
    openFrame().reset();
}

bool DBBrowserFrame::createIn(ui::MdiFrame* mainFrame)
{
    const ui::Rect area = mainFrame->getClientArea();
    const ui::Rect rect{0, 0, std::max(400, area.width() * 3 / 4), std::max(300, area.height() * 3 / 4)};
    if (!create(mainFrame, "", rect))
        return false;
    const ui::Rect client = getClientRect();
    if (!m_view->create(this, ui::Rect{0, 0, client.width(), client.height()}))
        return false;
    setCentral(m_view.get());
    m_view->onInitialUpdate();
    updateTitle();
    show();
    mainFrame->activateChild(this);
    return true;
}

void DBBrowserFrame::updateTitle()
{
    setText(ui::toUtf8(m_document->getTitle()));
}

bool DBBrowserFrame::onCommand(int id, ui::CommandSource source)
{
    ui::CommandState state;
    if (m_view && m_view->updateCommand(id, state)) {
        m_view->onCommand(id, source);
        return true;
    }
    return ui::MdiChild::onCommand(id, source);
}

void DBBrowserFrame::onUpdateCommand(int id, ui::CommandState& state)
{
    if (m_view && m_view->updateCommand(id, state))
        state.handled = true;
    else
        ui::MdiChild::onUpdateCommand(id, state);
}

void DBBrowserFrame::onSize(int type, int cx, int cy)
{
    ui::MdiChild::onSize(type, cx, cy);
}

bool DBBrowserFrame::onClose()
{
    if (openFrame().get() == this)
        closedFrame() = std::move(openFrame());
    return true;
}
