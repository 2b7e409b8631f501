#include "devicedescriptioncat/DDSeams.h"

#include "devicedescriptioncat/DD_DefValueHandler.h"
#include "devicedescriptioncat/DD_ObjectsFilter.h"

const seams::Table& deviceDescriptionSeams()
{
    static const seams::Table table = {
        {"devicedescriptioncat: filter-file message (setFilterFileMessage)", isFilterFileMessageInstalled},
        {"devicedescriptioncat: corrupted-file question (setCorruptedFileQuestion)",
         isCorruptedFileQuestionInstalled},
    };
    return table;
}
