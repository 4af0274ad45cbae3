// The ceremony's faces: the shown players' faces from the database, the
// presenters' own two and the special players' (with their texture 36057),
// all drawn from the face file of the data set.
#pragma once

#include <cstdint>

enum : uint32_t { GAME_SHOW_SPECIAL_TEXTURE = 36057 };
// The ceremony's face resources: the presenters' (25, 26) and the special
// players' (31).
enum : int32_t { GAME_SHOW_FACES_PRESENTER_0 = 25, GAME_SHOW_FACES_PRESENTER_1 = 26, GAME_SHOW_FACES_SPECIAL = 31 };

// PlayerObjects 1 to `count` take the face their database record names;
// nothing for the career's show (competition kind 255).  Each model's
// atlas follows.
void    rplShowFaces(int32_t count);
// Face resource 25 or 26: presenter 0 or 1 (PlayerObject 20 or 21) takes
// its own face.  Resource 31: the players of the special-player mask take
// the special face, and texture 36057, the special look's atlas (made from
// the first of them), dresses each of them whose kit is the first's.
// 0 when the face file is not taken or the resource is not one of these.
int32_t gameShowFaceResource(int32_t resource, uint32_t specialMask);
// The cast's release: 36057 freed when the mask is set, and every player
// of PlayerObjects 1-22 back on the plain face.
void    gameShowFacesRelease(uint32_t specialMask);
