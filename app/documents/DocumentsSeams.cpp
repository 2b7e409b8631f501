#include "app/documents/DocumentsSeams.h"

#include "app/documents/DocumentShell.h"

const seams::Table& documentsSeams()
{
    static const seams::Table table = {
        {"app/documents: document shell (DocumentShell::install)", DocumentShell::isInstalled},
    };
    return table;
}
