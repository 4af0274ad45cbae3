/*
 * Checks a rendered picture against a stored one, or stores it when the update variable is set.
 * The checks run in one chain and `why` carries the result: it stays empty for a match and
 * otherwise holds the first reason found.
 */
#include "tests/support/testkit.h"

#include <cstdio>
#include <cstdlib>

#include "gfx/gfx.h"

::testing::AssertionResult tkGoldenCompare(const char *folder, const char *name, const std::vector<uint8_t> &rgba,
                                           uint32_t w, uint32_t h, int32_t tolerance, uint32_t maxOffPixels)
{
    const char *src = std::getenv("TL_SOURCE_DIR");
    std::string base = std::string(src ? src : ".") + "/tests/golden/" + folder + "/" + name;
    std::string golden = base + ".png", actual = base + ".actual.png";
    if (std::getenv("TL_UPDATE_GOLDEN")) {
        if (gfxPngWrite(golden.c_str(), rgba.data(), w, h) != 0)
            return ::testing::AssertionFailure() << "cannot write " << golden;
        return ::testing::AssertionSuccess() << "golden written: " << golden;
    }
    std::vector<uint8_t> want;
    uint32_t gw = 0, gh = 0;
    std::string why;
    if (rgba.size() != size_t(w) * h * 4) {
        why = "picture size does not match " + std::to_string(w) + " x " + std::to_string(h);
    } else if (gfxPngRead(golden.c_str(), &want, &gw, &gh) != 0) {
        why = "no golden picture " + golden;
    } else if (gw != w || gh != h) {
        why = "golden picture is " + std::to_string(gw) + " x " + std::to_string(gh);
    } else {
        uint32_t off = 0;
        size_t first = 0;
        // One index serves both buffers because the branches above have settled that the sizes
        // agree.
        for (size_t p = 0; p < rgba.size(); p += 4)
            for (int k = 0; k < 4; k++)
                if (std::abs(int(rgba[p + k]) - int(want[p + k])) > tolerance) {
                    // The break counts a pixel once however many of its channels are off. `first`
                    // keeps the index of the earliest: 1290 in a picture 640 wide is reported as
                    // (10, 2).
                    if (off++ == 0)
                        first = p / 4;
                    break;
                }
        if (off > maxOffPixels)
            why = std::to_string(off) + " pixels differ by more than " + std::to_string(tolerance) +
                  ", first at (" + std::to_string(first % w) + ", " + std::to_string(first / w) + ")";
    }
    if (why.empty()) {
        // A picture left by an earlier mismatch would mislead after a match, so it goes.
        std::remove(actual.c_str());
        return ::testing::AssertionSuccess();
    }
    // A buffer of the wrong size is not written, as a short one would be read past its end.
    if (rgba.size() == size_t(w) * h * 4)
        gfxPngWrite(actual.c_str(), rgba.data(), w, h);
    return ::testing::AssertionFailure() << why << "; actual picture: " << actual;
}
