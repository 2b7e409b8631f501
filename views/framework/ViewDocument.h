#pragma once
// What a form asks of the document it shows: the service document answers
// it, and the pane that holds the forms tells which document that is. A
// form finds it with GroupView::getDocument (null without a document).
class ComSpec;

class ViewDocument {
public:
    virtual ~ViewDocument() = default;
    virtual void updateDeviceDescription() = 0;
    // Runs the request with the meter; the run may rebuild the tree and
    // the views, so a caller touches nothing of its own afterwards.
    virtual bool executeCommunication(ComSpec& request) = 0;
};

// A window that holds views of one document.
class ViewDocumentHost {
public:
    virtual ~ViewDocumentHost() = default;
    virtual ViewDocument* getViewDocument() const = 0;
};
