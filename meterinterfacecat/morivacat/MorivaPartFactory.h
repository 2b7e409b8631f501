#pragma once
// Makes value parts from DLMS data and from other parts, and reads a part
// line or a whole composite block back into DLMS data.
#include <vector>

#include "meterinterfacecat/morivacat/MorivaPart.h"
#include "platform/CString.h"

class DLMS_Data;
class MorivaMember;
class StreamReader;

class MorivaPartFactory {
public:
    // Composite blocks nest at most this deep in a part line.
    static constexpr int kMaxBlockNesting = 64;
    // The part line of a value that holds nothing (null-data).
    static constexpr const char* kNullDataLine = "class DLMS_NullData 0";

    virtual ~MorivaPartFactory() = default;

    // The part for the data's kind with the data's value, or null for a kind
    // no part holds. The caller owns the part.
    static MorivaPart* createFromDlmsData(const DLMS_Data* data, MorivaMember* member);
    // A new part of the same kind with the same value (member, name, flags
    // and rules are not copied), or null.
    static MorivaPart* clone(const MorivaPart* part);
    // A part line or a composite block as DLMS data (caller owns), or null.
    // aswDefined becomes true when "ASW_Defined" was met. Input that ends
    // inside a block, nests too deep or holds an oversized bit string gives
    // null and, when error is given, the reason. With leafMarks, the marks
    // behind each line of a block whose kind makes a part, in the order of
    // the leaves of the part createFromDlmsData makes of the data.
    static DLMS_Data* readDlmsData(StreamReader& reader, bool& aswDefined, CString* error = nullptr,
                                   std::vector<MorivaPart::Marks>* leafMarks = nullptr);
    // Whether the part made of the data writes marks of its own in its
    // lines: a scalar, or an empty composite (on its end line). These are
    // the leaves of readDlmsData's leafMarks.
    static bool isMarkedLine(const DLMS_Data& data);

    // The value column of a visible string in a part line: the characters
    // with a backslash before every double quote and every backslash.
    static CString escapeVisibleText(const CString& text);
    // Reads a value token in which a doubled backslash stands for one; a
    // lone backslash before any other character stays as it is.
    static CString readEscapedToken(StreamReader& reader);
};
