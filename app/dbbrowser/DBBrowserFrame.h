#pragma once
// The browser's window: a child frame of the main frame holding the
// browser document and its view. There is at most one; opening it again
// activates it.
#include <memory>

#include "app/dbbrowser/DBDocument.h"
#include "app/dbbrowser/DBView.h"
#include "ui/Frame.h"

class DBBrowserFrame : public ui::MdiChild {
public:
    // The open browser, activated, or a new one; null when it cannot be made.
    static DBBrowserFrame* open(ui::MdiFrame* mainFrame);
    static DBBrowserFrame* find();
    // Closes the open browser (at shut-down).
    static void closeAll();

    DBBrowserFrame();
    ~DBBrowserFrame() override;

    CDBDocument& getDocument() { return *m_document; }
    CDBView& getView() { return *m_view; }
    void updateTitle();

    bool onCommand(int id, ui::CommandSource source) override;
    void onUpdateCommand(int id, ui::CommandState& state) override;
    void onSize(int type, int cx, int cy) override;
    bool onClose() override;

private:
    bool createIn(ui::MdiFrame* mainFrame);

    std::unique_ptr<CDBDocument> m_document;
    std::unique_ptr<CDBView> m_view;
};
