#pragma once
// The game's own start-up for benchmarks of whole scenes: the same engine
// set-up, folders and first-scene load as the executable, headless or drawing
// offscreen at a given size.

#include <cstdint>
#include <string>

namespace pomra::bench {

// Starts the engine once per process (later calls only switch the drawing
// mode) and loads `scene`. False with the reason in `error`.
bool StartScene(const std::string& scene, bool draw, int width, int height, std::string* error);
void StopScene();

// StartScene("Title") then a run of chapter/area/floor started as the home
// screen starts one, played up to the floor's first playing frame. False
// with the reason in `error` (also when the run never gets there).
bool StartRun(int chapter, int area, int floor, bool draw, int width, int height, std::string* error);

// CPU seconds used by every thread of the process so far (the software
// rasteriser's workers included): steadier than wall time on a busy machine.
double ProcessCpuSeconds();
// Resident memory of the process in megabytes.
double ResidentMegabytes();

}  // namespace pomra::bench
