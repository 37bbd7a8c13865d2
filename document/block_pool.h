#pragma once

#include <memory>
#include <memory_resource>

// Where a document's items are allocated: together, from pools of the document's own, rather than one by one from
// the heap. A table of thousands of rows makes an item for every cell, and its items then lie side by side, so
// building and paginating it walks memory in order. An item's control block keeps the pools alive, so an item that a
// caller still holds outlives its document safely; memory of removed items goes back to the pools.
class BlockPool {
public:
    BlockPool();

    template <class Item> std::shared_ptr<Item> make() { return std::allocate_shared<Item>(Allocator<Item>{m_pools}); }

private:
    // The allocator each item's control block keeps: it shares the pools.
    template <class T> struct Allocator {
        using value_type = T;
        std::shared_ptr<std::pmr::memory_resource> pools;

        template <class U> Allocator(const Allocator<U>& other) : pools(other.pools) {}
        explicit Allocator(std::shared_ptr<std::pmr::memory_resource> shared) : pools(std::move(shared)) {}
        T* allocate(std::size_t n) { return static_cast<T*>(pools->allocate(n * sizeof(T), alignof(T))); }
        void deallocate(T* p, std::size_t n) { pools->deallocate(p, n * sizeof(T), alignof(T)); }
        template <class U> bool operator==(const Allocator<U>& other) const { return pools == other.pools; }
    };

    std::shared_ptr<std::pmr::memory_resource> m_pools;
};
