#include "dlms/types/DLMS_Data.h"

#include <array>
#include <new>
#include <type_traits>
#include <typeinfo>

#include "base/Conversion.h"
#include "base/Seams.h"
#include "base/Tracer.h"
#include "dlms/types/AXDR_MessageStage.h"
#include "dlms/types/DLMS_Data_CompactArray.h"
#include "dlms/types/DLMS_DecodeArena.h"
#include "dlms/types/DLMS_PackedData.h"
#include "dlms/types/DLMS_TypeDescription.h"
#include "platform/DebugOutput.h"

namespace {
DLMS_DescriptionHolder<DLMS_ChoiceDescription> s_description;

seams::Slot<DLMS_DataWarningHandler> s_warningHandler;

// Array and structure nesting of the trace text being written on this thread.
thread_local int t_traceNesting = 0;

// Makes a primitive value in the Data's own octets.
using InlineFactory = DLMS_Object* (*)(void* storage);

// The values made in the Data hold one number beyond the object base, so
// that their lifetime may end without their destructor.
template <class T>
constexpr bool kHoldsJustANumber = sizeof(T) <= sizeof(DLMS_Object) + sizeof(std::uint64_t);

// The class of the integer that a Data holds in its own octets for the tag:
// number (std::type_identity<T>{}) for the integer tags, other () for the
// rest.
template <class Number, class Other>
[[gnu::always_inline]] constexpr decltype(auto) byIntegerClass(int tag, Number number, Other other)
{
    switch (tag) {
    case DLMS_DataTag::kDoubleLong:
        return number(std::type_identity<DLMS_Integer32>{});
    case DLMS_DataTag::kDoubleLongUnsigned:
        return number(std::type_identity<DLMS_Unsigned32>{});
    case DLMS_DataTag::kBcd:
    case DLMS_DataTag::kInteger:
        return number(std::type_identity<DLMS_Integer8>{});
    case DLMS_DataTag::kLong:
        return number(std::type_identity<DLMS_Integer16>{});
    case DLMS_DataTag::kUnsigned:
        return number(std::type_identity<DLMS_Unsigned8>{});
    case DLMS_DataTag::kLongUnsigned:
        return number(std::type_identity<DLMS_Unsigned16>{});
    case DLMS_DataTag::kLong64:
        return number(std::type_identity<DLMS_Integer64>{});
    case DLMS_DataTag::kLong64Unsigned:
        return number(std::type_identity<DLMS_Unsigned64>{});
    default:
        return other();
    }
}

template <class T>
DLMS_Object* placeInline(void* storage)
{
    static_assert(sizeof(T) <= DLMS_Data::kInlineValueSize && alignof(T) <= alignof(DLMS_Unsigned64));
    static_assert(kHoldsJustANumber<T>);
    return ::new (storage) T;
}

struct Alternative {
    BYTE tag;
    const char* name;
    DLMS_ObjectFactory factory;
};

constexpr Alternative kAlternatives[] = {
    {DLMS_DataTag::kNull, "null", DLMS_Null::create},
    {DLMS_DataTag::kArray, "array", nullptr},
    {DLMS_DataTag::kStructure, "structure", nullptr},
    {DLMS_DataTag::kBoolean, "boolean", DLMS_Boolean::create},
    {DLMS_DataTag::kBitString, "bit_string", DLMS_BitString::create},
    {DLMS_DataTag::kDoubleLong, "double_long", DLMS_Integer32::create},
    {DLMS_DataTag::kDoubleLongUnsigned, "double_long_unsigned", DLMS_Unsigned32::create},
    {DLMS_DataTag::kOctetString, "octet_string", DLMS_OctetString::create},
    {DLMS_DataTag::kVisibleString, "visible_string", DLMS_VisibleString::create},
    {DLMS_DataTag::kUtf8String, "utf8_string", DLMS_Utf8String::create},
    {DLMS_DataTag::kBcd, "bcd", DLMS_Integer8::create},
    {DLMS_DataTag::kInteger, "integer", DLMS_Integer8::create},
    {DLMS_DataTag::kLong, "long", DLMS_Integer16::create},
    {DLMS_DataTag::kUnsigned, "unsigned", DLMS_Unsigned8::create},
    {DLMS_DataTag::kLongUnsigned, "long_unsigned", DLMS_Unsigned16::create},
    {DLMS_DataTag::kCompactArray, "compact_array", createCompactArray},
    {DLMS_DataTag::kLong64, "QuadrupleLong", DLMS_Integer64::create},
    {DLMS_DataTag::kLong64Unsigned, "QuadrupleUnsigned", DLMS_Unsigned64::create},
    {DLMS_DataTag::kEnum, "enum", DLMS_Enumerated::create},
    {DLMS_DataTag::kFloat32, "Float32", DLMS_FLOAT32::create},
    {DLMS_DataTag::kFloat64, "Float64", DLMS_FLOAT64::create},
    {DLMS_DataTag::kDateTime, "date_time", DLMS_DateTime::create},
    {DLMS_DataTag::kDate, "date", DLMS_Date::create},
    {DLMS_DataTag::kTime, "time", DLMS_Time::create},
    {DLMS_DataTag::kBcdString, "bcd_string", DLMS_BcdString::create},
    {DLMS_DataTag::kDontCare, "Don't care", DLMS_Null::create},
};

// The class of the value that a Data holds in its own octets for the tag:
// placed (std::type_identity<T>{}), or other () for a tag whose value takes
// an object of its own.
template <class Placed, class Other>
[[gnu::always_inline]] constexpr decltype(auto) byInlineClass(int tag, Placed placed, Other other)
{
    return byIntegerClass(tag, placed, [&]() __attribute__((always_inline)) -> decltype(auto) {
        switch (tag) {
        case DLMS_DataTag::kNull:
        case DLMS_DataTag::kDontCare:
            return placed(std::type_identity<DLMS_Null>{});
        case DLMS_DataTag::kBoolean:
            return placed(std::type_identity<DLMS_Boolean>{});
        case DLMS_DataTag::kEnum:
            return placed(std::type_identity<DLMS_Enumerated>{});
        case DLMS_DataTag::kFloat32:
            return placed(std::type_identity<DLMS_FLOAT32>{});
        case DLMS_DataTag::kFloat64:
            return placed(std::type_identity<DLMS_FLOAT64>{});
        default:
            return other();
        }
    });
}

constexpr std::array<InlineFactory, 256> kInlineFactories = [] {
    std::array<InlineFactory, 256> table{};
    for (int tag = 0; tag < 256; ++tag)
        table[static_cast<std::size_t>(tag)] = byInlineClass(
            tag, [](auto placed) -> InlineFactory { return placeInline<typename decltype(placed)::type>; },
            []() -> InlineFactory { return nullptr; });
    return table;
}();

[[gnu::noinline]] const DLMS_ChoiceDescription* buildDataDescription()
{
    return s_description.get([](DLMS_ChoiceDescription* d) {
        for (const Alternative& alternative : kAlternatives) {
            if (alternative.factory) {
                d->addAlternative(alternative.tag, new DLMS_TypeDescription(alternative.factory, alternative.name));
            } else {
                // Every element of an array or structure is a Data.
                d->addAlternative(alternative.tag, new DLMS_SequenceOfDescription(
                                                       new DLMS_TypeDescription(createEmptyData, alternative.name)));
            }
        }
    });
}

// Every Data asks for it: the built one without a call.
const DLMS_ChoiceDescription* dataDescription()
{
    if (const DLMS_ChoiceDescription* built = s_description.peek()) [[likely]]
        return built;
    return buildDataDescription();
}

void showWarning(const CString& text)
{
    const DLMS_DataWarningHandler handler = s_warningHandler.get();
    if (handler)
        handler(text);
    else
        platform::debugOutput((text + "\n").str());
}

template <class Value, class Argument>
DLMS_Data* createWith(BYTE tag, const Argument& argument)
{
    DLMS_Data* data = new DLMS_Data(tag);
    if (Value* value = dynamic_cast<Value*>(data->getValue()))
        value->setValue(argument);
    return data;
}

template <class Value>
DLMS_Data* createCopy(BYTE tag, const Value& original)
{
    DLMS_Data* data = new DLMS_Data(tag);
    if (Value* value = dynamic_cast<Value*>(data->getValue()))
        *value = original;
    return data;
}

CString hexOf(const ByteArray& bytes)
{
    return byteArrayToHexString(bytes);
}
} // namespace

static_assert(sizeof(DLMS_Data) == sizeof(DLMS_Object) + sizeof(void*) + DLMS_Data::kInlineValueSize,
              "the tag and its switches go into the base's last octets");

template <class Work>
decltype(auto) DLMS_Data::throughChoice(Work work)
{
    DLMS_Choice choice(dataDescription());
    choice.m_tag = m_tag;
    choice.m_flags = m_choiceFlags;
    choice.m_value.reset(m_value);
    // Taken back whatever the work does, before the choice would free it.
    struct Back {
        DLMS_Data& data;
        DLMS_Choice& choice;
        ~Back()
        {
            data.m_tag = choice.m_tag;
            data.m_choiceFlags = choice.m_flags;
            data.m_value = choice.m_value.release();
        }
    } back{*this, choice};
    return work(choice);
}

DLMS_Data::DLMS_Data(BYTE tag)
{
    throughChoice([tag](DLMS_Choice& choice) { return choice.select(tag); });
}

DLMS_Data::~DLMS_Data()
{
    // One in the Data's octets holds just a number and is left as it is.
    if (holdsInlineValue() || !m_value)
        return;
    // The elements of a list that hold just a number have nothing to
    // destroy: their storage is given back without the destructor's calls.
    const BYTE tag = getTag();
    if ((tag != DLMS_DataTag::kArray && tag != DLMS_DataTag::kStructure) || typeid(*m_value) != typeid(DLMS_SequenceOf)) {
        delete m_value;
        return;
    }
    auto& elements = static_cast<DLMS_SequenceOf*>(m_value)->m_elements;
    const DLMS_DecodeArena::ReleaseBatch batch;
    const int count = elements.getCount();
    for (int i = 0; i < count; ++i)
        deleteElement(static_cast<DLMS_Object*>(elements.getAt(i)));
    elements.removeAll();
    delete m_value;
}

void DLMS_Data::deleteElement(DLMS_Object* element)
{
    if (element && typeid(*element) == typeid(DLMS_Data) && static_cast<DLMS_Data*>(element)->holdsInlineValue())
        DLMS_Object::operator delete(element, sizeof(DLMS_Data));
    else
        delete element;
}

DLMS_Object* DLMS_Data::create()
{
    return new DLMS_Data;
}

DLMS_ResultCode DLMS_Data::select(BYTE tag)
{
    const auto bySelect = [tag](DLMS_Choice& choice) { return choice.select(tag); };
    if (m_value)
        return throughChoice(bySelect);
    const InlineFactory place = kInlineFactories[tag];
    const DLMS_TypeDescription* alternative = dataDescription()->getAlternative(tag);
    if (!place || !alternative)
        return throughChoice(bySelect);
    DLMS_Object* value = place(m_inlineValue);
    value->setEncoding(alternative->getEncoding());
    value->setTypeDescription(alternative);
    adoptValue(tag, value);
    return DLMS_RESULT_NO_ERROR;
}

template <class T>
T* DLMS_Data::valueAs() const
{
    // A value in the Data's own octets is of the class its tag places
    // there: a profile read asks a hundred thousand times, and the run-time
    // cast was a sixth of the reading.
    if (holdsInlineValue())
        return byInlineClass(
            m_tag,
            [this](auto placed) -> T* {
                using P = typename decltype(placed)::type;
                if constexpr (std::is_base_of_v<T, P>)
                    return static_cast<P*>(m_value);
                else
                    return nullptr;
            },
            [this]() -> T* { return dynamic_cast<T*>(m_value); });
    // Lists and octet strings are mostly asked for as their own class.
    if (m_value && typeid(*m_value) == typeid(T))
        return static_cast<T*>(m_value);
    return dynamic_cast<T*>(m_value);
}

bool DLMS_Data::holdsSequence() const
{
    const DLMS_Object* value = m_value;
    return dynamic_cast<const DLMS_SequenceOf*>(value) || dynamic_cast<const DLMS_Data_CompactArray*>(value);
}

DLMS_SequenceOf* DLMS_Data::asArray() const { return valueAs<DLMS_SequenceOf>(); }
DLMS_SequenceOf* DLMS_Data::asStructure() const { return valueAs<DLMS_SequenceOf>(); }
DLMS_Boolean* DLMS_Data::asBoolean() const { return valueAs<DLMS_Boolean>(); }
DLMS_BitString* DLMS_Data::asBitString() const { return valueAs<DLMS_BitString>(); }
DLMS_Integer32* DLMS_Data::asInteger32() const { return valueAs<DLMS_Integer32>(); }
DLMS_Unsigned32* DLMS_Data::asUnsigned32() const { return valueAs<DLMS_Unsigned32>(); }
DLMS_OctetString* DLMS_Data::asOctetString() const
{
    return getTag() == DLMS_DataTag::kOctetString ? valueAs<DLMS_OctetString>() : nullptr;
}
DLMS_VisibleString* DLMS_Data::asVisibleString() const { return valueAs<DLMS_VisibleString>(); }
DLMS_Utf8String* DLMS_Data::asUtf8String() const { return valueAs<DLMS_Utf8String>(); }
DLMS_Integer8* DLMS_Data::asBcd() const { return valueAs<DLMS_Integer8>(); }
DLMS_Integer8* DLMS_Data::asInteger8() const { return valueAs<DLMS_Integer8>(); }
DLMS_Integer16* DLMS_Data::asInteger16() const { return valueAs<DLMS_Integer16>(); }
DLMS_Unsigned8* DLMS_Data::asUnsigned8() const { return valueAs<DLMS_Unsigned8>(); }
DLMS_Unsigned16* DLMS_Data::asUnsigned16() const { return valueAs<DLMS_Unsigned16>(); }
DLMS_Data_CompactArray* DLMS_Data::asCompactArray() const { return valueAs<DLMS_Data_CompactArray>(); }
DLMS_Integer64* DLMS_Data::asInteger64() const { return valueAs<DLMS_Integer64>(); }
DLMS_Unsigned64* DLMS_Data::asUnsigned64() const { return valueAs<DLMS_Unsigned64>(); }
DLMS_Enumerated* DLMS_Data::asEnumerated() const { return valueAs<DLMS_Enumerated>(); }
DLMS_FLOAT32* DLMS_Data::asFloat32() const { return valueAs<DLMS_FLOAT32>(); }
DLMS_FLOAT64* DLMS_Data::asFloat64() const { return valueAs<DLMS_FLOAT64>(); }
DLMS_DateTime* DLMS_Data::asDateTime() const { return valueAs<DLMS_DateTime>(); }
DLMS_Date* DLMS_Data::asDate() const { return valueAs<DLMS_Date>(); }
DLMS_Time* DLMS_Data::asTime() const { return valueAs<DLMS_Time>(); }
DLMS_BcdString* DLMS_Data::asBcdString() const { return valueAs<DLMS_BcdString>(); }
DLMS_Null* DLMS_Data::asNull() const
{
    return getTag() == DLMS_DataTag::kNull ? valueAs<DLMS_Null>() : nullptr;
}

template <class T>
[[gnu::always_inline]] inline void DLMS_Data::appendInline(AXDR_Message& message) const
{
    message.appendByte(getTag());
    static_cast<const T*>(m_value)->T::appendAXDRMessage(message);
}

void DLMS_Data::appendStaged(AXDR_MessageStage& stage) const
{
    const DLMS_Object* value = m_value;
    if (!value)
        return;
    if (!value->isBer()) {
        const BYTE tag = getTag();
        if (holdsInlineValue()) {
            const bool written = byIntegerClass(
                tag,
                [&](auto number) __attribute__((always_inline)) {
                    using T = typename decltype(number)::type;
                    using U = std::make_unsigned_t<typename T::ValueType>;
                    stage.putNumber(tag, static_cast<U>(static_cast<const T*>(value)->getValue()), T::kWidth);
                    return true;
                },
                []() __attribute__((always_inline)) { return false; });
            if (written)
                return;
        } else if (tag == DLMS_DataTag::kOctetString && typeid(*value) == typeid(DLMS_OctetString)) {
            const ByteArray& bytes = static_cast<const DLMS_OctetString*>(value)->getBytes();
            stage.putOctets(tag, bytes.data(), bytes.size());
            return;
        } else if ((tag == DLMS_DataTag::kArray || tag == DLMS_DataTag::kStructure) &&
                   typeid(*value) == typeid(DLMS_SequenceOf)) {
            const auto& list = static_cast<const DLMS_SequenceOf&>(*value);
            const int count = list.getElementCount();
            // A long list lets the message grow by doubling: the stage's
            // appends cost less than sizing the list first.
            stage.putListHead(tag, static_cast<DWORD>(count));
            if (list.m_packed) {
                list.m_packed->appendTo(stage);
                return;
            }
            for (int i = 0; i < count; ++i)
                appendStagedElement(*list.getElement(i), stage);
            return;
        }
    }
    appendAsChoice(stage.message());
}

void DLMS_Data::appendStagedElement(const DLMS_Object& element, AXDR_MessageStage& stage)
{
    if (typeid(element) == typeid(DLMS_Data))
        static_cast<const DLMS_Data&>(element).appendStaged(stage);
    else
        element.appendAXDRMessage(stage.message());
}

void DLMS_Data::appendAXDRMessage(AXDR_Message& message) const
{
    const BYTE tag = getTag();
    if (tag == DLMS_DataTag::kArray || tag == DLMS_DataTag::kStructure) {
        AXDR_MessageStage stage(message);
        appendStaged(stage);
        stage.flush();
        return;
    }
    // What the choice writes; a number in the Data's own octets, of the
    // class its tag makes there, is written without the virtual calls.
    const bool written = holdsInlineValue() &&
                         byIntegerClass(
                             getTag(),
                             [&](auto number) __attribute__((always_inline)) {
                                 appendInline<typename decltype(number)::type>(message);
                                 return true;
                             },
                             []() __attribute__((always_inline)) { return false; });
    if (!written)
        appendAsChoice(message);
}

void DLMS_Data::appendAsChoice(AXDR_Message& message) const
{
    // What a choice of A-XDR tags writes.
    if (!m_value)
        return;
    message.appendByte(m_tag);
    m_value->appendAXDRMessage(message);
}

DLMS_ResultCode DLMS_Data::load(AXDR_MessageReader& reader)
{
    // A Data outside any array or structure may be the top of a reply; the
    // elements are decoded into the arena it opens.
    if (reader.getNesting() == 0) {
        const DLMS_DecodeArena::Scope arena(reader.getRemaining());
        return loadValue(reader);
    }
    return loadValue(reader);
}

DLMS_ResultCode DLMS_Data::loadAsChoice(AXDR_MessageReader& reader)
{
    return throughChoice([&reader](DLMS_Choice& choice) { return choice.load(reader); });
}

DLMS_ResultCode DLMS_Data::loadValue(AXDR_MessageReader& reader)
{
    // The choice would make a new value; a primitive one is made in the Data
    // and decoded here, as the choice would after its tag octet, and the
    // elements of an array or structure, all of them Data, are decoded into
    // their packed form without the choice's and the list's virtual calls.
    if (!m_value) {
        const int tag = reader.peekByte();
        if (tag < 0)
            return loadAsChoice(reader);
        if (kInlineFactories[static_cast<std::size_t>(tag)] && select(static_cast<BYTE>(tag)) == DLMS_RESULT_NO_ERROR) {
            reader.takePeekedByte();
            return reader.failed() ? reader.getResultCode() : m_value->load(reader);
        }
        if (tag == DLMS_DataTag::kArray || tag == DLMS_DataTag::kStructure)
            return loadList(static_cast<BYTE>(tag), reader);
    }
    return loadAsChoice(reader);
}

template <class T, class... Arguments>
T* DLMS_Data::adoptNew(BYTE tag, const DLMS_TypeDescription* alternative, Arguments... arguments)
{
    // The value as the alternative's create makes it.
    T* value = new T(arguments...);
    value->setEncoding(alternative->getEncoding());
    value->setTypeDescription(alternative);
    adoptValue(tag, value);
    return value;
}

DLMS_ResultCode DLMS_Data::loadList(BYTE tag, AXDR_MessageReader& reader)
{
    // The choice's load of a list, without its table and virtual calls.
    const auto* alternative = static_cast<const DLMS_SequenceOfDescription*>(dataDescription()->getAlternative(tag));
    if (!alternative)
        return loadAsChoice(reader);
    DLMS_SequenceOf* list = adoptNew<DLMS_SequenceOf>(tag, alternative, alternative);
    reader.takePeekedByte();
    // The list is new: it keeps its elements packed until they are asked for.
    return DLMS_PackedData::decode(reader, alternative->getElementDescription(), list->m_packed);
}

namespace {
// What the element description's create would make.
[[gnu::always_inline]] inline DLMS_Data* newElement(const DLMS_TypeDescription* element, DLMS_Encoding encoding)
{
    auto* data = new DLMS_Data;
    data->setEncoding(encoding);
    data->setTypeDescription(element);
    return data;
}
} // namespace

DLMS_Data* DLMS_Data::createElement(const DLMS_TypeDescription* element)
{
    return newElement(element, element ? element->getEncoding() : DLMS_ENCODING_AXDR);
}

const DLMS_TypeDescription* DLMS_Data::listElementOf(BYTE tag)
{
    const auto* list = static_cast<const DLMS_SequenceOfDescription*>(dataDescription()->getAlternative(tag));
    return list ? list->getElementDescription() : nullptr;
}

[[gnu::always_inline]] inline void DLMS_Data::selectInteger(BYTE tag, std::uint64_t bits)
{
    // The widths that the packed elements are decoded with agree with the
    // classes made of them.
    static_assert([] {
        for (int t = 0; t < 256; ++t) {
            const int width = byIntegerClass(
                t, [](auto number) { return decltype(number)::type::kWidth; }, [] { return 0; });
            if (width != integerWidthOf(static_cast<BYTE>(t)))
                return false;
        }
        return true;
    }());
    // As select places it, without the table.
    const DLMS_TypeDescription* alternative = dataDescription()->getAlternative(tag);
    if (m_value || !alternative)
        return;
    byIntegerClass(
        tag,
        [&](auto number) {
            using T = typename decltype(number)::type;
            T* value = ::new (static_cast<void*>(m_inlineValue)) T;
            value->setEncoding(alternative->getEncoding());
            value->setTypeDescription(alternative);
            value->setValue(static_cast<typename T::ValueType>(bits));
            adoptValue(tag, value);
        },
        [] {});
}

void DLMS_Data::adoptOctets(const BYTE* octets, std::size_t size)
{
    auto* value = adoptNew<DLMS_OctetString>(DLMS_DataTag::kOctetString,
                                             dataDescription()->getAlternative(DLMS_DataTag::kOctetString));
    if (size > 0)
        value->getBytes().assign(octets, octets + size);
}

void DLMS_Data::adoptPackedList(BYTE tag, DLMS_PackedData* elements)
{
    const auto* alternative = static_cast<const DLMS_SequenceOfDescription*>(dataDescription()->getAlternative(tag));
    adoptNew<DLMS_SequenceOf>(tag, alternative, alternative)->m_packed = elements;
}

void DLMS_Data::makeElements(const DLMS_PackedData& packed, const DLMS_TypeDescription* element, DLMS_Object** made)
{
    using Kind = DLMS_PackedData::Kind;
    const DLMS_Encoding encoding = element ? element->getEncoding() : DLMS_ENCODING_AXDR;
    for (int i = 0; i < packed.m_count; ++i) {
        const DLMS_PackedData::Entry& entry = packed.m_entries[i];
        if (entry.kind == Kind::Object) {
            made[i] = entry.object;
            continue;
        }
        DLMS_Data* data = newElement(element, encoding);
        switch (entry.kind) {
        case Kind::Number:
            data->selectInteger(entry.tag, entry.number);
            break;
        case Kind::Octets:
            data->adoptOctets(entry.octets, entry.length);
            break;
        case Kind::List:
            data->adoptPackedList(entry.tag, entry.list);
            break;
        case Kind::Object:
            break;
        }
        made[i] = data;
    }
}

CString DLMS_Data::getTypeValueText(BYTE level)
{
    if (holdsSequence())
        return DLMS_Object::getTypeValueText(level);
    return throughChoice([level](DLMS_Choice& choice) {
        choice.setShowAlternativeType(true);
        return choice.getTypeValueText(level);
    });
}

CString DLMS_Data::getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                                int position)
{
    const bool sequence = holdsSequence();
    if (sequence && t_traceNesting >= kMaxTraceNesting)
        return prefix + getIndent(level) + "Data ... (nested too deep)\n";

    CString positions;
    DLMS_Object* value = m_value;
    if (withPositions) {
        setPositions(position, -1, position + 2);
        const int size = getSize();
        if (value) {
            // The value records its own positions (after the tag octet). An
            // array's are set directly: dumping it here as well would double
            // the work at every level of nesting.
            if (auto* elements = dynamic_cast<DLMS_SequenceOf*>(value)) {
                const int lengthChars =
                    2 * AXDR_Message::lengthFormSize(static_cast<DWORD>(elements->getElementCount()));
                elements->setPositions(-1, position + 2, position + 2 + lengthChars);
            } else if (dynamic_cast<DLMS_Data_CompactArray*>(value)) {
                value->assignPositions(true, position + 2, -1);
            } else {
                value->getTraceText(CString(), 0, CString(), true, position + 2);
            }
            if (value->getLengthPosition() != -1) {
                setLengthPosition(value->getLengthPosition());
                setValuePosition(value->getValuePosition());
                positions = getPositionText(value->getLengthPosition() + 2 * size - value->getValuePosition() - 2, -1);
            } else {
                positions = getPositionText(2 * size - 2, -1);
            }
        } else {
            positions = getPositionText(2 * size, -1);
        }
    }
    if (sequence) {
        const CString line = DLMS_Object::getTraceText(positions, level, name, false, position);
        ++t_traceNesting;
        CString text = throughChoice([&](DLMS_Choice& choice) {
            return choice.getTraceText(line, static_cast<BYTE>(level + 1), CString(), withPositions, position);
        });
        --t_traceNesting;
        return prefix + text;
    }
    return prefix + throughChoice([&](DLMS_Choice& choice) {
               choice.setShowAlternativeType(true);
               return choice.getTraceText(positions + getIndent(level), 0, CString(), false, position);
           });
}

void DLMS_Data::traceDump(Tracer* tracer) const
{
    if (!tracer)
        return;
    traceDumpLines([tracer](const CString& line, bool unconditional) {
        if (unconditional)
            tracer->trace(line);
        else
            tracer->traceUpToLevel(line, 1);
    });
}

void DLMS_Data::traceDumpLines(const std::function<void(const CString&, bool)>& sink) const
{
    dumpLines(sink, 0);
}

void DLMS_Data::dumpLines(const std::function<void(const CString&, bool)>& sink, int depth) const
{
    sink("DLMS_Data", false);
    const DLMS_Object* value = m_value;
    const BYTE tag = getTag();
    switch (tag) {
    case DLMS_DataTag::kNull:
        sink("Null Data", false);
        return;
    case DLMS_DataTag::kArray:
    case DLMS_DataTag::kStructure: {
        const bool array = tag == DLMS_DataTag::kArray;
        sink(array ? "SequenceOf Data" : "SequenceOf Structure", false);
        const DLMS_SequenceOf* elements = asArray();
        if (elements && depth >= kMaxTraceNesting) {
            sink("  ... (nested too deep)", false);
        } else if (elements) {
            for (int i = 0; i < elements->getElementCount(); ++i) {
                const DLMS_Data* element = dynamic_cast<const DLMS_Data*>(elements->getElement(i));
                if (!element)
                    continue;
                sink("  Data Element No: " + int32ToString(i), false);
                element->dumpLines(sink, depth + 1);
            }
        }
        sink(array ? "SequenceOf Data End" : "SequenceOf Structure End", !array);
        return;
    }
    default:
        break;
    }
    if (!value)
        return;
    CString line;
    switch (tag) {
    case DLMS_DataTag::kBoolean:
        line = "boolean: " + boolToString(asBoolean()->getValue());
        break;
    case DLMS_DataTag::kBitString: {
        const DLMS_BitString* bits = asBitString();
        std::string text;
        for (WORD i = 0; i < bits->getBitCount(); ++i)
            text += bits->getBit(i) ? '1' : '0';
        line = "bit-string: " + CString(std::move(text));
        break;
    }
    case DLMS_DataTag::kDoubleLong:
        line = "double-long: " + int32ToString(asInteger32()->getValue());
        break;
    case DLMS_DataTag::kDoubleLongUnsigned:
        line = "double-long-unsigned: " + uint32ToString(asUnsigned32()->getValue());
        break;
    case DLMS_DataTag::kOctetString:
        line = "octet-string: " + hexOf(asOctetString()->getBytes());
        break;
    case DLMS_DataTag::kVisibleString:
        line = "visible-string: " + byteArrayToText(asVisibleString()->getBytes());
        break;
    case DLMS_DataTag::kUtf8String:
        line = "utf8-string: " + asUtf8String()->getText();
        break;
    case DLMS_DataTag::kBcd:
        line = "bcd: " + int32ToString(asInteger8()->getValue());
        break;
    case DLMS_DataTag::kInteger:
        line = "integer: " + int32ToString(asInteger8()->getValue());
        break;
    case DLMS_DataTag::kLong:
        line = "long: " + int32ToString(asInteger16()->getValue());
        break;
    case DLMS_DataTag::kUnsigned:
        line = "unsigned: " + uint8ToString(asUnsigned8()->getValue());
        break;
    case DLMS_DataTag::kLongUnsigned:
        line = "long-unsigned: " + uint16ToString(asUnsigned16()->getValue());
        break;
    case DLMS_DataTag::kCompactArray:
        line = "compact-array";
        break;
    case DLMS_DataTag::kLong64:
        line = "QuadrupleLong: " + int64ToString(asInteger64()->getValue());
        break;
    case DLMS_DataTag::kLong64Unsigned:
        line = "QuadrupleUnsigned: " + uint64ToString(asUnsigned64()->getValue());
        break;
    case DLMS_DataTag::kEnum:
        line = "enum: " + uint8ToString(asEnumerated()->getValue());
        break;
    case DLMS_DataTag::kFloat32:
        line = "Float32: " + doubleToString(asFloat32()->getValue());
        break;
    case DLMS_DataTag::kFloat64:
        line = "Float64: " + doubleToString(asFloat64()->getValue());
        break;
    case DLMS_DataTag::kDateTime:
        line = "date_time: " + hexOf(asDateTime()->getBytes());
        break;
    case DLMS_DataTag::kDate:
        line = "date: " + hexOf(asDate()->getBytes());
        break;
    case DLMS_DataTag::kTime:
        line = "time: " + hexOf(asTime()->getBytes());
        break;
    case DLMS_DataTag::kDontCare:
        line = "Don't care";
        break;
    default:
        return;
    }
    sink(line, false);
}

DLMS_Object* createEmptyData()
{
    return new DLMS_Data;
}

DLMS_Data* createNullData()
{
    return new DLMS_Data(DLMS_DataTag::kNull);
}

DLMS_Data* createBooleanData(bool value)
{
    return createWith<DLMS_Boolean>(DLMS_DataTag::kBoolean, value);
}

DLMS_Data* createBitStringData(const DLMS_BitString& value)
{
    return createCopy(DLMS_DataTag::kBitString, value);
}

DLMS_Data* createInteger32Data(std::int32_t value)
{
    return createWith<DLMS_Integer32>(DLMS_DataTag::kDoubleLong, value);
}

DLMS_Data* createUnsigned32Data(std::uint32_t value)
{
    return createWith<DLMS_Unsigned32>(DLMS_DataTag::kDoubleLongUnsigned, value);
}

DLMS_Data* createOctetStringData(const DLMS_OctetString& value)
{
    DLMS_Data* data = new DLMS_Data(DLMS_DataTag::kOctetString);
    if (DLMS_OctetString* octets = data->asOctetString())
        octets->setBytes(value.getBytes());
    return data;
}

DLMS_Data* createVisibleStringData(const DLMS_VisibleString& value)
{
    return createCopy(DLMS_DataTag::kVisibleString, value);
}

DLMS_Data* createUtf8StringData(const DLMS_Utf8String& value)
{
    return createCopy(DLMS_DataTag::kUtf8String, value);
}

DLMS_Data* createBcdData(std::int8_t value)
{
    return createWith<DLMS_Integer8>(DLMS_DataTag::kBcd, value);
}

DLMS_Data* createInteger8Data(std::int8_t value)
{
    return createWith<DLMS_Integer8>(DLMS_DataTag::kInteger, value);
}

DLMS_Data* createInteger16Data(std::int16_t value)
{
    return createWith<DLMS_Integer16>(DLMS_DataTag::kLong, value);
}

DLMS_Data* createUnsigned8Data(std::uint8_t value)
{
    return createWith<DLMS_Unsigned8>(DLMS_DataTag::kUnsigned, value);
}

DLMS_Data* createUnsigned16Data(std::uint16_t value)
{
    return createWith<DLMS_Unsigned16>(DLMS_DataTag::kLongUnsigned, value);
}

DLMS_Data* createInteger64Data(std::int64_t value)
{
    return createWith<DLMS_Integer64>(DLMS_DataTag::kLong64, value);
}

DLMS_Data* createUnsigned64Data(std::uint64_t value)
{
    return createWith<DLMS_Unsigned64>(DLMS_DataTag::kLong64Unsigned, value);
}

DLMS_Data* createEnumeratedData(BYTE value)
{
    return createWith<DLMS_Enumerated>(DLMS_DataTag::kEnum, value);
}

DLMS_Data* createFloat32Data(float value)
{
    return createWith<DLMS_FLOAT32>(DLMS_DataTag::kFloat32, value);
}

DLMS_Data* createFloat64Data(double value)
{
    return createWith<DLMS_FLOAT64>(DLMS_DataTag::kFloat64, value);
}

DLMS_Data* createDateTimeData(const DLMS_DateTime& value)
{
    return createCopy(DLMS_DataTag::kDateTime, value);
}

DLMS_Data* createDateData(const DLMS_Date& value)
{
    return createCopy(DLMS_DataTag::kDate, value);
}

DLMS_Data* createTimeData(const DLMS_Time& value)
{
    return createCopy(DLMS_DataTag::kTime, value);
}

DLMS_Data* createBcdStringData(const DLMS_BcdString& value)
{
    showWarning("ERROR: This dlms-Tpye isn't part of the standard anymore!");
    return createCopy(DLMS_DataTag::kBcdString, value);
}

void setDataWarningHandler(DLMS_DataWarningHandler handler)
{
    s_warningHandler.install(std::move(handler));
}

bool isDataWarningHandlerInstalled()
{
    return s_warningHandler.isInstalled();
}

void releaseDataDescriptions()
{
    releaseCompactArrayDescription();
    s_description.release();
}
