#pragma once
// What every persistence interface of the local database shares: the
// store and the last failure, which the error operations answer.
#include <memory>

#include "dbstorecat/SqliteErrorState.h"
#include "dbstorecat/SqliteStore.h"

template <class Interface>
class SqliteInterface : public Interface {
public:
    explicit SqliteInterface(std::shared_ptr<SqliteStore> store) : m_store(std::move(store)) {}

    int getLastErrorCode() override { return m_error.getCode(); }
    CString getLastErrorInfo() override { return CString(); }
    CString getLastErrorText() override { return m_error.getText(); }

    SqliteStore& getStore() const { return *m_store; }

protected:
    std::shared_ptr<SqliteStore> m_store;
    SqliteErrorState m_error;
};
