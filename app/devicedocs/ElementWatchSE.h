#pragma once
// The watch window of the service document: the list of watched elements
// can be saved to and loaded from a watch-list file ("ElementWatch.NME"),
// and "Reconnect" binds every row to the description of the document that
// is active then.
#include <functional>

#include "views/dialogs/NodeModelExplorer.h"

class DeviceDoc;

class ElementWatchSE : public ElementWatch {
public:
    static constexpr const char* kFilter = "ElementWatch (*.NME)|*.NME||";

    explicit ElementWatchSE(ui::Window* parent);

    // The document whose description the rows bind to (the active one).
    using DocumentFinder = std::function<DeviceDoc*()>;
    void setDocumentFinder(DocumentFinder finder) { m_finder = std::move(finder); }

    void reconnect() override;
    void save() override;
    void load() override;
    bool onInitDialog() override;

    // The watch-list file proposed in the dialogs.
    static CString proposedFile();

private:
    DocumentFinder m_finder;
};
