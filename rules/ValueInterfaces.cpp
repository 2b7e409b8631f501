#include "rules/ValueInterfaces.h"

#include <algorithm>

#include "meterinterfacecat/morivacat/MorivaOctetString.h"

namespace {
constexpr std::int64_t kMaxLength = 0x7FFFFFFF;

std::int64_t boundLength(std::int64_t value)
{
    return value < 0 || value > kMaxLength ? kMaxLength : value;
}

// Digits, else a floating-point reading truncated; -1 for an empty view.
std::int64_t textAsInteger(const CString& text)
{
    if (text.IsEmpty())
        return -1;
    bool ok = false;
    const std::int64_t value = convertToInt64(text, ok);
    if (ok)
        return value;
    const double number = convertToDouble(text, ok);
    if (!ok || !(number > -9.2e18 && number < 9.2e18))
        return -1;
    return static_cast<std::int64_t>(number);
}
} // namespace

// --- forwarding to the target

CString MorivaNumValueInterface::getRangeText() const
{
    return getTarget() != nullptr ? getTarget()->getRangeText() : CString();
}

void MorivaNumValueInterface::setRangeText(const CString& allowed, const CString& mask)
{
    if (getTarget() != nullptr)
        getTarget()->setRangeText(allowed, mask);
}

void MorivaStringInterface::setNumber(std::int64_t value)
{
    if (getTarget() != nullptr)
        getTarget()->setValue64(value);
}

std::int64_t MorivaStringInterface::getNumber() const
{
    return getTarget() != nullptr ? getTarget()->getValue64() : 0;
}

// --- the views of the indexed adapters

MorivaOctetStringInterface::MorivaOctetStringInterface(MorivaOctetString* target) : IndexedValueInterface(target) {}

MorivaOctetString* MorivaOctetStringInterface::octets() const
{
    return static_cast<MorivaOctetString*>(getTarget());
}

ByteArray MorivaOctetStringInterface::getBytes() const
{
    MorivaOctetString* target = octets();
    if (target == nullptr)
        return {};
    if (getIndex() < 0)
        return target->getValue();
    const ByteArray& bytes = target->getValue();
    m_scratch.clear();
    if (static_cast<size_t>(getIndex()) < bytes.size())
        m_scratch.push_back(bytes[static_cast<size_t>(getIndex())]);
    return m_scratch;
}

void MorivaOctetStringInterface::setBytes(const ByteArray& bytes)
{
    MorivaOctetString* target = octets();
    if (target == nullptr)
        return;
    if (getIndex() < 0) {
        target->setValue(bytes);
    } else if (!bytes.empty()) {
        const auto at = static_cast<size_t>(getIndex());
        ByteArray copy = target->getValue();
        if (at >= copy.size()) {
            copy.resize(at + 1, 0);
            copy[at] = bytes[0];
            target->setValue(copy);
        } else if (copy[at] != bytes[0]) {
            copy[at] = bytes[0];
            target->setValue(copy);
        }
    }
    m_scratch.clear();
}

MorivaVisibleStringInterface::MorivaVisibleStringInterface(MorivaVisibleString* target)
    : IndexedValueInterface(target)
{
}

MorivaVisibleString* MorivaVisibleStringInterface::visible() const
{
    return static_cast<MorivaVisibleString*>(getTarget());
}

CString MorivaVisibleStringInterface::getText() const
{
    MorivaVisibleString* target = visible();
    if (target == nullptr)
        return CString();
    if (getIndex() < 0)
        return target->getValue();
    const CString text = target->getValue();
    m_scratch = getIndex() < text.GetLength() ? CString(text[getIndex()]) : CString();
    return m_scratch;
}

void MorivaVisibleStringInterface::setText(const CString& text)
{
    MorivaVisibleString* target = visible();
    if (target == nullptr)
        return;
    if (getIndex() < 0) {
        target->setValue(text);
    } else if (!text.IsEmpty()) {
        CString copy = target->getValue();
        if (getIndex() < copy.GetLength()) {
            if (copy[getIndex()] != text[0]) {
                copy.SetAt(getIndex(), text[0]);
                target->setValue(copy);
            }
        } else {
            copy += CString(' ', getIndex() - copy.GetLength());
            copy += text[0];
            target->setValue(copy);
        }
    }
    m_scratch.Empty();
}

// --- numbers from the views

std::int64_t OctetStringAsLengthInterface::getValue64() const
{
    return static_cast<std::int64_t>(getBytes().size());
}

void OctetStringAsLengthInterface::setValue64(std::int64_t value)
{
    ByteArray bytes = getBytes();
    const auto length = static_cast<size_t>(boundLength(value));
    if (length < bytes.size())
        bytes.resize(length);
    setBytes(bytes);
}

std::int64_t OctetStringAsIntegerInterface::getValue64() const
{
    const ByteArray bytes = getBytes();
    if (bytes.empty())
        return -1;
    if (getIndex() >= 0)
        return bytes[0];
    return textAsInteger(CString(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size())));
}

void OctetStringAsIntegerInterface::setValue64(std::int64_t value)
{
    if (getIndex() >= 0) {
        setBytes(ByteArray{static_cast<BYTE>(value & 0xFF)});
        return;
    }
    const CString text = int64ToString(value);
    setBytes(ByteArray(text.GetString(), text.GetString() + text.GetLength()));
}

std::int64_t VisibleStringAsLengthInterface::getValue64() const
{
    return getText().GetLength();
}

void VisibleStringAsLengthInterface::setValue64(std::int64_t value)
{
    const CString text = getText();
    const std::int64_t length = std::min<std::int64_t>(boundLength(value), text.GetLength());
    setText(text.Left(static_cast<int>(length)));
}

std::int64_t VisibleStringAsIntegerInterface::getValue64() const
{
    return textAsInteger(getText());
}

void VisibleStringAsIntegerInterface::setValue64(std::int64_t value)
{
    setText(int64ToString(value));
}

// --- a number as text

CString NumValAsStringInterface::getValue() const
{
    auto* self = const_cast<NumValAsStringInterface*>(this);
    self->MorivaVisibleString::setValue(int64ToString(getNumber()));
    return MorivaVisibleString::getValue();
}

void NumValAsStringInterface::setTextAsNumber(const CString& text)
{
    MorivaVisibleString::setValue(text);
    bool ok = false;
    setNumber(convertToInt64(text, ok));
}

MorivaPart* valueInterfaceTarget(MorivaPart* part)
{
    if (auto* numeric = dynamic_cast<MorivaNumValueInterface*>(part))
        return numeric->getTarget();
    if (auto* text = dynamic_cast<MorivaStringInterface*>(part))
        return text->getTarget();
    return part;
}

void forgetValueInterfaceTarget(MorivaPart* part)
{
    if (auto* numeric = dynamic_cast<MorivaNumValueInterface*>(part))
        numeric->forgetTarget();
    else if (auto* text = dynamic_cast<MorivaStringInterface*>(part))
        text->forgetTarget();
}
