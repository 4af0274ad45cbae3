// The ceremony show's preload of a shot's style set into the motion banks
// and of its prop animation data (show_props.cpp).
// The motion system installs a bank inside motLoadBank, so a started load
// is in when the call returns; what can wait is the start, which goes only
// while the loader is idle (the match scene streams through it too).
#include "prg/game/show_motion.h"

#include <cstdio>

#include "fs/loader.h"
#include "prg/game/show_props.h"
#include "prg/motion/motion.h"

namespace {

enum : int32_t { BANK_STYLE = 5, BANK_STAGED = 6 };
uint32_t s_refused;   // the last file that would not load: asked again every frame

int32_t preloadMotions(uint32_t motionFile, int32_t commit)
{
    if (motGetBankFile(BANK_STYLE) == motionFile || motionFile == s_refused)
        return 1;
    if (motGetBankFile(BANK_STAGED) != motionFile) {
        if (!fsLoadAllIdle())
            return 0;
        motSetBankFile(BANK_STAGED, motionFile);
        s_refused = 0;
        if (!motLoadBank(BANK_STAGED)) {
            // A file missing or refused: the shot plays on the set already
            // in, rather than holding the show for ever.
            std::fprintf(stderr, "ceremony show: motion file 0x%x not loaded\n", unsigned(motionFile));
            s_refused = motionFile;
            return 1;
        }
    }
    if (commit)
        motCommitStagedStyle();
    return 1;
}

}  // namespace

int32_t gameShowPreloadMotions(uint32_t motionFile, uint32_t propData, int32_t commit)
{
    // Both are asked for every frame: the step waits while either loads.
    int32_t motions = preloadMotions(motionFile, commit);
    int32_t props = rplShowPropDataPreload(propData, commit);
    return motions && props;
}
