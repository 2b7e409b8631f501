#pragma once
// What one entry of a short-name service addresses: a variable by its short
// name, a parametrised access (name, selector and a Data parameter), the
// number of the next block of a long read, or one block of data. One tag
// octet names the form, its components follow in A-XDR.
#include <cstdint>

#include "base/Conversion.h"
#include "dlms/types/DLMS_Boolean.h"
#include "dlms/types/DLMS_Data.h"
#include "dlms/types/DLMS_FieldTypes.h"
#include "dlms/types/DLMS_Integers.h"
#include "dlms/types/DLMS_OctetString.h"
#include "dlms/types/DLMS_PduWrapper.h"

class DLMS_VariableAccessSpecification_ParametrizedAccess;
class DLMS_Block_Number_Access;
class DLMS_Data_Block_Result;
class DLMS_Data_Block_Access;

// The tags of the entry forms.
namespace DLMS_VariableAccessTag {
constexpr BYTE kVariableName = 2;
constexpr BYTE kParametrizedAccess = 4;
constexpr BYTE kBlockNumberAccess = 5;
constexpr BYTE kDataBlockResult = 6;
constexpr BYTE kDataBlockAccess = 7;
} // namespace DLMS_VariableAccessTag

class DLMS_VariableAccessSpecification : public DLMS_ChoiceWrapper<DLMS_Object> {
public:
    // No form selected.
    DLMS_VariableAccessSpecification();
    // The form of the tag with its empty value; a tag without form leaves
    // the specification empty.
    explicit DLMS_VariableAccessSpecification(BYTE tag);
    DLMS_CLASS_NAME(DLMS_VariableAccessSpecification)

    // 0, or 20 when a form is held already or the tag names none.
    DLMS_ResultCode select(BYTE tag);

    // The selected value as that form, owned by the specification; null for
    // another form or none.
    DLMS_ObjectName* asVariableName() const;
    DLMS_VariableAccessSpecification_ParametrizedAccess* asParametrizedAccess() const;
    DLMS_Block_Number_Access* asBlockNumberAccess() const;
    DLMS_Data_Block_Result* asDataBlockResult() const;
    DLMS_Data_Block_Access* asDataBlockAccess() const;

    // A variable name takes the short name only (the parameter stays the
    // caller's). A parametrised access takes name, selector and parameter
    // (adopted, the previous one deleted) when the parameter is not null.
    // Returns whether the parameter was adopted; otherwise nothing changed
    // for it and it stays the caller's.
    bool setAccess(std::int16_t shortName, std::int8_t selector, DLMS_Object* parameter);

    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
};

class DLMS_VariableAccessSpecification_ParametrizedAccess : public DLMS_SequenceWrapper {
public:
    DLMS_VariableAccessSpecification_ParametrizedAccess();
    DLMS_CLASS_NAME(DLMS_VariableAccessSpecification_ParametrizedAccess)

    // Owned by the access; null when missing.
    DLMS_ObjectName* getVariableName() const;
    DLMS_Integer8* getSelector() const;
    // Normally a DLMS_Data, but setDetailedAccess accepts any value.
    DLMS_Object* getDetailedAccess() const;
    DLMS_SequenceElement* getDetailedAccessElement() const;

    void setVariableName(std::int16_t shortName);
    void setSelector(std::int8_t selector);
    // Deletes the held parameter and adopts the given one; without the
    // component (never in practice) the object is deleted, as it was handed
    // over.
    void setDetailedAccess(DLMS_Object* parameter);
};

class DLMS_Block_Number_Access : public DLMS_SequenceWrapper {
public:
    DLMS_Block_Number_Access();
    DLMS_CLASS_NAME(DLMS_Block_Number_Access)

    WORD getBlockNumber() const;
    void setBlockNumber(WORD blockNumber);
};

class DLMS_Data_Block_Result : public DLMS_SequenceWrapper {
public:
    DLMS_Data_Block_Result();
    DLMS_CLASS_NAME(DLMS_Data_Block_Result)

    bool getLastBlock() const;
    WORD getBlockNumber() const;
    // The octets of the block, owned by the component; null when missing.
    ByteArray* getRawData() const;
    DLMS_OctetString* getRawDataObject() const;

    void setLastBlock(bool lastBlock);
    void setBlockNumber(WORD blockNumber);
    // Copies the octets.
    void setRawData(const ByteArray& rawData);
};

class DLMS_Data_Block_Access : public DLMS_SequenceWrapper {
public:
    DLMS_Data_Block_Access();
    DLMS_CLASS_NAME(DLMS_Data_Block_Access)

    bool getLastBlock() const;
    WORD getBlockNumber() const;
    void setLastBlock(bool lastBlock);
    void setBlockNumber(WORD blockNumber);
};

// Joins the blocks of a long short-name read answer. The first block may
// carry any number; every later one must carry the previous number plus 1,
// and nothing may follow the last block.
class DLMS_ShortNameBlockAssembler {
public:
    // The code a transfer fails with: the block number was not the one due.
    static constexpr DWORD kInvalidBlockNumber = 26;

    // 0 when the block was taken; kInvalidBlockNumber when its number is not
    // the one due or the last block was taken already (nothing changes).
    DWORD addBlock(const DLMS_Data_Block_Result& block);
    bool hasBlocks() const { return m_blocks > 0; }
    // After the block with last-block set.
    bool isComplete() const { return m_complete; }
    // The number of the block taken last (what the next request asks after).
    WORD getLastBlockNumber() const { return m_lastNumber; }
    const ByteArray& getOctets() const { return m_octets; }
    // The joined octets; the assembler starts afresh.
    ByteArray takeOctets();
    void reset();

private:
    ByteArray m_octets;
    DWORD m_blocks = 0;
    WORD m_lastNumber = 0;
    bool m_complete = false;
};

// Factories of the descriptions (caller owns the new object).
DLMS_Object* createVariableAccessSpecification();
DLMS_Object* createParametrizedAccess();
DLMS_Object* createBlockNumberAccess();
DLMS_Object* createDataBlockResult();
DLMS_Object* createDataBlockAccess();

// Frees the Data descriptions, then those of this file; a second call does
// nothing.
void releaseVariableAccessDescriptions();
