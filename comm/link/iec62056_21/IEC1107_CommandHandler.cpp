#include "comm/link/iec62056_21/IEC1107_CommandHandler.h"

#include <fstream>
#include <memory>
#include <sstream>

#include "base/StreamReader.h"
#include "base/StringList.h"
#include "comm/link/iec62056_21/IEC1107_Break.h"
#include "comm/link/iec62056_21/IEC1107_Implementation.h"
#include "comm/link/iec62056_21/IEC1107_Message.h"
#include "comm/link/iec62056_21/IEC1107_MessageFactory.h"
#include "platform/Sync.h"

namespace {

constexpr const char* kW4End = "W4;END;";

int commandKind(const CString& command)
{
    struct Entry {
        const char* name;
        int kind;
    };
    static const Entry table[] = {
        {"R1", IEC1107_CommandItem::R1}, {"W1", IEC1107_CommandItem::W1}, {"R2", IEC1107_CommandItem::R2},
        {"W2", IEC1107_CommandItem::W2}, {"R5", IEC1107_CommandItem::R5}, {"W5", IEC1107_CommandItem::W5},
        {"R6", IEC1107_CommandItem::R6}, {"Readout", IEC1107_CommandItem::DATA_READOUT},
        {"W4", IEC1107_CommandItem::W4},
    };
    for (const Entry& entry : table) {
        if (command == entry.name)
            return entry.kind;
    }
    return -1;
}

CString trimmed(CString text)
{
    text.Trim();
    return text;
}

bool isSkipped(const CString& line)
{
    return line.IsEmpty() || line.GetAt(0) == '*' || line.GetAt(0) == '/';
}

// Each token of the reader is one line: blanks, tabs and quotes are part of it.
void configureLineReader(StreamReader& reader)
{
    reader.removeSeparator(' ');
    reader.removeSeparator('\t');
    reader.removeQuotePair('"', '"');
}

} // namespace

IEC1107_CommandHandler::IEC1107_CommandHandler() = default;

IEC1107_CommandHandler::~IEC1107_CommandHandler() = default;

void IEC1107_CommandHandler::queue(IEC1107_CommandItem* item)
{
    m_items.add(item);
    if (m_items.getCount() > 0 && !m_iterator)
        m_iterator.set(m_items.createIterator(-1));
}

void IEC1107_CommandHandler::addCommand(int kind, const ByteArray& address, const ByteArray& data, bool moreBlocks)
{
    queue(new IEC1107_CommandItem(kind, address, data, moreBlocks));
}

void IEC1107_CommandHandler::addCommand(int kind, const CString& address, const CString& data, bool moreBlocks)
{
    CString upper = address;
    upper.MakeUpper();
    addCommand(kind, iec1107Octets::fromText(upper), iec1107Octets::fromText(data), moreBlocks);
}

void IEC1107_CommandHandler::addCommandItem(IEC1107_CommandItem* item)
{
    if (item)
        queue(item);
}

void IEC1107_CommandHandler::clearCommands()
{
    m_dataReader.reset();
    m_iterator.reset();
    m_currentItem = nullptr;
    m_items.removeAll();
    m_continuing = false;
    m_lastMessage = nullptr;
    m_remaining = 0;
}

void IEC1107_CommandHandler::setBlockSize(int size)
{
    m_blockSize = size >= 1 && size <= kMaxBlockSize ? static_cast<std::uint16_t>(size) : kDefaultBlockSize;
}

bool IEC1107_CommandHandler::hasMore() const
{
    if (!m_iterator)
        return false;
    return m_iterator->hasNext() || m_continuing;
}

IEC1107_CommandItem* IEC1107_CommandHandler::getCommandAt(int index) const
{
    return index >= 0 && index < m_items.getCount() ? m_items.getAt(index) : nullptr;
}

ByteArray IEC1107_CommandHandler::advanceAddress(const ByteArray& address, std::uint16_t blockSize)
{
    const size_t length = address.size();
    if (length > 8)
        return address;
    const std::uint64_t value = stringToUInt64(CString("0x") + iec1107Octets::toText(address));
    const int digits = static_cast<int>(2 * (length / 2));
    CString text;
    if (length <= 4)
        text.Format("%0*X", digits, static_cast<unsigned>(static_cast<std::uint32_t>(value + blockSize)));
    else
        text.Format("%0*llX", digits, static_cast<unsigned long long>(value + blockSize));
    return iec1107Octets::fromText(text);
}

void IEC1107_CommandHandler::cutBlock(IEC1107_CommandItem& working)
{
    const bool firstBlock = !m_continuing;
    if (firstBlock || !m_dataReader)
        m_dataReader.set(new IEC1107_DataReader(m_currentItem->getData()));
    ByteArray block;
    m_dataReader->readNext(block, m_blockSize);
    m_continuing = m_dataReader->hasMore();
    working.setAddress(m_currentItem->getAddress());
    working.setData(block);
    if (m_continuing)
        m_currentItem->setAddress(advanceAddress(m_currentItem->getAddress(), m_blockSize));
    else
        m_dataReader.reset();
    if (working.getKind() == IEC1107_CommandItem::W4) {
        if (m_continuing && !working.hasMoreBlocks())
            working.setMoreBlocks(true);
        // Only the first block of a tariff table carries the address.
        if (!firstBlock) {
            m_currentItem->setAddress(ByteArray());
            working.setAddress(ByteArray());
        }
    }
}

IEC1107_Message* IEC1107_CommandHandler::nextCommand(Tracer* tracer)
{
    if (!m_iterator || m_items.getCount() == 0)
        return nullptr;
    if (!m_continuing)
        m_currentItem = m_iterator->hasNext() ? m_iterator->next() : nullptr;
    if (!m_currentItem)
        return nullptr;

    IEC1107_Message* message = nullptr;
    switch (m_currentItem->getKind()) {
    case IEC1107_CommandItem::R1: {
        if (!m_continuing)
            m_remaining = static_cast<unsigned long>(stringToUInt64(iec1107Octets::toText(m_currentItem->getData())));
        unsigned long count;
        if (m_remaining > m_blockSize) {
            count = m_blockSize;
            m_remaining -= m_blockSize;
            m_continuing = true;
        } else {
            count = m_remaining;
            m_continuing = false;
        }
        CString countText;
        countText.Format("%lu", count);
        m_currentItem->setData(iec1107Octets::fromText(countText));
        IEC1107_CommandItem working(IEC1107_CommandItem::R1, m_currentItem->getAddress(), m_currentItem->getData(),
                                    false);
        if (m_continuing)
            m_currentItem->setAddress(advanceAddress(m_currentItem->getAddress(), m_blockSize));
        message = IEC1107_MessageFactory::createCommand(&working, tracer);
        break;
    }
    case IEC1107_CommandItem::W1:
    case IEC1107_CommandItem::W4: {
        const int kind = m_currentItem->getKind();
        IEC1107_CommandItem working(kind, m_currentItem->getAddress(), m_currentItem->getData(),
                                    kind == IEC1107_CommandItem::W4 && m_currentItem->hasMoreBlocks());
        cutBlock(working);
        message = IEC1107_MessageFactory::createCommand(&working, tracer);
        break;
    }
    default:
        message = IEC1107_MessageFactory::createCommand(m_currentItem, tracer);
        break;
    }
    m_lastMessage = message;
    return message;
}

CString IEC1107_CommandHandler::findCommandResult(int kind, const ByteArray& address, const ByteArray& data) const
{
    const CString addressText = iec1107Octets::toText(address);
    const CString dataText = iec1107Octets::toText(data);
    for (int i = 0; i < m_items.getCount(); ++i) {
        const IEC1107_CommandItem* item = m_items.getAt(i);
        if (item->getKind() == kind && iec1107Octets::toText(item->getAddress()) == addressText &&
            iec1107Octets::toText(item->getData()) == dataText)
            return item->getResult();
    }
    return CString();
}

CString IEC1107_CommandHandler::findCommandResult(int kind, const CString& address, const CString& data) const
{
    return findCommandResult(kind, iec1107Octets::fromText(address), iec1107Octets::fromText(data));
}

CString IEC1107_CommandHandler::getCommandResult(int index) const
{
    const IEC1107_CommandItem* item = getCommandAt(index);
    return item ? item->getResult() : CString();
}

void IEC1107_CommandHandler::loadCommandFile(const CString& path)
{
    std::ifstream file(path.GetString(), std::ios::binary);
    if (!file)
        return;
    std::ostringstream text;
    text << file.rdbuf();
    loadCommandText(CString(text.str()));
}

void IEC1107_CommandHandler::loadCommandText(const CString& text)
{
    StreamReader reader(text);
    configureLineReader(reader);
    // Tokens are whole lines and never empty before the end.
    for (CString line = reader.getToken(); !line.IsEmpty(); line = reader.getToken()) {
        if (isSkipped(line))
            continue;
        StringList fields(line, ";", true);
        const int kind = commandKind(trimmed(fields.getAt(0)));
        if (kind < 0)
            continue;
        if (kind == IEC1107_CommandItem::W4) {
            // The lines of one table up to its end mark make one item.
            StringList lines;
            lines.add(line);
            for (CString next = reader.getToken(); !next.IsEmpty(); next = reader.getToken()) {
                if (next.Find(kW4End) >= 0)
                    break;
                lines.add(next);
            }
            CString address;
            CString data;
            bool first = true;
            for (int i = 0; i < lines.getCount(); ++i) {
                const StringList parts(lines.getAt(i), ";", true);
                if (parts.getCount() != 3 || trimmed(parts.getAt(0)) != "W4")
                    continue;
                if (first)
                    address = parts.getAt(1);
                first = false;
                data += parts.getAt(2);
            }
            fields.split(CString("W4;") + address + ";" + data, ";", true);
        }
        addCommand(kind, trimmed(fields.getAt(1)), trimmed(fields.getAt(2)), false);
    }
}

void IEC1107_CommandHandler::loadCommandLine(const CString& line)
{
    if (isSkipped(line))
        return;
    const StringList fields(line, ";", true);
    const int kind = commandKind(trimmed(fields.getAt(0)));
    if (kind < 0)
        return;
    addCommand(kind, trimmed(fields.getAt(1)), trimmed(fields.getAt(2)), true);
}

void IEC1107_CommandHandler::executeCommands(IEC1107_Implementation& engine, bool closeAtEnd)
{
    if (engine.hasError()) {
        engine.enterError(false);
        return;
    }
    Tracer* tracer = &engine.getTracer();
    setBlockSize(engine.getSettings().getMaxBlockSize());
    std::unique_ptr<IEC1107_Message> message(nextCommand(tracer));
    IEC1107_CommandItem* item = m_currentItem;
    if (engine.hasError())
        return;

    bool signOnOnly = false;
    bool readoutOnly = false;
    if (!message) {
        if (!item || item->getKind() != IEC1107_CommandItem::SIGN_ON_ONLY) {
            finishCommands(engine, closeAtEnd);
            return;
        }
        closeAtEnd = false;
        signOnOnly = true;
    }

    bool firstConsumed = false;
    if (item && item->getKind() == IEC1107_CommandItem::DATA_READOUT) {
        if (engine.isModeC()) {
            IEC1107_Break breakMessage;
            engine.send(&breakMessage.encode());
            engine.close(false);
            Sleep(kReadoutBreakPauseMs);
        }
        ByteArray readout;
        engine.openDataReadout(&readout);
        item->appendResult(readout);
        engine.close(false);
        message.reset();
        firstConsumed = true;
        readoutOnly = !hasMore();
    }

    if (!readoutOnly) {
        if (!engine.isModeC())
            engine.openModeC();
        if (signOnOnly) {
            if (engine.hasError())
                engine.enterError(false);
            return;
        }
        ByteArray answer;
        for (bool first = true;; first = false) {
            if (!first || firstConsumed) {
                if (!hasMore() || engine.hasError())
                    break;
                message.reset(nextCommand(tracer));
            }
            if (!message || engine.hasError()) {
                engine.enterError(false);
                break;
            }
            const ByteArray& octets = message->encode();
            answer.clear();
            IEC1107_CommandItem* current = m_currentItem;
            switch (current->getKind()) {
            case IEC1107_CommandItem::BREAK:
                engine.send(&octets);
                engine.close(false);
                current->appendResult(answer);
                break;
            case IEC1107_CommandItem::DATA_READOUT:
                current->appendResult(answer);
                break;
            default:
                engine.sendReceive(&octets, &answer);
                current->appendResult(answer);
                break;
            }
            message.reset();
            m_lastMessage = nullptr;
        }
    }
    finishCommands(engine, closeAtEnd);
}

void IEC1107_CommandHandler::finishCommands(IEC1107_Implementation& engine, bool closeAtEnd)
{
    if (!closeAtEnd || engine.isClosed())
        return;
    IEC1107_Break breakMessage;
    engine.send(&breakMessage.encode());
    engine.close(false);
}
