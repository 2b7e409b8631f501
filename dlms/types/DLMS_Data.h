#pragma once
// The DLMS Data choice: every attribute value, method parameter and element
// of an array or structure. One tag octet names the alternative (0 null,
// 1 array, 2 structure, 3 boolean, ... 25 date-time, 128 bcd-string,
// 255 "don't care"); the value follows in A-XDR. A Data holds at most one
// value for its whole life: a Data of another kind is a new Data.
#include <algorithm>
#include <cstddef>
#include <functional>

#include "dlms/types/DLMS_BcdString.h"
#include "dlms/types/DLMS_BitString.h"
#include "dlms/types/DLMS_Boolean.h"
#include "dlms/types/DLMS_Choice.h"
#include "dlms/types/DLMS_DateTime.h"
#include "dlms/types/DLMS_Enumerated.h"
#include "dlms/types/DLMS_Float.h"
#include "dlms/types/DLMS_Integers.h"
#include "dlms/types/DLMS_Null.h"
#include "dlms/types/DLMS_OctetString.h"
#include "dlms/types/DLMS_SequenceOf.h"

class AXDR_MessageStage;
class DLMS_Data_CompactArray;
class DLMS_PackedData;
class Tracer;

// The tags of the Data alternatives.
namespace DLMS_DataTag {
constexpr BYTE kNull = 0;
constexpr BYTE kArray = 1;
constexpr BYTE kStructure = 2;
constexpr BYTE kBoolean = 3;
constexpr BYTE kBitString = 4;
constexpr BYTE kDoubleLong = 5;
constexpr BYTE kDoubleLongUnsigned = 6;
constexpr BYTE kOctetString = 9;
constexpr BYTE kVisibleString = 10;
constexpr BYTE kUtf8String = 12;
constexpr BYTE kBcd = 13;
constexpr BYTE kInteger = 15;
constexpr BYTE kLong = 16;
constexpr BYTE kUnsigned = 17;
constexpr BYTE kLongUnsigned = 18;
constexpr BYTE kCompactArray = 19;
constexpr BYTE kLong64 = 20;
constexpr BYTE kLong64Unsigned = 21;
constexpr BYTE kEnum = 22;
constexpr BYTE kFloat32 = 23;
constexpr BYTE kFloat64 = 24;
constexpr BYTE kDateTime = 25;
constexpr BYTE kDate = 26;
constexpr BYTE kTime = 27;
constexpr BYTE kBcdString = 128;
constexpr BYTE kDontCare = 255;
} // namespace DLMS_DataTag

class DLMS_Data : public DLMS_Object {
public:
    // Deepest array and structure nesting that the trace texts follow (the
    // reader refuses deeper input in the first place).
    static constexpr int kMaxTraceNesting = AXDR_MessageReader::kMaxNesting;

    // No alternative selected.
    DLMS_Data() = default;
    // The alternative of the tag with its empty value; a tag without
    // alternative leaves no value but is recorded.
    explicit DLMS_Data(BYTE tag);
    DLMS_Data(const DLMS_Data&) = delete;
    DLMS_Data& operator=(const DLMS_Data&) = delete;
    ~DLMS_Data() override;
    DLMS_CLASS_NAME(DLMS_Data)

    // A new Data without a value (caller owns): the factory of array and
    // structure elements and of the Data components of the PDUs.
    static DLMS_Object* create();

    // 0 when the alternative was created; 20 when a value is held already
    // (it stays) or the tag has no alternative (the tag is recorded).
    DLMS_ResultCode select(BYTE tag);
    BYTE getTag() const { return m_tag; }
    unsigned getTagValue() const { return m_tag; }
    bool isDontCare() const { return getTag() == DLMS_DataTag::kDontCare; }
    bool hasValue() const { return m_value != nullptr; }
    // The selected value, owned by the Data; null when none.
    DLMS_Object* getValue() const { return m_value; }

    // The value as the named class, owned by the Data, or null. An array and
    // a structure are both returned by asArray and asStructure.
    DLMS_SequenceOf* asArray() const;
    DLMS_SequenceOf* asStructure() const;
    DLMS_Boolean* asBoolean() const;
    DLMS_BitString* asBitString() const;
    DLMS_Integer32* asInteger32() const;
    DLMS_Unsigned32* asUnsigned32() const;
    // Only for tag 9: a visible string is not returned.
    DLMS_OctetString* asOctetString() const;
    DLMS_VisibleString* asVisibleString() const;
    DLMS_Utf8String* asUtf8String() const;
    // Tags 13 and 15 alike.
    DLMS_Integer8* asBcd() const;
    DLMS_Integer8* asInteger8() const;
    DLMS_Integer16* asInteger16() const;
    DLMS_Unsigned8* asUnsigned8() const;
    DLMS_Unsigned16* asUnsigned16() const;
    DLMS_Data_CompactArray* asCompactArray() const;
    DLMS_Integer64* asInteger64() const;
    DLMS_Unsigned64* asUnsigned64() const;
    DLMS_Enumerated* asEnumerated() const;
    DLMS_FLOAT32* asFloat32() const;
    DLMS_FLOAT64* asFloat64() const;
    DLMS_DateTime* asDateTime() const;
    DLMS_Date* asDate() const;
    DLMS_Time* asTime() const;
    DLMS_BcdString* asBcdString() const;
    // Only for tag 0: "don't care" is not returned.
    DLMS_Null* asNull() const;

    // The tag octet, then the value; nothing without a value.
    void appendAXDRMessage(AXDR_Message& message) const override;
    DLMS_ResultCode load(AXDR_MessageReader& reader) override;
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
    int getSize() const override { return m_value ? m_value->getSize() + 1 : 1; }
    CString getTypeValueText(BYTE level) override;

    // Writes the Data tree to the tracer, one line a value (nothing with a
    // null tracer).
    void traceDump(Tracer* tracer) const;
    // The lines of traceDump; the flag tells a line written whatever the
    // tracer's level.
    void traceDumpLines(const std::function<void(const CString& line, bool unconditional)>& sink) const;

    // Octets in the Data itself for a number, boolean, enum, float or null
    // value: a decoded row of numbers then takes no object per value.
    static constexpr std::size_t kInlineValueSize =
        std::max({sizeof(DLMS_Unsigned64), sizeof(DLMS_Integer64), sizeof(DLMS_Unsigned32), sizeof(DLMS_Integer32),
                  sizeof(DLMS_Unsigned16), sizeof(DLMS_Integer16), sizeof(DLMS_Unsigned8), sizeof(DLMS_Integer8),
                  sizeof(DLMS_Boolean), sizeof(DLMS_Enumerated), sizeof(DLMS_FLOAT32), sizeof(DLMS_FLOAT64),
                  sizeof(DLMS_Null)});

private:
    // The choice's work on the Data's own fields, done by a choice over
    // them for the time of the call.
    template <class Work>
    decltype(auto) throughChoice(Work work);
    bool holdsSequence() const;
    // The value as T, or null: what a run-time cast of it gives.
    template <class T>
    T* valueAs() const;
    DLMS_ResultCode loadValue(AXDR_MessageReader& reader);
    // What a choice of the Data alternatives decodes and writes.
    DLMS_ResultCode loadAsChoice(AXDR_MessageReader& reader);
    void appendAsChoice(AXDR_Message& message) const;
    // Takes over the value of the tag while none is held.
    void adoptValue(BYTE tag, DLMS_Object* value)
    {
        m_tag = tag;
        m_value = value;
    }
    // Takes the tag octet that the caller has peeked, then decodes the list.
    DLMS_ResultCode loadList(BYTE tag, AXDR_MessageReader& reader);
    // A new value of the class T (made of the arguments) for the tag, as the
    // alternative's create makes it, taken over.
    template <class T, class... Arguments>
    T* adoptNew(BYTE tag, const DLMS_TypeDescription* alternative, Arguments... arguments);
    // What the packed elements of a list need to make their Data.
    friend class DLMS_PackedData;
    // A new element of a list of the element description, without a value.
    static DLMS_Data* createElement(const DLMS_TypeDescription* element);
    // Octets of the number of an integer tag; 0 for any other tag.
    static constexpr int integerWidthOf(BYTE tag)
    {
        switch (tag) {
        case DLMS_DataTag::kBcd:
        case DLMS_DataTag::kInteger:
        case DLMS_DataTag::kUnsigned:
            return 1;
        case DLMS_DataTag::kLong:
        case DLMS_DataTag::kLongUnsigned:
            return 2;
        case DLMS_DataTag::kDoubleLong:
        case DLMS_DataTag::kDoubleLongUnsigned:
            return 4;
        case DLMS_DataTag::kLong64:
        case DLMS_DataTag::kLong64Unsigned:
            return 8;
        default:
            return 0;
        }
    }
    // The element description of the Data's array or structure of the tag.
    static const DLMS_TypeDescription* listElementOf(BYTE tag);
    // The value of the tag, as decoding makes it, from a number's octets,
    // from octets or from the packed elements of a list (taken over).
    void selectInteger(BYTE tag, std::uint64_t bits);
    void adoptOctets(const BYTE* octets, std::size_t size);
    void adoptPackedList(BYTE tag, DLMS_PackedData* elements);
    // The elements of the pack's entries, into made (one for each).
    static void makeElements(const DLMS_PackedData& packed, const DLMS_TypeDescription* element, DLMS_Object** made);
    // Deletes an element of a list; one that holds just a number is given
    // back without the destructor's calls, which have nothing to do.
    static void deleteElement(DLMS_Object* element);
    // The tag and the number held in the Data's octets as a T.
    template <class T>
    void appendInline(AXDR_Message& message) const;
    // appendAXDRMessage for a tree of arrays and structures: the octets of
    // numbers, short octet strings and list heads gather in the stage and go
    // into the message in large appends.
    void appendStaged(AXDR_MessageStage& stage) const;
    // appendStaged for a Data element, appendAXDRMessage for another.
    static void appendStagedElement(const DLMS_Object& element, AXDR_MessageStage& stage);
    bool holdsInlineValue() const
    {
        return static_cast<const void*>(m_value) == static_cast<const void*>(m_inlineValue);
    }
    void dumpLines(const std::function<void(const CString&, bool)>& sink, int depth) const;

    // What a choice of the Data alternatives would hold, the tag and its
    // switches in the base's last octets: a decoded profile holds a Data for
    // every value, and a choice object of its own would add half as much
    // again.
    BYTE m_tag = 0;
    BYTE m_choiceFlags = DLMS_Choice::kTraceAlternative;
    // Owned, unless it is in m_inlineValue.
    DLMS_Object* m_value = nullptr;
    alignas(DLMS_Unsigned64) unsigned char m_inlineValue[kInlineValueSize];
};

// Creation functions: a new Data (caller owns) with one alternative selected
// and set from the argument; object arguments are copied.
DLMS_Object* createEmptyData();
DLMS_Data* createNullData();
DLMS_Data* createBooleanData(bool value);
DLMS_Data* createBitStringData(const DLMS_BitString& value);
DLMS_Data* createInteger32Data(std::int32_t value);
DLMS_Data* createUnsigned32Data(std::uint32_t value);
DLMS_Data* createOctetStringData(const DLMS_OctetString& value);
DLMS_Data* createVisibleStringData(const DLMS_VisibleString& value);
DLMS_Data* createUtf8StringData(const DLMS_Utf8String& value);
DLMS_Data* createBcdData(std::int8_t value);
DLMS_Data* createInteger8Data(std::int8_t value);
DLMS_Data* createInteger16Data(std::int16_t value);
DLMS_Data* createUnsigned8Data(std::uint8_t value);
DLMS_Data* createUnsigned16Data(std::uint16_t value);
DLMS_Data* createInteger64Data(std::int64_t value);
DLMS_Data* createUnsigned64Data(std::uint64_t value);
DLMS_Data* createEnumeratedData(BYTE value);
DLMS_Data* createFloat32Data(float value);
DLMS_Data* createFloat64Data(double value);
DLMS_Data* createDateTimeData(const DLMS_DateTime& value);
DLMS_Data* createDateData(const DLMS_Date& value);
DLMS_Data* createTimeData(const DLMS_Time& value);
// The bcd-string is no longer a standard kind: the user is warned first
// (through the warning handler), and the value is made all the same.
DLMS_Data* createBcdStringData(const DLMS_BcdString& value);

// Shows a warning text to the user; the program's start-up sets one that
// opens a message box. Without one the text goes to the debugger output.
using DLMS_DataWarningHandler = std::function<void(const CString& text)>;
void setDataWarningHandler(DLMS_DataWarningHandler handler);
bool isDataWarningHandlerInstalled();

// Frees the Data description and those of the compact array; called once at
// exit, after the PDU descriptions. A second call does nothing.
void releaseDataDescriptions();
