// The user club: team 289's edit record, kit and marks, mark images,
// emblems, plan and squad taken from a club team, or the blank club made
// from the neutral team records.
#include "prg/frontend/fe_club.h"

#include <cstring>

#include "prg/data/db_records.h"
#include "prg/data/gamedb.h"
#include "prg/data/team_sheet.h"

namespace {

enum : int32_t {
    USER_CLUB = DB_USER_TEAM_A,
    CLUB_FIRST = 64,
    CLUB_LAST = 201,
    NAME_TEAM = 215,         // the blank club's names
    DEFAULT_SQUAD_TEAM = 210,// the default squad and plan
    NAME_FIELDS = 4,
    MARK_IMAGES = 2,
    MARK_IMAGE_FIRST = 80,   // team 289's own small-image records
    LETTERINGS = 4,
    LETTERING_BLANK_FONT = 10,
    EMBLEM_TEAM = DB_EMBLEM_USER_FIRST,      // 484
    EMBLEM_KIT = DB_EMBLEM_USER_FIRST + 1,   // 485
    EMBLEM_EDITED_FIRST = DB_EMBLEM_EDIT_FIRST,
    EMBLEM_EDITED_LAST = DB_EMBLEM_EDIT_FIRST + 63,
    EMBLEM_HEADER_IMAGE = 1,
    EMBLEM_HEADER_MARK = 64, // bytes 64-67 of the image
    SQUAD_SLOTS = 32,
};
constexpr uint32_t kNoColour = 0xffffffffu, kBlankFlagColour = 0xff000000u;

// Emblem image 484 or 485 back to its empty form.
void emblemClear(int32_t id)
{
    EditEmblemImage *img = dbEmblemImage(id);
    if (!img)
        return;
    std::memset(img, 0, sizeof *img);
    // Stores 0 for image 484 and 1 for 485, so the function suits only these two ids. It has to
    // follow the memset, which would wipe it.
    img->header[EMBLEM_HEADER_IMAGE] = uint8_t(id - EMBLEM_TEAM);
    std::memset(reinterpret_cast<uint8_t *>(img) + EMBLEM_HEADER_MARK, 0xff, 4);
}

// Leaves each mark's image number alone, so the numbers copyStyle assigns just before the call
// stay valid.
void blankMarks(TeamKitMarks &m)
{
    for (TeamKitLettering &l : m.lettering) {
        std::memset(l.text, 0, sizeof l.text);
        l.shown = 0;
        l.font = LETTERING_BLANK_FONT;
        l.x = l.y = 0;
        for (uint32_t &c : l.colour)
            c = kNoColour;
    }
    for (TeamImageMark &i : m.image) {
        i.x = i.y = 0;
        i.shown = 0;
        for (uint32_t &c : i.colour)
            c = kNoColour;
    }
    m.emblemX = m.emblemY = m.emblemShown = 0;
}

// The kit and marks record, and the two mark images behind it.
void copyStyle(int32_t source, bool blank)
{
    TeamUniformEdit *own = dbTeamUniformEdit(USER_CLUB);
    const TeamUniformEdit *from = dbTeamUniformEdit(source);
    if (!own || !from)
        return;
    // A copy by value keeps the source's image numbers readable in the second loop, after the
    // club's record has been given its own.
    const TeamUniformEdit src = *from;
    *own = src;
    // The club's marks point at records 80 and 81 rather than the source's images, so editing them
    // does not touch the source team.
    for (int32_t k = 0; k < MARK_IMAGES; k++)
        own->marks.image[k].image = uint8_t(MARK_IMAGE_FIRST + k);
    if (blank)
        blankMarks(own->marks);
    for (int32_t k = 0; k < MARK_IMAGES; k++) {
        SmallImage *img = dbSmallImageRecord(MARK_IMAGE_FIRST + k);
        if (!img)
            continue;
        // Cleared first, so a source mark that is hidden or has no image record leaves an empty
        // image instead of the previous club's.
        std::memset(img, 0, sizeof *img);
        if (blank) {
            own->marks.image[k].shown = 0;
            continue;
        }
        const SmallImage *srcImg = dbSmallImageRecord(src.marks.image[k].image);
        // The last test matters when the source mark already uses this record, which has just been
        // zeroed.
        if (src.marks.image[k].shown == 1 && srcImg && srcImg != img)
            *img = *srcImg;
    }
}

// An edited emblem of the source goes into the club's own image.
void copyEmblem(uint16_t &id, int32_t sourceId, int32_t own)
{
    // For an emblem outside the 64 edited ids nothing is copied, and id keeps the value that came
    // with the source's team record.
    if (sourceId < EMBLEM_EDITED_FIRST || sourceId > EMBLEM_EDITED_LAST)
        return;
    const EditEmblemImage *from = dbEmblemImage(sourceId);
    EditEmblemImage *to = dbEmblemImage(own);
    if (from && to)
        *to = *from;
    id = uint16_t(own);
}

void emblems(EditTeamRecord &rec, int32_t source, bool blank)
{
    // Both images are emptied for every variant, so nothing from an earlier club remains when no
    // edited emblem is copied in.
    emblemClear(EMBLEM_TEAM);
    emblemClear(EMBLEM_KIT);
    if (blank) {
        rec.emblemId = EMBLEM_TEAM;
        rec.kitEmblemId = EMBLEM_KIT;
        rec.emblemDiffers[0] = rec.emblemDiffers[1] = 1;
        rec.flagPattern = 0;
        rec.flagColour[0] = kBlankFlagColour;
        rec.flagColour[1] = kNoColour;
        return;
    }
    copyEmblem(rec.emblemId, dbTeamEmblemId(source), EMBLEM_TEAM);
    copyEmblem(rec.kitEmblemId, dbTeamEmblemIdAlt(source), EMBLEM_KIT);
}

void squad(UserTeamRecord &u, int32_t from)
{
    // Writes all 32 slots, so no player or number of the previous squad survives.
    for (int32_t slot = 0; slot < SQUAD_SLOTS; slot++) {
        u.squad[slot] = uint16_t(dbSquadPlayerId(from, slot, 1));
        u.numbers[slot] = uint8_t(dbSquadPlayerChecked(from, slot, 1));
    }
}

}  // namespace

void feMakeUserClub(int32_t team, int32_t variant)
{
    // Out-of-range input is replaced, not refused: 63 and 202 both become team 64.
    if (team < CLUB_FIRST || team > CLUB_LAST)
        team = CLUB_FIRST;
    if (variant < FE_CLUB_COPY_WITH_PLAN || variant > FE_CLUB_BLANK)
        variant = FE_CLUB_COPY_WITH_PLAN;
    const bool blank = variant == FE_CLUB_BLANK;
    UserTeamRecord *u = dbUserTeam(USER_CLUB);
    EditTeamRecord *rec = dbEditTeamRecord(USER_CLUB);
    const EditTeamRecord *src = dbEditTeamRecord(team);
    // Tested before the first write, so a missing record leaves the club as it was.
    if (!u || !rec || !src)
        return;
    *rec = *src;
    // Only the blank club takes its names from team 215.
    if (blank)
        for (int32_t field = 0; field < NAME_FIELDS; field++)
            dbTeamNameSet(USER_CLUB, field, dbTeamNameByField(NAME_TEAM, field, 1));
    copyStyle(team, blank);
    // Has to follow the copy of the whole team record, which would overwrite the emblem ids and
    // flag set here.
    emblems(*rec, team, blank);
    TeamPlanRecord *plan = dbTeamPlanRecord(USER_CLUB);
    const TeamPlanRecord *srcPlan = dbTeamPlanRecord(team);
    // The default plan of team 210 serves the other two variants, and also a full copy whose
    // source has no plan record.
    if (plan && variant == FE_CLUB_COPY_WITH_PLAN && srcPlan)
        *plan = *srcPlan;
    else if (plan)
        tpPlanRecordFromDb(plan, DEFAULT_SQUAD_TEAM);
    if (plan)
        u->plan = *plan;   // the user record keeps its own copy
    dbUserTeamSetSource(USER_CLUB, team);
    u->custom = blank ? 1 : 0;
    // Only the full copy takes the source's players; the blank club and the default-squad copy
    // both get team 210's.
    squad(*u, variant == FE_CLUB_COPY_WITH_PLAN ? team : int32_t(DEFAULT_SQUAD_TEAM));
}
