// The 22 players' models for the match's loading and its teardown: their
// kit records, looks, body shapes and textures asked for, their instances
// built once the loader is idle, and their removal.
#pragma once

// Dresses actors 1-22 (their motions must be marked for loading): both
// sides' kit records, every actor's model kind, every player's look and
// body shape, then the team, head, face and kit textures.
void mtPlayerModelsPrepare();
// Builds every model that is wanted (a model the scene before already built
// stays as it is), refreshes the kinds and the expressions, binds the node
// overrides and checks the kit textures.
void mtPlayerModelsBuild();
// Takes the 22 players' built models off the pitch with their textures.
void mtPlayerModelsRemove();
// What a restart gives back after the removal: every model's kit and face
// textures, every model object, and both sides' kit textures of the UI.
void mtKitTexturesRelease();
// Actors 1-22 no longer shown (both teardowns, after the models are gone).
void mflPlayersShownClear();
