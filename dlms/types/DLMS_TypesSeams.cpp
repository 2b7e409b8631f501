#include "dlms/types/DLMS_TypesSeams.h"

#include "dlms/types/DLMS_Data.h"

const seams::Table& dlmsTypesSeams()
{
    static const seams::Table table = {
        {"dlms/types: data-warning handler (setDataWarningHandler)", isDataWarningHandlerInstalled},
    };
    return table;
}
