// PNG reading (the stored-block pictures the program writes and reads back):
// fuzzer bytes as a file, read into RGBA.  The reader takes a path, so the
// bytes go into a file in memory named through /proc.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gfx/gfx.h"
#include "gfx/gfx_local.h"

// The file's screen capture asks the device, which never exists here.
GfxDeviceState gfxDev{};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int fd = memfd_create("tl_fuzz_png", 0);
    static std::string path = "/proc/self/fd/" + std::to_string(fd);
    if (fd < 0 || ftruncate(fd, 0) != 0 || (size && pwrite(fd, data, size, 0) != ssize_t(size)))
        return 0;
    std::vector<uint8_t> rgba;
    uint32_t w = 0, h = 0;
    if (gfxPngRead(path.c_str(), &rgba, &w, &h) == 0 && rgba.size() != size_t(w) * h * 4)
        __builtin_trap();
    return 0;
}
