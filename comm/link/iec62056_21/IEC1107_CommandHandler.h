#pragma once
// The queue of programming-mode commands that the client engine runs in mode
// C. Long reads and writes are cut into blocks of the block size; the
// answers are stored with their items and read back by position or by
// command.
#include <cstdint>

#include "base/Conversion.h"
#include "base/TByValueList.h"
#include "base/TOptionalByValue.h"
#include "comm/link/iec62056_21/IEC1107_CommandItem.h"
#include "comm/link/iec62056_21/IEC1107_DataReader.h"
#include "platform/CString.h"

class IEC1107_Implementation;
class IEC1107_Message;
class Tracer;

class IEC1107_CommandHandler {
public:
    static constexpr std::uint16_t kDefaultBlockSize = 16;
    static constexpr std::uint16_t kMaxBlockSize = 256;
    // Between the break that ends mode C and the sign-on for a readout.
    static constexpr DWORD kReadoutBreakPauseMs = 2200;

    IEC1107_CommandHandler();
    IEC1107_CommandHandler(const IEC1107_CommandHandler&) = delete;
    IEC1107_CommandHandler& operator=(const IEC1107_CommandHandler&) = delete;
    virtual ~IEC1107_CommandHandler();

    void addCommand(int kind, const ByteArray& address, const ByteArray& data, bool moreBlocks);
    // The address text is upper-cased.
    void addCommand(int kind, const CString& address, const CString& data, bool moreBlocks);
    // Takes ownership.
    void addCommandItem(IEC1107_CommandItem* item);
    void clearCommands();

    // 1 to 256, anything else gives 16.
    void setBlockSize(int size);
    std::uint16_t getBlockSize() const { return m_blockSize; }

    // The next message to send (the caller owns it), or null at the end.
    IEC1107_Message* nextCommand(Tracer* tracer = nullptr);
    IEC1107_CommandItem* getCurrentItem() const { return m_currentItem; }
    bool hasMore() const;

    CString findCommandResult(int kind, const ByteArray& address, const ByteArray& data) const;
    CString findCommandResult(int kind, const CString& address, const CString& data) const;
    CString getCommandResult(int index) const;
    int getCommandCount() const { return m_items.getCount(); }
    IEC1107_CommandItem* getCommandAt(int index) const;

    // Queues the commands of a command file; a file that cannot be opened
    // gives no items. W4 lines up to "W4;END;" become one item.
    void loadCommandFile(const CString& path);
    // One command line (no W4 joining); its item's flag is set.
    void loadCommandLine(const CString& line);
    // The same as loadCommandFile for the text of a file.
    void loadCommandText(const CString& text);

    // Runs the queue against the client engine in mode C (on the caller's
    // thread; the transfers go through the engine's worker).
    void executeCommands(IEC1107_Implementation& engine, bool closeAtEnd);

    // Adds the block size to an address given as hex text: up to 8
    // characters, upper-case with at least as many digits as before (rounded
    // down to pairs); longer addresses stay.
    static ByteArray advanceAddress(const ByteArray& address, std::uint16_t blockSize);

private:
    void queue(IEC1107_CommandItem* item);
    // W1 and W4: the next block of the current item into the working item.
    void cutBlock(IEC1107_CommandItem& working);
    // Break and close unless the layer is closed or the caller keeps it open.
    void finishCommands(IEC1107_Implementation& engine, bool closeAtEnd);

    TByValueList<IEC1107_CommandItem> m_items;
    TOptionalByValue<TListIterator<IEC1107_CommandItem>> m_iterator;
    TOptionalByValue<IEC1107_DataReader> m_dataReader;
    IEC1107_CommandItem* m_currentItem = nullptr;
    std::uint16_t m_blockSize = kDefaultBlockSize;
    bool m_continuing = false;
    IEC1107_Message* m_lastMessage = nullptr; // not owned: the caller deletes it
    unsigned long m_remaining = 0;
};
