/*
 * Turns the baud-rate and time-out codes of the two port set-ups into display text and lays out
 * their print lines. The functions keep no state and take resource texts from the model passed in;
 * rateWithUnit builds on baudRateText, so an out-of-range code still gets the unit after it.
 */
#include "viewmodelcat/resourcemodelbased/communication/CommunicationPortTexts.h"

#include "viewmodelcat/framework/ResourceViewModel.h"

namespace communicationPort {

CString baudRateText(const ResourceViewModel& model, std::int64_t code)
{
    static constexpr const char* kRates[] = {"300", "1200", "2400", "4800", "9600", "19200", "38400", "57600"};
    // The code indexes the table directly, so these limits must follow its eight entries: 4 gives
    // "9600", 8 is turned away.
    if (code < 0 || code > 7)
        return model.getResourceText(kOutOfRangeTextId);
    return kRates[code];
}

CString rateWithUnit(const ResourceViewModel& model, std::int64_t code)
{
    return baudRateText(model, code) + " " + model.getResourceText(kBaudTextId);
}

CString interCharacterTimeoutText(const ResourceViewModel& model, std::int64_t code)
{
    static constexpr const char* kTimeouts[] = {"1.5 s", "2 s", "2.5 s", "3 s", "5 s", "10 s"};
    if (code < 0 || code > 5)
        return model.getResourceText(kOutOfRangeTextId);
    return kTimeouts[code];
}

unsigned stateTextId(std::int64_t value)
{
    return value == 1 ? kEnabledTextId : kDisabledTextId;
}

CString formatPrintLine(const ResourceViewModel& model, bool newLine, unsigned labelId, unsigned valueId,
                        const CString& valueText, bool indent)
{
    const CString label = labelId > 0 ? model.getResourceText(labelId) : CString();
    const CString value = valueId > 0 ? model.getResourceText(valueId) : CString();
    CString line = newLine ? "\n" : "";
    // An indented label "DTR" with the value "enabled" gives two tabs, DTR, one tab, enabled.
    line += indent ? "\t\t" + label + "\t" : "\t" + label + "\t\t";
    return line + value + valueText;
}

} // namespace communicationPort
