// An owned array of run-time data (footprint nodes, weights, delays) that a
// record holds between run preparation and its next reset. Allocation never
// throws: a failed Alloc or copy leaves the array empty, which the owner
// checks. Copies are deep, element by element.
#pragma once

#include <cstddef>
#include <new>
#include <utility>

template <class T> class RunArray {
public:
    RunArray() = default;
    ~RunArray() { Free(); }
    RunArray(const RunArray& other) { CopyFrom(other); }
    RunArray& operator=(const RunArray& other) {
        if (this != &other) CopyFrom(other);
        return *this;
    }

    // n value-initialised (zeroed) elements; returns 0 when memory is short
    // (the array is then empty). n of 0 frees the array and returns 1.
    int Alloc(std::size_t n) {
        Free();
        if (n == 0) return 1;
        m_pData = new (std::nothrow) T[n]();
        if (!m_pData) return 0;
        m_nSize = n;
        return 1;
    }
    void Free() {
        delete[] m_pData;
        m_pData = nullptr;
        m_nSize = 0;
    }
    // Deep copy; returns 0 (leaving this array empty) when memory is short.
    int CopyFrom(const RunArray& other) {
        if (this == &other) return 1;
        if (!Alloc(other.m_nSize)) return 0;
        for (std::size_t i = 0; i < m_nSize; ++i) m_pData[i] = other.m_pData[i];
        return 1;
    }

    // Exchanges the contents of two arrays without copying.
    void Swap(RunArray& other) noexcept {
        std::swap(m_pData, other.m_pData);
        std::swap(m_nSize, other.m_nSize);
    }

    bool IsAllocated() const { return m_pData != nullptr; }
    std::size_t Size() const { return m_nSize; }
    T* Data() { return m_pData; }
    const T* Data() const { return m_pData; }
    T& operator[](std::size_t i) { return m_pData[i]; }
    const T& operator[](std::size_t i) const { return m_pData[i]; }

private:
    T* m_pData = nullptr;
    std::size_t m_nSize = 0;
};
