#pragma once
// A memory resource that refuses one allocation, like memory running out.
#include <cstddef>
#include <memory_resource>
#include <new>

class RefusingMemory : public std::pmr::memory_resource {
public:
    // Refuses the allocation with this number (1 is the first); 0 refuses none.
    explicit RefusingMemory(int refuse) : refuse_(refuse) {}

private:
    void* do_allocate(std::size_t bytes, std::size_t align) override {
        if (++count_ == refuse_) throw std::bad_alloc();
        return std::pmr::new_delete_resource()->allocate(bytes, align);
    }
    void do_deallocate(void* p, std::size_t bytes, std::size_t align) override {
        std::pmr::new_delete_resource()->deallocate(p, bytes, align);
    }
    bool do_is_equal(const memory_resource& other) const noexcept override { return this == &other; }
    int refuse_;
    int count_ = 0;
};
