#pragma once
// Default-value files, version 2: pairs of a part reference and a value text
// set into the parts of a description. The handler applies a file, writes
// the values of a description into a new one, and lends its single-value
// setter to built-in tables of defaults.
#include <functional>
#include <iosfwd>
#include <optional>

#include "base/GeneralFileInfo.h"
#include "platform/CString.h"

class DeviceDescription;
class ModelInfo;
class MorivaPart;

// The typed data file of version-2 default values. A name without a folder
// lies in the "DataPath" folder (or the program's); ".def" is added to a
// name without an extension.
class DD_DefValueFileInfo : public GeneralFileInfo {
public:
    static constexpr const char* kFormatName = "Default_Values_V_2_0";
    static constexpr const char* kExtension = "def";
    static constexpr const char* kResourceKey = "ResDLL";
    // A file of this source name carries its texts as they stand.
    static constexpr const char* kUntranslatedSource = "Param21";

    explicit DD_DefValueFileInfo(const CString& fileName);
    ~DD_DefValueFileInfo() override = default;

    // Opened, and its header read without reaching the end of the file.
    bool openForReadingDefault() override;
    // The string table that the "ResDLL" key names: a bare name looked up in
    // the language folder; empty without the key or such a table.
    CString getResourceLibraryPath();
    // The folder of the selected language beside the program.
    static CString getLanguageFolder();

    static CString completePath(const CString& fileName);

protected:
    // Format name only; the deriving class sets its own.
    DD_DefValueFileInfo();

private:
    CString m_version;
};

// Asked whether to go on with a default-value file that is damaged (check
// value, or a read that failed): the message text in, yes or no out. The
// program's start-up installs it; without one the answer is no.
using CorruptedFileQuestion = std::function<bool(const CString& message)>;
void setCorruptedFileQuestion(CorruptedFileQuestion question);
bool isCorruptedFileQuestionInstalled();
// The message of the question.
constexpr const char* kCorruptedFileMessage = "The selected file seems to be corrupted\nWould you like to continue?\n\n";
bool askContinueWithCorruptedFile();
// Opens a values file on its first data set; a file that ends early in its
// header, and a path where no file stands but a pipe or a folder, are told
// so on the description (when there is one).
bool openValuesFile(GeneralFileInfo& file, DeviceDescription* description);

class DD_DefValueHandler {
public:
    DD_DefValueHandler(DeviceDescription* description, const CString& fileName, bool flag);
    DD_DefValueHandler(const DD_DefValueHandler&) = delete;
    DD_DefValueHandler& operator=(const DD_DefValueHandler&) = delete;
    virtual ~DD_DefValueHandler() = default;

    // True when the file opened as a version-2 file and its check value
    // held (or the user chose to go on without it).
    virtual bool apply();
    // False when the file cannot be opened for writing.
    virtual bool save();
    // The last apply stopped because the user chose not to go on with a
    // damaged file: asked, the user needs not be told again.
    bool wasDeclined() const { return m_declined; }

    // Sets the first part the reference names; true when it was found and
    // the value was valid for it. A number that does not convert leaves the
    // part as it was and is reported in the description's error state.
    bool applyValue(ModelInfo& info, const CString& reference, const CString& value);

private:
    void writePart(std::ostream& out, MorivaPart* part, int index);
    // Whether string values of this handler's file are translated.
    bool translatesTexts();

    DeviceDescription* m_description;
    CString m_fileName;
    [[maybe_unused]] bool m_flag;
    CString m_attributePrefix;
    CString m_objectName;
    std::optional<bool> m_translates;
    bool m_declined = false;
};

// The value text of a part as the default-value files write it: always one
// token.
CString defaultValueText(const MorivaPart& part);
// A numeric, visible-string or octet-string part (an any-typed part by the
// part it holds): the kinds the default-value files set.
bool isDefaultValueKind(const MorivaPart* part);
