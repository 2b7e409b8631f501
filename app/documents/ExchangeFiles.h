#pragma once
// Where the import and export of exchange files put what they write: names
// that come from data (a data-set name, a LogicalModelID) become file names
// only when they are safe, and the model files stay in the data folder.
#include "platform/CString.h"
#include "platform/Types.h"

class GeneralFileInfo;

namespace exchangeFiles {

// <folder>/<name>.<extension>; empty when the name is no safe file name.
CString exportPath(const CString& folder, const CString& name, const CString& extension);
// The model file of the id in the data folder; empty for an unsafe id.
CString dataFilePath(const CString& id, const char* keyPrefix, const char* extension);
// The tree model of the id in the view-model folder, as the view model
// reads it: <id>.tvm when there is one, else <id>_01.tvm; empty for an
// unsafe id.
CString treeModelPath(const CString& id);
bool exists(const CString& path);
// The first data set of the file info's kind in the source, when its check
// value holds, onto the target. False, with why in words when asked, when
// the source has no such data set, it does not match its check value, or
// the target was not written.
bool copySection(GeneralFileInfo& file, const CString& source, const CString& target, bool append,
                 CString* why = nullptr);
// The string-table text of the id with its "%s" filled; the argument
// alone when the text takes none.
CString textWith(UINT id, const CString& argument);
// Why a file a step needed failed it, in words that name the file: it does
// not exist, it could not be read, it was not written.
CString fileNotReadText(const CString& path);
CString fileNotWrittenText(const CString& path);

} // namespace exchangeFiles
