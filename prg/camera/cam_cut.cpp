// Mode 28, the cut director of the substitution scene: a list of one or two
// shots chosen for the request, its side and the stadium's layout, each a
// preset framing a player of the change or a fixed path near the benches,
// played in turn.  The scene raises the sub-state to 1 once its actors are
// in place; until then the director waits.
#include "prg/camera/cam_event.h"

#include "prg/camera/cam_director.h"
#include "prg/camera/cam_match.h"
#include "prg/camera/cam_pending.h"
#include "prg/data/fixture.h"
#include "prg/match/people/people.h"
#include "prg/match/record/match_random.h"
#include "prg/motion/actor.h"

namespace {

// Values of camState.subState. CUT_START is entered again for the second shot, while CUT_CHOOSE
// builds the list once.
enum : uint8_t { CUT_WAIT, CUT_CHOOSE, CUT_START, CUT_RUN };
enum : uint8_t { NO_PLAYER = 255 };
constexpr float kWalkedOn = 400.0f;
constexpr uint32_t kMirrorX = 2;

// The list and its index live in camEvents, so they last from one call of the director to the
// next.
CamCutState &cut() { return camEvents.cut; }
int32_t r(int32_t n) { return mtRandom(n); }

// List codes for class 0: 3 or 4 for side 1, 1 or 2 for side 0.
uint8_t endRule(uint8_t side) { return side ? (r(2) == 1 ? 4 : 3) : (r(2) == 1 ? 2 : 1); }
// Like endRule for side 1, but side 0 gets 2 without a draw, so the number of random draws depends
// on the side.
uint8_t shortRule(uint8_t side) { return side ? (r(2) == 1 ? 4 : 3) : 2; }
uint8_t threeWay() { return uint8_t(8 + r(3)); }
// Codes 11 to 15 for n = 5. With n = 6 the extra draw gives 17, since 16 is skipped.
uint8_t fiveWay(int32_t n)
{
    int32_t a = r(n);
    return a > 4 ? 17 : uint8_t(11 + a);
}
uint8_t fiveOrSix() { return r(2) == 1 ? 6 : 5; }
uint8_t pick(const uint8_t *codes, int32_t n) { return codes[r(n)]; }

// Gives 14, 15 or 18 by stadium alone; side and class play no part. Code 14 has no case of its own
// in camCutListBuild and lands in its default.
uint8_t codeForState4(uint8_t st)
{
    switch (st) {
    case 4: case 7: case 15: case 16: case 21: return r(2) == 0 ? 15 : 14;
    case 18: case 27: return r(2) == 0 ? 15 : 18;
    case 12: case 14: case 19: case 20: case 22: return 15;
    default: return st > 27 ? 15 : (r(2) == 0 ? 14 : 18);
    }
}

// Class 1 of the stadiums whose side-1 change draws one of four codes.
uint8_t sideFourWay(uint8_t side)
{
    static const uint8_t kCodes[4] = {7, 8, 9, 10};
    return side ? pick(kCodes, 4) : fiveOrSix();
}

// Expects c to be 0, 1 or 2, which camCutChooseList ensures; whatever isn't 0 or 1 is handled as
// 2. The stadium groups differ in which codes can be drawn, and the order inside a table decides
// which code a given draw yields.
uint8_t codeForClass(uint8_t st, uint8_t c, uint8_t side)
{
    static const uint8_t kFour[4] = {12, 14, 15, 17}, kTwelve[3] = {11, 12, 13}, kFive[5] = {11, 12, 13, 14, 15},
                         kEighteen[5] = {11, 12, 13, 15, 17}, kNineteen[4] = {11, 12, 13, 15},
                         kTwentyOne[5] = {11, 12, 13, 15, 14}, kTwentyTwo[5] = {11, 12, 13, 15, 17},
                         kFifteen[2] = {8, 10}, kSixteen[3] = {8, 10, 9};
    switch (st) {
    case 0: case 1: case 3: case 9:
        if (c == 0) return endRule(side);
        if (c == 1) return side ? threeWay() : (st == 9 ? 6 : fiveOrSix());
        // Drawing from the first three entries leaves code 17 out for stadiums 0 and 3.
        return pick(kFour, st == 0 || st == 3 ? 3 : 4);
    case 4: case 7: case 24:
        if (c == 0) return endRule(side);
        if (c == 1) return side ? threeWay() : fiveOrSix();
        return fiveWay(st == 4 ? 5 : 6);
    case 8: case 13: case 23: case 26:
        if (c == 0) return shortRule(side);
        if (c == 1) return sideFourWay(side);
        return fiveWay(st == 13 || st == 26 ? 5 : 6);
    case 12:
        if (c == 0) return shortRule(side);
        if (c == 1) return side ? 8 : fiveOrSix();
        return pick(kTwelve, 3);
    case 14:
        if (c == 0) return endRule(side);
        if (c == 1) return side ? threeWay() : 6;
        return pick(kFive, 5);
    case 15: case 16:
        if (c == 0) return shortRule(side);
        if (c == 1) return side ? (st == 15 ? pick(kFifteen, 2) : pick(kSixteen, 3)) : 6;
        return pick(kFive, 5);
    case 18: case 27:
        if (c == 0) return endRule(side);
        if (c == 1) return side ? threeWay() : fiveOrSix();
        return pick(kEighteen, 5);
    case 19: case 20:
        if (c == 0) return side ? 4 : 2;
        if (c == 1) return side ? 10 : 6;
        return pick(kNineteen, 4);
    case 21: case 22:
        if (c == 0) return shortRule(side);
        if (c == 1) return side ? threeWay() : 6;
        return pick(st == 21 ? kTwentyOne : kTwentyTwo, 5);
    default:   // 2, 5, 6, 10, 11, 17, 25
        if (c == 0) return endRule(side);
        if (c == 1) return sideFourWay(side);
        return fiveWay(st == 5 || st == 17 ? 5 : 6);
    }
}

// The camera paths of the path shots.
const CamKeyDef kPath19[2] = {{{1210, -345, 5190}, {-4185, -288, 21331}, 1375.0f, 0.0f},
                              {{1210, -345, 5190}, {-4185, -288, 21331}, 1375.0f, 1.0f}};
const CamKeyDef kPath10[2] = {{{-1725, -272, 8867}, {18413, -1192, 9777}, 1767.5f, 0.0f},
                              {{-1727, -272, 8927}, {18427, -1191, 8580}, 1767.5f, 1.0f}};
const CamKeyDef kPath20[2] = {{{-63, -394, 10033}, {-4039, 1287, -30345}, 1025.0f, 0.0f},
                              {{126, -394, 10005}, {-11546, 1287, -28852}, 1025.0f, 1.0f}};
const CamKeyDef kPath11[2] = {{{576, -109, 9924}, {-5547, -1636, 1185}, 1630.0f, 0.0f},
                              {{340, -108, 10095}, {-5223, -1635, 991}, 1630.0f, 1.0f}};
const CamKeyDef kPath21[2] = {{{-369, -861, 7595}, {-558, 3858, 17324}, 530.0f, 0.0f},
                              {{-369, -861, 7595}, {-558, 3858, 17324}, 530.0f, 1.0f}};
// The first two keys share their points and differ only in the third value, so the view holds
// still in place until 0.52 and moves after that.
const CamKeyDef kPath15[3] = {{{368, -163, 9562}, {-25611, -7290, -20822}, 915.0f, 0.0f},
                              {{368, -163, 9562}, {-25611, -7290, -20822}, 1203.8f, 0.52f},
                              {{359, -163, 9584}, {-26917, -9692, -5061}, 1492.5f, 1.0f}};
const CamKeyDef kPath17[2] = {{{58, -964, 9770}, {2697, 5162, -21073}, 2290.0f, 0.0f},
                              {{58, -964, 9770}, {6719, 16110, -15917}, 1255.0f, 1.0f}};
const CamKeyDef kPath23[3] = {{{-596, -131, 9899}, {3022, -1762, -169}, 1320.0f, 0.0f},
                              {{-596, -131, 9899}, {6098, -1762, 1553}, 1320.0f, 0.5f},
                              {{-605, -130, 9905}, {9863, -2874, 9787}, 1320.0f, 1.0f}};
const CamKeyDef kPath24[2] = {{{-710, -451, 8334}, {22019, 118, 32312}, 860.0f, 0.0f},
                              {{-860, -451, 8334}, {22010, 106, 32556}, 860.0f, 1.0f}};

// A shot that follows a fixed set of keys. shotStart finds the row by type, so a type should stand
// in one row only, and not in kPresets as well, because that table is searched first.
struct CutPath {
    uint16_t type;
    const CamKeyDef *keys;
    int32_t count;
    uint8_t mirrorSide1;   // side 1 sees the path with x negated
    uint8_t mirror;        // always seen with x negated
};
// Type 25 reuses the keys of type 24 with x negated, and type 20 is negated for side 1 only.
const CutPath kPaths[] = {
    {19, kPath19, 2, 0, 0}, {10, kPath10, 2, 0, 0}, {20, kPath20, 2, 1, 0}, {11, kPath11, 2, 0, 0},
    {21, kPath21, 2, 0, 0}, {15, kPath15, 3, 0, 0}, {17, kPath17, 2, 0, 0}, {23, kPath23, 3, 0, 0},
    {24, kPath24, 2, 0, 0}, {25, kPath24, 2, 0, 1},
};

// A shot framed on a player through a match camera preset. Type 2, for example, gets a range from
// 600 up to 999.
struct CutPreset {
    uint16_t type;
    uint8_t  preset;
    int16_t  range, spread;   // range + r(spread); spread 0 draws nothing
    float    lag;
};
const CutPreset kPresets[] = {
    {1, 0, 600, 200, 0.3f},    {2, 14, 600, 400, 0.6f},   {3, 14, 2000, 400, 0.6f}, {4, 11, 1000, 400, 0.8f},
    {13, 9, 800, 200, 0.6f},   {5, 4, 600, 400, 0.5f},    {6, 4, 600, 400, 0.5f},   {7, 11, 1000, 400, 0.5f},
    {8, 10, 1200, 200, 0.5f},  {9, 6, 1200, 0, 0.6f},     {12, 14, 1600, 200, 0.5f}, {14, 3, 1200, 200, 0.5f},
    {16, 4, 1600, 200, 0.5f},  {22, 28, 970, 0, 0.5f},
};

// The focus of a shot: its actor taken modulo 23, player 1 for 255.
uint8_t focusOf(uint16_t param) { return param == NO_PLAYER ? 1 : uint8_t(param % MOT_ACTOR_COUNT); }

// Masked to 0 or 1, as the result indexes the two-sided arrays of the input.
uint8_t sideOf(const CamCutInput &in) { return in.side & 1; }

// Starts a shot from whichever table holds its type. A type in neither table, such as the 0 of an
// unused list entry, only resets the match camera.
void shotStart(const CamCutShot &shot, uint8_t side)
{
    camMatchReset();
    for (const CutPreset &p : kPresets) {
        if (p.type != shot.type)
            continue;
        float range = float(p.range + (p.spread ? mtRandom(p.spread) : 0));
        // The preset comes first, and the row's focus, range and lag are then applied on top of
        // it.
        camMatchStartPreset(p.preset);
        camMatchClearBits(CAML_PITCH);
        camMatchSetFocus(focusOf(shot.param));
        camMatchSetRange(range);
        camMatchSetLag(p.lag);
        return;
    }
    for (const CutPath &p : kPaths) {
        if (p.type != shot.type)
            continue;
        uint32_t mirror = p.mirror || (p.mirrorSide1 && side == 1) ? kMirrorX : 0;
        // For a path, param goes to the script call and doesn't name a focus player. The call
        // takes the index of the last key, hence count - 1.
        camMatchScriptDefault(p.count - 1, p.keys, mirror, shot.param);
        camMatchShakeEx(0.85f, 0.5f, 0);
        // Also sets clipTime back to 0, so the clip begins with the shot.
        camMatchStartMotion(CAM_CLIP_PATH);
        camSetClipPlay(1);
        return;
    }
}

// Frame limits are measured on the scene's own counter, not from the start of the shot. Type 5
// ends by position: with the first script point at z 9000, the player has to pass 8600. Other
// types have no end here and stay on.
bool shotOver(const CamCutShot &shot, const CamCutInput &in)
{
    switch (shot.type) {
    case 5: return motPlayers[focusOf(camMatchFocusAt(0))].posZ > in.firstPointZ - kWalkedOn;
    case 6: case 9: return in.frame > 180;
    case 7: case 11: return in.frame > 192;
    case 10: return in.frame > 210;
    default: return false;
    }
}

uint8_t shotRun(const CamCutInput &in)
{
    CamCutState &s = cut();
    const CamCutShot &shot = s.shots[s.index < CAM_CUT_SHOTS ? s.index : CAM_CUT_SHOTS - 1];
    bool over;
    uint8_t result;
    if (shot.type == 19) {
        // Type 19 ends on the update's own result, so the update must run first. The other types
        // are tested before the camera moves on.
        result = camMatchUpdate();
        over = result != 0;
    } else {
        over = shotOver(shot, in);
        result = camMatchUpdate();
    }
    // The next shot starts on the following call, and this call still returns the old shot's
    // result. The last shot in the list just keeps running. Types that can end are listed with a
    // second shot after them; an end rule for a single-shot type would step on to the empty entry.
    if (over && s.index + 1 < CAM_CUT_SHOTS) {
        s.index = uint8_t(s.index + 1);
        camState.subState = CUT_START;
    }
    return result;
}

}  // namespace

uint8_t camCutChooseList(const CamCutInput &in)
{
    uint8_t st = in.stadium, side = sideOf(in);
    // Request state 4 is settled first and ignores class and count.
    if (in.requestState == 4)
        return codeForState4(st);
    if (st > 27)
        return 12;
    // A non-zero count for the side overrides the class and selects class 0.
    uint8_t c = in.count[side] != 0 ? 0 : in.cls;
    if (c > 2)
        return 12;
    return codeForClass(st, c, side);
}

void camCutListBuild(uint8_t code, const CamCutInput &in)
{
    uint8_t side = sideOf(in);
    uint16_t p1 = in.players[side][0], p2 = in.players[side][1];
    // Zeroed, so a single-shot list leaves its second entry as type 0.
    CamCutShot list[CAM_CUT_SHOTS] = {};
    auto one = [&](uint16_t t, uint16_t v) { list[0] = {t, v}; };
    auto two = [&](uint16_t t, uint16_t v, uint16_t t2, uint16_t v2) {
        list[0] = {t, v};
        list[1] = {t2, v2};
    };
    switch (code) {
    // Side 1 gets a single preset shot, side 0 a path followed by a preset. Codes 5 and 7 below
    // also share a case and split by side.
    case 1: case 3: side ? one(12, p1) : two(10, 480, 8, in.players[0][0]); break;
    case 2: two(11, 210, 8, p1); break;
    case 4: one(13, p1); break;
    case 5: case 7: side ? one(16, p2) : one(14, in.players[0][1]); break;
    case 6: two(6, p2, 15, 204); break;
    case 8: one(1, p2); break;
    case 9: one(22, p2); break;
    case 10: one(23, 420); break;
    case 11: two(5, p2, 2, p1); break;
    case 12: one(20, 300); break;
    case 13: one(2, p1); break;
    case 15: two(9, p1, 2, p1); break;
    case 16: one(21, p1); break;
    // The same path for both sides, mirrored for side 1 by choosing type 25.
    case 17: one(side ? 25 : 24, 300); break;
    case 18: one(3, p1); break;
    default: one(4, p1); break;
    }
    for (int32_t i = 0; i < CAM_CUT_SHOTS; i++)
        cut().shots[i] = list[i];
    // Must go back to 0 with each new list, or the director would start at the shot where the last
    // scene stopped.
    cut().index = 0;
}

void camCutInputRead(CamCutInput *in)
{
    const MtSubScene &s = mtPeople.sub;
    *in = CamCutInput{};
    in->requestState = s.requestState;
    in->cls = s.scriptIndex;
    in->side = s.featuredSide;
    // Sides without a pair keep 255, which focusOf turns into player 1.
    for (int32_t side = 0; side < 2; side++)
        in->players[side][0] = in->players[side][1] = NO_PLAYER;
    // The scene's pairs: an incoming player and the one he replaces.
    for (int32_t k = 1; k >= 0; k--) {
        if (s.pair[k].level < 0)
            continue;
        uint8_t side = s.pair[k].side & 1;
        // Pair k owns actors 2k and 2k + 1, so pair 1 reads entries 2 and 3.
        in->players[side][0] = s.actors[2 * k];
        in->players[side][1] = s.actors[2 * k + 1];
    }
    in->frame = s.frame;
    in->firstPointZ = s.script[0].z;
    in->stadium = matchSetup.stadium;
}

// Returns 0 while waiting or for an unknown sub-state, otherwise the result of the match camera's
// update.
uint8_t camCutDirector()
{
    if (camState.subState < CUT_CHOOSE || camState.subState > CUT_RUN)
        return 0;
    CamCutInput in;
    // Read again on every call, because the end tests in shotOver need the current frame.
    camCutInputRead(&in);
    // The steps fall through: choosing, starting and the first update happen in one call, so no
    // frame passes without a shot. When a later call finds CUT_START, set by shotRun, it skips the
    // choice and starts the shot at the new index.
    if (camState.subState == CUT_CHOOSE) {
        camCutListBuild(camCutChooseList(in), in);
        camState.subState = CUT_START;
    }
    if (camState.subState == CUT_START) {
        shotStart(cut().shots[cut().index], sideOf(in));
        camState.subState = CUT_RUN;
    }
    return shotRun(in);
}
