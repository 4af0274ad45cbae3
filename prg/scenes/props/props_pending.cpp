// Stand-ins for the dressing of a worn prop, which the celebration's prop
// sets call; each names what replaces it.
#include "prg/scenes/props/props.h"

// The side's kit textures on the prop's parts 104, 106 and (full form) 124:
// replaced by the model layer's kit texture numbers and numbered prop parts.
// A prop's instance has texture slots rather than numbered parts, so it
// shows its own mesh's textures.
void phsPropTeamTextures(PhsPropSlot *, const ModelObject *) {}
void phsPropTeamTexturesBasic(PhsPropSlot *, const ModelObject *) {}

// One word of the wearer model's parameters copied into the prop every frame
// it is kept: which word is not given, and a prop slot holds no parameter
// that would read it.
void phsPropCopyParam(PhsPropSlot *, const ModelObject *) {}
