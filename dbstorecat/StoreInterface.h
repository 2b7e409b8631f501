#pragma once
// What every persistence interface of the local database shares: the
// store and the last failure, which the error operations answer.
#include <memory>

#include "dbstorecat/StoreErrorState.h"
#include "dbstorecat/SqlStore.h"

template <class Interface>
class StoreInterface : public Interface {
public:
    explicit StoreInterface(std::shared_ptr<SqlStore> store) : m_store(std::move(store)) {}

    int getLastErrorCode() override { return m_error.getCode(); }
    CString getLastErrorInfo() override { return CString(); }
    CString getLastErrorText() override { return m_error.getText(); }

    SqlStore& getStore() const { return *m_store; }

protected:
    std::shared_ptr<SqlStore> m_store;
    StoreErrorState m_error;
};
