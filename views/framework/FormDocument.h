#pragma once
// What a form asks of the document that shows it: a meter run of one job,
// which returns when the run has ended (the run may rebuild the tree and so
// delete the form). The window that holds the forms (the detail pane)
// answers its document; without one a form gets none.
class ComSpec;

class FormDocument {
public:
    virtual ~FormDocument() = default;
    // True when the run left no error.
    virtual bool executeCommunication(ComSpec& job) = 0;
    // The feature queries follow the description's identity texts.
    virtual void updateDeviceDescription() {}
};

class FormDocumentHost {
public:
    virtual ~FormDocumentHost() = default;
    virtual FormDocument* getFormDocument() const = 0;
};
