#pragma once
// A value that leaves its initial value at most once: the first real change
// wins (so the first failure found is the one kept), until reset().
template <class T>
class TSetOnce {
public:
    explicit TSetOnce(T initial = T()) : m_value(initial), m_initial(initial) {}
    virtual ~TSetOnce() = default;

    bool set(T value)
    {
        if (!(m_value == m_initial) || value == m_initial)
            return false;
        m_value = value;
        return true;
    }
    T get() const { return m_value; }
    bool isSet() const { return !(m_value == m_initial); }
    void reset() { m_value = m_initial; }
    T getInitial() const { return m_initial; }

private:
    T m_value;
    T m_initial;
};
