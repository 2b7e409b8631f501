#pragma once
// The root of every DLMS/COSEM value and PDU: it encodes into an AXDR_Message,
// decodes from an AXDR_MessageReader, tells its encoded size and writes an
// indented trace text that can carry the positions of its tag, length and
// value in the hex text of the message (two characters an octet).
#include <cstddef>
#include <cstdint>
#include <new>

#include "dlms/types/AXDR_Message.h"
#include "dlms/types/AXDR_MessageReader.h"
#include "dlms/types/DLMS_DecodeArena.h"
#include "dlms/types/DLMS_ResultCode.h"
#include "platform/CString.h"
#include "platform/Types.h"

class DLMS_TypeDescription;

// Every concrete class names itself with this (the compiler's type names are
// mangled): DLMS_CLASS_NAME(DLMS_Unsigned8).
#define DLMS_CLASS_NAME(ClassName) \
    const char* getClassName() const override { return #ClassName; }

class DLMS_Object {
public:
    DLMS_Object() = default;
    // A copy starts afresh: A-XDR, no positions, no description.
    DLMS_Object(const DLMS_Object&) : DLMS_Object() {}
    // An assignment keeps the target's own fields.
    DLMS_Object& operator=(const DLMS_Object&) { return *this; }
    virtual ~DLMS_Object() = default;

    // Objects created while a reply is decoded come from that reply's arena
    // (DLMS_DecodeArena); delete gives each back to where it came from.
    static void* operator new(std::size_t size) { return DLMS_DecodeArena::allocateObject(size); }
    static void operator delete(void* object, std::size_t size) noexcept
    {
        DLMS_DecodeArena::freeObject(object, size);
    }
    // Their storage is aligned for 8 octets, no more.
    static void* operator new(std::size_t size, std::align_val_t alignment) = delete;

    // The class name with its family prefix ("DLMS_Unsigned8", "ACSE_Result").
    virtual const char* getClassName() const = 0;

    virtual void appendAXDRMessage(AXDR_Message& message) const = 0;
    // Fills a PDU with example values; nothing for most classes.
    virtual void setExampleValues() {}
    // 0 when the object was read completely; otherwise the code that stopped
    // it (usually the reader's error code).
    virtual DLMS_ResultCode load(AXDR_MessageReader& reader) = 0;
    // The prefix followed by the object's lines. level selects the
    // indentation, name is the component name in the enclosing description,
    // position is where the object's first octet starts in the hex text.
    // The base version (called by the leaf classes as their first step)
    // writes the position text, the indented type name and the name, without
    // a line end.
    virtual CString getTraceText(const CString& prefix, BYTE level, const CString& name,
                                 bool withPositions, int position) = 0;
    // Octets that appendAXDRMessage writes for the current value.
    virtual int getSize() const = 0;
    // The indentation followed by the type name.
    virtual CString getTypeValueText(BYTE level);

    // "tag|length|value$", each range "start,length"; lengthLength -1 takes
    // the distance from the length to the value position.
    CString getPositionText(int valueLength, int lengthLength = -1) const;
    // "start,length", or "0,0" for an absent or empty range.
    static CString formatRange(int start, int length);
    // Marks the positions of a primitive value (length -1: from getSize) and
    // returns its position text; empty without withPositions.
    CString assignPositions(bool withPositions, int position, int length = -1);
    // Empty for an empty comment, else indentation + " {** " + comment + " ** }".
    static CString getCommentText(const CString& comment, BYTE level);
    // Three blanks per level.
    static CString getIndent(BYTE level);

    void setTagPosition(int position) { m_tagPosition = position; }
    void setLengthPosition(int position) { m_lengthPosition = position; }
    void setValuePosition(int position) { m_valuePosition = position; }
    void setPositions(int tag, int length, int value)
    {
        m_tagPosition = tag;
        m_lengthPosition = length;
        m_valuePosition = value;
    }
    int getTagPosition() const { return m_tagPosition; }
    int getLengthPosition() const { return m_lengthPosition; }
    int getValuePosition() const { return m_valuePosition; }

    // Not owned: descriptions live until the release at exit.
    void setTypeDescription(const DLMS_TypeDescription* description) { m_typeDescription = description; }
    const DLMS_TypeDescription* getTypeDescription() const { return m_typeDescription; }

    void setEncoding(DLMS_Encoding encoding) { m_encoding = static_cast<std::int8_t>(encoding); }
    DLMS_Encoding getEncoding() const { return static_cast<DLMS_Encoding>(m_encoding); }
    bool isBer() const { return m_encoding == DLMS_ENCODING_BER; }
    // The BER universal tag some ACSE components write before their content.
    void setUniversalTag(BYTE tag) { m_universalTag = tag; }
    BYTE getUniversalTag() const { return m_universalTag; }

    // The class name without its family prefix ("Unsigned8", "Result",
    // "_TypeDescription").
    CString getTypeName() const;
    // The class library's form of the run-time class name ("class DLMS_Unsigned8").
    CString getRuntimeClassName() const;

private:
    // Ordered and narrowed so that the object takes 32 octets and leaves two
    // to the derived class: a decoded profile buffer holds a million objects.
    const DLMS_TypeDescription* m_typeDescription = nullptr;
    int m_tagPosition = -1;
    int m_lengthPosition = -1;
    int m_valuePosition = -1;
    BYTE m_universalTag = 0;
    std::int8_t m_encoding = DLMS_ENCODING_AXDR;
};
