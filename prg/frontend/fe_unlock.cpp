// The shop record's flags: unlocks, bonus teams, player cards and the
// collected awards, and the share of the collection owned.
#include "prg/frontend/fe_unlock.h"

#include <bit>

#include "prg/data/option_data.h"
#include "input/pad.h"

namespace {

// Unlock flag n's bit of the unlock word.
const uint8_t kUnlockBit[FE_UNLOCK_FLAGS] = {0, 3, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 17, 16, 12, 13, 14, 15};

// The hook may be left unset, which counts as no network play.
bool networkActive() { return g_padNetHooks.isActive && g_padNetHooks.isActive(); }

bool bonusTeam(int32_t team) { return team >= FE_BONUS_TEAM_FIRST && team <= FE_BONUS_TEAM_LAST; }

// Works on an array of 32-bit words: n 70 is bit 6 of words[2]. Nothing here checks n, so callers
// must range-check it first.
void setBit(uint32_t *words, int32_t n, int32_t on)
{
    uint32_t bit = 1u << (n & 31);
    words[n >> 5] = on ? words[n >> 5] | bit : words[n >> 5] & ~bit;
}

int32_t getBit(const uint32_t *words, int32_t n) { return (words[n >> 5] >> (n & 31)) & 1; }

}  // namespace

int32_t feIsUnlocked(int32_t n)
{
    const OptShopRecord *shop = optShopRecord();
    if (!shop || n < 0 || n >= FE_UNLOCK_FLAGS)
        return 0;
    // The flag number is not the bit number: flag 1 is read from bit 3, flag 12 from bit 17.
    return (shop->unlock >> kUnlockBit[n]) & 1;
}

void feSetUnlocked(int32_t n, int32_t value)
{
    OptShopRecord *shop = optShopRecord();
    // Only the lowest bit of value counts, so 2 clears the flag just as 0 does.
    if (shop && n >= 0 && n < FE_UNLOCK_FLAGS)
        setBit(&shop->unlock, kUnlockBit[n], value & 1);
}

// During network play this answers 0 even for an unlocked team; the stored bit is untouched.
int32_t feIsBonusTeamOpen(int32_t team)
{
    const OptShopRecord *shop = optShopRecord();
    if (!shop || networkActive() || !bonusTeam(team))
        return 0;
    return (shop->bonusTeams >> (team - FE_BONUS_TEAM_FIRST)) & 1;
}

void feBonusTeamUnlock(int32_t team)
{
    OptShopRecord *shop = optShopRecord();
    // Team 57 is bit 0 and team 63 bit 6.
    if (shop && bonusTeam(team))
        shop->bonusTeams |= 1u << (team - FE_BONUS_TEAM_FIRST);
}

void feGallerySet(int32_t n)
{
    OptShopRecord *shop = optShopRecord();
    if (shop && n >= 0 && n < FE_CARDS)
        setBit(shop->cards, n, 1);
}

int32_t feGalleryIsSet(int32_t n)
{
    const OptShopRecord *shop = optShopRecord();
    return shop && n >= 0 && n < FE_CARDS ? getBit(shop->cards, n) : 0;
}

void feAwardCollect(int32_t n)
{
    OptShopRecord *shop = optShopRecord();
    if (shop && n >= 0 && n < FE_AWARD_BITS)
        setBit(shop->awards, n, 1);
}

int32_t feAwardIsNew(int32_t n)
{
    // Tested before the record is fetched, so these numbers count as new even with no option data
    // bound.
    if (n == FE_AWARD_REPEATABLE || n >= FE_AWARD_BITS)
        return 1;
    const OptShopRecord *shop = optShopRecord();
    if (!shop || n < 0)
        return 0;
    return getBit(shop->awards, n) ? 0 : 1;
}

float feCompletion()
{
    const OptShopRecord *shop = optShopRecord();
    if (!shop)
        return 0.0f;
    int32_t owned = 0;
    for (uint32_t w : shop->cards)
        owned += std::popcount(w);
    // Counted through the accessor, so bonus teams add nothing during network play.
    for (int32_t team = FE_BONUS_TEAM_FIRST; team <= FE_BONUS_TEAM_LAST; team++)
        owned += feIsBonusTeamOpen(team);
    for (int32_t n = 0; n < FE_UNLOCK_FLAGS; n++)
        owned += feIsUnlocked(n);
    // The divisor is 96 + 7 + 18 = 121; 48 cards, 2 teams and 5 flags give 55 / 121, about 0.45.
    return float(owned) / float(FE_COLLECTION_SIZE);
}
