#pragma once
// The input module's hook into the frame.

namespace engine {

// No components yet; here so every module is wired the same way.
void RegisterInputComponents();
// Idempotent. Makes sure each frame's input is applied by the systems' Update
// even in a frame where nothing reads it, so edges never pile up.
void InstallInputSystem();

}  // namespace engine
