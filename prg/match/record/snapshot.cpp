// The match snapshot: the record table, save, restore and the state hash
// with its per-record breakdown.
#include "prg/match/record/highlight.h"
#include "prg/match/record/replay_ring.h"
#include "prg/match/rules/period_end.h"
#include "prg/match/rules/shootout.h"
#include "prg/match/record/snapshot.h"
#include "prg/match/core/set_piece_bytes.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "core/heap.h"
#include "prg/data/team_sheet.h"
#include "prg/match/act/act.h"
#include "prg/match/core/actors.h"
#include "prg/match/ball/ball.h"
#include "prg/match/ball/boards.h"
#include "prg/match/present/fade.h"
#include "prg/match/present/flags.h"
#include "prg/match/present/goal_presentation.h"
#include "prg/match/record/hash.h"
#include "prg/match/present/look.h"
#include "prg/match/core/match.h"
#include "prg/match/people/people.h"
#include "prg/match/record/match_random.h"
#include "prg/match/ball/goal_net.h"
#include "prg/match/netplay/net_sync.h"
#include "prg/match/people/pads.h"
#include "prg/match/core/records.h"
#include "prg/match/record/replay_kind.h"
#include "prg/match/restart/restart.h"
#include "prg/match/restart/setpiece.h"
#include "prg/match/restart/throwin.h"
#include "prg/match/restart/wall.h"
#include "prg/match/rules/rules.h"
#include "prg/match/present/sound.h"
#include "prg/match/people/squad.h"
#include "prg/match/record/state_blocks.h"
#include "prg/match/record/stats.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_ai_support.h"
#include "prg/match/services/svc_camera.h"
#include "prg/match/services/svc_gfx.h"
#include "prg/match/services/svc_model.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

// ---------------------------------------------------------------------------
// Live bytes.

#define SPAN(Type, field, kinds) \
    {uint16_t(offsetof(Type, field)), uint16_t(sizeof(Type::field)), kinds, 0}
#define SPAN_TO(Type, first, last, kinds) \
    {uint16_t(offsetof(Type, first)), uint16_t(offsetof(Type, last) - offsetof(Type, first)), kinds, 0}

enum : uint8_t { K_ALL = 7, K_1 = 2, K_0_2 = 5 };

// The training hooks' data words, the training scenes' word, the training
// scene byte and the byte after it.  (The handler slots live in
// MatchHandlers, which is never copied.)
static const MtLiveSpan s_matchStateLive[] = {
    SPAN(MatchState, trainingControlData, K_ALL),
    SPAN(MatchState, trainingInputData, K_ALL),
    SPAN(MatchState, trainingWord, K_ALL),
    SPAN(MatchState, trainingScene, K_ALL),
    SPAN(MatchState, actor0Active, K_ALL),
};

// The training block up to restartPrompt (in kind 1 only up to the drill:
// the retry takes the settings after it from the snapshot), restartPrompt
// with the pause byte and its opener, the ring's own switch, the match
// flow's quit request and the frame-interval request its teardown puts
// back; in kind 1 also the frame-rate set and the fields before matchOption.
static const MtLiveSpan s_settingsLive[] = {
    SPAN_TO(GameSettings, trainingKind, trainingSetting0, K_ALL),
    SPAN_TO(GameSettings, trainingSetting0, restartPrompt, K_0_2),
    SPAN(GameSettings, restartPrompt, K_ALL),
    SPAN(GameSettings, paused, K_ALL),
    SPAN(GameSettings, pauseOpener, K_ALL),
    SPAN(GameSettings, snapshotRing, K_ALL),
    SPAN(GameSettings, leaveToFrontEnd, K_ALL),
    SPAN_TO(GameSettings, savedFrameInterval, hudSetupBytes, K_ALL),
    SPAN_TO(GameSettings, lookOptionDefault, matchOption, K_1),
};

// The byte the venue loader is handed.
static const MtLiveSpan s_setupLive[] = {
    SPAN(MatchSetup, lookCondition, K_ALL),
};

// The ball's model slots.
static const MtLiveSpan s_ballLive[] = {
    SPAN_TO(BallObject, model, active, K_ALL),
};

// Which port drives which slot: the first five bytes of each slot, kept
// unless the controllers come from the snapshot.
#define PAD_LIVE(i) {uint16_t(sizeof(PadSlot) * (i)), 5, K_ALL, 1}
static const MtLiveSpan s_padSlotLive[] = {
    PAD_LIVE(0), PAD_LIVE(1), PAD_LIVE(2), PAD_LIVE(3), PAD_LIVE(4), PAD_LIVE(5), PAD_LIVE(6), PAD_LIVE(7),
};

// ---------------------------------------------------------------------------
// Records kept by services and records restored through their owners.

static void modelsSave(void *dst)
{
    MtModelSnap *m = static_cast<MtModelSnap *>(dst);
    for (int32_t a = 0; a < MOT_ACTOR_COUNT; a++)
        mtMdl.snapshotSave(a, &m[a]);
}
static void modelsRestore(const void *src, int32_t kind, int32_t)
{
    const MtModelSnap *m = static_cast<const MtModelSnap *>(src);
    for (int32_t a = 0; a < MOT_ACTOR_COUNT; a++)
        if (m[a].hasModel)
            mtMdl.snapshotRestore(a, &m[a], kind);
}

static void teamSettingsSave(void *dst) { mtFlow.teamSettingsSave(static_cast<MtTeamSettingsSnap *>(dst)); }
static void teamSettingsRestore(const void *src, int32_t, int32_t keepControllers)
{
    if (keepControllers)
        mtFlow.teamSettingsRestore(static_cast<const MtTeamSettingsSnap *>(src));
}

static void phaseRestore(const void *src, int32_t, int32_t) { mtPhaseRestore(static_cast<const uint8_t *>(src)); }

// The restart record, then motion bank 4 brought to the taker's set the
// restored match had (MatchState is restored before this row).
static void restartRestore(const void *src, int32_t, int32_t)
{
    std::memcpy(&mtRestartState, src, sizeof mtRestartState);
    mtTakerMotionsRestore();
}

// Motion bank 5, the scenes' set (the period end's, the shoot-out's, the
// foul and injury scenes'): the scenes load it themselves and no record
// keeps which set it holds, so the snapshot takes it from the bank.  A
// restore brings the bank back to it; a bank left as later frames loaded it
// would let the restored match's scenes find their set already there.
struct SceneBankSnap {
    uint32_t loadedFile;   // 0: the bank held nothing
    uint32_t wantedFile;   // the file given to the bank, for a load still to come
};
enum { SCENE_BANK = 5 };

static void sceneBankSave(void *dst)
{
    SceneBankSnap *b = static_cast<SceneBankSnap *>(dst);
    b->loadedFile = motIsBankLoaded(SCENE_BANK) ? motGetBankFile(SCENE_BANK) : 0;
    b->wantedFile = motGetBankWantedFile(SCENE_BANK);
}
static void sceneBankRestore(const void *src, int32_t, int32_t)
{
    const SceneBankSnap *b = static_cast<const SceneBankSnap *>(src);
    bool holds = motIsBankLoaded(SCENE_BANK) && motGetBankFile(SCENE_BANK) == b->loadedFile;
    if (b->loadedFile == 0 ? motIsBankLoaded(SCENE_BANK) != 0 : !holds) {
        motFreeBank(SCENE_BANK);
        if (b->loadedFile != 0) {
            motSetBankFile(SCENE_BANK, b->loadedFile);
            motLoadBank(SCENE_BANK);
        }
    }
    motSetBankFile(SCENE_BANK, b->wantedFile);
}

static void cameraSave(void *dst) { mtCam.snapshotSave(static_cast<MtCameraSnap *>(dst)); }
static void cameraRestore(const void *src, int32_t, int32_t)
{
    mtCam.snapshotRestore(static_cast<const MtCameraSnap *>(src));
}

static void highlightSave(void *dst) { mtGfx.highlightSave(static_cast<MtHighlightSnap *>(dst)); }
static void highlightRestore(const void *src, int32_t, int32_t)
{
    mtGfx.highlightRestore(static_cast<const MtHighlightSnap *>(src));
}

// ---------------------------------------------------------------------------
// The table, in snapshot order.  A record joins the snapshot and the hash
// with one row here (or, from another library, with mtStateBlockAdd).

#define ROW(name, rec) {name, &(rec), uint32_t(sizeof(rec)), 0, nullptr, 0, nullptr, nullptr}
#define ROW_F(name, rec, flags) {name, &(rec), uint32_t(sizeof(rec)), flags, nullptr, 0, nullptr, nullptr}
#define ROW_LIVE(name, rec, spans) \
    {name, &(rec), uint32_t(sizeof(rec)), 0, spans, uint8_t(sizeof(spans) / sizeof(spans[0])), nullptr, nullptr}
#define ROW_SVC(name, Type, n, flags, save, restore) \
    {name, nullptr, uint32_t(sizeof(Type) * (n)), flags, nullptr, 0, save, restore}

static const MtRecordRow s_before[] = {
    // the seed travels in the entry's header
    ROW_F("matchRandomSeed", matchRandomSeed, MT_REC_NO_SNAP),
    ROW_LIVE("MatchState", matchState, s_matchStateLive),
    ROW_LIVE("GameSettings", gameSettings, s_settingsLive),
    ROW("PlayerObject", motPlayers),
    {"MotionInstance", motInstances, uint32_t(sizeof(MotionInstance) * MOT_ACTOR_COUNT), 0, nullptr, 0, nullptr,
     nullptr},
    ROW_SVC("ModelObject", MtModelSnap, MOT_ACTOR_COUNT, 0, modelsSave, modelsRestore),
    ROW("AiSupportMoveTarget", mtAiSupMoveTarget),   // the AI's records follow (registered)
};

static const MtRecordRow s_after[] = {
    ROW_LIVE("BallObject", ballObject, s_ballLive),
    ROW("RestartPlaced", mtRestartPlaced),
    {"RestartState", &mtRestartState, uint32_t(sizeof mtRestartState), 0, nullptr, 0, nullptr, restartRestore},
    ROW("ThrowInState", mtThrowIn),
    ROW("WallState", mtWall),
    ROW("SetPieceContext", mtSetPiece),
    ROW("PadShared", mtPadShared),
    ROW("TeamTactics", g_teamTactics),
    ROW("TeamSheet", g_teamSheet),
    ROW("TeamStyle", g_teamStyle),   // the team's style row, filled at the set-up
    ROW("MatchSquadIds", g_matchSquadIds),   // the squads as taken from the database
    ROW("SetPieceBytes", mtSetPieceBytes),
    ROW("MatchPlayerRecord", mtPlayerRecords),
    ROW("BallNetState", ballNetState),
    ROW("ballInNet", ballInNet),
    ROW_F("BallNetNodes", ballNetNodes, MT_REC_NO_HASH),   // velocities and flags; positions below
    ROW("BallNetVertices", ballNetVertices),
    ROW("BallNetStrips", ballNetStrips),
    ROW_LIVE("PadSlot", mtPadSlots, s_padSlotLive),
    ROW("PadMatchOptions", actPadMatchOptions),
    ROW_SVC("TeamSettings", MtTeamSettingsSnap, 1, 0, teamSettingsSave, teamSettingsRestore),
    {"ScenePhaseStep", &mtPhaseState, uint32_t(sizeof mtPhaseState), 0, nullptr, 0, nullptr, phaseRestore},
    // the engine's small records: HUD requests (with the out-of-play kind),
    // sound hooks, fade, the input copy and sticks, the pitch, the looks
    ROW("MatchFlags", matchFlags),
    ROW("MatchSoundHooks", matchSoundHooks),
    ROW("MatchFade", matchFade),
    ROW("MatchPadInput", matchPadInput),
    ROW("PadSticks", mtPadSticks),
    ROW("ballPitchFlags", ballPitchFlags),
    ROW("LookRecords", mtLookRecords),
    ROW("ReplaySpeed", mtReplaySpeed),
    ROW("ReplayKind", rplKindState),
    ROW("GoalPresentation", mtGoalPresentation),   // the goal's assist, read by the statistics
    ROW("PeopleRecords", mtPeople),   // foul scene, substitution scene, swap queues, saved injury
    ROW("MatchStats", matchStats),
    // the camera director's CameraState: the kick-off waits on it and the
    // view angle turns the sticks, so the hash reads it too
    ROW_SVC("Camera", MtCameraSnap, 1, MT_REC_SVC_HASH, cameraSave, cameraRestore),
    ROW_SVC("Highlight", MtHighlightSnap, 1, 0, highlightSave, highlightRestore),
    ROW("BoneCheck", motBoneCheck),
    ROW("MatchRules", matchRules),
    ROW_LIVE("MatchSetup", matchSetup, s_setupLive),
    ROW("NetMatch", netMatch),   // network synchronisation: schedule, job, tracking, smoothing
    // the end of a period, the shoot-out and the highlights (ring, clips, store, presentation)
    ROW_SVC("SceneBank", SceneBankSnap, 1, 0, sceneBankSave, sceneBankRestore),
    ROW("PeriodEnd", mtPeriodEnd),
    ROW("ShootoutState", mtShootout),
    ROW("HighlightStore", mtHighlights),
    ROW("HighlightShow", mtHighlightShow),
    // the replay ring lives in the shell's storage: its row's place is
    // filled in by mtRecordRows
    {"ReplayRing", nullptr, uint32_t(sizeof(ReplayRing)), 0, nullptr, 0, nullptr, nullptr},
    ROW("ReplayCursor", rplCursor),
    ROW("ReplayCarry", rplCarry),
    ROW("ReplayPlayback", rplPlay),
    ROW("BallOrientation", ballOrientation),
    ROW("HighlightClips", mtHighlightClips),
};

enum : int32_t {
    N_BEFORE = int32_t(sizeof s_before / sizeof s_before[0]),
    N_AFTER = int32_t(sizeof s_after / sizeof s_after[0]),
    ROWS_MAX = N_BEFORE + MT_STATE_BLOCKS_MAX + N_AFTER,
};
static_assert(int32_t(ROWS_MAX) <= int32_t(MT_HASH_PARTS_MAX));

const MtRecordRow *mtRecordRows(int32_t *count)
{
    static MtRecordRow rows[ROWS_MAX];
    int32_t n = 0;
    for (const MtRecordRow &r : s_before)
        rows[n++] = r;
    int32_t blocks = 0;
    const MtStateBlock *b = mtStateBlocks(&blocks);
    for (int32_t i = 0; i < blocks; i++) {
        uint8_t flags = b[i].hashOnly ? MT_REC_NO_SNAP : b[i].snapOnly ? MT_REC_NO_HASH : 0;
        rows[n++] = MtRecordRow{b[i].name, b[i].data, b[i].size, flags, nullptr, 0, nullptr, nullptr};
    }
    for (const MtRecordRow &r : s_after) {
        rows[n] = r;
        if (!r.data && !r.save)
            rows[n].data = rplRing();
        n++;
    }
    *count = n;
    return rows;
}

// ---------------------------------------------------------------------------
// The hash.

static const uint64_t FNV_BASIS = 0xcbf29ce484222325ull;

static uint64_t fnv(uint64_t h, const void *data, uint32_t n)
{
    const uint8_t *p = static_cast<const uint8_t *>(data);
    for (uint32_t i = 0; i < n; i++) {
        h ^= p[i];
        h *= 0x100000001b3ull;
    }
    return h;
}

// The breakdown's hash: the same mixing over 8-byte words (the tail byte
// by byte), several times faster; the restore check takes it every frame.
static uint64_t fnvWords(uint64_t h, const void *data, uint32_t n)
{
    const uint8_t *p = static_cast<const uint8_t *>(data);
    uint32_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        h ^= w;
        h *= 0x100000001b3ull;
    }
    return fnv(h, p + i, n - i);
}

// The breakdown is taken every frame by the restore check, twice over each
// frame it checks, and most of the bytes it reads are as they were at the
// last call: the highlight clips do not change between highlights, the
// replay ring changes from its write point on.  Each record's bytes are kept
// with the hash state at the end of every chunk, and the hash goes on from
// the last chunk before the first byte that differs.  Chunks end on words,
// so the result is the same word-wise hash over the whole record; the keys
// are the bytes themselves, so any record may land in any entry.
enum : uint32_t { HASH_CHUNK = 4096 };
static_assert(HASH_CHUNK % 8 == 0);

struct HashPartCache {
    uint32_t  size;    // bytes kept
    bool      kept;    // bytes and states hold an earlier call's record
    uint8_t  *bytes;
    uint64_t *after;   // after[c]: the hash state at the end of chunk c
};
static HashPartCache s_hashPartCache[MT_HASH_PARTS_MAX];

static bool hashPartCacheFit(HashPartCache &c, uint32_t n)
{
    if (c.bytes && c.size == n)
        return true;
    std::free(c.bytes);
    std::free(c.after);
    uint32_t chunks = (n + HASH_CHUNK - 1) / HASH_CHUNK;
    c.bytes = static_cast<uint8_t *>(std::malloc(n ? n : 1));
    c.after = static_cast<uint64_t *>(std::malloc(sizeof(uint64_t) * (chunks ? chunks : 1)));
    c.size = n;
    c.kept = false;
    if (c.bytes && c.after)
        return true;
    std::free(c.bytes);
    std::free(c.after);
    c = HashPartCache{};
    return false;
}

static uint64_t fnvWordsKept(HashPartCache &c, const void *data, uint32_t n)
{
    if (!hashPartCacheFit(c, n))
        return fnvWords(FNV_BASIS, data, n);
    const uint8_t *p = static_cast<const uint8_t *>(data);
    uint32_t chunks = (n + HASH_CHUNK - 1) / HASH_CHUNK;
    uint64_t h = FNV_BASIS;
    uint32_t k = 0;
    for (; c.kept && k < chunks; k++) {
        uint32_t at = k * HASH_CHUNK, len = n - at < HASH_CHUNK ? n - at : HASH_CHUNK;
        if (std::memcmp(p + at, c.bytes + at, len) != 0)
            break;
        h = c.after[k];
    }
    for (; k < chunks; k++) {
        uint32_t at = k * HASH_CHUNK, len = n - at < HASH_CHUNK ? n - at : HASH_CHUNK;
        h = fnvWords(h, p + at, len);
        c.after[k] = h;
        std::memcpy(c.bytes + at, p + at, len);
    }
    c.kept = true;
    return h;
}

// The hash's copy of a record whose bytes it reads with changes or from a
// service.
constexpr uint32_t kHashScratch = sizeof(MatchState) > sizeof(MotionInstance) * MOT_ACTOR_COUNT
                                      ? sizeof(MatchState)
                                      : sizeof(MotionInstance) * MOT_ACTOR_COUNT;

static bool hashed(const MtRecordRow &r)
{
    bool service = !r.data && r.save && (r.flags & MT_REC_SVC_HASH) && r.size <= kHashScratch;
    return (r.data || service) && !(r.flags & MT_REC_NO_HASH);
}

// Presentation fields kept inside hashed records: the turf emitter's
// previous positions and the look-at's fade and angles.  The drawing writes
// them, the match never reads them, so the hash sees them as zero and a
// match hashes the same with or without the drawing.
struct HashSkip {
    const void *rec;
    uint16_t    offset, size, stride, count;
};
static const HashSkip s_hashSkip[] = {
    {&matchState, uint16_t(offsetof(MatchState, turfPrevBall)),
     uint16_t(sizeof matchState.turfPrevBall + sizeof matchState.turfPrevActors), 0, 1},
    {motInstances, uint16_t(offsetof(MotionInstance, lookWeight)), 1, uint16_t(sizeof(MotionInstance)),
     MOT_ACTOR_COUNT},
    {motInstances, uint16_t(offsetof(MotionInstance, lookKind)), 2, uint16_t(sizeof(MotionInstance)),
     MOT_ACTOR_COUNT},
    {motInstances, uint16_t(offsetof(MotionInstance, lookYaw)), 16, uint16_t(sizeof(MotionInstance)),
     MOT_ACTOR_COUNT},
};
static_assert(offsetof(MatchState, turfPrevActors) == offsetof(MatchState, turfPrevBall) + 12);
static_assert(offsetof(MotionInstance, lookPendingKind) == offsetof(MotionInstance, lookKind) + 1);
static_assert(offsetof(MotionInstance, eyeValue) == offsetof(MotionInstance, lookYaw) + 12);

// The bytes of a row as the hash reads them.
static const void *hashView(const MtRecordRow &r)
{
    alignas(8) static uint8_t scratch[kHashScratch];
    if (!r.data) {
        // A service's record (hashed() has checked its size): its share as
        // the snapshot would copy it.
        std::memset(scratch, 0, r.size);
        r.save(scratch);
        return scratch;
    }
    bool copied = false;
    for (const HashSkip &k : s_hashSkip) {
        if (k.rec != r.data || r.size > sizeof scratch)
            continue;
        if (!copied)
            std::memcpy(scratch, r.data, r.size);
        copied = true;
        for (uint32_t i = 0; i < k.count; i++)
            std::memset(scratch + k.offset + i * k.stride, 0, k.size);
    }
    return copied ? scratch : r.data;
}

uint64_t mtStateHash()
{
    int32_t n = 0;
    const MtRecordRow *rows = mtRecordRows(&n);
    uint64_t h = FNV_BASIS;
    for (int32_t i = 0; i < n; i++)
        if (hashed(rows[i]))
            h = fnv(h, hashView(rows[i]), rows[i].size);
    return h;
}

void mtStateHashParts(MtHashParts *out)
{
    int32_t n = 0;
    const MtRecordRow *rows = mtRecordRows(&n);
    out->count = 0;
    for (int32_t i = 0; i < n; i++) {
        if (!hashed(rows[i]))
            continue;
        out->name[out->count] = rows[i].name;
        out->hash[out->count] = fnvWordsKept(s_hashPartCache[out->count], hashView(rows[i]), rows[i].size);
        out->count++;
    }
}

int32_t mtHashPartsDiff(const MtHashParts *a, const MtHashParts *b, char *buf, uint32_t size)
{
    int32_t differ = 0;
    uint32_t used = 0;
    if (size)
        buf[0] = 0;
    int32_t n = a->count < b->count ? a->count : b->count;
    for (int32_t i = 0; i < n; i++) {
        if (a->hash[i] == b->hash[i] && a->name[i] == b->name[i])
            continue;
        const char *sep = differ ? ", " : "";
        differ++;
        for (const char *s : {sep, a->name[i]})
            for (; *s && used + 1 < size; s++)
                buf[used++] = *s;
        if (size)
            buf[used] = 0;
    }
    return differ + (a->count > b->count ? a->count - b->count : b->count - a->count);
}

// ---------------------------------------------------------------------------
// Save and restore.

static bool copied(const MtRecordRow &r) { return !(r.flags & MT_REC_NO_SNAP); }

uint32_t mtSnapshotSize()
{
    int32_t n = 0;
    const MtRecordRow *rows = mtRecordRows(&n);
    uint32_t bytes = sizeof(MatchSnapshot);
    for (int32_t i = 0; i < n; i++)
        if (copied(rows[i]))
            bytes += (rows[i].size + 3u) & ~3u;
    return bytes;
}

MatchSnapshot *mtSnapshotCreate()
{
    uint32_t size = mtSnapshotSize();
    void *p = memCalloc(1, size);
    if (!p)
        p = std::calloc(1, size);
    return static_cast<MatchSnapshot *>(p);
}

void mtSnapshotFree(MatchSnapshot *snap)
{
    if (memAreaOfPointer(snap) != MEM_AREA_NONE)
        memFree(snap);
    else
        std::free(snap);
}

void mtSnapshotSave(MatchSnapshot *entry, int32_t kind)
{
    entry->inUse = 1;
    entry->seed = matchRandomSeed;
    int32_t n = 0;
    const MtRecordRow *rows = mtRecordRows(&n);
    uint8_t *out = reinterpret_cast<uint8_t *>(entry + 1);
    for (int32_t i = 0; i < n; i++) {
        const MtRecordRow &r = rows[i];
        if (!copied(r))
            continue;
        if (!(r.flags & MT_REC_KIND2_ONLY) || kind == MT_SNAP_KIND_FREE) {
            if (r.save)
                r.save(out);
            else
                std::memcpy(out, r.data, r.size);
        }
        out += (r.size + 3u) & ~3u;
    }
    entry->bytes = uint32_t(out - reinterpret_cast<uint8_t *>(entry + 1));
}

static bool spanKept(const MtLiveSpan &sp, int32_t kind, int32_t keepControllers)
{
    return (sp.kinds >> kind & 1) && !(sp.whenKeep && keepControllers);
}

// A plain row: its live spans are set aside, the record copied in, the
// spans put back.
static void restoreRow(const MtRecordRow &r, const uint8_t *src, int32_t kind, int32_t keepControllers)
{
    if (r.restore) {
        r.restore(src, kind, keepControllers);
        return;
    }
    uint8_t *dst = static_cast<uint8_t *>(r.data);
    uint8_t kept[512];
    uint32_t at = 0;
    for (uint8_t s = 0; s < r.liveCount; s++)
        if (spanKept(r.live[s], kind, keepControllers) && at + r.live[s].size <= sizeof kept) {
            std::memcpy(kept + at, dst + r.live[s].offset, r.live[s].size);
            at += r.live[s].size;
        }
    std::memcpy(dst, src, r.size);
    at = 0;
    for (uint8_t s = 0; s < r.liveCount; s++)
        if (spanKept(r.live[s], kind, keepControllers) && at + r.live[s].size <= sizeof kept) {
            std::memcpy(dst + r.live[s].offset, kept + at, r.live[s].size);
            at += r.live[s].size;
        }
}

static bool heldMotion(uint16_t id) { return id >= 1482 && id <= 1505; }

int32_t mtSnapshotRestore(MatchSnapshot *entry, int32_t kind, int32_t keepControllers)
{
    if (!entry || !entry->inUse)
        return 0;
    mtRandomSeedSet(entry->seed);
    int32_t n = 0;
    const MtRecordRow *rows = mtRecordRows(&n);
    const uint8_t *in = reinterpret_cast<const uint8_t *>(entry + 1);
    for (int32_t i = 0; i < n; i++) {
        const MtRecordRow &r = rows[i];
        if (!copied(r))
            continue;
        if (!(r.flags & MT_REC_KIND2_ONLY) || kind == MT_SNAP_KIND_FREE)
            restoreRow(r, in, kind, keepControllers);
        in += (r.size + 3u) & ~3u;
    }
    // The sides' goals and cards are rebuilt from the restored event log,
    // so the counts and the log they were read from agree.
    mtStatsRecount();
    // An actor caught in a held special motion waits for its bank with
    // the model passes off (mtSnapshotMotionHoldStep).
    SnapshotRing *ring = mtSnapshotRingGet();
    for (int32_t a = 0; a < MOT_ACTOR_COUNT; a++)
        if (ring && heldMotion(motInstances[a].motionId)) {
            ring->motionHold = 1;
            mtMdl.enable(0);
        }
    // Four HUD request bits (the HUD's show and refresh, the radar, the
    // markers): the HUD takes them at its next poll and redraws.  The goal
    // net gets no extra cloth step here: its nodes travel with the
    // snapshot, and a step now would put the cloth a frame ahead of the
    // match it was saved with.
    mtReqHudRefresh();
    mtReqRadarDirty();
    mtReqMarkerRefresh();
    return 1;
}
