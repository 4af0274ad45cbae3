// Ptr32<T>: a 4-byte pointer slot.
//
// Loaded data, heap structures and saved records were laid out for 32-bit
// addresses.  The heap block is mapped below 4 GB, so every address that such
// a slot can hold fits in 32 bits; the slot keeps the layout and relocation
// (offset + base, in place) exactly as the formats define them.
#pragma once

#include <cstdint>
#include <cstring>

template <typename T>
struct Ptr32 {
    uint32_t raw;

    static Ptr32 from(const T *p)
    {
        Ptr32 s;
        s.set(p);
        return s;
    }
    T *get() const { return reinterpret_cast<T *>(static_cast<uintptr_t>(raw)); }
    // Stores p; p must lie below 4 GB (the heap block and static data do).
    void set(const T *p) { raw = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }
    bool fits(const void *p) const { return reinterpret_cast<uintptr_t>(p) <= 0xffffffffu; }

    T *operator->() const { return get(); }
    T &operator*() const { return *get(); }
    T &operator[](uint32_t i) const { return get()[i]; }
    explicit operator bool() const { return raw != 0; }
};
static_assert(sizeof(Ptr32<int>) == 4);
