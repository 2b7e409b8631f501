#pragma once
// Production files into the database: a base meter's file and, for a meter
// with a separate communication unit, the unit's file become one new stored
// description (ImportPRDsVisitor). The same road converts an article of the
// older family: written as production files and read back under the next
// free name (ImportDD_Visitor::convertArticleToParam21). GUI thread.
#include "app/documents/ImportDD_Visitor.h"
#include "platform/CString.h"

class DeviceDescription;

namespace articleConversion {

// The older family whose articles convert, and the part codes of the
// production files of its base meter and its communication unit.
constexpr const char* kConvertibleFamily = "ParamLegacy_01";
constexpr const char* kBaseMeterCode = "B20";
constexpr const char* kUnitCode = "D20";

} // namespace articleConversion

// The last "_" or letter a-z moves on one character ("_" to "a", "z" to
// "{"); any other name gets "_" appended.
CString nextDescriptionName(const CString& name);
// From part "Num" of "DMM01": 0 or 1 plain data, 2 article, 3 order; the
// flags stay as they are for other values or without the part.
void readArticleKind(bool& article, bool& order, DeviceDescription* description);

class ImportPRDsVisitor : public ImportDD_Visitor {
public:
    // The path is not used: the visit asks for its files.
    explicit ImportPRDsVisitor(const CString& filePath) : ImportDD_Visitor(filePath) {}
    // 0 when stored; -1 when cancelled or refused (shown at once), else
    // the store's error code.
    int visit() override;
};

// A stored article of the older family converted into the second-generation
// model: load it into the visitor's application object first.
class ConvertImportArticleParam21 : public ImportDD_Visitor {
public:
    ConvertImportArticleParam21() : ImportDD_Visitor(CString()) {}
    // The application object takes the description over.
    explicit ConvertImportArticleParam21(DeviceDescription* description);
    // 0, also when there was nothing to convert; what went wrong is
    // recorded, the converted description kept (getConvertedDescription).
    int visit() override;
};
