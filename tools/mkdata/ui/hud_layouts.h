// The in-match HUD's layouts, as the layout compiler reads them (shared by
// mkdata and the HUD's tests): placeholder art of our own (quads cut from the
// fill of the shared frame texture, tinted, and the notices' words from the
// HUD texture game_01) with the animations, boxes and text slots the HUD's
// code indexes.
//   - the 18 competition-logo layouts 0x10149-0x1015A, one design:
//       0 the score and clock panel, eight frames (0 score and clock, 1 the
//         same with ends swapped, 2 and 3 both with the added-time label, 4
//         and 5 score only, 6 clock only, 7 clock only with the added-time
//         label); boxes 0 and 1 (the team colours), text slots 0-5;
//       1 the opening banner (plays once; slots 6-8);
//       2 and 3 the two team panels (frames 0-6 by name, bar and gauge
//         marker; boxes 2-9 and 10-17);
//       4 and 5 the goal flash for a scorer on the left and on the right
//         (plays once; boxes 18-23 and 24-29, slots 9-12);
//       6 the profile plate (boxes 30-38, slots 13-15);
//       7 the player panel (boxes 39 and 40);
//       8 and 9 the team lists (frames 0-6 for one to seven rows; boxes
//         41-55 and 56-70);
//       10 the change panel (frames 0 and 1 for one and two entries; boxes
//         71-80, slots 16 and 17);
//       11 the player banner (box 83, slots 18 and 19);
//       12 the single-player notice (frames 0 and 1 for the two sides;
//         slots 23 and 24);
//       13 the five-frame notice, 14 the two-number panel (boxes 84 and 85,
//         slots 20-22), 15 the ten-frame notice;
//     every box and slot of an animation is in each of its frames, so an
//     attached text or quad group keeps its place in every frame;
//   - 0x1015C, the network overlays' layout, and 0x1015B, the replay
//     control panel's (below).
#pragma once

#include <string>

// The HUD layout (one design for the 18 competition logos).
std::string hudLayoutText();
// The network overlays' layout 0x1015C: 0 the status indicator's number
// plate (frames 0-3; box 202, the prompt panel's countdown), 1 its frame
// (boxes 0 and 1, slots 0-6), 2 and 3 a port indicator lit for good and lit
// once, 4 the port indicators' frame (frames 0-2; boxes 2 and 3), 5 the
// status indicator's pulsing element (slots 7 and 8), 21 the prompt panel's
// countdown place (box 193), 23 the prompt panel (boxes 200 and 201, slots
// 119-128), 24 and 25 the set-piece prompt sprites; the others empty.
std::string hudNetLayoutText();
// The replay control panel's layout 0x1015B: animations 0-14 the button
// pictures (frames 0 unlit, 1 lit, 2 half-lit), 2 and 3 the play and pause
// pictures, 15 the progress bar's track (boxes 0 and 1 its corners), 16 its
// end mark (box 2), 17 and 18 the plate behind them.
std::string hudReplayPanelLayoutText();
