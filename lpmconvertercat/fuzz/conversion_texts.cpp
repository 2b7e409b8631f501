// Conversion commands and element texts as converter definitions carry
// them: the input's first line is parsed as a conversion command; every
// further line is taken as an element, and as the option and value texts
// of the strategies, over parts that stand alone.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "lpmconvertercat/strategies/Access2DEnum.h"
#include "lpmconvertercat/strategies/AccessKeywordTable.h"
#include "lpmconvertercat/strategies/AccessLN.h"
#include "lpmconvertercat/strategies/AccessMaskedIndexedOStr.h"
#include "lpmconvertercat/strategies/AccessNumVal.h"
#include "lpmconvertercat/strategies/AccessOStr.h"
#include "lpmconvertercat/strategies/AccessOStrNumber.h"
#include "lpmconvertercat/strategies/AccessOStrText.h"
#include "lpmconvertercat/strategies/AccessStrEnum.h"
#include "lpmconvertercat/strategies/AccessStringList.h"
#include "lpmconvertercat/strategies/AccessTime.h"
#include "lpmconvertercat/framework/ConversionPartStrategy.h"
#include "lpmconvertercat/strategies/ToMenuList.h"
#include "lpmconvertercat/strategies/ToTariffStr.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

namespace {

// Makes the abstract strategy concrete so that its parseCommand() can be called; there is nothing
// to update.
class IdleConverter : public ConversionPartStrategy {
public:
    bool updatePhysicalPart() override { return false; }
    bool updateLogicalPart() override { return false; }
};

// Sets before it gets, so that each getter reads what the setter has just left in the part.
// Results are ignored, since a refusal is as good as a success here. The number is negative for
// short texts and never whole: an empty text gives -3.5, five characters give 1.5.
void exercise(ElementAccessStrategy& strategy, MorivaPart* part, const CString& text)
{
    strategy.addPart(part);
    bool ok = false;
    strategy.setString(text);
    strategy.getString(ok);
    strategy.setNumber(static_cast<double>(text.GetLength()) - 3.5);
    strategy.getNumber(ok);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string command;
    // An empty input leaves the command empty, and it is still parsed.
    std::getline(in, command, '\n');
    {
        IdleConverter converter;
        converter.parseCommand(CString(command.c_str()), converter.getInfo());
    }
    std::unique_ptr<MorivaPart> octets(MorivaOctetString::create());
    std::unique_ptr<MorivaPart> visible(MorivaVisibleString::create());
    std::unique_ptr<MorivaPart> small(MorivaUInt8::create());
    std::string line;
    while (std::getline(in, line)) {
        const CString text(line.c_str());
        MorivaConvInfo info;
        // The caller owns the strategy made here; deleting a null pointer would do nothing.
        delete createAccessStrategy(text, info, true);
        // The octets start afresh for each line, while the other two parts carry over whatever the
        // line before left in them.
        static_cast<MorivaOctetString*>(octets.get())->setValue({0xFE, 0xFF, 0x0A, 0x00, 0x97, 0x03, 0xFF, 0xFF});
        // Three kinds of part are tried so that each strategy also meets kinds it does not handle.
        for (MorivaPart* part : {octets.get(), visible.get(), small.get()}) {
            AccessOStr tail(4, 0xFF, text);
            exercise(tail, part, text);
            AccessOStr masked(text, 2, 0);
            exercise(masked, part, text);
            AccessOStrText suffix(text);
            exercise(suffix, part, text);
            AccessLN ln;
            exercise(ln, part, text);
            // Sizes come from the line length, so the input controls them within small bounds: 47
            // characters give 2 and 7.
            AccessStringList list(static_cast<int>(line.size() % 5), static_cast<int>(line.size() % 40));
            exercise(list, part, text);
            AccessStrEnum map(text);
            exercise(map, part, text);
            AccessOStrNumber real(text);
            exercise(real, part, text);
            // The digit runs from 0 to 8; a line of 13 characters gives "HEX4".
            AccessNumVal hex(CString("HEX") + CString(std::to_string(line.size() % 9).c_str()));
            exercise(hex, part, text);
            AccessMaskedIndexedOStr indexed(0xFFFF, 0, text, static_cast<int>(line.size() % 12));
            exercise(indexed, part, text);
            ToMenuList menu(text, static_cast<std::uint32_t>(line.size() % 4));
            exercise(menu, part, text);
            AccessTime time;
            exercise(time, part, text);
            ToOKATariffStr oka(static_cast<std::uint8_t>(line.size() % 4), static_cast<std::uint8_t>(line.size() % 9), 64, 16);
            exercise(oka, part, text);
            ToTarsinTariffStr tarsin(static_cast<std::uint8_t>(line.size() % 9));
            exercise(tarsin, part, text);
            Access2DEnum table(text, "3", "1");
            // The table needs two parts, and exercise() adds only one. In the round where part is
            // the small integer, the same object serves as both.
            table.addPart(small.get());
            exercise(table, part, text);
        }
        // Static and independent of the parts, so once per line is enough.
        AccessOStr::decodeEscapes(text);
    }
    return 0;
}
