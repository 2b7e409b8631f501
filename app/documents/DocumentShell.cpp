/*
 * Holds the one process-wide pointer to the installed shell and falls back to a default shell
 * while it is null.
 */
#include "app/documents/DocumentShell.h"

#include "app/documents/ApplicationObject.h"

namespace {

DocumentShell& defaultShell()
{
    static DocumentShell shell;
    return shell;
}

DocumentShell* g_shell = nullptr;

} // namespace

DocumentShell& DocumentShell::get()
{
    return g_shell != nullptr ? *g_shell : defaultShell();
}

// The shell is not owned: it must stay alive while installed. Installing the returned pointer
// again restores the previous state, null included.
DocumentShell* DocumentShell::install(DocumentShell* shell)
{
    DocumentShell* previous = g_shell;
    g_shell = shell;
    return previous;
}

bool DocumentShell::isInstalled()
{
    return g_shell != nullptr;
}

std::vector<DocumentAccess*> DocumentShell::getOpenDocuments(const DocumentAccess*)
{
    return {};
}

int DocumentShell::accept(AppVisitor* visitor, ApplicationObject* fallback)
{
    // Without an application object there is nothing to run on, and the caller gets the
    // kNotAnAppVisitor code.
    return fallback != nullptr ? fallback->runVisitor(visitor) : ApplicationObject::kNotAnAppVisitor;
}
