// The installed venue data: checks, stadium and environment choice, and the
// readers of the current environment, bench, shots and lights.
#include <cmath>
#include <cstring>

#include "prg/scene/scene_local.h"
#include "core/random.h"

// Holds the installed venue tables and a working copy of the environment and light in use.
// objVenueInstall checks a data file and replaces the state only when everything passes, then
// selects stadium 0; objVenueSelect switches stadium or variant later. The readers below work from
// the current copy and fall back to fixed values or null while stadium is -1.
ScnVenueState scnVenue;

namespace {

// A table of count records of size bytes at ofs lies inside the file.
bool tableFits(uint32_t ofs, uint32_t count, uint32_t size, uint32_t fileSize, uint32_t limit)
{
    // The limit comes before any allocation, so a damaged count cannot ask for a huge table.
    if (count > limit)
        return false;
    // Computed in 64 bits so a large offset cannot wrap past the check. Two stadiums at offset 44
    // end at 44 + 2 * 568 = 1180, which the file size must reach. An empty table passes with any
    // offset.
    uint64_t end = static_cast<uint64_t>(ofs) + static_cast<uint64_t>(count) * size;
    return count == 0 || (ofs >= sizeof(ScnVenueHeader) && end <= fileSize);
}

template <typename T>
void readTable(const uint8_t *bytes, uint32_t ofs, uint32_t count, std::vector<T> *out)
{
    out->resize(count);
    // Copied as bytes because the offset's alignment is not checked; an empty table skips the
    // copy.
    if (count)
        std::memcpy(out->data(), bytes + ofs, sizeof(T) * count);
}

bool finite3(const float v[3]) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }

bool stadiumValid(const ScnStadium &s)
{
    // The name needs a NUL inside its field so that it can be read as a string, and only the two
    // known board bits may be set.
    if (std::memchr(s.name, 0, sizeof s.name) == nullptr || s.hasBench > 1 || (s.boardSets & ~3u) != 0 ||
        !std::isfinite(s.benchZ))
        return false;
    // All four variants are checked at install, so objVenueSelect can switch between them without
    // testing again.
    for (const VenueEnv &e : s.env) {
        if (e.bytes[SCN_ENV_GOAL_NET_TYPE] >= SCN_GOAL_NET_TYPES)
            return false;
        for (float v : e.values)
            if (!std::isfinite(v))
                return false;
    }
    for (const ScnLight &l : s.light)
        if (!finite3(l.sunDir) || !finite3(l.sunColour) || !finite3(l.ambient) || !std::isfinite(l.shadow))
            return false;
    return true;
}

bool boxValid(const ScnBoardBox &b)
{
    if ((b.set != 1 && b.set != 2) || !finite3(b.min) || !finite3(b.max))
        return false;
    for (int k = 0; k < 3; k++)
        if (!(b.min[k] < b.max[k]))
            return false;
    return true;
}

bool netValid(const ScnGoalNetResource &n)
{
    return (n.sign == 1 || n.sign == -1) && n.present <= 1 && std::isfinite(n.mouthX) && std::isfinite(n.mouthZ) &&
           std::isfinite(n.mouthTopY) && std::isfinite(n.rearX) && std::isfinite(n.rearZ) && std::isfinite(n.rearTopY);
}

void selectEnv(const ScnStadium &s, int variant)
{
    // Copies, not references: objVenueEnvSet changes only the current environment, and the next
    // select brings the stadium's own values back.
    scnVenue.env = s.env[variant];
    scnVenue.light = s.light[variant];
    std::memcpy(scnVenue.lightData, scnVenue.light.clear, 3);
    scnVenue.lightData[3] = 0;
    scnVenue.lightEntry[0] = scnVenue.light.fogValue;
    std::memcpy(scnVenue.lightEntry + 1, scnVenue.light.fogColour, 3);
    // Fog distances are stored low byte first whatever the host's byte order: 300 (0x012c) becomes
    // 0x2c, 0x01.
    scnVenue.lightEntry[4] = static_cast<uint8_t>(scnVenue.light.fogStart & 0xff);
    scnVenue.lightEntry[5] = static_cast<uint8_t>(scnVenue.light.fogStart >> 8);
    scnVenue.lightEntry[6] = static_cast<uint8_t>(scnVenue.light.fogEnd & 0xff);
    scnVenue.lightEntry[7] = static_cast<uint8_t>(scnVenue.light.fogEnd >> 8);
}

}  // namespace

int32_t objVenueInstall(const void *data, uint32_t size)
{
    const uint8_t *bytes = static_cast<const uint8_t *>(data);
    ScnVenueHeader h;
    if (!data || size < sizeof h)
        return SCN_ERR_SHORT;
    // The header is copied out, so the data may start at any address.
    std::memcpy(&h, bytes, sizeof h);
    if (h.magic != SCN_VENUE_MAGIC || h.version != SCN_VENUE_VERSION)
        return SCN_ERR_MAGIC;
    // The buffer may be longer than the file, but not shorter. From here on the tables are bounded
    // by the file's own size.
    if (h.size > size)
        return SCN_ERR_SHORT;
    // At least one stadium is required, because the install ends by selecting stadium 0.
    if (!tableFits(h.stadiumOfs, h.stadiumCount, sizeof(ScnStadium), h.size, SCN_MAX_STADIUMS) ||
        !tableFits(h.shotOfs, h.shotCount, sizeof(ScnShot), h.size, SCN_MAX_SHOTS) ||
        !tableFits(h.boxOfs, h.boxCount, sizeof(ScnBoardBox), h.size, SCN_MAX_BOXES) ||
        !tableFits(h.goalNetOfs, h.goalNetCount, sizeof(ScnGoalNetResource), h.size, 2) || h.stadiumCount == 0)
        return SCN_ERR_TABLE;
    // Filled and checked apart from the live state, so a failed install leaves the previous venue
    // in use.
    ScnVenueState next;
    readTable(bytes, h.stadiumOfs, h.stadiumCount, &next.stadiums);
    readTable(bytes, h.shotOfs, h.shotCount, &next.shots);
    readTable(bytes, h.boxOfs, h.boxCount, &next.boxes);
    readTable(bytes, h.goalNetOfs, h.goalNetCount, &next.goalNets);
    for (const ScnStadium &s : next.stadiums)
        if (!stadiumValid(s))
            return SCN_ERR_VALUE;
    for (const ScnBoardBox &b : next.boxes)
        if (!boxValid(b))
            return SCN_ERR_VALUE;
    for (const ScnGoalNetResource &n : next.goalNets)
        if (!netValid(n))
            return SCN_ERR_VALUE;
    scnVenue = std::move(next);
    scnVenue.stadium = 0;
    selectEnv(scnVenue.stadiums[0], 0);
    return SCN_OK;
}

int32_t objVenueInstallDefault()
{
    std::vector<uint8_t> f = scnVenueFileBuild();
    // The built file passes the same checks as a loaded one. It may go away afterwards, since the
    // install copies the tables.
    return objVenueInstall(f.data(), static_cast<uint32_t>(f.size()));
}

// Back to the empty state with stadium -1, which objVenueLoaded reports as 0.
void objVenueDataRelease() { scnVenue = ScnVenueState(); }
int32_t objVenueLoaded() { return scnVenue.stadium >= 0; }

int32_t objVenueSelect(int32_t stadium, int32_t timeOfDay, int32_t weather)
{
    if (stadium < 0 || static_cast<uint32_t>(stadium) >= scnVenue.stadiums.size())
        return 0;
    // Any non-zero argument counts as 1: time 7 with weather 1 gives variant 3, night rain. A bad
    // stadium number has already returned with the selection unchanged.
    int variant = (timeOfDay ? 2 : 0) + (weather ? 1 : 0);
    scnVenue.stadium = stadium;
    selectEnv(scnVenue.stadiums[stadium], variant);
    return 1;
}

int32_t objVenueStadium() { return scnVenue.stadium; }
uint32_t objVenueStadiumCount() { return static_cast<uint32_t>(scnVenue.stadiums.size()); }

const ScnStadium *objVenueStadiumRecord(int32_t stadium)
{
    if (stadium < 0 || static_cast<uint32_t>(stadium) >= scnVenue.stadiums.size())
        return nullptr;
    // Points into the installed table, so it must not be kept across an install or release.
    return &scnVenue.stadiums[stadium];
}

const VenueEnv *objVenueEnv() { return &scnVenue.env; }
void objVenueEnvSet(const VenueEnv &env) { scnVenue.env = env; }

int32_t objVenueEffectOn() { return scnVenue.env.bytes[SCN_ENV_EFFECT] != 0; }
uint8_t objVenueByte1() { return scnVenue.env.bytes[1]; }
uint8_t objVenueByte4() { return scnVenue.env.bytes[4]; }
uint8_t objVenueByte7() { return scnVenue.env.bytes[7]; }
uint8_t objVenueByte8() { return scnVenue.env.bytes[8]; }
uint8_t objVenueByte9() { return scnVenue.env.bytes[9]; }
uint8_t objVenueKindByte() { return scnVenue.env.bytes[SCN_ENV_KIND]; }
uint8_t objVenueByte15() { return scnVenue.env.bytes[SCN_ENV_GOAL_NET_TYPE]; }

// Without a venue the pitch is a normal one.
float objVenueFloat14() { return scnVenue.stadium >= 0 ? scnVenue.env.values[SCN_ENV_PITCH_VALUE] : 100.0f; }

void objVenueBenchPos(ObjBenchRecord *out)
{
    // With no venue the record is null, and the open bench line at 9600 without a bench is used.
    const ScnStadium *s = objVenueStadiumRecord(scnVenue.stadium);
    out->x[0] = -2752.0f;
    out->x[1] = 2752.0f;
    out->z[0] = out->z[1] = s ? s->benchZ : 9600.0f;
    out->hasBench = s ? s->hasBench : 0;
}

uint32_t objVenueShotCount() { return scnVenue.stadium >= 0 ? static_cast<uint32_t>(scnVenue.shots.size()) : 0; }

int32_t objVenueShotEntry(uint32_t n, ScnShot *out)
{
    if (n >= objVenueShotCount())
        return 0;
    *out = scnVenue.shots[n];
    return 1;
}

// Picks at random among the shots that share a bit with the mask, or among all shots when none
// does; mask 0 therefore draws from all.
int32_t objVenueShotPick(uint32_t mask, ScnShot *out)
{
    uint32_t count = objVenueShotCount();
    if (count == 0)
        return 0;
    uint32_t match = 0;
    for (const ScnShot &s : scnVenue.shots)
        match += (s.flags & mask) != 0;
    // The draw is a position within the matching shots, not a table index. With flags 1, 2, 3 and
    // mask 2 there are two matches, and a draw of 1 gives the third shot.
    uint32_t pick = sysRandomBelow(static_cast<uint16_t>(match ? match : count));
    for (const ScnShot &s : scnVenue.shots) {
        if (match && (s.flags & mask) == 0)
            continue;
        if (pick-- == 0) {
            *out = s;
            return 1;
        }
    }
    return 0;
}

// Points at the current copy, so its content changes with the next select.
const ScnLight *objVenueLight() { return scnVenue.stadium >= 0 ? &scnVenue.light : nullptr; }
// Only entry 0 exists, and only while a venue is installed.
const uint8_t *mdlLightData(int32_t n) { return n == 0 && scnVenue.stadium >= 0 ? scnVenue.lightData : nullptr; }
const uint8_t *mdlLightEntry(int32_t n) { return n == 0 && scnVenue.stadium >= 0 ? scnVenue.lightEntry : nullptr; }

uint8_t scnBoardSets()
{
    const ScnStadium *s = objVenueStadiumRecord(scnVenue.stadium);
    // No venue means no board sets.
    return s ? s->boardSets : 0;
}
