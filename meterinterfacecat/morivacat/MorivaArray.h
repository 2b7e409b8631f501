#pragma once
// An array value. New elements come from the element type of the
// descriptor; an array without descriptor cannot grow by itself.
#include "meterinterfacecat/morivacat/MorivaComposite.h"

class MorivaArrayDescr;

class MorivaArray : public MorivaComposite {
public:
    // A part path may name an element behind the end, which makes the array
    // grow up to it; an index at or above this limit finds nothing instead
    // of exhausting memory.
    static constexpr int kMaxGrowIndex = 0xFFFF;

    MorivaArray() = default;
    explicit MorivaArray(const MorivaArrayDescr* descr) : m_descr(descr) {}
    ~MorivaArray() override = default;

    void setFromDlmsData(const DLMS_Data* data) override;
    DLMS_Data* toDlmsData() const override;
    // The element count.
    int getValueCount() const override;
    void writeToStream(std::ostream& out, int indent) const override;
    void setTextValue(StreamReader& reader) override;
    // Deletes every element.
    bool resetValue() override;
    // By element number only; a number behind the end grows the array.
    MorivaPart* findByPath(const CString& path) override;
    // Reads the block into a temporary array and takes it as one value.
    void setTextValueDeep(StreamReader& reader) override;
    // A number behind the end grows the array up to it.
    MorivaPart* getElement(int index) override;
    // A new element of the element type for the member; null without one.
    virtual MorivaPart* createElement(MorivaMember* member);

    const MorivaArrayDescr* getArrayDescr() const { return m_descr; }
    // Last element, observed, carrying TEMPORARY_VISIBLE when the array does.
    void appendElement(MorivaPart* part);
    // While one lives, appendElement leaves passing TEMPORARY_VISIBLE on to
    // its end, once for all the elements appended meanwhile: a look for the
    // flag per element walks the whole array each time.
    class AppendBatch {
    public:
        explicit AppendBatch(MorivaArray& array) : m_array(array) { ++m_array.m_batches; }
        ~AppendBatch();
        AppendBatch(const AppendBatch&) = delete;
        AppendBatch& operator=(const AppendBatch&) = delete;

    private:
        MorivaArray& m_array;
    };
    // Not observed, and TEMPORARY_VISIBLE is not passed on.
    void insertElement(MorivaPart* part, int index);
    void assign(const MorivaArray& other);

private:
    void passOnTemporaryVisible();

    const MorivaArrayDescr* m_descr = nullptr;
    int m_batches = 0;
    bool m_appendedInBatch = false;
};
