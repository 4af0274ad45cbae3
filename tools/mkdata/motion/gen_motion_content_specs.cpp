// Motion content: the reach of the foot strikes, the clip spec of each id
// from its catalogue row, the special types' specs and the packs, and the
// banks and files the generator writes.
#include "tools/mkdata/motion/gen_motion_content.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>

#include "prg/match/act/act_plan_list.h"
#include "prg/motion/motion.h"
#include "prg/motion/motion_files.h"
#include "prg/motion/pose.h"
#include "tools/mkdata/motion/gen_motion_catalogue.h"
#include "tools/mkdata/motion/gen_motion_content_local.h"

// ---------------------------------------------------------------------------
// Reach of the foot strikes met above the ground: the height (contact-track
// y) at which the foot meets the ball at the key frame, for the clips the
// planners choose by the ball's height.  Every other kick and touch meets a
// ground ball at its centre (y -28) and every other volley at knee height.
//
// - A ball above the knee mark (96) that is not also 96 above 231's contact
//   is met with 231 (and its high-ball kin, which take a ball up to 232):
//   their contact at 232 - 96 = 136 makes the two bands meet.  264 and 262
//   take a ball from 64 above to 48 below their contact, from the knee up.
// - 244, 245 and 263 are chosen from the knee mark up and take a ball up to
//   32 below their contact: at 128 they take it from the knee mark (96).
// - 970 and 242 take the ball above that band (970 from 40 above to 74
//   below its contact, 242 up to 32 above it); 242 is chosen for a ball more
//   than 96 above 244's contact, so its contact sits there (224).  969 is the
//   nearer of it and 262 or 245 by height, between them.
// - The ground strike 772 gives way to 499 for a ball 40 lower and to 948 for
//   one 40 higher; 766 to 499 for a ball 32 lower; 805 to 466 for a ball more
//   than 128 higher.
// - The volleys are told apart by height: 674, 678 and 677 (451 and 953 are
//   the turned 678 and 677); the running volleys 710, 758, 767 and 770 (with
//   780) between 128 and 496; the body strikes 714 above 720; the side
//   volleys 802-807; the jumping side volleys 277, 278 and 276.  (Of the
//   volley family chosen by height, 763 meets the ball at the head and 772
//   above the ground ball; the others keep their own reach.)  716 and 722,
//   the close body strikes chosen by 714's and 720's height, meet the ball
//   where those do.
// - The strikes of the overhead table meet the ball of their height class:
//   785 and 783 below 100, 786 and 788-790 from 100 to 230, 791 and 793
//   (and 787) from 230 to 330.
// - The first-time contacts (158-179, 359, 800, 868-871) are planned for a
//   ball above 144 that is at most 48 above the contact and within 52 of it
//   at the meeting; a ball more than 40 below the first choice goes to the
//   low contacts 174-176.  The first choices, their refinements and turns
//   meet it at 264 and the low contacts at 176, so that together they take
//   every ball from 144 to 312 (head height and above is the headers').
//   The run-on contacts follow the same split: 158-160 at 264 and their low
//   replacements 161-163 at 176 (161, the running volley's fallback for a
//   ball more than 64 below 767's or 770's contact, meets it there too).
namespace {

struct StrikeReach {
    uint16_t id;
    int16_t  y;
};
const StrikeReach kStrikeReach[] = {
    {231, -136}, {233, -136}, {225, -136}, {230, -136}, {232, -136}, {240, -136}, {241, -136},
    {737, -136}, {244, -128}, {245, -128}, {263, -128}, {264, -136}, {262, -136}, {503, -136},
    {969, -232}, {970, -300}, {242, -224},
    {772, -90},  {499, -40},  {948, -150}, {766, -110}, {466, -200},
    {674, -80},  {678, -160}, {677, -240}, {451, -160}, {953, -240},
    {710, -140}, {758, -190}, {767, -240}, {770, -300}, {780, -300},
    {714, -250}, {715, -250}, {716, -250}, {720, -130}, {721, -130}, {722, -130},
    {802, -110}, {806, -170}, {807, -230}, {803, -290}, {804, -350},
    {277, -300}, {278, -370}, {276, -440},
    {165, -264}, {166, -264}, {167, -264}, {168, -264}, {169, -264}, {170, -264}, {171, -264},
    {172, -264}, {173, -264}, {177, -264}, {178, -264}, {179, -264}, {359, -264}, {800, -264},
    {868, -264}, {869, -264}, {870, -264}, {871, -264}, {174, -176}, {175, -176}, {176, -176},
    {158, -264}, {159, -264}, {160, -264}, {161, -176}, {162, -176}, {163, -176},
    {785, -60},  {783, -60},  {786, -110}, {788, -170}, {789, -170}, {790, -170},
    {791, -290}, {793, -290}, {787, -290},
};

}  // namespace

int16_t motStrikeReachY(uint16_t id)
{
    for (const StrikeReach &r : kStrikeReach)
        if (r.id == id)
            return r.y;
    return 0;
}

// ---------------------------------------------------------------------------
// Catalogue lookups.

MotClipSpec motSpecFor(uint16_t id)
{
    MotClipSpec s;
    s.id = id;
    if (id >= MOT_ID_GENERIC_FIRST && id <= MOT_ID_GENERIC_LAST) {
        s.arch = MA_SCENE;
        s.end = MC_ENDLOOP;
        s.travelPart = 0.35f;
        for (const MotGenericRow &g : kMotGenericCatalogue)
            if (g.id == id)
                s.maxFrame = g.maxFrame;
        return s;
    }
    if (id >= MOT_ID_EDIT_FIRST) {
        s.arch = id == 1508 || id == 1509 || id == 1507 ? MA_STAND : MA_SCENE;
        s.end = id == 1507 || id == 1508 || id == 1509 ? MC_LOOP : MC_FREE;
        for (const MotGenericRow &g : kMotEditCatalogue)
            if (g.id == id)
                s.maxFrame = g.maxFrame;
        return s;
    }
    static std::map<uint16_t, const MotCatRow *> index;
    if (index.empty())
        for (const MotCatRow &r : kMotCatalogue)
            index[r.id] = &r;
    auto it = index.find(id);
    if (it == index.end())
        return s;
    const MotCatRow &r = *it->second;
    s.arch = r.arch;
    s.end = r.end;
    s.maxFrame = r.maxFrame;
    s.contactAt = r.contactAt;
    s.follow = r.follow;
    s.kind = r.kind;
    s.reachY = motStrikeReachY(id);
    // The dribble's run-on touches meet a ball the runner comes onto, and so
    // do the running contact kicks that keep the run their start aimed: their
    // foot reaches the ball exactly at the contact, so an eased swing would
    // stand the foot in the path of a ball rolling at the kicker the frame
    // before and the contact pass's body test would knock it away first.
    s.swingThrough = id == 77 || id == 78 || id == 80 || id == 82 || id == 83 || id == 85 || id == 87 ||
                     actStartSpeedMotionListed(id);
    s.planned = actPlanMotionListed(id);
    // The walking turns from rest step round and end standing: the walk
    // after them sets off from rest at its own pace.  Ending on the walking
    // speed instead, the walk would take up a pace nobody planned (none from
    // rest) and he would tread on the spot.
    if (id == 1118 || id == 1120)
        s.travelPart = 0.5f;
    // The jogs of movement kind 3 (4352) must reach frame 38 inside their
    // loop (the shoot-out kicker restarts them there; a closing celebration
    // starts 1034 there), and a solo performance waits for one cue phase per
    // loop while the runner crosses a 1280-deep band (at half rate a loop of
    // n clip frames covers 34 n units): 24-frame strides, the loop being the
    // second (frames 24-48).
    if (id == MOT_ID_SUB_WALK_LONG || id == MOT_ID_SPECIAL_CYCLE)
        s.cycles = 2;
    // The running turn 196 spreads its turn over the clip (turnStep is the
    // turn over the frame count - 2) while its runner keeps the heading he
    // had and speeds up to half as much again as his run: at a standing
    // clip's second, a marker turning behind his man sprinted a second the
    // wrong way.  The callers reach frame 14 of it.
    if (id == MOT_ID_STAND_SHORT)
        s.frames = 22;
    // The flick kick 608 is a dribbler's trick started from his run, and it
    // moves him at its own pace.  Its start asks for a run speed of at most
    // 90 % of the clip's base speed (and 1024 below the contact run speed)
    // over the clip's travel from frame 0 to the contact at 16, and takes
    // the first fitting start of frames 6, 4, 2 and 0 (10 frames to the
    // contact first).  With a standing kick's base (2048) and steps that
    // speed allowed a ball some 28 units from the foot only: a ball rolling
    // ahead of a runner never came that near, and he ran past it.  At a
    // sprinter's base the start takes a ball up to about 150 units ahead of
    // the foot for a runner near his top speed (the contact run speed then
    // being the limit), and the steps make the clip cover that distance in
    // the 10 frames from frame 6: full steps up to frame 6 (counted by the
    // plan, not played from that start) and 115/255 of the base from there,
    // about the pace of the ball he runs up to, so his foot meets it at the
    // contact and carries it to the flick at frame 19.  The clip's travel
    // is fixed and the plan gives only an upper limit: from frame 6 the foot
    // meets a ball some 100-150 units ahead; a slower runner's limit (about
    // 90 at the floor) starts the flick without meeting the ball, and the
    // earlier starts 4, 2 and 0 (taken when frame 6 fails on height or a
    // contest) carry the foot 215-350 units, past any ball the plan takes.
    if (id == MOT_ID_FLICK_KICK) {
        s.baseSpeed = 8448;
        s.runInFrames = 6;
        s.runStep = 115;
    }
    return s;
}

// The run-up shots 3 and 16: the clip time of the contact and the pace of
// the run up to it.
const int      kRunUpContact = 40;
const uint16_t kRunUpSpeed   = 4480;

// Special action types: the facts the restart states ask of each.
MotClipSpec motSpecialSpec(int type)
{
    MotClipSpec s;
    s.arch = MA_GENERIC;
    s.end = MC_FREE;
    s.planned = actPlanSpecialTypeListed(type);
    auto set = [&](MotArch a, MotEnd e, int maxF, int contact, uint16_t follow) {
        s.arch = a, s.end = e, s.maxFrame = maxF, s.contactAt = contact, s.follow = follow;
    };
    const uint16_t R = MC_FOLLOW_REST, N = MC_FOLLOW_NONE;
    switch (type) {
    case 0: case 2: set(MA_KICK, MC_END, 16, 16, R), s.holdContact = true; break;   // placed as the style kicks
    case 3: case 16:
        // The run-up shots: the plain free-kick taker stands 768 units
        // behind the ball (no run-up is measured for him), and his clip
        // alone carries him there: a run at a steady pace up to the key
        // frame, where his foot meets the ball, and no travel after it, so
        // that the run-up measured for a style-1 taker, taken at the
        // clip's end, is the one he runs.
        set(MA_KICK, MC_END, kRunUpContact, kRunUpContact, type == 3 ? R : N);
        s.family = 4;
        s.frames = kRunUpContact + 10;
        s.baseSpeed = kRunUpSpeed;
        s.runStep = 255;
        s.travelPart = float(kRunUpContact) / float(s.frames);
        break;
    case 1: case 4: case 13: case 14: case 18:
        // The set-piece style kicks: the taker is placed by the contact
        // point at the clip's end and meets the ball at the key frame.
        set(MA_KICK, MC_END, 28, 10, R);
        s.holdContact = true;
        break;
    case 8: set(MA_KICK, MC_END, 28, -1, R), s.family = 1; break;   // the partner's run over the ball
    case 22: case 19: set(MA_KICK, MC_END, 8, -1, N); break;
    case 5: case 23: case 24: set(MA_RUN, MC_END, 0, -1, R); break;
    case 6: case 7: case 57: set(MA_RUN, MC_LOOP, -1, -1, N); break;
    case 9: set(MA_RECEIVE, MC_END, -1, -1, N); break;
    case 17: set(MA_RECEIVE, MC_END, -1, -1, R); break;
    case 10: case 11: case 12: case 28: case 32: case 36: case 37: case 38: case 39: case 40:
    case 45: case 46: case 50:
        set(MA_STAND, MC_LOOP, 34, -1, N); break;
    case 15: set(MA_RUN, MC_END, 40, -1, N), s.family = 2; break;   // the run-up the kick 14 follows
    case 26: set(MA_RUN, MC_END, 40, -1, N); break;
    case 27: case 54: set(MA_RUN, MC_ENDLOOP, -1, -1, N); break;
    case 20: case 21: case 62: set(MA_HANDS, MC_END, -1, -1, N); break;
    case 25: set(MA_KICK, MC_END, 30, -1, N); break;
    case 55: set(MA_KICK, MC_FREE, -1, -1, N); break;
    case 29: case 33: set(MA_HEADER, MC_END, 12, -1, N); break;
    case 34: case 63: set(MA_TURN, MC_END, 2, -1, N); break;
    case 42: set(MA_TURN, MC_END, -1, -1, R); break;
    case 35: set(MA_KICK, MC_END, 14, 14, R); break;
    case 41: set(MA_SCENE, MC_LOOP, -1, -1, N); break;
    case 43: set(MA_SCENE, MC_END, -1, -1, N); break;
    case 44: case 47: case 48: case 49: set(MA_STAND, MC_ENDLOOP, 0, -1, N); break;
    case 51: set(MA_DIVE, MC_END, -1, -1, N); break;
    case 52: set(MA_DIVE, MC_END, -1, -1, R); break;
    case 53: set(MA_DIVE, MC_END, 25, -1, R); break;   // ends past frame 20; landing at count - 5
    case 56: set(MA_STAND, MC_END, 0, -1, N); break;
    case 58: set(MA_HANDS, MC_ENDLOOP, -1, -1, N); break;
    case 59: case 60: set(MA_THROW, MC_END, -1, -1, R); break;
    case 61: set(MA_THROW, MC_END, 12, -1, R); break;
    default: break;
    }
    return s;
}

// The types each pack maps, one clip apiece: the restart states tell the
// playing action apart by its clip, so no two types may share one.
std::vector<int> motPackTypes(int set)
{
    if (set == 46 || set == 47)   // corners
        return {0, 26, 57, 11, 12, 23, 24, 1, 3, 4, 13, 18, 15, 14, 16, 17, 27};
    if (set >= 48 && set <= 56) {   // free kicks, one pack per taker style
        // Every free kick: the passes 0 and 2, the kick 6 that follows 7,
        // the partner's receive 9, his wait 10 and short touch 17, and the
        // wall's loops 28/32, their entries 29/33 and its turn 34.
        std::vector<int> types = {0, 2, 6, 7, 9, 10, 17, 28, 29, 32, 33, 34};
        // The style's own: the taker's wait (11 or 12), his styled pass (23
        // or 24), run-up and styled kicks, and the partner's plays (5, 8).
        std::vector<int> own;
        switch (set) {
        case 56: own = {11, 23, 27, 3, 22, 8}; break;       // style 1
        case 51: own = {12, 5}; break;                      // style 2: the short touch
        case 52: own = {12, 24, 18, 5, 8}; break;           // style 3
        case 49: own = {12, 24, 1, 5, 8}; break;            // style 4
        case 50: own = {12, 24, 13, 27, 5, 8}; break;       // style 5
        case 53: own = {12, 24, 4, 27, 5, 8}; break;        // style 6
        case 54: own = {12, 24, 15, 14, 5, 8}; break;       // style 7
        default: own = {11, 23, 27, 3, 16, 8}; break;       // style 0 (48; 55 is no style's)
        }
        types.insert(types.end(), own.begin(), own.end());
        return types;
    }
    if (set == 57 || set == 58)   // goal kicks
        // 23 and 24: the taker's pass from the spot; 36-39: the four idles
        // the waiting players choose from during a goal kick.
        return {19, 20, 21, 11, 23, 24, 36, 37, 38, 39};
    if (set == 59)                // kick-off and the waits
        return {35, 40, 41, 42, 43, 44, 36, 37, 38, 39, 45, 46};
    if (set >= 60 && set <= 62)   // penalties and the shoot-out
        return {11, 56, 12, 26, 27, 54, 55, 25, 47, 48, 49, 50, 51, 52, 53};
    if (set == 63)                // throw-ins
        return {58, 61, 62, 63, 59, 60};
    return {};
}

// ---------------------------------------------------------------------------
// Files.

namespace {

// The celebration style sets of the group pose (kind 2) and the queue poses
// (kinds 10-13).
bool isPoseSet(int set) { return set == 72 || set == 73 || set == 112 || set == 115 || set == 117; }

// The ceremony's walk-out set: the walks carry their walkers (a gait
// whose pose repeats every `stride` frames, so the set's loop points jump
// between like poses), the idle 1446 stands, and the team-photo sets' pose
// clips carry no travel of their own (the placed photo's walk-ins are given
// theirs below).
constexpr uint32_t STYLE_WALK_OUT = 65658, STYLE_PHOTO_PLACED = 65656;
constexpr uint32_t STYLE_PHOTO_ONE_SPOT_A = 65654, STYLE_PHOTO_ONE_SPOT_B = 65655;

// Clips of the other sets that the ceremony plays past a given frame: a
// loop point, a restart or a turn window lies there, so the clip must run
// at least that far (the frame named plus a step), or the loop would never
// fire and the clip would play out instead.
struct EntranceReach {
    uint32_t file;
    uint16_t clip;
    uint16_t frames;
};
const EntranceReach kEntranceReach[] = {
    {65653, 1447, 272}, {65653, 1448, 272}, {65653, 1449, 272},   // > 269: 30
    {65661, 1456, 198}, {65661, 1457, 312}, {65661, 1458, 174}, {65661, 1459, 230},
    {65663, 1448, 272},                                           // > 269: 30
    {65665, 1444, 260}, {65665, 1445, 136}, {65665, 1447, 264},
    {65659, 1443, 312}, {65659, 1445, 230},                       // the key player's restarts
};

void entranceReach(uint32_t file, MotClipSpec *s)
{
    for (const EntranceReach &r : kEntranceReach)
        if (r.file == file && r.clip == s->id && s->maxFrame < int(r.frames))
            s->maxFrame = r.frames;
}

// What each of the other sets' clips is, for the cut that plays it: the
// team rows stand and shuffle (65653's 1446-1449 walk at its slow row
// pace), the line-ups and the kick-off places wait in idles, the photos and
// the huddle hold their stances, the warm-up, the key player and the
// referee's kick-off gesture (the officials jog on the spot in 65665's
// 1445).  `reach` is the largest frame the set's routine reaches (a loop
// point, a restart, a turn window or a start), so the clip is longer; an
// end of MC_END is a clip the routine waits to finish.
enum { JOG_DRIFT = 96 };
enum EntranceLook : uint8_t { EL_IDLE, EL_WALK, EL_JOG, EL_STAND, EL_CROUCH, EL_HUDDLE, EL_GESTURE };
struct EntranceClips {
    uint32_t     file;
    uint16_t     first, last;
    EntranceLook look;
    MotEnd       end;
    int16_t      reach;
    uint8_t      cycles;   // strides of a walk or jog, so its loop jumps between like poses
};
const EntranceClips kEntranceClips[] = {
    // Team row, other styles: every clip starts over when finished; the
    // shuffles loop past 269 to 30 (six strides of 40 in between).
    {65653, 1434, 1445, EL_IDLE, MC_END, 150, 0},
    {65653, 1446, 1449, EL_WALK, MC_LOOP, 272, 7},
    // Photos: the one-spot sets hold their poses (the career's export
    // screen holds them for as long as it shows); the placed set's front
    // row (1439-1444, nearer the camera) crouches and its turns at frames
    // 138-149 lie inside the clips.
    {65654, 1434, 1438, EL_STAND, MC_LOOP, 120, 0},
    {65654, 1439, 1444, EL_CROUCH, MC_LOOP, 120, 0},
    {65655, 1434, 1438, EL_STAND, MC_LOOP, 120, 0},
    {65655, 1439, 1444, EL_CROUCH, MC_LOOP, 120, 0},
    {65656, 1434, 1438, EL_STAND, MC_END, 150, 0},
    {65656, 1439, 1444, EL_CROUCH, MC_END, 150, 0},
    // Huddle: both ring tables, held for the cut.
    {65657, 1434, 1455, EL_HUDDLE, MC_LOOP, 120, 0},
    // Key player: the seven gestures, and the four he restarts at 196,
    // 310, 172 and 228.
    {65659, 1434, 1440, EL_GESTURE, MC_LOOP, 150, 0},
    {65659, 1442, 1442, EL_GESTURE, MC_LOOP, 196, 0},
    {65659, 1443, 1443, EL_GESTURE, MC_LOOP, 310, 0},
    {65659, 1444, 1444, EL_GESTURE, MC_LOOP, 172, 0},
    {65659, 1445, 1445, EL_GESTURE, MC_LOOP, 228, 0},
    // The referee's kick-off cut.
    {65660, 1434, 1436, EL_GESTURE, MC_LOOP, 150, 0},
    // Team row, styles 2, 3, 6 and 7 and the clubs: idles in the row, the
    // listed ones restarting at 130, 270, 184, 196, 310, 172 and 228; 1443
    // ends and starts over.
    {65661, 1434, 1435, EL_IDLE, MC_LOOP, 150, 0},
    {65661, 1436, 1436, EL_IDLE, MC_LOOP, 130, 0},
    {65661, 1437, 1437, EL_IDLE, MC_LOOP, 150, 0},
    {65661, 1438, 1438, EL_IDLE, MC_LOOP, 270, 0},
    {65661, 1439, 1439, EL_IDLE, MC_LOOP, 184, 0},
    {65661, 1440, 1442, EL_GESTURE, MC_LOOP, 150, 0},
    {65661, 1443, 1443, EL_IDLE, MC_END, 150, 0},
    {65661, 1444, 1444, EL_IDLE, MC_LOOP, 150, 0},
    {65661, 1456, 1456, EL_IDLE, MC_LOOP, 196, 0},
    {65661, 1457, 1457, EL_IDLE, MC_LOOP, 310, 0},
    {65661, 1458, 1458, EL_IDLE, MC_LOOP, 172, 0},
    {65661, 1459, 1459, EL_IDLE, MC_LOOP, 228, 0},
    // Line-ups: 1434 is restarted by the row's advance (to 170 and to 60);
    // both sets' 1435 is held between 140 and 259 or jumped to 260, 65663's 1448
    // loops past 269.
    {65662, 1434, 1434, EL_IDLE, MC_END, 170, 0},
    {65662, 1435, 1435, EL_IDLE, MC_LOOP, 268, 0},
    {65662, 1436, 1447, EL_IDLE, MC_LOOP, 150, 0},
    {65663, 1434, 1434, EL_IDLE, MC_END, 150, 0},
    {65663, 1435, 1435, EL_IDLE, MC_LOOP, 268, 0},
    {65663, 1436, 1447, EL_IDLE, MC_LOOP, 150, 0},
    {65663, 1448, 1448, EL_IDLE, MC_LOOP, 272, 0},
    // Kick-off places: the idles are started at frame 16-55 and waited for.
    {65664, 1434, 1439, EL_IDLE, MC_END, 120, 0},
    // Warm-up: the pairs' drills end (started up to half their length
    // plus 80 in); the stretches loop past 129, 167, 257 and 133 and at 68
    // and 262; 1445 is the jog on the spot (strides of 58, its loop from
    // 133 back to 16 two of them).
    {65665, 1434, 1441, EL_GESTURE, MC_END, 200, 0},
    {65665, 1442, 1442, EL_GESTURE, MC_LOOP, 132, 0},
    {65665, 1443, 1443, EL_GESTURE, MC_LOOP, 170, 0},
    {65665, 1444, 1444, EL_GESTURE, MC_LOOP, 260, 0},
    {65665, 1445, 1445, EL_JOG, MC_LOOP, 162, 3},
    {65665, 1446, 1446, EL_GESTURE, MC_LOOP, 70, 0},
    {65665, 1447, 1447, EL_GESTURE, MC_LOOP, 264, 0},
};

// The placed photo's walk-ins: clips 1435-1440 back in over their first
// 64 frames (their bytes are written by entrancePhotoWalkIn).
enum { PHOTO_FIRST_WALK_IN = 1435, PHOTO_LAST_WALK_IN = 1440, PHOTO_WALK_IN_FRAMES = 64 };

void entranceLook(uint32_t file, MotClipSpec *s)
{
    for (const EntranceClips &e : kEntranceClips) {
        if (e.file != file || s->id < e.first || s->id > e.last)
            continue;
        static const MotArch arch[] = {MA_STAND, MA_WALK, MA_JOG, MA_POSE, MA_POSE, MA_POSE, MA_SCENE};
        static const MotPoseKind pose[] = {MP_STAND, MP_STAND, MP_STAND, MP_STAND, MP_CROUCH, MP_HUDDLE, MP_STAND};
        s->arch = arch[e.look];
        s->pose = pose[e.look];
        s->end = e.end;
        s->maxFrame = e.reach;
        s->cycles = e.cycles ? e.cycles : 1;
        s->travelPart = 1.0f;
        // Only the walks and the jog carry anybody; the gestures stand.  The
        // officials' jog on the spot drifts a metre or two in a warm-up.
        if (e.look != EL_WALK && e.look != EL_JOG)
            s->speedCap = 0;
        if (e.look == EL_JOG)
            s->speedCap = JOG_DRIFT;
        if (file == STYLE_PHOTO_PLACED && s->id >= PHOTO_FIRST_WALK_IN && s->id <= PHOTO_LAST_WALK_IN)
            s->walkIn = PHOTO_WALK_IN_FRAMES;
        return;
    }
}

void entranceSpec(uint32_t file, MotClipSpec *s)
{
    entranceLook(file, s);
    entranceReach(file, s);
    if (file == STYLE_PHOTO_PLACED || file == STYLE_PHOTO_ONE_SPOT_A || file == STYLE_PHOTO_ONE_SPOT_B)
        s->speedCap = 0;
    if (file != STYLE_WALK_OUT)
        return;
    int stride = 0;
    switch (s->id) {
    case 1434: case 1435: case 1450: stride = 64; break;              // loops at 64
    case 1436: case 1437: case 1438: case 1459: stride = 58; break;   // loops at 58
    case 1446:
        // The set's idle loops within its first 43 frames.
        s->arch = MA_STAND, s->speedCap = 0, s->maxFrame = 52;
        return;
    default: return;
    }
    // Whole strides, one more than the callers reach (the clip's tail
    // after its loop carries a walker the last steps to his place).  A
    // walker released from his loop near the line at the tunnel's mouth
    // has about 4,700 units (13 strides of 58 frames at ~6 a frame) to his
    // mark: the four walks 1436-1438 and 1459 are that long, so that no
    // released walker stops short in the middle of his cut.
    enum { RELEASED_WALK_STRIDES = 13 };
    int n = (s->maxFrame + 8 + stride - 1) / stride;
    if (stride == 58 && n < RELEASED_WALK_STRIDES)
        n = RELEASED_WALK_STRIDES;
    s->arch = MA_WALK;
    s->cycles = uint8_t(n < 2 ? 2 : n);
    s->maxFrame = stride * s->cycles - 8;
    s->travelPart = 1.0f;
}

// The walk-out set's gestures walk and its idle stands inside the loops
// its players keep (frames 0-64 and 0-43): their sync windows, in which the
// walk-out's phases are taken, lie inside those loops.
bool entranceWindow(uint32_t file, const MotClipSpec &s, MotClipSource *c, std::string *err)
{
    if (file != STYLE_WALK_OUT)
        return true;
    if (s.id == 1434 || s.id == 1435)
        c->record.syncStart = 0, c->record.syncEnd = 31;
    else if (s.id == 1446)
        c->record.syncStart = 0, c->record.syncEnd = 21;
    else
        return true;
    return motCheckClip(s, *c, err);
}

// The two team-photo sets that stand the whole side on one spot carry each
// player's place across his row in his pose clip (1434 + his slot): five
// in the placement's nearer row, six behind, about 70 cm apart.  In 65654
// the last two slots are played mirrored, so their places are stored
// mirrored.

void entrancePhotoPlace(uint32_t file, MotClipSource *c)
{
    enum { FRONT_ROW = 5, SLOTS = 11, SPACING = 180 };
    if ((file != STYLE_PHOTO_ONE_SPOT_A && file != STYLE_PHOTO_ONE_SPOT_B) || c->id < 1434 || c->id >= 1434 + SLOTS)
        return;
    int slot = c->id - 1434;
    bool front = slot < FRONT_ROW;
    float across = front ? float(slot) - 2.0f : float(slot - FRONT_ROW) - 2.5f;
    int16_t x = int16_t(across * float(SPACING));
    if (file == STYLE_PHOTO_ONE_SPOT_A && slot > 8)
        x = int16_t(-x);
    for (MotFileKey &k : c->keys)
        k.root[0] = int16_t(k.root[0] + x);
}

// The ceremony show's style sets: its routines start 1434-1442 at these
// frames and walk on when they end, so each is a gesture on the spot that
// ends, played on for a while past its start.
const uint16_t kShowStarts[] = {90, 70, 86, 34, 74, 90, 90, 86, 86};
enum { SHOW_FIRST = 1434, SHOW_PLAYED = 96 };

void showSpec(MotClipSpec *s)
{
    if (s->id < SHOW_FIRST || s->id >= SHOW_FIRST + int(sizeof kShowStarts / sizeof kShowStarts[0]))
        return;
    s->arch = MA_SCENE;
    s->end = MC_END;
    s->speedCap = 0;
    s->maxFrame = kShowStarts[s->id - SHOW_FIRST] + SHOW_PLAYED;
}

// The placed photo's walk-ins 1435-1440: the player faces the camera and
// backs in on walking legs from where he is placed to his mark over the
// clip's opening frames, then holds his pose there.  Backing (direction byte 128) takes the
// standing row away from the crouching one in front of it, never into it.
// The set's own walking speeds (x 0.35) and its slowed clip rate make each
// step between about 20 cm and 1.7 m long, so the rows keep their shape;
// the whole walk lies well inside the photo cut's six seconds, and the turn
// windows near frame 140 find the player standing.
void entrancePhotoWalkIn(uint32_t file, MotClipSource *c)
{
    enum { WALK_IN_BYTE = 24, BACKWARD = 128 };
    if (file != STYLE_PHOTO_PLACED || c->id < PHOTO_FIRST_WALK_IN || c->id > PHOTO_LAST_WALK_IN)
        return;
    // One {direction, speed} pair per two clip frames.
    for (size_t i = 0; 2 * i + 1 < c->disp.size(); i++) {
        bool walks = 2 * i < PHOTO_WALK_IN_FRAMES;
        c->disp[2 * i] = walks ? uint8_t(BACKWARD) : uint8_t(0);
        c->disp[2 * i + 1] = walks ? uint8_t(WALK_IN_BYTE) : uint8_t(0);
    }
}

bool buildBank(uint16_t first, uint16_t last, uint32_t seed, std::vector<MotClipSource> *clips, std::string *err,
               int set = -1, uint32_t entranceFile = 0, bool show = false)
{
    for (uint32_t id = first; id <= last; id++) {
        MotClipSpec s = motSpecFor(uint16_t(id));
        if (seed)
            s.seed = hash32(seed * 131u + id);
        if (isPoseSet(set))
            s.speedCap = 16;
        if (entranceFile)
            entranceSpec(entranceFile, &s);
        if (show)
            showSpec(&s);
        MotClipSource c;
        if (!motBuildClip(s, &c, err))
            return false;
        if (entranceFile && !entranceWindow(entranceFile, s, &c, err))
            return false;
        if (entranceFile) {
            entrancePhotoPlace(entranceFile, &c);
            entrancePhotoWalkIn(entranceFile, &c);
        }
        clips->push_back(std::move(c));
    }
    return true;
}

// A pack maps each of its types to one of the 18 ids, in list order.
bool buildPack(int set, std::vector<MotClipSource> *clips, std::vector<uint16_t> *map, std::string *err)
{
    map->assign(MOT_SPECIAL_TYPES, MOT_ID_NONE);
    std::vector<int> types = motPackTypes(set);
    if (types.size() > 18)
        return fail(err, uint16_t(1482 + 18), "special pack needs more than 18 clips");
    for (size_t i = 0; i < types.size(); i++) {
        int type = types[i];
        MotClipSpec s = motSpecialSpec(type);
        // The free-kick and corner run-ups 27 and 54 are stepped with no end
        // handling until the ball is within reach: there they loop.  The
        // penalty packs keep them as run-ups that end.
        if ((type == 27 || type == 54) && set < 60) {
            s.end = MC_LOOP;
            s.family = 3;   // the run-up turns toward the ball
        }
        uint16_t id = uint16_t(MOT_ID_SPECIAL_FIRST + i);
        if ((*map)[type] != MOT_ID_NONE)
            return fail(err, id, "special pack lists a type twice");
        (*map)[type] = id;
        s.id = id;
        s.seed = hash32(uint32_t(set) * 977u + id);
        MotClipSource c;
        if (!motBuildClip(s, &c, err))
            return false;
        clips->push_back(std::move(c));
    }
    return true;
}

}  // namespace

bool motBuildContent(std::vector<MotContentFile> *files, std::string *err)
{
    files->clear();
    const struct { int bank; uint16_t first, last; } fixed[] = {
        {0, 0, 540}, {1, 541, 1006}, {2, 1007, 1207}, {3, 1208, 1433}, {7, MOT_ID_EDIT_FIRST, MOT_ID_COUNT - 1},
    };
    for (const auto &f : fixed) {
        std::vector<MotClipSource> clips;
        if (!buildBank(f.first, f.last, 0, &clips, err))
            return false;
        files->push_back({motFixedBankFile(f.bank), f.bank, -1, motFileWrite(clips, {})});
    }
    for (int set = 0; set < MOT_SET_COUNT; set++) {
        std::vector<MotClipSource> clips;
        std::vector<uint16_t> map;
        int bank = 5;
        if (set >= MOT_PACK_FIRST && set <= MOT_PACK_LAST) {
            bank = 4;
            if (!buildPack(set, &clips, &map, err))
                return false;
        } else if (!buildBank(MOT_ID_GENERIC_FIRST, 1463, uint32_t(set) + 1, &clips, err, set)) {
            return false;
        }
        files->push_back({motSetFile(set), bank, set, motFileWrite(clips, map)});
    }
    for (uint32_t f = MOT_FILE_ENTRANCE_FIRST; f <= MOT_FILE_ENTRANCE_LAST; f++) {
        std::vector<MotClipSource> clips;
        if (!buildBank(MOT_ID_GENERIC_FIRST, 1463, f, &clips, err, -1, f))
            return false;
        files->push_back({f, 5, -1, motFileWrite(clips, {})});
    }
    for (uint32_t f = MOT_FILE_SHOW_FIRST; f <= MOT_FILE_SHOW_LAST; f++) {
        std::vector<MotClipSource> clips;
        if (!buildBank(MOT_ID_GENERIC_FIRST, 1463, f, &clips, err, -1, 0, true))
            return false;
        files->push_back({f, 5, -1, motFileWrite(clips, {})});
    }
    return true;
}
