// A fixed-capacity list of model items: count, current index and an array of
// records constructed on first use. A list without its array counts as empty.
#pragma once

#include <cstdint>
#include <new>

template <class T> class ItemList {
public:
    explicit ItemList(std::int16_t capacity) : m_nCapacity(capacity) {}
    ~ItemList() { Free(); }
    ItemList(const ItemList&) = delete;
    ItemList& operator=(const ItemList&) = delete;

    bool IsAllocated() const { return m_pItems != nullptr; }
    // Items in use: 0 without the array, whatever the count says.
    int Count() const { return m_pItems ? m_nCount : 0; }
    bool IsEmpty() const { return Count() <= 0; }

    // Constructs a record in every slot and sets count and current to 0.
    // Does nothing when the array exists. Returns 0 when memory is short,
    // leaving the list without an array.
    int Alloc() {
        if (m_pItems) return 1;
        T** items = new (std::nothrow) T*[m_nCapacity];
        if (!items) return 0;
        for (int i = 0; i < m_nCapacity; ++i) {
            items[i] = new (std::nothrow) T();
            if (!items[i]) {
                for (int j = 0; j < i; ++j) delete items[j];
                delete[] items;
                return 0;
            }
        }
        m_pItems = items;
        m_nCount = 0;
        m_nCurrent = 0;
        return 1;
    }

    // Frees every record and the array; count and current stay as they were.
    void Free() {
        if (!m_pItems) return;
        for (int i = 0; i < m_nCapacity; ++i) delete m_pItems[i];
        delete[] m_pItems;
        m_pItems = nullptr;
    }

    T& operator[](int i) { return *m_pItems[i]; }
    const T& operator[](int i) const { return *m_pItems[i]; }

    // Takes over an array of capacity constructed records (the material
    // dialogs hand the list back this way). The old array is freed unless it
    // is the one given.
    void Adopt(T** items, std::int16_t capacity, std::int16_t count, std::int16_t current) {
        if (items != m_pItems) Free();
        m_pItems = items;
        m_nCapacity = capacity;
        m_nCount = count;
        m_nCurrent = current;
    }

    std::int16_t m_nCapacity;
    std::int16_t m_nCount = 0;
    std::int16_t m_nCurrent = 0;
    T** m_pItems = nullptr;
};
