#include "app/paramdialogs/steps/StepParts.h"

#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

StepParts::StepParts(DeviceDescription* description, const CString& references)
{
    int start = 0;
    while (start <= references.GetLength()) {
        int end = references.Find('!', start);
        if (end < 0)
            end = references.GetLength();
        const CString reference = references.Mid(start, end - start);
        start = end + 1;
        if (reference.IsEmpty())
            continue;
        MorivaPart* part = nullptr;
        if (description != nullptr) {
            ModelInfo info(description);
            if (info.setReferences(reference, false, false))
                part = info.getPart(0);
        }
        m_parts.push_back(part);
    }
}

MorivaPart* StepParts::getPart(int index) const
{
    return index >= 0 && index < getCount() ? m_parts[static_cast<size_t>(index)] : nullptr;
}

CString StepParts::getText(int index) const
{
    MorivaPart* part = getPart(index);
    if (auto* text = dynamic_cast<MorivaVisibleString*>(part))
        return text->getValue();
    if (auto* bytes = dynamic_cast<MorivaOctetString*>(part)) {
        CString hex;
        for (BYTE b : bytes->getValue())
            hex.AppendFormat("%02X", b);
        return hex;
    }
    return CString();
}

void StepParts::setText(int index, const CString& text) const
{
    if (auto* part = dynamic_cast<MorivaVisibleString*>(getPart(index)))
        part->setValue(text);
}

bool StepParts::isRefused(int index) const
{
    MorivaPart* part = getPart(index);
    return part != nullptr && (part->getFlags() & MorivaPartFlags::L_STATE_FAILED) != 0;
}

CString StepParts::getChars(int index) const
{
    auto* bytes = dynamic_cast<MorivaOctetString*>(getPart(index));
    if (bytes == nullptr)
        return getText(index);
    CString text;
    for (BYTE b : bytes->getValue())
        text += static_cast<char>(b);
    return text;
}

void StepParts::setChars(int index, const CString& text) const
{
    if (auto* bytes = dynamic_cast<MorivaOctetString*>(getPart(index))) {
        ByteArray value;
        for (int i = 0; i < text.GetLength(); ++i)
            value.push_back(static_cast<BYTE>(text[i]));
        bytes->setValue(value);
        return;
    }
    setText(index, text);
}

std::optional<std::int64_t> StepParts::getNumber(int index) const
{
    if (auto* part = dynamic_cast<MorivaNumValue*>(getPart(index)))
        return part->getValue64();
    return std::nullopt;
}

void StepParts::setNumber(int index, std::int64_t value) const
{
    if (auto* part = dynamic_cast<MorivaNumValue*>(getPart(index)))
        part->setValue64(value);
}
