// The fuzzer's input as a file in memory (no disc writes, so runs stay
// fast), named through /proc so a reader that takes a path opens it as it
// opens any file.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>

// Writes the input into the file; its path, or nullptr when that failed.
inline const char *fuzzMemFile(const uint8_t *data, size_t size)
{
    static std::string path;
    static int fd = -1;
    if (fd < 0) {
        fd = memfd_create("tl_fuzz_input", 0);
        if (fd < 0)
            return nullptr;
        path = "/proc/self/fd/" + std::to_string(fd);
    }
    if (ftruncate(fd, 0) != 0 || (size != 0 && pwrite(fd, data, size, 0) != ssize_t(size)))
        return nullptr;
    return path.c_str();
}
