// mkdata steps for sound: the sound bank in the common data archive and the
// music streams in the common sound archive.
#include "tools/mkdata/sound/gen_sound.h"
#include "tools/mkdata/mkdata.h"

#include "snd/snd_format.h"

namespace {

bool genSound(MkOut &out)
{
    GenSoundSet set;
    genSoundSet(&set);
    MkBlock bank;
    bank.bytes = std::move(set.bank);
    bank.pack = MK_PACK_ZLIB;
    mkAddEntry(out, "0_TEXT.AFS", SND_BOOT_BANK_FILE & 0xffff, std::move(bank));
    for (GenSoundStream &s : set.streams) {
        MkBlock block;
        block.bytes = std::move(s.pcm);
        block.pack = MK_PACK_RAW;   // streams are read as they play, unpacked
        mkAddEntry(out, "0_SOUND.AFS", s.index, std::move(block));
    }
    return true;
}

}  // namespace

MKDATA_STEP("sound", genSound);
