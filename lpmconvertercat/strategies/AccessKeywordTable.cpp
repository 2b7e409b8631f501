#include "lpmconvertercat/strategies/AccessKeywordTable.h"

#include <memory>
#include <string>
#include <vector>

#include "base/Conversion.h"
#include "base/StringList.h"
#include "lpmconvertercat/strategies/Access2DEnum.h"
#include "lpmconvertercat/strategies/AccessAttribute.h"
#include "lpmconvertercat/strategies/AccessIdString.h"
#include "lpmconvertercat/strategies/Access_Str_HT.h"
#include "lpmconvertercat/strategies/CurrTimeDate.h"
#include "lpmconvertercat/strategies/AccessEnum.h"
#include "lpmconvertercat/strategies/AccessFloatingPoint.h"
#include "lpmconvertercat/strategies/AccessLN.h"
#include "lpmconvertercat/strategies/AccessMaskedIndexedOStr.h"
#include "lpmconvertercat/strategies/AccessMaskedOStr.h"
#include "lpmconvertercat/strategies/AccessMaskedUint.h"
#include "lpmconvertercat/strategies/AccessMeterSecurity.h"
#include "lpmconvertercat/strategies/AccessNumDenom.h"
#include "lpmconvertercat/strategies/AccessNumIEC.h"
#include "lpmconvertercat/strategies/AccessNumVal.h"
#include "lpmconvertercat/strategies/AccessObject.h"
#include "lpmconvertercat/strategies/AccessOStr.h"
#include "lpmconvertercat/strategies/AccessOStrNumber.h"
#include "lpmconvertercat/strategies/AccessOStrNumber2.h"
#include "lpmconvertercat/strategies/AccessOStrText.h"
#include "lpmconvertercat/strategies/AccessRefMAP.h"
#include "lpmconvertercat/strategies/AccessPart.h"
#include "lpmconvertercat/strategies/AccessStrEnum.h"
#include "lpmconvertercat/strategies/AccessStringList.h"
#include "lpmconvertercat/strategies/AccessTime.h"
#include "lpmconvertercat/strategies/DEPSpecStrat.h"
#include "lpmconvertercat/strategies/FromConst.h"
#include "lpmconvertercat/strategies/FromConst_Str.h"
#include "lpmconvertercat/strategies/FromFormatted64.h"
#include "lpmconvertercat/framework/LPMTracer.h"
#include "lpmconvertercat/framework/MorivaConvInfo.h"
#include "lpmconvertercat/strategies/ServiceStrat.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "lpmconvertercat/strategies/ToAny.h"
#include "lpmconvertercat/strategies/ToMenuList.h"
#include "lpmconvertercat/strategies/ToTariffStr.h"
#include "lpmconvertercat/strategies/UTCSplit.h"
#include "meterinterfacecat/morivacat/MorivaAny.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaDescrManager.h"

namespace {

constexpr const char* kAccessKeywordTableSource = "lpmconvertercat\\accesskeywordtable";
// Fixed lengths of the text and octet-string keywords.
constexpr int kMaxFixedLength = 0xFFFF;

// The tokens of one element: separated by ":", "{" and "}" (a run counts as
// one), each trimmed; reading past the last gives an empty token.
class ElementTokens {
public:
    explicit ElementTokens(const CString& element)
    {
        m_text = element.str();
        // A backslash before a double quote reads as the double quote.
        for (std::size_t at = m_text.find("\\\""); at != std::string::npos; at = m_text.find("\\\"", at))
            m_text.erase(at, 1);
        std::size_t i = 0;
        skipSeparators(i);
        while (i < m_text.size()) {
            const std::size_t start = i;
            while (i < m_text.size() && !isSeparator(m_text[i]))
                ++i;
            CString token(m_text.substr(start, i - start).c_str());
            token.Trim();
            m_tokens.push_back(token);
            m_ends.push_back(i);
            skipSeparators(i);
        }
    }

    // Token 0 is the keyword.
    CString operator[](std::size_t i) const { return i < m_tokens.size() ? m_tokens[i] : CString(); }
    bool empty(std::size_t i) const { return (*this)[i].IsEmpty(); }
    // The raw text after the separator that ended token i.
    std::string restAfter(std::size_t i) const
    {
        if (i >= m_ends.size() || m_ends[i] >= m_text.size())
            return std::string();
        return m_text.substr(m_ends[i] + 1);
    }
    // Any non-empty token after token i.
    bool anyAfter(std::size_t i) const
    {
        for (std::size_t k = i + 1; k < m_tokens.size(); ++k)
            if (!m_tokens[k].IsEmpty())
                return true;
        return false;
    }

private:
    static bool isSeparator(char c) { return c == ':' || c == '{' || c == '}'; }
    void skipSeparators(std::size_t& i) const
    {
        while (i < m_text.size() && isSeparator(m_text[i]))
            ++i;
    }

    std::string m_text;
    std::vector<CString> m_tokens;
    std::vector<std::size_t> m_ends;
};

struct Request {
    const ElementTokens& tokens;
    MorivaConvInfo& info;
    bool left;
};

using Strategy = std::unique_ptr<ElementAccessStrategy>;

Strategy none()
{
    return nullptr;
}

// Trace with the offending token; none.
Strategy fail(const char* format, const CString& token)
{
    strategyTrace::error(kAccessKeywordTableSource, __LINE__, format, token.GetString());
    return nullptr;
}

template <class T>
Strategy boundPart(std::unique_ptr<T> strategy, const CString& address, const Request& r)
{
    if (!strategy->bindPart(address, r.info, r.left))
        return nullptr;
    return strategy;
}

template <class T>
Strategy boundAttribute(std::unique_ptr<T> strategy, const CString& address, const Request& r)
{
    if (!strategy->bindAttribute(address, r.info, r.left))
        return nullptr;
    return strategy;
}

// A strategy of two parts, both of which must bind.
template <class T>
Strategy boundTwoParts(std::unique_ptr<T> strategy, const CString& first, const CString& second, const Request& r)
{
    if (!strategy->bindPart(first, r.info, r.left) || !strategy->bindPart(second, r.info, r.left))
        return nullptr;
    return strategy;
}

bool readLength(const CString& token, int& length)
{
    length = stringToInt(token);
    return length >= 0 && length <= kMaxFixedLength;
}

// A mask "0x" followed by 1 to 16 hex digits.
bool readHexMask(const CString& token, std::uint64_t& mask)
{
    if (token.GetLength() < 3 || token.GetLength() > 18 || token[0] != '0' || (token[1] != 'x' && token[1] != 'X'))
        return false;
    bool converted = false;
    mask = convertToUInt64(token, converted);
    return converted;
}

// Tracing off around a trial binding; the tracer's state is restored.
class TracerMute {
public:
    TracerMute() : m_tracer(LPMTracer::getInstance()), m_wasEnabled(m_tracer.isEnabled()) { m_tracer.disable(); }
    ~TracerMute()
    {
        if (m_wasEnabled)
            m_tracer.enable();
    }
    TracerMute(const TracerMute&) = delete;
    TracerMute& operator=(const TracerMute&) = delete;

private:
    Tracer& m_tracer;
    bool m_wasEnabled;
};

Strategy makeNum(const Request& r, bool iec)
{
    const ElementTokens& t = r.tokens;
    if (t.empty(2))
        return iec ? boundPart(std::make_unique<AccessNumIEC>(), t[1], r)
                   : boundPart(std::make_unique<AccessNumVal>(), t[1], r);
    if (t.empty(3)) {
        bool converted = false;
        const std::uint32_t index = convertToUInt32(t[1], converted);
        if (converted && index < 0x80000000u) {
            const auto element = static_cast<std::int32_t>(index);
            return iec ? boundAttribute(std::make_unique<AccessNumIEC>(element), t[2], r)
                       : boundAttribute(std::make_unique<AccessNumVal>(element), t[2], r);
        }
        if (!iec && (t[1] == "LOG" || t[1] == "INT8"))
            return boundPart(std::make_unique<AccessNumVal>(t[1]), t[2], r);
        return fail(iec ? "NUMIEC: Couldn't do something with: %s" : "NUM: Couldn't do something with: %s", t[1]);
    }
    if (iec)
        return fail("NUMIEC: Syntax error: %s", t[3]);
    if (!t.empty(4))
        return fail("NUM: Syntax error: %s", t[4]);
    bool digitsOk = false;
    const std::uint32_t digits = convertToUInt32(t[2], digitsOk);
    if (t[1] != "HEX" || !digitsOk || digits < 1 || digits > 8)
        return fail("NUM: Syntax error: %s", t[3]);
    return boundPart(std::make_unique<AccessNumVal>(CString("HEX") + t[2]), t[3], r);
}

Strategy makeUintM(const Request& r)
{
    const ElementTokens& t = r.tokens;
    if (!t.empty(3))
        return fail("UINTm: Syntax error: %s", t[3]);
    bool converted = false;
    const std::uint64_t mask = convertToUInt64(t[1], converted);
    if (!converted)
        return fail("UINTm: Couldn't get mask value out of this: %s", t[1]);
    return boundPart(std::make_unique<AccessMaskedUint>(static_cast<std::uint32_t>(mask),
                                                        static_cast<std::uint32_t>(mask >> 32)),
                     t[2], r);
}

Strategy makeStr(const Request& r)
{
    const ElementTokens& t = r.tokens;
    if (t.empty(2))
        return boundPart(std::make_unique<AccessOStrText>(), t[1], r);
    if (t.empty(3))
        return boundPart(std::make_unique<AccessOStrText>(t[1]), t[2], r);
    int length = 0;
    if (!t.empty(4) || !readLength(t[1], length))
        return fail("STR: Syntax error: %s", t.empty(4) ? t[1] : t[4]);
    return boundPart(std::make_unique<AccessOStrText>(length, static_cast<std::uint8_t>(stringToUInt8(t[2]))), t[3], r);
}

Strategy makeMostr(const Request& r)
{
    const ElementTokens& t = r.tokens;
    int length = 0;
    if (t.empty(1) || t.empty(2) || t.empty(3) || t.empty(4) || !t.empty(5) || !readLength(t[1], length)) {
        const CString rebuilt = CString("{MOSTR : ") + t[1] + ": " + t[2] + ": " + t[3] + "} " + t[4] + t[5];
        return fail("MOSTR: Syntax error: %s", rebuilt);
    }
    return boundPart(std::make_unique<AccessOStr>(t[3], length, static_cast<std::uint8_t>(stringToUInt8(t[2]))), t[4], r);
}

Strategy makeOstr(const Request& r)
{
    const ElementTokens& t = r.tokens;
    if (t.empty(2))
        return boundPart(std::make_unique<AccessOStr>(), t[1], r);
    if (t.empty(3))
        return boundPart(std::make_unique<AccessOStr>(t[1]), t[2], r);
    if (!t.empty(5))
        return fail("OSTR: Syntax error: %s", t[5]);
    int length = 0;
    if (!readLength(t[1], length))
        return fail("OSTR: Syntax error: %s", t[1]);
    const auto fill = static_cast<std::uint8_t>(stringToUInt8(t[2]));
    if (t.empty(4))
        return boundPart(std::make_unique<AccessOStr>(length, fill), t[3], r);
    return boundPart(std::make_unique<AccessOStr>(length, fill, t[3]), t[4], r);
}

Strategy makeStrNumM(const Request& r, bool indexed)
{
    const ElementTokens& t = r.tokens;
    const std::size_t address = indexed ? 3 : 2;
    if (!t.empty(address + 1))
        return fail(indexed ? "STR_NUMmi: Syntax error: %s" : "STR_NUMm: Syntax error: %s", t[address + 1]);
    std::uint64_t mask = 0;
    if (!readHexMask(t[1], mask))
        return fail(indexed ? "STR_NUMmi: Couldn't get mask value out of this: %s (Note: Mask values should be given as hex numbers)"
                            : "STR_NUMm: Couldn't get mask value out of this: %s (Note: Mask values should be given as hex numbers)",
                    t[1]);
    const auto low = static_cast<std::uint32_t>(mask);
    const auto high = static_cast<std::uint32_t>(mask >> 32);
    if (!indexed)
        return boundPart(std::make_unique<AccessMaskedOStr>(low, high, t[1]), t[2], r);
    bool converted = false;
    const std::int32_t byteIndex = convertToInt32(t[2], converted);
    if (!converted)
        return fail("STR_NUMmi: Couldn't get an index out of this: %s", t[2]);
    return boundPart(std::make_unique<AccessMaskedIndexedOStr>(low, high, t[1], byteIndex), t[3], r);
}

Strategy makeMenuList(const Request& r)
{
    const ElementTokens& t = r.tokens;
    if (!t.empty(4))
        return fail("MENU_LIST: Syntax error: %s", t[4]);
    bool converted = false;
    const std::uint32_t position = convertToUInt32(t[2], converted);
    if (!converted)
        return fail("MENU_LIST: Couldn't get a list position out of this: %s", t[2]);
    return boundPart(std::make_unique<ToMenuList>(t[1], position), t[3], r);
}

template <class T>
Strategy makePlain(const Request& r, const char* syntaxError, bool asAttribute)
{
    const ElementTokens& t = r.tokens;
    if (!t.empty(2))
        return fail(syntaxError, t[2]);
    return asAttribute ? boundAttribute(std::make_unique<T>(), t[1], r) : boundPart(std::make_unique<T>(), t[1], r);
}

Strategy makeObject(const Request& r)
{
    const ElementTokens& t = r.tokens;
    if (!t.empty(2))
        return fail("OBJECT: Syntax error: %s", t[2]);
    auto strategy = std::make_unique<AccessObject>();
    if (!strategy->bindObject(t[1], r.info, r.left))
        return nullptr;
    return strategy;
}

Strategy makeConst(const Request& r)
{
    const ElementTokens& t = r.tokens;
    if (t.anyAfter(1))
        return fail("CONST: Syntax error: %s", t[2]);
    bool converted = false;
    const double value = convertToDouble(t[1], converted);
    if (!converted)
        return fail("CONST: Couldn't get a const value out of this: %s", t[1]);
    return std::make_unique<FromConst>(value, t[1]);
}

Strategy makeStrMap(const Request& r)
{
    const ElementTokens& t = r.tokens;
    if (!t.empty(3))
        return fail("STR_MAP: Syntax error: %s", t[3]);
    return boundPart(std::make_unique<AccessStrEnum>(t[1]), t[2], r);
}

Strategy make2DMap(const Request& r)
{
    const ElementTokens& t = r.tokens;
    if (!t.empty(6))
        return fail("2D_MAP: Syntax error: %s", t[6]);
    return boundTwoParts(std::make_unique<Access2DEnum>(t[3], t[1], t[2]), t[4], t[5], r);
}

Strategy makeReal(const Request& r, bool second)
{
    const ElementTokens& t = r.tokens;
    auto strategy = [second](const CString& precision) -> std::unique_ptr<AccessOStrNumber> {
        if (second)
            return std::make_unique<AccessOStrNumber2>(precision);
        return std::make_unique<AccessOStrNumber>(precision);
    };
    if (t.empty(2))
        return boundPart(strategy(second ? "8" : "3"), t[1], r);
    bool converted = false;
    convertToUInt8(t[1], converted);
    if (!converted)
        return fail(second ? "REAL2: Syntax error: %s" : "REAL: Syntax error: %s", t[1]);
    return boundPart(strategy(t[1]), t[2], r);
}

// The texts of FLOAT and FLOAT_ROUND, in the order they are tested.
struct FloatTexts {
    const char* syntax;
    const char* kind;
    const char* size;
    const char* index;
    const char* sorry;
};

Strategy makeFloat(const Request& r, bool round)
{
    static constexpr FloatTexts kFloat{"FLOAT: Syntax error: %s", "FLOAT: Couldn't get number of base digits out of this: %s ",
                                       "FLOAT: Couldn't get number of exponent digits out of this: %s ",
                                       "FLOAT: Couldn't get an index out of this: %s",
                                       "FLOAT: Sorry, only supporting a format like FLOAT : 2 : 1 : %s"};
    static constexpr FloatTexts kRound{"FLOAT_ROUND: Syntax error: %s",
                                       "FLOAT_ROUND: Couldn't get number of base digits out of this: %s ",
                                       "FLOAT_ROUND: Couldn't get number of exponent digits out of this: %s ",
                                       "FLOAT_ROUND: Couldn't get an index out of this: %s",
                                       "FLOAT_ROUND: Sorry, only supporting a format like FLOAT : 2 : 1 : %s"};
    const FloatTexts& texts = round ? kRound : kFloat;
    const ElementTokens& t = r.tokens;
    if (!t.empty(5))
        return fail(texts.syntax, t[5]);
    bool kindOk = false;
    bool sizeOk = false;
    bool indexOk = false;
    const std::int32_t kind = convertToInt32(t[1], kindOk);
    if (!kindOk)
        return fail(texts.kind, t[1]);
    const std::int32_t size = convertToInt32(t[2], sizeOk);
    if (!sizeOk)
        return fail(texts.size, t[2]);
    const std::int32_t position = convertToInt32(t[3], indexOk);
    if (!indexOk)
        return fail(texts.index, t[3]);
    if ((kind != 2 && kind != 4 && kind != -2) || size != 1)
        return fail(texts.sorry, t[3]);
    return boundPart(std::make_unique<AccessFloatingPoint>(kind, size, position, round), t[4], r);
}

Strategy makeNumDen(const Request& r)
{
    const ElementTokens& t = r.tokens;
    if (!t.empty(3))
        return fail("NUM_DEN: Syntax error: %s", t[3]);
    return boundTwoParts(std::make_unique<AccessNumDenom>(), t[1], t[2], r);
}

Strategy makeCurrentTime(const Request& r)
{
    const ElementTokens& t = r.tokens;
    if (t.anyAfter(1))
        return fail("CURRENT_TIME_DATE: Syntax error: %s", t[2]);
    auto strategy = std::make_unique<CurrTimeDate>();
    if (t.empty(1) || t[1].CompareNoCase("NULL") == 0)
        return strategy;
    return boundPart(std::move(strategy), t[1], r);
}

bool isQuotedText(const CString& token)
{
    return token.GetLength() >= 2 && token[0] == '"' && token[token.GetLength() - 1] == '"';
}

Strategy makeHeadAndTail(const Request& r)
{
    const ElementTokens& t = r.tokens;
    if (!isQuotedText(t[1])) {
        fail("ADD_HEAD_&_TAIL: couldn't get a string out of this: %s", t[1]);
        return fail("%s", "Note: The head string must be something like \" I am the header \"");
    }
    if (!isQuotedText(t[2])) {
        fail("ADD_HEAD_&_TAIL: couldn't get a string out of this: %s", t[2]);
        return fail("%s", "Note: The tail string must be something like \" I am the tail \"");
    }
    Strategy strategy = boundPart(std::make_unique<Access_Str_HT>(t[1], t[2]), t[3], r);
    if (strategy && t.anyAfter(3))
        return fail("ADD_HEAD_&_TAIL: Syntax error: %s", t[4]);
    return strategy;
}

Strategy makeAny(const Request& r)
{
    const ElementTokens& t = r.tokens;
    if (!t.empty(4))
        return fail("ANY: Syntax error: %s", t[4]);
    const CString type = t[1];
    if (t.empty(3))
        return boundAttribute(std::make_unique<ToAny>(type), t[2], r);
    const CString option = t[2];
    std::unique_ptr<ToAny> strategy;
    bool initialize = false;
    const StringList words(option, " \t", true);
    if (option == "INITIALIZE") {
        strategy = std::make_unique<ToAny>(type);
        initialize = true;
    } else if (words.getCount() == 1) {
        strategy = std::make_unique<ToAny>(type, stringToInt(option));
    } else if (words.getCount() == 2 && words.getAt(0) == "STR_LIST") {
        strategy = std::make_unique<ToAny>(type, new AccessStringList(stringToInt(words.getAt(1))));
    } else {
        return fail("ANY strategy: unknown option : %s", option);
    }
    if (!strategy->bindAttribute(t[3], r.info, r.left))
        return nullptr;
    if (initialize) {
        MorivaAny* any = strategy->anyPart();
        if (any == nullptr)
            return fail("%s", "ANY set function: attribute isn't a Any");
        MorivaPart* fresh = MorivaDescrManager::findDescrByName(type);
        if (fresh == nullptr) {
            fail("ANY strategy: couldn't create a Any of type: %s", type);
            return fail("%s", "ANY: Syntax error");
        }
        any->setValuePart(fresh);
        strategyTrace::info(kAccessKeywordTableSource, __LINE__, "ANY strategy: created a Any of type: %s without a value",
                            type.GetString());
    }
    return strategy;
}

Strategy makeRefMap(const Request& r)
{
    const ElementTokens& t = r.tokens;
    if (!t.empty(3))
        return fail("REFMAP: Syntax error: %s", t[3]);
    auto strategy = std::make_unique<AccessRefMAP>(t[1]);
    if (t.empty(2))
        return strategy;
    return boundPart(std::move(strategy), t[2], r);
}

Strategy makeMap(const Request& r)
{
    const ElementTokens& t = r.tokens;
    if (!t.empty(3))
        return fail("MAP: Syntax error: %s", t[3]);
    return boundPart(std::make_unique<AccessEnum>(t[1]), t[2], r);
}

Strategy makeConstStr(const Request& r)
{
    const std::string rest = r.tokens.restAfter(0);
    const std::size_t lineEnd = rest.find('\n');
    CString line(rest.substr(0, lineEnd).c_str());
    if (lineEnd != std::string::npos) {
        CString after(rest.substr(lineEnd + 1).c_str());
        after.Trim();
        if (!after.IsEmpty())
            return fail("CONST_STR: Spurious text found: %s", after);
    }
    line.Trim();
    const StringList pieces(line, "\"}", true);
    return std::make_unique<FromConst_Str>(pieces.getAt(0));
}

Strategy makeDep(const Request& r)
{
    const ElementTokens& t = r.tokens;
    if (!t.empty(2))
        return fail("DEP: Syntax error: %s", t[2]);
    auto strategy = std::make_unique<DEPSpecStrat>();
    bool bound = false;
    {
        const TracerMute mute;
        bound = strategy->bindAttribute(t[1], r.info, r.left) || strategy->bindPart(t[1], r.info, r.left);
    }
    if (!bound)
        return fail("DEP: bad attribute or part: %s", t[1]);
    return strategy;
}

Strategy makeTime(const Request& r)
{
    const ElementTokens& t = r.tokens;
    if (!t.empty(2))
        return fail("TIME: Syntax error: %s", t[2]);
    auto strategy = std::make_unique<AccessTime>();
    bool bound = false;
    {
        const TracerMute mute;
        bound = strategy->bindAttribute(t[1], r.info, r.left) || strategy->bindPart(t[1], r.info, r.left);
    }
    if (!bound)
        return fail("TIME: bad attribute or part: %s", t[1]);
    return strategy;
}

Strategy makeDepFp(const Request& r)
{
    if (!r.tokens.empty(1))
        return fail("DEP: Syntax error: %s", r.tokens[1]);
    return none();
}

Strategy makeStrList(const Request& r)
{
    const ElementTokens& t = r.tokens;
    if (!t.empty(4))
        return fail("STR_LIST: Syntax error: %s", t[4]);
    bool indexOk = false;
    const std::int32_t index = convertToInt32(t[1], indexOk);
    if (t.empty(3)) {
        if (!indexOk)
            return fail("STR_LIST: Couldn't get index value out of this: %s", t[1]);
        return boundPart(std::make_unique<AccessStringList>(index), t[2], r);
    }
    bool lengthOk = false;
    const std::int32_t length = convertToInt32(t[2], lengthOk);
    if (!indexOk || !lengthOk || length < 0 || length > AccessStringList::kMaxFixedLength)
        return fail("STR_LIST: Couldn't get index value out of this: %s", t[1]);
    return boundPart(std::make_unique<AccessStringList>(index, length), t[3], r);
}

// Offset and bit of a tariff keyword, then the given number of addresses;
// the offset times the stride must stay below the total length (no test for
// a zero stride).
struct TariffLayout {
    const char* keyword;
    int options;
    int addresses;
    std::uint32_t stride;
    std::uint32_t totalLength;
};

Strategy failPlain(const char* keyword, const char* what)
{
    strategyTrace::error(kAccessKeywordTableSource, __LINE__, "%s%s", keyword, what);
    return nullptr;
}

template <class T>
Strategy makeTariff(const Request& r, const TariffLayout& layout, std::unique_ptr<T> (*build)(std::uint8_t, std::uint8_t))
{
    const ElementTokens& t = r.tokens;
    const std::size_t first = 1 + static_cast<std::size_t>(layout.options);
    const std::size_t end = first + static_cast<std::size_t>(layout.addresses);
    const char* syntaxKeyword = layout.options == 1 || layout.stride == 0 ? "TARSIN_TARIFF_STR" : layout.keyword;
    bool offsetOk = true;
    bool bitOk = false;
    const std::uint8_t offset = layout.options == 2 ? convertToUInt8(t[1], offsetOk) : 0;
    const std::uint8_t bit = convertToUInt8(t[layout.options], bitOk);
    if (!offsetOk || !bitOk || !t.empty(end))
        return failPlain(syntaxKeyword, ": Syntax error");
    if (layout.stride != 0 && static_cast<std::uint32_t>(offset) * layout.stride >= layout.totalLength)
        return failPlain(layout.keyword, ": Try to access a element out of range");
    std::unique_ptr<T> strategy = build(offset, bit);
    for (std::size_t k = first; k < end; ++k)
        if (!strategy->bindPart(t[k], r.info, r.left))
            return nullptr;
    return strategy;
}

template <class T, std::uint32_t Total, std::uint32_t Entries>
std::unique_ptr<T> buildTariff(std::uint8_t offset, std::uint8_t bit)
{
    return std::make_unique<T>(offset, bit, Total, Entries);
}

std::unique_ptr<ToTarsinTariffStr> buildTarsin(std::uint8_t, std::uint8_t bit)
{
    return std::make_unique<ToTarsinTariffStr>(bit);
}

using Maker = Strategy (*)(const Request&);

struct Keyword {
    const char* name;
    Maker make; // null: the keyword's strategy is not available
};

// The keywords in the factory's order.
const Keyword kKeywords[] = {
    {"NUM", [](const Request& r) { return makeNum(r, false); }},
    {"UINTm", makeUintM},
    {"STR", makeStr},
    {"MOSTR", makeMostr},
    {"OSTR", makeOstr},
    {"STR_NUMm", [](const Request& r) { return makeStrNumM(r, false); }},
    {"STR_NUMmi", [](const Request& r) { return makeStrNumM(r, true); }},
    {"FLOAT", [](const Request& r) { return makeFloat(r, false); }},
    {"FLOAT_ROUND", [](const Request& r) { return makeFloat(r, true); }},
    {"NUM_DEN", makeNumDen},
    {"ANY", makeAny},
    {"MENU_LIST", makeMenuList},
    {"OBJECT", makeObject},
    {"ATTRIBUTE", [](const Request& r) { return makePlain<AccessAttribute>(r, "ATTRIBUTE: Syntax error: %s", true); }},
    {"PART", [](const Request& r) { return makePlain<AccessPart>(r, "PART: Syntax error: %s", false); }},
    {"TARIFF_STR",
     [](const Request& r) { return makeTariff(r, {"TARIFF_STR", 2, 2, 48, 432}, buildTariff<ToTariffStr, 432, 24>); }},
    {"QJ_TARIFF_STR",
     [](const Request& r) { return makeTariff(r, {"QJ_TARIFF_STR", 2, 2, 48, 480}, buildTariff<ToTariffStr, 480, 24>); }},
    {"TAV_TARIFF_STR",
     [](const Request& r) { return makeTariff(r, {"TAV_TARIFF_STR", 2, 3, 48, 576}, buildTariff<ToTAVTariffStr, 576, 24>); }},
    {"TAV_TARIFF_STR_EX",
     [](const Request& r) {
         return makeTariff(r, {"TAV_TARIFF_STR_EX", 2, 4, 64, 640}, buildTariff<ToTAVTariffStrEx, 640, 32>);
     }},
    {"OKA_TARIFF_STR",
     [](const Request& r) { return makeTariff(r, {"OKA_TARIFF_STR", 2, 1, 0, 64}, buildTariff<ToOKATariffStr, 64, 16>); }},
    {"OKA_TARIFF_STR_EX",
     [](const Request& r) { return makeTariff(r, {"OKA_TARIFF_STR_EX", 2, 1, 0, 96}, buildTariff<ToOKATariffStr, 96, 16>); }},
    {"TARSIN_TARIFF_STR", [](const Request& r) { return makeTariff(r, {"TARSIN_TARIFF_STR", 1, 1, 0, 16}, buildTarsin); }},
    {"CONST", makeConst},
    {"MAP", makeMap},
    {"STR_MAP", makeStrMap},
    {"2D_MAP", make2DMap},
    {"REFMAP", makeRefMap},
    {"REAL", [](const Request& r) { return makeReal(r, false); }},
    {"REAL2", [](const Request& r) { return makeReal(r, true); }},
    {"CONST_STR", makeConstStr},
    {"FORMATTED64", [](const Request& r) { return makePlain<FromFormatted64>(r, "FORMATTED64: Syntax error: %s", false); }},
    {"DEP", makeDep},
    {"DEP_FP", makeDepFp},
    {"CURRENT_TIME_DATE", makeCurrentTime},
    {"SERVICE", [](const Request& r) { return makePlain<ServiceStrat>(r, "SERVICE: Syntax error: %s", false); }},
    {"TIME", makeTime},
    {"STR_LIST", makeStrList},
    {"ADD_HEAD_&_TAIL", makeHeadAndTail},
    {"UTCSPLIT", [](const Request& r) { return makePlain<UTCSplit>(r, "UTCSPLIT: Syntax error: %s", false); }},
    {"ID_STR", [](const Request& r) { return makePlain<AccessIdString>(r, "ID_STR: Syntax error: %s", false); }},
    {"LN_STR", [](const Request& r) { return makePlain<AccessLN>(r, "LN_STR: Syntax error: %s", false); }},
    {"NUM_OKA_SEC", [](const Request& r) { return makePlain<AccessOKASecurity>(r, "NUM_OKA_SEC: Syntax error: %s", false); }},
    {"NUM_TAV_SEC", [](const Request& r) { return makePlain<AccessTAVSecurity>(r, "NUM_TAV_SEC: Syntax error: %s", false); }},
    {"NUM_BELMORA_SEC",
     [](const Request& r) { return makePlain<AccessBelmoraSecurity>(r, "NUM_BELMORA_SEC: Syntax error: %s", false); }},
    {"NUMIEC", [](const Request& r) { return makeNum(r, true); }},
};

} // namespace

ElementAccessStrategy* createAccessStrategy(const CString& elementText, MorivaConvInfo& info, bool left)
{
    const ElementTokens tokens(elementText);
    const CString keyword = tokens[0];
    for (const Keyword& entry : kKeywords) {
        if (keyword != entry.name)
            continue;
        if (entry.make == nullptr)
            break;
        Strategy strategy = entry.make(Request{tokens, info, left});
        if (strategy == nullptr)
            return nullptr;
        strategy->setConvInfo(&info);
        return strategy.release();
    }
    strategyTrace::error(kAccessKeywordTableSource, __LINE__, "Unknown element acces strategy: %s", keyword.GetString());
    return nullptr;
}
