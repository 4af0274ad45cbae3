#include "tools/match_runner/runner_setup.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "fs/cipher.h"
#include "fs/datablock_pack.h"

#include "prg/data/db_gen.h"
#include "prg/data/db_player.h"
#include "prg/data/gamedb.h"
#include "prg/match/act/act.h"
#include "prg/match/actors.h"
#include "prg/match/ball.h"
#include "prg/match/match.h"
#include "prg/match/match_random.h"
#include "prg/match/pads.h"
#include "prg/match/standin/standin.h"
#include "prg/match/svc_actors.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "prg/motion/motion_files.h"
#include "prg/scene/scene.h"
#include "core/random.h"
#include "tools/afs_file.h"
#include "tools/mkdata/gen_motion_content.h"

// The two sides are teams 0 and 1 of the generated database (made-up teams,
// the same bytes on every machine).  Until the match set-up reads their
// squads, the players stand in a 4-4-2 kick-off shape (side 0 defends -x;
// the second side is mirrored) with squad members 0-10.
static const char *s_teamNames[2] = {"Home", "Away"};
static int         s_dbBound;
static const int16_t s_shape442[11][2] = {
    {-12600, 0},                                              // keeper
    {-8000, -5200}, {-8400, -1800}, {-8400, 1800}, {-8000, 5200},  // defenders
    {-4200, -5600}, {-4600, -1900}, {-4600, 1900}, {-4200, 5600},  // midfield
    {-1200, -900}, {-1500, 1400},                             // forwards
};

const char *runnerTeamName(int side) { return s_teamNames[side ? 1 : 0]; }

// Ability words 1-9 are the attribute block's first nine words; of the
// re-packed words only the height field of word 11 is served until the
// match flow's player records are built.
static uint32_t dbAbilityWord(const PlayerObject *player, int32_t w)
{
    if (!s_dbBound)
        return 0;
    const PlayerAttrBlock *b = dbSquadPlayerAttrBlock(player->team & 1, player->squadSlot, 0);
    if (!b || w < 1 || w > 11)
        return 0;
    if (w <= 9)
        return b->w[w - 1];
    if (w == 11)
        return dbFieldGet(b, DB_F_HEIGHT) << 26;
    return 0;
}

// The database of an install's data set, read and unpacked as the game
// reads it (with the data set's key) and bound.
static bool dbFromInstall(const char *install, std::vector<uint8_t> *image)
{
    std::string dir = std::string(install) + "/dat/";
    std::vector<uint32_t> record;
    std::vector<uint8_t> block;
    std::string why = "no 0_TEXT.AFS";
    if (toolAfsOpen(dir, "0_TEXT.AFS", &record)) {
        why = "the database file is missing";
        if (toolAfsReadFile(DB_FILE_DATABASE & 0xffff, &block)) {
            FsCipherSchedule sched;
            bool keyed = fsCipherReadSetting((dir + "DATASET.INI").c_str(), &sched);
            why.clear();
            fsBlockUnpack(block.data(), block.size(), keyed ? &sched : nullptr, image, &why);
        }
    }
    sysCriShutdown();
    const char *err = nullptr;
    if (!why.empty() || !dbImageBind(image->data(), image->size(), &err)) {
        std::fprintf(stderr, "match_runner: %s%s: %s\n", dir.c_str(), "0_TEXT.AFS",
                     !why.empty() ? why.c_str() : err ? err : "refused");
        return false;
    }
    return true;
}

// The cache file of the generated database: named after this program's
// build (its size and time), so a rebuilt generator never meets an image
// of an older one.  Empty when there is no cache folder.
static std::string dbCachePath()
{
    struct stat exe;
    const char *xdg = std::getenv("XDG_CACHE_HOME"), *home = std::getenv("HOME");
    std::string dir = xdg && *xdg ? std::string(xdg) : home && *home ? std::string(home) + "/.cache" : "";
    if (dir.empty() || stat("/proc/self/exe", &exe) != 0)
        return "";
    dir += "/touchline";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    char name[96];
    std::snprintf(name, sizeof name, "/runner-db-%u-%lld-%lld.bin", unsigned(DB_GEN_DEFAULT_SEED),
                  (long long)exe.st_size, (long long)exe.st_mtime);
    return dir + name;
}

static bool readWhole(const std::string &path, std::vector<uint8_t> *out)
{
    FILE *f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    out->clear();
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        out->insert(out->end(), buf, buf + n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

// The generated database: from the cache when an image there binds (the
// binder checks it whole), else generated and written to the cache through
// a temporary file, so a run killed half-way leaves no half image.
static bool dbGenerated(std::vector<uint8_t> *image)
{
    std::string cache = dbCachePath();
    if (!cache.empty() && readWhole(cache, image) && dbImageBind(image->data(), image->size()))
        return true;
    DbGenOutput db;
    if (!dbGenerate(DB_GEN_DEFAULT_SEED, &db))
        return false;
    *image = std::move(db.image);
    if (!dbImageBind(image->data(), image->size()))
        return false;
    if (!cache.empty()) {
        std::string tmp = cache + "." + std::to_string(getpid());
        FILE *f = std::fopen(tmp.c_str(), "wb");
        bool ok = f && std::fwrite(image->data(), 1, image->size(), f) == image->size();
        ok = f && std::fclose(f) == 0 && ok;
        if (!ok || std::rename(tmp.c_str(), cache.c_str()) != 0)
            std::remove(tmp.c_str());
    }
    return true;
}

// The motion catalogue as mkdata makes it, built once per process and
// installed into the fixed banks.
static bool motionsInstall()
{
    static std::vector<MotContentFile> files;
    static bool built = false;
    std::string err;
    if (!built) {
        if (!motBuildContent(&files, &err)) {
            std::fprintf(stderr, "match_runner: the motion catalogue did not build: %s\n", err.c_str());
            return false;
        }
        built = true;
    }
    for (int bank : {0, 1, 2, 3, 7}) {
        for (const MotContentFile &f : files) {
            if (f.fileId != motFixedBankFile(bank))
                continue;
            char msg[160];
            if (motBankInstall(bank, f.bytes.data(), f.bytes.size(), msg, sizeof msg) != 0) {
                std::fprintf(stderr, "match_runner: motion bank %d: %s\n", bank, msg);
                return false;
            }
        }
    }
    return true;
}

static void flowInstall()
{
    static const MtFlowService flow = {nullptr, nullptr, nullptr, nullptr, nullptr,
                                       nullptr, dbAbilityWord, nullptr, nullptr};
    mtFlowServiceSet(&flow);
}

bool runnerSetup(const RunnerSetup &opt)
{
    standinResetAll();
    standin.logOn = false;  // the runner prints its own trace
    standinCameraSwitchInstall();
    bool hz50 = opt.fps == 50;
    gameSettings.frameRate = static_cast<uint8_t>(opt.fps);
    gameSettings.frameRateMode = hz50 ? 1 : 0;
    gameSettings.speedDivisor = hz50 ? 213.0f : 256.0f;
    gameSettings.ballDragDivisor = hz50 ? 2654905.25f : 4551266.0f;
    gameSettings.ballLiftDivisor = hz50 ? 1100000.0f : 1400000.0f;
    gameSettings.rollDivisorBase = hz50 ? 120.0f : 160.0f;
    gameSettings.matchType = 0;
    matchSetup.fastPlay = static_cast<uint8_t>(opt.fast);

    static std::vector<uint8_t> image;
    static bool loaded = false;
    if (!loaded) {
        s_dbBound = opt.install ? dbFromInstall(opt.install, &image) : dbGenerated(&image);
        loaded = true;
    }
    if (!s_dbBound) {
        std::fprintf(stderr, "match_runner: the %s database did not bind\n", opt.install ? "install's" : "generated");
        return false;
    }
    for (int side = 0; side < 2; side++) {
        const char *name = dbTeamName(opt.fixture.team[side], 0);
        s_teamNames[side] = name ? name : (side ? "Away" : "Home");
    }
    flowInstall();
    if (opt.motions && !motionsInstall())
        return false;

    std::memset(actPadMatchOptions, 0, sizeof actPadMatchOptions);
    motActorsCreate();
    if (opt.motions)
        for (PlayerObject &p : motPlayers)
            motStart(p.motion.get(), 0, 0.0f);
    mtPadSlotsReset();
    mtActionStatesInstallDefaults();
    for (int side = 0; side < 2; side++) {
        float sign = side ? -1.0f : 1.0f;
        for (int pos = 0; pos < 11; pos++) {
            PlayerObject *p = &motPlayers[1 + side * 11 + pos];
            p->posX = sign * s_shape442[pos][0];
            p->posZ = sign * s_shape442[pos][1];
            p->facing = p->aimDir;
            p->targetX = p->posX;
            p->targetZ = p->posZ;
            p->squadSlot = static_cast<uint8_t>(pos);
        }
    }
    // The set-up stand-in binds both sides to their squads and installs the
    // venue of our content (stadium 0, day, dry): the ball asks it for the
    // boards, the weather and the pitch.
    if (!standinMatchSetup(opt.fixture)) {
        std::fprintf(stderr, "match_runner: the venue data did not install\n");
        return false;
    }
    for (int id = 1; id <= 22; id++)
        actRatingsCache(&motPlayers[id]);
    matchState.lastTouchers[0] = MT_NO_ACTOR;

    sysRandomSeed(RANDOM_CHANNEL_MATCH, opt.seed);
    mtRandomSeedTake();
    mtPhaseClear();
    mtPhaseStandInSet(nullptr);
    return true;
}

void runnerActorsShow()
{
    for (PlayerObject &p : motPlayers)
        p.motion->live = 1;
}

static void standInFrame()
{
    mtMatchUpdate();
    PlayerObject *holder = nullptr;
    if (ballObject.state == BALL_HANDS && matchState.ballHolderId >= 1 && matchState.ballHolderId <= 22)
        holder = &motPlayers[matchState.ballHolderId];
    ballStepReal(holder, 1);
}

void runnerPhaseStandIn(int on) { mtPhaseStandInSet(on ? standInFrame : nullptr); }
