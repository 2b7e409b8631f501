/*
 * Pairs the device document's close hook with the function that tells whether it is installed.
 */
#include "app/devicedocs/DeviceDocsSeams.h"

#include "app/devicedocs/DeviceDoc.h"

const seams::Table& deviceDocsSeams()
{
    static const seams::Table table = {
        {"app/devicedocs: device document's close path (DeviceDoc::setCloseHandler)",
         DeviceDoc::isCloseHandlerInstalled},
    };
    return table;
}
