// Fake audio output: keeps the mix callback and runs it only when a test
// asks, so mixing is checked sample by sample without a device or a thread.
#include "plat/audio.h"

#include <cstring>
#include <mutex>

namespace {

struct FakeAudio {
    bool            open;
    PlatAudioFormat format;
    PlatAudioMixFn  mix;
    void           *user;
};

FakeAudio s_fake;
// Writers on other threads (the movie's sound) take it like a device's lock.
std::recursive_mutex s_lock;

bool fakeOpen(const PlatAudioFormat *want, PlatAudioFormat *got, PlatAudioMixFn mix, void *user)
{
    if (!want || !mix)
        return false;
    s_fake.open = true;
    s_fake.format = *want;
    s_fake.mix = mix;
    s_fake.user = user;
    if (got)
        *got = *want;
    return true;
}

void fakeClose(void)
{
    std::lock_guard<std::recursive_mutex> g(s_lock);
    std::memset(&s_fake, 0, sizeof s_fake);
}
void fakeLock(void) { s_lock.lock(); }
void fakeUnlock(void) { s_lock.unlock(); }
const char *fakeDriverName(void) { return "fake"; }

}  // namespace

const PlatAudioOut platAudioFake = {
    "fake", fakeOpen, fakeClose, fakeLock, fakeUnlock, fakeDriverName,
};

int32_t platAudioFakeRender(int16_t *out, int32_t frames)
{
    std::lock_guard<std::recursive_mutex> g(s_lock);
    if (!s_fake.open || frames <= 0)
        return 0;
    s_fake.mix(s_fake.user, out, frames);
    return frames;
}
