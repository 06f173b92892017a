#pragma once
// A value most records leave at its default, held apart from the record: a record at the default
// holds no copy of its own, and copies of a record share one value until one of them edits it. A
// layer's grating, VCSEL block and VCSEL statement are such values; keeping them out of the layer
// record makes the records of a large device a fraction of the size.
//
// Reads go through * and ->, which give the default value while none was set. Writes go through
// Edit, which makes the value this holder's own first. A reference from Edit is valid for writing
// until the holder is next copied or assigned.

#include <atomic>
#include <utility>

template <class T>
class CCopyOnWrite {
public:
    CCopyOnWrite() = default;
    // Holds a copy of value (also when it equals the default).
    CCopyOnWrite(const T& value) : m_held(new Held(value)) {}
    CCopyOnWrite(const CCopyOnWrite& other) noexcept : m_held(other.m_held) { Retain(); }
    CCopyOnWrite(CCopyOnWrite&& other) noexcept : m_held(other.m_held) { other.m_held = nullptr; }
    ~CCopyOnWrite() { Release(); }

    CCopyOnWrite& operator=(const CCopyOnWrite& other) noexcept
    {
        // The other's value is counted first: the two may be one holder, or share one value.
        Held* held = other.m_held;
        other.Retain();
        Release();
        m_held = held;
        return *this;
    }
    CCopyOnWrite& operator=(CCopyOnWrite&& other) noexcept
    {
        if (this != &other) {
            Release();
            m_held = other.m_held;
            other.m_held = nullptr;
        }
        return *this;
    }
    CCopyOnWrite& operator=(const T& value)
    {
        // Made before the old value goes: value may be the one this holds.
        Held* held = new Held(value);
        Release();
        m_held = held;
        return *this;
    }

    const T& operator*() const { return m_held ? m_held->value : DefaultValue(); }
    const T* operator->() const { return &**this; }
    // Lets a holder stand where a const T& is read.
    operator const T&() const { return **this; }

    // The value for writing, no longer shared with any copy.
    T& Edit()
    {
        if (!m_held) {
            m_held = new Held();
        } else if (m_held->refs.load(std::memory_order_acquire) > 1) {
            Held* own = new Held(m_held->value);
            Release();
            m_held = own;
        }
        return m_held->value;
    }

    // Back to the default value, dropping this holder's copy.
    void SetDefault() { Release(); }

private:
    // The value with the number of holders that share it. Counted in the value itself rather than
    // beside it as a shared pointer would: a holder is one pointer, and each layer of a large device
    // has several holders.
    struct Held {
        std::atomic<long> refs{1};
        T value;

        Held() : value() {}
        explicit Held(const T& v) : value(v) {}
    };

    static const T& DefaultValue()
    {
        static const T value;
        return value;
    }
    void Retain() const noexcept
    {
        if (m_held)
            m_held->refs.fetch_add(1, std::memory_order_relaxed);
    }
    void Release() noexcept
    {
        Held* held = m_held;
        m_held = nullptr;
        if (held && held->refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete held;
    }

    Held* m_held = nullptr;  // null: the default value
};
