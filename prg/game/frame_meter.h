// The frame meter: the frames shown per second and the process's CPU
// milliseconds per frame, over about half a second, drawn small in the
// top right corner while the player has it on (F11), for players and for
// bug reports.
#pragma once

#include <cstdint>

struct FrameMeterReading {
    float fps;         // frames presented per second of wall time
    float cpuMs;       // CPU of the whole process per frame (every thread)
};

// One presented frame, at the end of its present.
void gameFrameMeterPresented();
// Draws the last reading while the meter is on; after the frame's jobs.
void gameFrameMeterDraw();
FrameMeterReading gameFrameMeterReading();
// "60 fps  7.9 ms": the text drawn for a reading.
void gameFrameMeterText(const FrameMeterReading &r, char *out, uint32_t size);
