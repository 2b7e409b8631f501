#pragma once
// What the logical, physical and rule model files share: their error
// category and codes, where their files are found, and the text that
// describes a class key without class descriptor.
#include <cstdint>
#include <functional>
#include <iosfwd>

#include "platform/CString.h"
#include "platform/Types.h"

class GeneralFileInfo;

namespace modelFile {

inline constexpr const char* kCategory = "DeviceModelCat";
// String-table entries of the category's error texts start here.
inline constexpr DWORD kErrorTextBase = 3425;

// Settings of the model files' folders and the rule extension.
inline constexpr const char* kSettingsSection = "ZuraViv";
inline constexpr const char* kLogicalKeyPrefix = "LogicalDesc";
inline constexpr const char* kPhysicalKeyPrefix = "PhysicalDesc";
inline constexpr const char* kRuleKeyPrefix = "RuleDesc";
inline constexpr const char* kRuleExtensionKey = "RuleDescExt";
inline constexpr const char* kDefaultFolder = "Y:\\MeterDatasCat\\";

// Status-bar texts shown while a model is read.
inline constexpr UINT kLoadingObjectText = 3401; // "Loading LogicalModel [Object: %i]"
inline constexpr UINT kLoadingRuleText = 3402;   // "Loading Rules [Rule %i]"

// A model name from a document or a view model names a file inside the data
// folder: one path level, no drive or device name, no "..", no characters
// the file system would read as separators or wildcards.
bool isSafeModelName(const CString& name);

// <data folder>/<name>.<extension> (a name with an extension keeps it); the
// data folder is the "DataPath" setting, else the program's folder. A name
// with a folder part is taken as the program's own path request.
CString completeModelPath(const CString& name, const char* keyPrefix, const char* extension);
// The same for a name from a document or view model: empty when it is not
// safe.
CString modelFilePath(const CString& name, const char* keyPrefix, const char* extension);

// Whether a text that the model files write between double quotes reads
// back as it was: none with a double quote in it, and, where the reader
// takes a backslash before a quote for a quote (the logical model's), none
// that ends in a backslash. A model holding another is refused.
bool readsBackQuoted(const CString& text, bool backslashQuotes);

// A count token: a whole number of 32 bits; the empty text is none.
bool parseCount(const CString& text, std::int32_t& count);

// A model name as one token: in double quotes when it is empty or holds
// white space or a comment mark, which would otherwise shift every token
// after it.
CString nameToken(const CString& name);

// "c=1 v=0 s=2 o=0 i=false   name": the class key that no class descriptor
// matched, and the entry's name.
CString classMissingText(WORD classId, WORD version, WORD subType, WORD ownClassVersion, bool manufacturer,
                         const CString& name);

// Opens the file of that path for reading and hands its stream to read;
// false when it does not open.
bool readModelFile(GeneralFileInfo& file, const CString& path, const std::function<void(std::istream&)>& read);
// Opens it for writing (the header first) and hands its stream to write;
// the close's answer (end marker and check value), false when it does not
// open.
bool writeModelFile(GeneralFileInfo& file, const CString& path, bool append,
                    const std::function<void(std::ostream&)>& write);

} // namespace modelFile
