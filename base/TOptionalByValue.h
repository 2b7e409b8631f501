#pragma once
// An optional owned object: empty (null) until the owner stores one, deleted
// when replaced or with the holder, handed over undeleted by release().
template <class T>
class TOptionalByValue {
public:
    TOptionalByValue() = default;
    explicit TOptionalByValue(T* object) : m_object(object) {}
    TOptionalByValue(const TOptionalByValue&) = delete;
    TOptionalByValue& operator=(const TOptionalByValue&) = delete;
    virtual ~TOptionalByValue()
    {
        delete m_object;
        m_object = nullptr;
    }

    // Stores a new object, deleting the one held before (unless it is the same).
    void set(T* object)
    {
        if (object != m_object) {
            delete m_object;
            m_object = object;
        }
    }
    TOptionalByValue& operator=(T* object)
    {
        set(object);
        return *this;
    }
    void reset() { set(nullptr); }
    // Gives the object to the caller; the holder is empty afterwards.
    T* release()
    {
        T* object = m_object;
        m_object = nullptr;
        return object;
    }

    T* get() const { return m_object; }
    bool isEmpty() const { return m_object == nullptr; }
    bool hasValue() const { return m_object != nullptr; }
    explicit operator bool() const { return m_object != nullptr; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }

private:
    T* m_object = nullptr;
};
