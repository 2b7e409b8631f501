#pragma once
// Where the import and export of exchange files put what they write: names
// that come from data (a data-set name, a LogicalModelID) become file names
// only when they are safe, and the model files stay in the data folder.
#include "platform/CString.h"

class GeneralFileInfo;

namespace exchangeFiles {

// <folder>/<name>.<extension>; empty when the name is no safe file name.
CString exportPath(const CString& folder, const CString& name, const CString& extension);
// The model file of the id in the data folder; empty for an unsafe id.
CString dataFilePath(const CString& id, const char* keyPrefix, const char* extension);
// <id>_01.tvm in the view-model folder; empty for an unsafe id.
CString treeModelPath(const CString& id);
bool exists(const CString& path);
// The first data set of the file info's kind in the source, when its check
// value holds, onto the target.
bool copySection(GeneralFileInfo& file, const CString& source, const CString& target, bool append);

} // namespace exchangeFiles
