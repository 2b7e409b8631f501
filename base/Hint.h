#pragma once
// The argument of a notification. Subclasses add payload and must override
// clone(), because a notification queued for another thread carries a clone.

class Hint {
public:
    Hint() = default;
    explicit Hint(int id) : m_id(id) {}
    Hint(const Hint& other) = default;
    Hint& operator=(const Hint& other) = default;
    virtual ~Hint() = default;

    // A new hint of the same type and content; the caller owns it.
    virtual Hint* clone() const { return new Hint(*this); }

    int getId() const { return m_id; }
    void setId(int id) { m_id = id; }

private:
    int m_id = 0;
};
