// The score and clock panel (HUD slot 24): both teams' goals and the period
// clock with its period label in the screen corner.  One sprite of the HUD
// layout whose frames are the panel's eight variants (score only, clock
// only, both; normal or swapped ends; with or without the added-time
// label); the texts and the two team-colour quads follow its boxes and text
// slots, so choosing a frame rearranges everything.
#pragma once

#include <cstdint>

struct UiText;
struct UiQuad;

enum : int32_t {
    HUD_SC_HIDDEN_FRAME = 8,
    HUD_SC_TEXT_LEFT = 1,
    HUD_SC_TEXT_RIGHT = 2,
    HUD_SC_TEXT_PERIOD = 3,
    HUD_SC_TEXT_MINUTES = 4,
    HUD_SC_TEXT_SECONDS = 5,
    HUD_SC_TEXT_ADDED = 6,
    HUD_SC_ANIM = 0,
};

// The sprite frame of score state s (0 hidden, 1 normal, 2 ends swapped)
// and clock state c (0 hidden, 1 running, 2 added time); 8 hides the sprite.
int32_t hudScoreClockFrameFor(int32_t s, int32_t c);
// What the panel shows now: its states, its text k (1-6) and team quad i.
int32_t hudScoreClockScoreState();
int32_t hudScoreClockClockState();
UiText *hudScoreClockText(int32_t k);
UiQuad *hudScoreClockTeamQuad(int32_t i);
struct UiSprite;
UiSprite *hudScoreClockSprite();
