/*
 * Keeps each document together with the child windows that show it, from the making of the pair to
 * its deletion. The three ways to open one all run through addDocument, which makes the document,
 * lets a loader fill it and only then gives it a frame; a refusal at either step drops the
 * document again. closeDocument destroys frames and document at once, while frameClosed only parks
 * them until purgeClosed runs at the template's next step. A document holds a pointer back to its
 * template, so a new path or title reaches the captions of its windows.
 */
#include "app/shell/BaseDoc.h"

#include <algorithm>
#include <filesystem>

#include "app/shell/ChildFrm.h"
#include "app/shell/MainFrm.h"
#include "platform/TextFile.h"
#include "ui/Text.h"

namespace {

// One file under both paths: the same device and inode, through any link;
// a path whose file is gone matches only where it is spelt alike.
bool sameFile(const CString& a, const CString& b)
{
    namespace fs = std::filesystem;
    const fs::path first(platform::toFileSystemPath(a));
    const fs::path second(platform::toFileSystemPath(b));
    std::error_code error;
    if (fs::equivalent(first, second, error))
        return true;
    // Without an error the two files were really compared and the answer is final; only a failed
    // comparison goes on to the spelling.
    if (!error)
        return false;
    std::error_code firstError, secondError;
    // weakly_canonical resolves the part of a path that exists and tidies the rest, so "dir/../a"
    // and "a" agree though the file is gone. absolute comes first because a relative path with no
    // existing beginning would stay relative.
    const fs::path one = fs::weakly_canonical(fs::absolute(first, firstError), firstError);
    const fs::path other = fs::weakly_canonical(fs::absolute(second, secondError), secondError);
    return !firstError && !secondError && one == other;
}

} // namespace

CString BaseDoc::getTitle() const
{
    if (!m_title.IsEmpty())
        return m_title;
    if (m_pathName.IsEmpty())
        return "Untitled";
    return CString(std::filesystem::path(std::string(m_pathName)).filename().string().c_str());
}

void BaseDoc::setPathName(const CString& path)
{
    m_pathName = path;
    // While a loader runs, the template is set but does not list the document yet, so this finds
    // no window; the frame made afterwards takes the title from getTitle.
    if (m_template)
        m_template->updateFrameTitles(this);
}

void BaseDoc::setTitle(const CString& title)
{
    m_title = title;
    if (m_template)
        m_template->updateFrameTitles(this);
}

bool BaseDoc::onOpenDocument(const CString& path)
{
    std::error_code error;
    // Reads no content: a folder or a missing path gives false, and the error argument keeps the
    // check from throwing.
    if (!std::filesystem::is_regular_file(platform::toFileSystemPath(path), error))
        return false;
    setPathName(path);
    setModifiedFlag(false);
    return true;
}

DocumentTemplate::DocumentTemplate(DocumentFactory factory) : m_factory(std::move(factory)) {}

DocumentTemplate::~DocumentTemplate()
{
    // Frames go before their documents.
    for (auto& entry : m_entries)
        entry->frames.clear();
    purgeClosed();
}

void DocumentTemplate::purgeClosed()
{
    // Frames first here too, since each holds a plain pointer to its document.
    m_closed.clear();
    m_closedDocs.clear();
}

DocumentTemplate::Entry* DocumentTemplate::find(const BaseDoc* doc) const
{
    for (const auto& entry : m_entries)
        if (entry->doc.get() == doc)
            return entry.get();
    return nullptr;
}

BaseDoc* DocumentTemplate::newDocument()
{
    return addDocument({});
}

BaseDoc* DocumentTemplate::openDocumentFile(const CString& path)
{
    return addDocument([&path](BaseDoc& doc) { return doc.onOpenDocument(path); });
}

BaseDoc* DocumentTemplate::openWith(const std::function<bool(BaseDoc&)>& load)
{
    return addDocument(load);
}

BaseDoc* DocumentTemplate::addDocument(const std::function<bool(BaseDoc&)>& load)
{
    purgeClosed();
    if (!m_mainFrame)
        return nullptr;
    auto entry = std::make_unique<Entry>();
    entry->doc = m_factory ? m_factory() : std::make_unique<BaseDoc>();
    entry->doc->m_template = this;
    // The refused document told the status bar of itself as it was made:
    // the one shown tells it of itself again.
    const auto refused = [this, &entry] {
        // The lambda holds entry by reference, so it deletes whatever entry owns when it is
        // called, not when it was defined.
        entry.reset();
        if (CChildFrame* shown = m_mainFrame->getActiveChildFrame())
            if (BaseDoc* doc = shown->getDocument())
                doc->showStatePanes();
        return nullptr;
    };
    if (load && !load(*entry->doc))
        return refused();
    BaseDoc* doc = entry->doc.get();
    // createFrame looks the document up in the list, so it has to be entered before its frame is
    // made.
    m_entries.push_back(std::move(entry));
    if (!createFrame(doc)) {
        // Taken back out of the list, so that refused can delete the document through entry.
        entry = std::move(m_entries.back());
        m_entries.pop_back();
        return refused();
    }
    return doc;
}

BaseDoc* DocumentTemplate::findDocumentOfFile(const CString& path) const
{
    if (path.IsEmpty())
        return nullptr;
    for (const auto& entry : m_entries)
        if (!entry->doc->getPathName().IsEmpty() && sameFile(entry->doc->getPathName(), path))
            return entry->doc.get();
    return nullptr;
}

CChildFrame* DocumentTemplate::createFrame(BaseDoc* doc)
{
    Entry* entry = find(doc);
    if (!entry || !m_mainFrame)
        return nullptr;
    auto frame = std::make_unique<CChildFrame>(this, doc);
    // The count is taken before the frame is added: the first window gets index 0 and the second
    // index 1. When create fails, the frame is deleted here and the list is unchanged.
    if (!frame->create(m_mainFrame, frameCaption(*doc, entry->frames.size())))
        return nullptr;
    CChildFrame* made = frame.get();
    entry->frames.push_back(std::move(frame));
    made->show();
    m_mainFrame->activateChild(made);
    return made;
}

std::vector<BaseDoc*> DocumentTemplate::getDocuments() const
{
    std::vector<BaseDoc*> docs;
    for (const auto& entry : m_entries)
        docs.push_back(entry->doc.get());
    return docs;
}

std::vector<CChildFrame*> DocumentTemplate::getFrames(const BaseDoc* doc) const
{
    std::vector<CChildFrame*> frames;
    if (Entry* entry = find(doc))
        for (const auto& frame : entry->frames)
            frames.push_back(frame.get());
    return frames;
}

CString DocumentTemplate::frameCaption(const BaseDoc& doc, size_t index)
{
    CString caption = doc.getTitle();
    // Index 0 shows the bare title; index 1 of "a.dat" shows "a.dat:2".
    if (index > 0)
        caption += ":" + CString(std::to_string(index + 1).c_str());
    return caption;
}

void DocumentTemplate::updateFrameTitles(const BaseDoc* doc)
{
    if (Entry* entry = find(doc))
        for (size_t i = 0; i < entry->frames.size(); ++i)
            entry->frames[i]->setText(ui::toUtf8(frameCaption(*doc, i)));
}

bool DocumentTemplate::saveModified(BaseDoc* doc)
{
    for (CChildFrame* frame : getFrames(doc))
        frame->commitPendingEdits();
    // The flag is read after the commits, because an edit written just now may be what sets it.
    return !doc->isModified() || doc->saveModified();
}

void DocumentTemplate::closeDocument(BaseDoc* doc)
{
    purgeClosed();
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [doc](const auto& e) { return e->doc.get() == doc; });
    if (it == m_entries.end())
        return;
    // The placement is read from the window, so it is saved before the frames are destroyed.
    for (auto& frame : (*it)->frames)
        frame->savePlacement();
    (*it)->frames.clear();
    m_entries.erase(it);
}

void DocumentTemplate::frameClosed(CChildFrame* frame)
{
    // The frame is inside its own close event: it is deleted later.
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        auto& frames = (*it)->frames;
        auto f = std::find_if(frames.begin(), frames.end(), [frame](const auto& p) { return p.get() == frame; });
        if (f == frames.end())
            continue;
        m_closed.push_back(std::move(*f));
        frames.erase(f);
        if (frames.empty()) {
            // The document is moved out before its entry is erased, or it would be deleted while
            // the closing frame still points to it. The erase also ends the life of it and frames,
            // hence the return right after.
            m_closedDocs.push_back(std::move((*it)->doc));
            m_entries.erase(it);
        }
        return;
    }
}
