// The player actions' answers to the match engine's calls that the engine
// words in its own terms: the set-piece taker's kicks (his set-piece fields
// carried into the action fields the strikes read), the ball against the
// body, and the reactions it asks of a settling player.
#pragma once

#include <cstdint>

struct PlayerObject;

// The ball against the body: whether the player's action claims a ball that
// hits him, whether he can stretch for a ball beyond his reach, and his fall
// when a hard ball knocks him down.
int32_t actClaimsBall(const PlayerObject *player);
int32_t actCanStretch(const PlayerObject *player);
void    actBallFall(PlayerObject *player);

// The set-piece taker's kicks at the contact frame: the shot (strength 256
// normal, direction with the aim error, lift spread), the receiver and the
// lofted ball of a computer taker, his pass receiver, and the kick error of
// a pad taker's pass.
void    actShotKick(PlayerObject *player, int32_t strength, int32_t direction, int32_t liftSpread);
uint8_t actCrossReceiverChoose(PlayerObject *player);
void    actCrossKick(PlayerObject *player);
uint8_t actPassReceiverChoose(PlayerObject *player, int32_t direction);
void    actKickErrorDraw(PlayerObject *player);

// A settling player's reaction to an opponent's kick: non-zero when he
// reacted.
int32_t actKickBlockReaction(PlayerObject *player, int32_t mode);
