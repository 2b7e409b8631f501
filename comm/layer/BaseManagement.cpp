/*
 * Converts settings options between text lines and bare name and value pairs, and links settings
 * objects into a chain. On the way in, setOptionsFromText splits the lines, normalizeOption strips
 * the export form, and the virtual setOption decides whether the option is taken. On the way out,
 * the format functions build single lines and withHeader puts the section line above them.
 */
#include "comm/layer/BaseManagement.h"

#include "base/ConfigKeys.h"
#include "base/StringList.h"
#include "base/Tracer.h"

namespace {

const char kDwordMark[] = "dword:";

// A lone quote character passes, being both first and last. normalizeOption therefore checks the
// length again before it cuts off two quotes.
bool isQuoted(const CString& text)
{
    const int n = text.GetLength();
    return n > 0 && text.GetAt(0) == '"' && text.GetAt(n - 1) == '"';
}

CString lastPiece(const CString& text, const char* delimiters)
{
    const StringList pieces(text, delimiters, true);
    return pieces.getCount() > 0 ? pieces.getAt(pieces.getCount() - 1) : CString();
}

} // namespace

BaseManagement::BaseManagement(const CString& categoryName) : m_categoryName(categoryName) {}

BaseManagement::~BaseManagement() = default;

void BaseManagement::loadFromRegistry() {}

void BaseManagement::saveToRegistry() {}

void BaseManagement::setTracer(Tracer* tracer) { m_tracer = tracer; }

void BaseManagement::switchTracer(bool on)
{
    if (!m_tracer)
        return;
    if (on)
        m_tracer->enable();
    else
        m_tracer->disable();
}

void BaseManagement::setTracerLevel(DWORD level)
{
    if (m_tracer)
        m_tracer->setLevel(level);
}

bool BaseManagement::setOptionsFromText(const CString& text)
{
    // A CR of a file's CR LF ends the line as well, so that it never sticks
    // to a value.
    const StringList lines(text, "\r\n", true);
    bool allTaken = true;
    for (int i = 0; i < lines.getCount(); ++i) {
        const StringList parts(lines.getAt(i), "=", true);
        CString name = parts.getAt(0);
        CString value = parts.getAt(1);
        if (name.IsEmpty())
            continue;
        // Has to run before setOption, which expects the bare name: the pair "Retries" in quotes
        // and dword:3 becomes Retries and 3, and Comm.Retries becomes Retries while the prefix is
        // stripped.
        normalizeOption(name, value);
        if (!setOption(name, value))
            allTaken = false;
    }
    return allTaken;
}

CString BaseManagement::exportAsRegistryText(const CString&, bool) { return CString(); }

bool BaseManagement::setOption(const CString&, const CString&) { return false; }

BaseManagement* BaseManagement::findSettings(const CString& category)
{
    // An empty category is never compared, so repeated calls with it step along the chain.
    if (category.IsEmpty())
        return m_nextSettings;
    for (BaseManagement* settings = this; settings; settings = settings->m_nextSettings) {
        if (settings->m_categoryName == category)
            return settings;
    }
    return nullptr;
}

bool BaseManagement::setNext(BaseManagement* next)
{
    // Searches from the new neighbour onwards for this object. With A linked to B, B.setNext(A)
    // meets B and is refused, and the old link stays. The loop in findSettings ends only because
    // no circle can be formed here. Null passes and cuts the chain after this object.
    for (const BaseManagement* settings = next; settings; settings = settings->m_nextSettings) {
        if (settings == this)
            return false;
    }
    m_nextSettings = next;
    return true;
}

CString BaseManagement::formatIntOption(const CString& name, int value, const CString& filter, bool registryForm,
                                        const CString& section)
{
    // The filter is compared with the bare name, without section or quotes. An option filtered out
    // gives an empty string, so the results can simply be joined.
    if (!filter.IsEmpty() && filter != name)
        return CString();
    CString line;
    if (registryForm)
        line.Format("\"%s\"=dword:%i\n", name.GetString(), value);
    else
        line.Format("%s.%s=%i\n", section.GetString(), name.GetString(), value);
    return line;
}

CString BaseManagement::formatStringOption(const CString& name, const CString& value, const CString& filter,
                                           bool registryForm, const CString& section)
{
    if (!filter.IsEmpty() && filter != name)
        return CString();
    CString line;
    if (registryForm)
        line.Format("\"%s\"=\"%s\"\n", name.GetString(), value.GetString());
    else
        line.Format("%s.%s=%s\n", section.GetString(), name.GetString(), value.GetString());
    return line;
}

CString BaseManagement::formatBoolOption(const CString& name, bool value, const CString& filter, bool registryForm,
                                         const CString& section)
{
    // A bool travels as 1 or 0 through the virtual formatIntOption, so an override of that changes
    // both kinds of line.
    return formatIntOption(name, value ? 1 : 0, filter, registryForm, section);
}

bool BaseManagement::parseRegistryValue(const CString& name, const CString& value)
{
    if (value.Find(kDwordMark) >= 0)
        return true;
    return isQuoted(value) && isQuoted(name);
}

void BaseManagement::normalizeOption(CString& name, CString& value)
{
    if (parseRegistryValue(name, value)) {
        name.Remove('"');
        if (value.Find(kDwordMark) >= 0) {
            value = lastPiece(value, ":");
        } else {
            // A quoted text keeps what is between its quotes; a ':' inside
            // (a drive letter) is part of it.
            value = value.GetLength() >= 2 ? value.Mid(1, value.GetLength() - 2) : CString();
        }
    }
    // Runs for both forms and keeps what follows the last dot, so an option name must not contain
    // a dot itself while stripping is on.
    if (m_stripSectionPrefix)
        name = lastPiece(name, ".");
}

CString BaseManagement::registryHeader(const CString& section)
{
    CString header;
    header.Format(keys::commProfile::kRegistrySectionFormat, section.GetString());
    return header;
}

CString BaseManagement::withHeader(const CString& lines, bool registryForm, const CString& section)
{
    // When a filter matched nothing there are no lines, and a header alone is not written.
    if (!registryForm || lines.IsEmpty())
        return lines;
    return registryHeader(section) + lines;
}
