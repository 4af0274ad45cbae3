// The start of a headless match.
#include <cstring>

#include "prg/data/db_gen.h"
#include "prg/data/gamedb.h"
#include "prg/data/option_data.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/frame_rate.h"
#include "prg/match/core/match.h"
#include "prg/match/people/people.h"
#include "prg/match/record/match_random.h"
#include "prg/match/people/pads.h"
#include "prg/match/rules/rules.h"
#include "prg/match/core/preplay.h"
#include "prg/matchflow/matchflow.h"
#include "prg/matchflow/mf_officials.h"
#include "prg/match/record/stats.h"
#include "tools/match_standin/setup.h"
#include "tools/match_standin/standin.h"
#include "prg/match/standin/stand_states.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "core/random.h"
#include "prg/commentary/commentary.h"
#include "prg/sound/sound.h"
#include "prg/teamplan/teamplan.h"

// Keeps the general channel's sequence apart from the match channel's,
// which starts from the seed itself.
constexpr uint32_t FIXTURE_SEED_SALT = 0x9e3779b9u;
// Game options 3 and 4: each side's preset form + 1 (0 rolls it).
enum : int32_t { FORM_OPTION_SIDE0 = 3, FORM_OPTION_SIDE1 = 4 };
// Game option 5, the substitutions a side may make (3 + the value), and
// game option 14, the knockout code less 1: the settings screen's confirm
// writes both into the fixture in the game.
enum : int32_t { SUBS_OPTION = 5, KNOCKOUT_OPTION = 14 };

// Where the players stand before the kick-off placement: a 4-4-2 with
// side 0 defending -x; the second side mirrored.
static const int16_t s_startShape[11][2] = {
    {-12600, 0},
    {-8000, -5200}, {-8400, -1800}, {-8400, 1800}, {-8000, 5200},
    {-4200, -5600}, {-4600, -1900}, {-4600, 1900}, {-4200, 5600},
    {-1200, -900},  {-1500, 1400},
};

// A database bound before the start (the runner's, read from an install or
// its cache) is kept; with none, the generated one is made once per process
// and bound.
static bool databaseBound()
{
    static DbGenOutput db;
    if (dbImageBound())
        return true;
    if (db.image.empty() && !dbGenerate(DB_GEN_DEFAULT_SEED, &db))
        return false;
    return dbImageBind(db.image.data(), db.image.size()) != 0;
}

// The game always holds its option data (the defaults, or the file it
// loaded); a headless match has the defaults, built once from the bound
// database.  A caller's own option data is kept.
static bool optionsBound()
{
    static OptionData *own;
    if (optData())
        return true;
    if (!own) {
        own = new OptionData;
        if (!optDataBuildDefaults(own)) {
            delete own;
            own = nullptr;
            return false;
        }
    }
    optDataBind(own);
    return true;
}

// The fixture as the match flow sets it up (squads, tactics, the stored
// plans, form, ball), then the stand-in phase slots and the match's sound.
static int32_t fixtureSetup(const StandinSetupOptions &opt)
{
    mflFixturePlans = tpMatchSetupPlans;
    if (!mflPrepareFixture(opt))
        return 0;
    // The match start dresses the four look records as the fixture's
    // officials, as the game's match mode does: the referee's added time and
    // his judgement of fouls read record 0.
    const uint8_t *o = matchSetup.officials;
    mflOfficialLooksApply(o[0], o[1], o[2], o[3], gameSettings.officialLookByte);
    // None of the match phases' handlers exists yet: the goal and the end
    // of a period get their stand-ins, every other slot stays empty (phase
    // slots run the common tail, top states stand still).
    mtStandPhaseSlotsInstall();
    // The match's sound start-up, which starts the commentary session the
    // game registered, and the line-up scene's commentary before play.
    sndMatchAudioRegister();
    while (!cmtLineupSceneStandin()) {
    }
    return 1;
}

int32_t standinMatchStart(uint32_t seed, int32_t fps, int32_t fast, const StandinSetupOptions &fixture)
{
    // The last match's session ends over the last match's squads and
    // statistics, before the reset and the set-up replace them.
    sndCommentarySessionEnd();
    standinResetAll();
    // The ball too, so a second match in the same process starts alike.
    std::memset(&ballObject, 0, sizeof ballObject);
    // The on-demand motion banks start empty: a set loaded by an earlier
    // match (a goal scene's style set) must not carry over, or two machines
    // of a network match would play different clips.
    for (int bank : {4, 5, 6}) {
        motSetBankFile(bank, 0);
        motFreeBank(bank);
    }
    standin.logOn = false;
    standinCameraSwitchInstall();
    mtFrameRateStart(fps == 50 ? 1 : 0);
    matchSetup.fastPlay = static_cast<uint8_t>(fast ? 1 : 0);

    motActorsCreate();
    mtPadSlotsReset();
    for (int side = 0; side < 2; side++) {
        float sign = side ? -1.0f : 1.0f;
        for (int pos = 0; pos < 11; pos++) {
            PlayerObject *p = &motPlayers[1 + side * 11 + pos];
            p->posX = sign * s_startShape[pos][0];
            p->posZ = sign * s_startShape[pos][1];
            p->facing = p->aimDir;
            p->targetX = p->posX;
            p->targetZ = p->posZ;
        }
    }
    if (!databaseBound() || !optionsBound())
        return 0;
    uint8_t *options = optGameOptions();
    options[FORM_OPTION_SIDE0] = options[FORM_OPTION_SIDE1] = fixture.formPreset;
    // The fixture bytes the game's settings screen takes from the game
    // options.  (The supporter levels stay 0: stadium 0, which these
    // matches play in, has no supporters.)
    matchSetup.subsSetting = options[SUBS_OPTION];
    matchSetup.knockoutCode = uint8_t(options[KNOCKOUT_OPTION] + 1);
    // The players' form is drawn from the general channel: seeded from the
    // match's seed, so a seed sets up the same fixture in any process.
    sysRandomSeed(RANDOM_CHANNEL_GENERAL, seed ^ FIXTURE_SEED_SALT);
    if (!fixtureSetup(fixture))
        return 0;
    sysRandomSeed(RANDOM_CHANNEL_MATCH, seed);
    mtRandomSeedTake();
    mtPhaseClear();
    // A new match: the last one's statistics end, this one's start empty.
    mtStatsStop();
    mtStatsStart();
    return 1;
}
