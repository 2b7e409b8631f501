// Texts a user types as an association's secret, in every form and for
// both counts of the maker's digits: a text the form takes is no longer
// than the longest secret, and retyped in any other form it gives the meter
// the same octets.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "base/SecretEntry.h"

namespace {

using secretEntry::Form;

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string typed(reinterpret_cast<const char*>(data), size);
    for (Form form : {Form::MakerDigits, Form::Text, Form::Hex})
        for (int digits : {secretEntry::kStaticDigits, secretEntry::kCodedDigits}) {
            const CString why = secretEntry::refusal(typed, form, digits, true, true);
            if (!why.IsEmpty())
                continue;
            const std::optional<CString> text = secretEntry::fromField(typed);
            check(text.has_value());
            const CString octets = secretEntry::octets(*text, form);
            check(octets.GetLength() <= secretEntry::kMaxOctets);
            for (Form other : {Form::MakerDigits, Form::Text, Form::Hex})
                if (const std::optional<CString> retyped = secretEntry::retype(*text, form, other))
                    check(secretEntry::octets(*retyped, other) == octets);
        }
    return 0;
}
