#pragma once
// The window titles of documents: built from the description that the
// application object holds at the moment (the title object sees its
// description slot, not a description).
#include <memory>

#include "base/AdvObserver.h"
#include "platform/CString.h"

class DeviceDescription;
class DocumentAccess;

class TitleObject : public AdvObserver {
public:
    using DescriptionSlot = const std::unique_ptr<DeviceDescription>*;

    explicit TitleObject(DescriptionSlot slot = nullptr) : m_slot(slot) {}
    ~TitleObject() override = default;

    virtual CString getTitle() = 0;
    // " <name>" with a description, else empty.
    virtual CString getNameText();
    // " [Article]", " [Order]" or " [Data]" with a description.
    virtual CString getKindText();
    // " *" for a modified description.
    virtual CString getModifiedMark();
    // A title without its trailing "*" and the blanks before it.
    static CString withoutModifiedMark(CString title);
    virtual DeviceDescription* getDescription() const;
    void setDescriptionSlot(DescriptionSlot slot) { m_slot = slot; }

    // The file name (title "." extension) of the description's file path;
    // empty without one.
    CString getFileText() const;

private:
    DescriptionSlot m_slot;
};

class ServiceTitleObject : public TitleObject {
public:
    ServiceTitleObject(DescriptionSlot slot, int number);
    // Without a number the title is never numbered.
    explicit ServiceTitleObject(DescriptionSlot slot);
    CString getTitle() override;
    void setDocument(DocumentAccess* document) { m_document = document; }
    int getNumber() const { return m_number; }

private:
    int m_number = 0;
    bool m_numbered = false;
    DocumentAccess* m_document = nullptr;
};

class ServiceDocTitleObject : public TitleObject {
public:
    explicit ServiceDocTitleObject(DocumentAccess* document) : m_document(document) {}
    CString getTitle() override;
    CString getNameText() override;
    CString getTreeKindText() const;

    // The untitled-document counter (first number handed out is 1).
    static void setUntitledCounterForTesting(int next);

private:
    DocumentAccess* m_document;
    int m_number = 0;
};
