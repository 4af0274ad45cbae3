// The crowd in the stands: six sections (0-2 follow side 0's crowd level,
// 3-5 side 1's), each playing short frame sequences chosen from the crowd
// ambience's mood, and the venue's per-frame hook that steps them, hands
// their frames to the scene objects and switches the crowd effects by the
// ambience's situation code.
#include "prg/camera/cam_director.h"
#include "prg/match/core/records.h"
#include "prg/scene/scene.h"
#include "prg/sound/sound.h"
#include "prg/venue/vn_local.h"

// Requests and playback meet in this array: the request functions write only the requested type,
// and stepping reads it when a sequence runs out. The zeroed state is already playable, since a
// countdown of 0 counts as run out at the first step.
CrowdSection crowdSections[VN_CROWD_SECTIONS];

namespace {

enum : uint8_t { SEQ_END = 255 };
// MAX_STEPS leaves out the end marker, so a row has one entry more. Type 8 fills all ten steps and
// has its marker at index 10.
enum : int32_t { MAX_STEPS = 10, CROWD_MODES = 3, RESET_READ = 2 };

struct Step {
    uint8_t frame, duration;
};
// Each type's steps; the end marker's frame is SEQ_END.
const Step kTypes[VN_CROWD_TYPES][MAX_STEPS + 1] = {
    {{0, 8}, {SEQ_END, 0}},
    {{1, 8}, {SEQ_END, 0}},
    {{2, 5}, {3, 5}, {4, 5}, {SEQ_END, 0}},
    {{2, 8}, {1, 8}, {SEQ_END, 0}},
    {{5, 8}, {6, 8}, {7, 8}, {SEQ_END, 0}},
    {{7, 8}, {SEQ_END, 0}},
    {{7, 8}, {6, 8}, {5, 8}, {SEQ_END, 0}},
    {{8, 8}, {9, 8}, {10, 40}, {11, 8}, {SEQ_END, 0}},
    {{12, 6}, {13, 6}, {14, 6}, {15, 6}, {16, 6}, {17, 6}, {18, 6}, {19, 6}, {20, 6}, {21, 6}, {SEQ_END, 0}},
    {{22, 8}, {SEQ_END, 0}},
    {{23, 8}, {SEQ_END, 0}},
    {{24, 8}, {25, 8}, {26, 8}, {27, 8}, {SEQ_END, 0}},
    {{28, 8}, {29, 24}, {30, 8}, {31, 8}, {SEQ_END, 0}},
    {{0, 8}, {SEQ_END, 0}},
};

const uint8_t kTypeOfLevel[7] = {0, 11, 13, 5, 8, 8, 2};

// Frames a duration lasts: x 1.2, truncated.
uint8_t frames(uint8_t duration) { return uint8_t(float(duration) * 1.2f); }

// The type a finished sequence runs into.
int32_t next(int32_t type, int32_t requested)
{
    // Types are joined by lead-in and lead-out sequences, so a request is reached by way of
    // others. A request for 8 from rest runs 0, 4, 5, 7, 8 and then holds at 8; when it drops to
    // 0, the way back is 9, 5, 6, 0.
    switch (type) {
    case 0: return requested == 0 ? 0 : requested == 2 ? 1 : 4;
    case 1: return 2;
    case 2: return requested == 2 ? 2 : 3;
    case 3: return 0;
    case 4: return 5;
    case 5:
        switch (requested) {
        case 0:
        case 2: return 6;
        case 8: return 7;
        case 11: return 10;
        case 13: return 12;
        default: return requested;
        }
    case 6: return 0;
    case 7: return 8;
    case 8: return requested == 8 ? 8 : 9;
    case 9: return 5;
    case 10: return 11;
    case 11: return requested == 11 ? 11 : 5;
    case 12: return 13;
    default: return requested == 13 ? 13 : 0;
    }
}

// Whether the section accepts the type on this frame. The mode and the frame counter spread the
// changes out, so sections given the same request need not take it together.
bool takes(const CrowdSection &s, int32_t type)
{
    switch (s.mode) {
    case 0: return true;
    case 1:
        if (type == 0 || type == 2 || type == 8)
            return true;
        // Bit 4 of the counter opens these types for 16 frames out of 32: counts 16-31, 48-63 and
        // so on.
        return (type == 5 || type == 11 || type == 13) && (s.counter & 0x10);
    case 2:
        if (type == 0 || type == 2)
            return true;
        if (type == 5 || type == 8)
            return !(s.counter & 0x30);
        return (type == 11 || type == 13) && (s.counter & 1);
    default: return false;
    }
}

// The crowd effects of a situation code.
bool cheering(int32_t s) { return s == 13 || s == 14 || s == 18 || s == 19 || (s >= 29 && s <= 34); }
bool roaring(int32_t s) { return s == 43 || s == 46 || s == 49 || s == 61 || s == 64 || s == 74; }

void effects(int32_t s)
{
    objSetCounterWord(cheering(s) ? 1 : 0);
    if (cheering(s))
        objKind7Start(1);
    else if (roaring(s))
        objKind7Start(8);
    else if (s == 62 || s == 63)
        objKind7Start(4);
    else
        objKind7Stop();
    // Codes 62 and 63 are mirror cases: 62 sets the first value here and slot 1 below, 63 the
    // second value and slot 0.
    objKind4SetValues(s == 62 ? 1 : 0, s == 63 ? 1 : 0);
    objKind12SetValue(0, (s >= 32 && s <= 34) || s == 63 ? 1 : 0);
    objKind12SetValue(1, (s >= 29 && s <= 31) || s == 62 ? 1 : 0);
}

bool thinningMode(uint8_t mode)
{
    return (mode >= 7 && mode <= 9) || (mode >= 11 && mode <= 13) || mode == 18 || mode == 19;
}

}  // namespace

int32_t scnVenueCrowdTypeOfLevel(int32_t level) { return level >= 0 && level <= 6 ? kTypeOfLevel[level] : 0; }

int32_t scnVenueCrowdStepFrames(int32_t type, int32_t step)
{
    if (type < 0 || type >= VN_CROWD_TYPES || step < 0 || step >= MAX_STEPS)
        return 0;
    const Step &s = kTypes[type][step];
    // Entries after the end marker are zero-filled, so a step beyond it also yields 0 through its
    // duration.
    return s.frame == SEQ_END ? 0 : frames(s.duration);
}

void scnVenueCrowdReset()
{
    for (CrowdSection &s : crowdSections) {
        // A countdown of 1 makes the next step leave type 0 at once, so a request made after the
        // reset acts in the same frame. Mode and counter are left alone.
        s.type = 0, s.requested = 0, s.step = 0, s.countdown = 1, s.repeats = 0;
        s.frame = kTypes[0][0].frame;
        s.word = 0;
    }
}

void scnVenueCrowdInit()
{
    scnVenueCrowdReset();
    for (int32_t i = 0; i < VN_CROWD_SECTIONS; i++) {
        // Three sections in a row get three different modes, so both sides have one of each.
        // Stadium 4 gives 1, 2, 0, 1, 2, 0.
        crowdSections[i].mode = uint8_t((venueSetup.stadium + i) % CROWD_MODES);
        crowdSections[i].counter = 0;
    }
}

void scnVenueCrowdRequest(int32_t section, int32_t type)
{
    if (section < 0 || section >= VN_CROWD_SECTIONS)
        return;
    CrowdSection &s = crowdSections[section];
    // A refused type leaves the earlier request standing; the frame hook asks again on its next
    // call.
    if (takes(s, type))
        s.requested = uint8_t(type);
}

void scnVenueCrowdStart(int32_t section, int32_t type)
{
    if (section < 0 || section >= VN_CROWD_SECTIONS || type < 0 || type >= VN_CROWD_TYPES)
        return;
    CrowdSection &s = crowdSections[section];
    s.type = uint8_t(type);
    s.step = 0;
    s.frame = kTypes[type][0].frame;
    s.countdown = frames(kTypes[type][0].duration);
    bool repeating = type == 0 || type == 2 || type == 5 || type == 8 || type == 11;
    // The low counter bits vary the length: a counter of 6 gives 2 repeats, three plays in all.
    s.repeats = repeating ? uint8_t(s.counter & 3) : 0;
    s.word = 0;
}

void scnVenueCrowdStep(int32_t section)
{
    if (section < 0 || section >= VN_CROWD_SECTIONS)
        return;
    CrowdSection &s = crowdSections[section];
    if (s.type >= VN_CROWD_TYPES)
        s.type = 0, s.step = 0;
    // The frame that sets the countdown counts as its first: a duration of 8 becomes 9, shown for
    // that call and the eight that only count down.
    if (s.countdown > 1) {
        s.countdown--;
        return;
    }
    s.step++;
    // The index is clamped to the row's last entry, so a step count beyond the table cannot read
    // outside it.
    const Step &st = kTypes[s.type][s.step < MAX_STEPS ? int32_t(s.step) : int32_t(MAX_STEPS)];
    if (s.step < MAX_STEPS && st.frame != SEQ_END) {
        s.countdown = frames(st.duration);
        s.frame = st.frame;
        return;
    }
    // Repeats run out before the request is looked at. Type 0 with 3 repeats holds a new request
    // back for up to 36 frames.
    if (s.repeats) {
        // The sequence again; frame 0 shows for this frame.
        s.repeats--;
        s.step = 0;
        s.countdown = frames(kTypes[s.type][0].duration);
        s.frame = 0;
        return;
    }
    scnVenueCrowdStart(section, next(s.type, s.requested));
}

void scnVenueCrowdUpdate()
{
    // With animation off the counters stand still too, so the acceptance windows of modes 1 and 2
    // do not move on.
    if (!objAnimationEnabled())
        return;
    for (int32_t i = 0; i < VN_CROWD_SECTIONS; i++) {
        scnVenueCrowdStep(i);
        objSetFrameSlot(i, crowdSections[i].frame);
        crowdSections[i].counter++;
    }
}

void scnVenueFrameHook()
{
    sndCrowdServiceStep();
    int32_t s = sndCrowdSituation();
    int32_t request[2];
    for (int32_t side = 0; side < 2; side++)
        request[side] = scnVenueCrowdTypeOfLevel(sndCrowdLevel(s, side));
    // The reset clears the requested types, so it has to come before the requests below; after
    // them it would wipe this frame's.
    if (sndCrowdResetFlag(RESET_READ))
        scnVenueCrowdReset();
    for (int32_t i = 0; i < VN_CROWD_SECTIONS; i++)
        scnVenueCrowdRequest(i, request[i < 3 ? 0 : 1]);
    scnVenueCrowdUpdate();
    effects(s);
    if (thinningMode(camState.mode))
        objKind5Thin();
    objKind5SetFlag(gameSettings.paused);
}
