// The saved replay: save kind 6, written by operation 21 while a replay is
// watched and read by operation 6.  The record is a head of 37156 bytes (the
// fixture it was played in, the period and the frame the replay starts at)
// followed by the whole replay ring image in the playback form.  A loaded
// record is checked before anything is taken from it; a sound one becomes
// the ring of a saved-replay playback (game mode 10), whose teams then take
// their stored plans as a match's do.
#include "prg/matchflow/matchflow.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "prg/data/save_ctrl.h"
#include "prg/match/core/records.h"
#include "prg/match/people/match_setup.h"
#include "prg/match/record/replay_ring.h"
#include "prg/matchflow/mf_pending.h"

namespace {

constexpr uint32_t kHeadBytes = 37156;
constexpr uint8_t kVersion = 1;
constexpr uint32_t kFormat = 1;
constexpr uint32_t kReplayGameMode = 10;
constexpr int32_t kLoadOperation = SAV_KIND_REPLAY;
const char kMagic[8] = {'T', 'L', 'R', 'E', 'P', 'L', 'A', 'Y'};

// The fixture as the head stores it, field by field.
struct ReplayFixture {
    uint16_t team[2];
    uint32_t matchType;
    uint8_t  matchLength, extraTimeOn, shootoutOn, goalRuleExtraTime;
    uint8_t  refereeLeniency, refereeSpread, presentation, cpuLevel;
    uint8_t  refereeOn, injuriesOn, kitChoice[2];
};
static_assert(sizeof(ReplayFixture) == 20);

struct ReplaySaveHead {
    char          magic[8];
    uint32_t      format;
    ReplayFixture fixture;
    uint8_t       period, endsSwapped;
    uint16_t      startFrame;   // the ring frame the replay starts from
    uint8_t       reserved[kHeadBytes - 36];
};
static_assert(sizeof(ReplaySaveHead) == kHeadBytes);
static_assert(offsetof(ReplaySaveHead, fixture) == 12 && offsetof(ReplaySaveHead, startFrame) == 34);

MatchSetupOptions s_fixture;
bool s_fixtureKnown;
ReplaySaveHead s_head;
ReplayRing s_staged;      // a loaded ring, until it has been checked
int32_t s_lastLoad;       // 1 once a sound saved replay was taken

ReplayFixture fixtureOf(const MatchSetupOptions &o)
{
    ReplayFixture f{};
    f.team[0] = o.team[0];
    f.team[1] = o.team[1];
    f.matchType = o.matchType;
    f.matchLength = o.matchLength;
    f.extraTimeOn = o.extraTimeOn;
    f.shootoutOn = o.shootoutOn;
    f.goalRuleExtraTime = o.goalRuleExtraTime;
    f.refereeLeniency = o.refereeLeniency;
    f.refereeSpread = o.refereeSpread;
    f.presentation = o.presentation;
    f.cpuLevel = o.cpuLevel;
    f.refereeOn = o.refereeOn;
    f.injuriesOn = o.injuriesOn;
    f.kitChoice[0] = gameSettings.kitChoice[0];
    f.kitChoice[1] = gameSettings.kitChoice[1];
    return f;
}

MatchSetupOptions optionsOf(const ReplayFixture &f)
{
    MatchSetupOptions o = mtMatchSetupDefaults();
    o.team[0] = f.team[0];
    o.team[1] = f.team[1];
    o.matchType = kReplayGameMode;
    o.matchLength = f.matchLength;
    o.extraTimeOn = f.extraTimeOn;
    o.shootoutOn = f.shootoutOn;
    o.goalRuleExtraTime = f.goalRuleExtraTime;
    o.refereeLeniency = f.refereeLeniency;
    o.refereeSpread = f.refereeSpread;
    o.presentation = f.presentation;
    o.cpuLevel = f.cpuLevel;
    o.refereeOn = f.refereeOn;
    o.injuriesOn = f.injuriesOn;
    return o;
}

void headFill()
{
    std::memset(&s_head, 0, sizeof s_head);
    std::memcpy(s_head.magic, kMagic, sizeof kMagic);
    s_head.format = kFormat;
    s_head.fixture = fixtureOf(s_fixture);
    s_head.period = gameSettings.currentPeriod;
    s_head.endsSwapped = gameSettings.endsSwapped;
    s_head.startFrame = rplCursor.clipStart;
}

int spans(int32_t, int32_t, SavSpan *out)
{
    bool loading = savOpState() == kLoadOperation;
    if (!loading) {
        if (!s_fixtureKnown)
            return 0;
        headFill();
    }
    out[0] = SavSpan{&s_head, uint32_t(sizeof s_head)};
    out[1] = SavSpan{loading ? static_cast<void *>(&s_staged) : static_cast<void *>(rplRing()),
                     uint32_t(sizeof(ReplayRing))};
    return 2;
}

// A fixture that names teams the database does not hold is refused with
// the rest of the record.
bool fixtureSound(const ReplayFixture &f) { return f.team[0] < 0x1000 && f.team[1] < 0x1000; }

void loaded(int32_t, int32_t)
{
    s_lastLoad = 0;
    const ReplaySaveHead &h = s_head;
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.format != kFormat ||
        h.startFrame >= RPL_FRAMES || !fixtureSound(h.fixture) || h.period > 4) {
        std::fprintf(stderr, "saved replay: not a replay record of this version; nothing was taken\n");
        return;
    }
    if (rplImageCheck(&s_staged) < 0) {
        std::fprintf(stderr, "saved replay: the ring holds no recorded frame; nothing was taken\n");
        return;
    }
    MatchSetupOptions o = optionsOf(h.fixture);
    if (!mflPrepareFixture(o)) {
        std::fprintf(stderr, "saved replay: its teams could not be set up; nothing was taken\n");
        return;
    }
    gameSettings.kitChoice[0] = h.fixture.kitChoice[0];
    gameSettings.kitChoice[1] = h.fixture.kitChoice[1];
    matchState.savedPeriod = h.period;
    matchState.savedEndsSwapped = h.endsSwapped;
    std::memcpy(static_cast<void *>(rplRing()), &s_staged, sizeof s_staged);
    matchState.replayFrame = h.startFrame;
    gameSettings.matchType = kReplayGameMode;
    mflMatchMainReset();
    s_lastLoad = 1;
}

const SavKindDesc kReplayKind = {kVersion, spans, loaded};

}  // namespace

void mflReplaySaveKindRegister() { savKindRegister(SAV_KIND_REPLAY, &kReplayKind); }

void mflReplayFixtureKeep(const MatchSetupOptions &opt)
{
    s_fixture = opt;
    s_fixtureKnown = true;
}

int32_t mflReplayLoaded() { return s_lastLoad; }
