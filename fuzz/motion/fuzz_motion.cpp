// Motion clips and the catalogue: fuzzer bytes installed as each motion
// bank the game loads, then every clip the catalogue then names read as the
// players read them; the same bytes attached as a camera clip and played.
#include <cstddef>
#include <cstdint>

#include "prg/motion/camclip.h"
#include "prg/motion/motion.h"
#include "prg/motion/motion_internal.h"
#include "prg/motion/motion_record.h"

static void readClips()
{
    for (uint16_t id = 0; id < MOT_ID_COUNT; id++) {
        if (!motClipOf(id))
            continue;
        uint32_t count = 0;
        motFrameCount(id);
        motGetClipData(id, &count);
        motGetClipRate(id);
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    char err[160];
    for (int bank = 0; bank < MOT_BANK_COUNT; bank++) {
        if (motBankInstall(bank, data, size, err, sizeof err) == 0)
            readClips();
    }
    motIsSkelClip(data, size);
    motCamClipLength(data, size);
    MotCamPlayer cam;
    motCamPlayerReset(&cam);
    if (motCamClipAttach(&cam, data, size, 0))
        for (int f = 0; f < 4; f++)
            motCamClipAdvance(&cam, f & 1);
    return 0;
}
