#include "app/shell/ShellSeams.h"

#include "app/shell/NodeModelExplorerSE.h"

const seams::Table& shellSeams()
{
    static const seams::Table table = {
        {"app/shell: node explorer's watch factory (NodeModelExplorerSE::setWatchFactory)",
         NodeModelExplorerSE::isWatchFactoryInstalled},
    };
    return table;
}
