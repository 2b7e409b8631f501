#pragma once
// Typed data files: the common frame of the program's data files. A data set
// is a header (format name, header text, source title, declaration block),
// a body written and read by the subclass, the end marker (format name plus
// "_end") and a CRC-16 over the token texts. One file may hold several data
// sets one after the other; a reader asks for one by its index.
//
// The check value is written with every file; reading does not verify it
// (verifyCheckValue can). A file is written beside its target and replaces
// it whole when closed, so that a failed write leaves the old file. Failures are recorded in the error state under
// "CommonCat" with the codes below.
#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>

#include "base/ErrorHandlerInterface.h"
#include "base/FileTokenReader.h"
#include "base/StringKey.h"
#include "base/TByValueMap.h"
#include "platform/CString.h"
#include "platform/OrdinaryFile.h"
#include "platform/Types.h"

namespace platform {
class TextFileWriter;
}

class GeneralFileInfo : public ErrorHandlerInterface {
public:
    enum ErrorCode : DWORD {
        ERR_END_MARK_NOT_FOUND = 1, // "End mark of section not found"
        ERR_OPEN_FOR_READ = 2,      // "Can't open file for read"
        ERR_OPEN_FOR_WRITE = 3,     // "Can't open file for write"
        ERR_KEY_NOT_FOUND = 4,      // "Additional key not found"
        ERR_PARENT_MISMATCH = 5,    // "Parent not match"
        ERR_SECTION_NOT_FOUND = 6,  // "Start of section not found"
        ERR_TOKEN_TOO_LONG = 7,     // "Token too long"
    };

    static constexpr const char* kCategory = "CommonCat";
    static constexpr const char* kBeginDeclarations = "Begin_Additional_Declaration";
    static constexpr const char* kEndDeclarations = "End_Additional_Declaration";
    static constexpr const char* kEndMarkerSuffix = "_end";
    // Bytes copied at a time by copyDataSet.
    static constexpr std::size_t kCopyPiece = 20000;

    using Declarations = TByValueMap<StringKey, CString, 1>;

    GeneralFileInfo();
    explicit GeneralFileInfo(const CString& fileName, GeneralFileInfo* parent = nullptr);
    // Closes the file as close() does (a written file gets its end marker and
    // check value).
    ~GeneralFileInfo() override;

    GeneralFileInfo(const GeneralFileInfo&) = delete;
    GeneralFileInfo& operator=(const GeneralFileInfo&) = delete;

    // Whether a stream is usable (failure is 1 when none is). An input at its
    // end, or one on which a header or token could not be read whole, is not.
    virtual bool checkStreams(DWORD& failure);
    virtual bool isOk();
    virtual bool openForReading(int dataSet);
    virtual bool openForReadingDefault();
    virtual bool openForWritingChecked(bool append);
    virtual void setFormatName(const CString& name);
    virtual CString getFormatName() const;
    virtual CString getEndMarker() const;
    // The next token of the input (readFileToken); an over-long token is
    // recorded as an error.
    virtual CString readToken();
    virtual CString readLineToken();
    virtual void readHeader(int dataSet);

    // Opens (or goes on in) the file and reads the header of the data set;
    // the input stream, null when the file cannot be opened. (A subclass that
    // overrides openForReading(int) brings this one back with a using.)
    std::istream* openForReading(const CString& fileName, int dataSet);
    void prepareInput(const CString& fileName, int dataSet);
    // Opens the file truncated and writes the header; an open output stream
    // is returned unchanged when no name is given.
    std::ostream* openForWriting(const CString& fileName = CString());
    void writeHeader();
    void writeToken(const CString& text);
    // Closes both streams; a written data set is completed with the end
    // marker and its check value. A file written since opening takes the
    // place of the old one only now, when complete: false when it could not.
    bool close();
    bool copyDataSet(int dataSet, const CString& targetFileName, bool append);
    // Opens the file on its n-th data set of this kind (from 0), searching
    // from the start; false when there is none or its header is damaged.
    bool openSection(int n);
    // The data set open now, from its format name to its check value, onto
    // the target.
    bool copySectionToFile(const CString& targetFileName, bool append);
    bool verifyCheckValue();
    // When the data set open now is cut short, before its end marker or its
    // check value: the line at which the file ends; 0 when both are there
    // (a check that fails then fails for the content).
    int cutShortAtLine();
    // Opens data set n (as openSection) and checks it whole: Missing when
    // there is none or it cannot be read, Changed when its check value does
    // not match its content, CutShort when the file ends before its end
    // marker or its check value (cutLine: the line where it ends).
    enum class DataSetCheck { Whole, Missing, Changed, CutShort };
    DataSetCheck checkDataSet(int n, int& cutLine);
    // Why a check found the data set not whole, in words that begin with
    // the file's name: what stands there where it is no file, that it does
    // not exist or may not be read, that it holds no data set of the
    // format, where it ends early, or that its check value does not match.
    CString checkFailureText(DataSetCheck check, int cutLine) const;
    // The same for the data set open now, whose check value does not hold:
    // where it ends early, else that the value does not match.
    CString checkFailureText();
    // CRC over the token texts from the current input position up to and
    // including the end marker.
    WORD computeCheckValue(bool& atEnd, bool& endFound);

    // Written owner-only, unless the file is one to share: an export meant
    // for others that holds neither a description's data nor a secret (see
    // platform/FileMode.h).
    void setOwnerOnly(bool ownerOnly) { m_ownerOnly = ownerOnly; }
    bool isOwnerOnly() const { return m_ownerOnly; }

    const CString& getSourceName() const { return m_sourceName; }
    void setSourceName(const CString& name) { m_sourceName = name; }
    const CString& getHeaderText() const { return m_headerText; }
    void setHeaderText(const CString& text) { m_headerText = text; }
    const CString& getFileName() const { return m_fileName; }
    void setFileName(const CString& name) { m_fileName = name; }
    GeneralFileInfo* getParent() const { return m_parent; }
    void setParent(GeneralFileInfo* parent) { m_parent = parent; }
    int getLineNumber() const { return m_lineNumber; }
    void setLineNumber(int line) { m_lineNumber = line; }
    const CString& getDeclarationText() const { return m_declarationText; }
    void setDeclarationText(const CString& text) { m_declarationText = text; }
    Declarations& getDeclarations() { return m_declarations; }
    int getDeclarationCount() const { return m_declarations.getCount(); }
    std::istream* getInputStream() const { return m_in.get(); }
    // The stream the body is written to; null when no file is open for writing.
    std::ostream* getOutputStream() const;
    std::int64_t getHeaderOffset() const { return m_headerOffset; }
    void setHeaderOffset(std::int32_t offset) { m_headerOffset = offset; }
    std::int64_t getBodyOffset() const { return m_bodyOffset; }
    void setBodyOffset(std::int32_t offset) { m_bodyOffset = offset; }
    int getDataSetCount() const { return m_dataSetCount; }
    // Whether the file last failed to open as what stands at its path is no
    // file to read at all: a named pipe, a socket, a device, a folder.
    bool isNoFile() const;
    // Stream offset recorded when the file was opened and its header read or
    // written; -1 before.
    std::int64_t getPositionAfterHeader() const { return m_positionAfterHeader; }

    // The declaration of the key (ignoring case); error 4 when absent.
    bool getValue(const CString& key, CString& value);
    void setValue(const CString& key, const CString& value);

    // The source name as written into the header: without its folders and
    // without its extension.
    static CString sourceTitle(const CString& sourceName);
    // Whether the token is a format name as the data files' kinds have
    // them: a word of letters, digits and underscores that ends in the
    // numbers of its version, as "Device_Model_Version_V_2_0" or
    // "DD_IdString_Version_1_0".
    static bool isFormatName(const CString& token);

private:
    bool inFirstDataSet() const;
    bool openInput();
    bool openOutput(bool append);
    std::int64_t outputOffset();
    void recordReadError(DWORD code, const CString& detail = CString());

    Declarations m_declarations;
    std::unique_ptr<platform::InputFile> m_in;
    CString m_sourceName;
    CString m_headerText;
    CString m_fileName;
    std::int64_t m_headerOffset = 0;
    CString m_declarationText;
    std::int64_t m_bodyOffset = 0;
    int m_dataSetCount = -1;
    int m_lineNumber = 0;
    std::unique_ptr<platform::TextFileWriter> m_out;
    GeneralFileInfo* m_parent = nullptr;
    CString m_formatName;
    std::int64_t m_positionAfterHeader = -1;
    // Set by an error of reading (header or token) since the last opening.
    bool m_readFailed = false;
    // Why the input last failed to open (an errno value; 0: it opened).
    int m_openError = 0;
    bool m_ownerOnly = true;
};

// View-mask kinds: 0 is the user mask, then getRangeSize() kinds from
// getRangeFirst() (restriction, instance, article, marketing, country,
// device, LORNE) and getRangeExtra() more (security, rule).
constexpr int getRangeFirst() { return 1; }
constexpr int getRangeSize() { return 7; }
constexpr int getRangeExtra() { return 2; }
