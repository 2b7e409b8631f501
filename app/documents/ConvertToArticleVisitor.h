#pragma once
// Turns a stored description into an article: its instance mask (and, when
// the user wants it, its restriction mask) merged into an article mask of
// its own name, the instance mask cleared, the description flagged. Every
// refusal is a message box and leaves the data sets as they were. GUI
// thread.
#include "base/VisitorBase.h"
#include "platform/CString.h"

class ObjectInfo;

class ConvertToArticleVisitor : public VisitorBase {
public:
    // The info of the stored description (not owned).
    explicit ConvertToArticleVisitor(ObjectInfo* info) : m_info(info) {}
    // Always 1: the outcome is in the database and in the messages.
    int visit() override;

private:
    ObjectInfo* m_info;
};
