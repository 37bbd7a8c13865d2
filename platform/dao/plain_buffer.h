#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

namespace dao::detail {

// A growable array of plain values that hands out room at its end without filling it first: the row store
// writes every value it appends at once, so the fill and the out-of-line growth of std::vector are pure cost
// on the path that reads every field of every row.
template <class T> class PlainBuffer {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    PlainBuffer() = default;
    PlainBuffer(const PlainBuffer&) = delete;
    PlainBuffer& operator=(const PlainBuffer&) = delete;
    PlainBuffer(PlainBuffer&& other) noexcept { *this = std::move(other); }
    PlainBuffer& operator=(PlainBuffer&& other) noexcept {
        m_data = std::move(other.m_data);
        m_size = std::exchange(other.m_size, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
        return *this;
    }

    T* data() { return m_data.get(); }
    const T* data() const { return m_data.get(); }
    size_t size() const { return m_size; }
    size_t capacity() const { return m_capacity; }
    const T& operator[](size_t i) const { return m_data[i]; }
    T& operator[](size_t i) { return m_data[i]; }

    void clear() { m_size = 0; }
    void reserve(size_t count) {
        if (count > m_capacity) reallocate(count);
    }
    // Room for `count` more values, uninitialised; pointers into the buffer given before may move.
    T* append(size_t count) {
        if (m_size + count > m_capacity) reallocate(std::max(m_size + count, m_capacity * 2));
        T* room = m_data.get() + m_size;
        m_size += count;
        return room;
    }

private:
    // Out of line: growing is rare, and the loops that append stay small.
    [[gnu::noinline]] void reallocate(size_t capacity) {
        auto grown = std::make_unique_for_overwrite<T[]>(capacity);
        if (m_size > 0) std::memcpy(grown.get(), m_data.get(), m_size * sizeof(T));
        m_data = std::move(grown);
        m_capacity = capacity;
    }

    std::unique_ptr<T[]> m_data;
    size_t m_size = 0;
    size_t m_capacity = 0;
};

} // namespace dao::detail
