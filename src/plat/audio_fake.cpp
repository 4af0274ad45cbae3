// Fake audio output: keeps the mix callback and runs it only when a test
// asks, so mixing is checked sample by sample without a device or a thread.
#include "plat/audio.h"

#include <cstring>

namespace {

struct FakeAudio {
    bool            open;
    PlatAudioFormat format;
    PlatAudioMixFn  mix;
    void           *user;
};

FakeAudio s_fake;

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

void fakeClose(void) { std::memset(&s_fake, 0, sizeof s_fake); }
void fakeLock(void) {}
void fakeUnlock(void) {}
const char *fakeDriverName(void) { return "fake"; }

}  // namespace

const PlatAudioOut platAudioFake = {
    "fake", fakeOpen, fakeClose, fakeLock, fakeUnlock, fakeDriverName,
};

int32_t platAudioFakeRender(int16_t *out, int32_t frames)
{
    if (!s_fake.open || frames <= 0)
        return 0;
    s_fake.mix(s_fake.user, out, frames);
    return frames;
}
