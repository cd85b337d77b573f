#pragma once
// The UI module's entry points for the executable.

namespace engine {
class Renderer;
}

namespace engine::ui {

// Makes every UI component type known to documents by name.
void RegisterUiComponents();
// Adds the UI event system to the world (idempotent).
void InstallUiSystem();
// Draws every active canvas, back to front, into the renderer's UI pass
// (call between the 3D cameras and RenderUi). Needs a GL context.
void DrawCanvases(Renderer& renderer);

}  // namespace engine::ui
