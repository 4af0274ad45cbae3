// The ceremony show's place in the game: mode 13 and the services the show
// asks of the match scene, the model layer and the platform
// (show_scene.cpp).
#pragma once

void gameShowInstall();
