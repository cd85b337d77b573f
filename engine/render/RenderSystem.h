#pragma once
// Draws the world after behaviours' LateUpdate: window events first, then
// every enabled camera by depth over the active renderers, lights, shadows,
// lines, trails and particles, then the UI passes, the UI and the picture
// shown in the window; with a screenshot folder, every Nth frame is written
// as <dir>/frame_<frame number, 6 digits>.png.
//
//   InstallRenderSystem();                               // headless: components work, nothing is drawn
//   RenderSystem::Start({.headless = false, .offscreen = true, .screenshotDir = "shots"});
//   RenderSystem::Get()->AddUiPass([](Renderer& r) { ... });
//
// Starting reports the window size to engine::Screen as the device size; the
// screen target's size then follows engine::Screen (the game's resolution
// rules call Screen::SetResolution) and the window shows it scaled.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/fx/FxMaterial.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderCollect.h"
#include "engine/render/RenderHandles.h"
#include "engine/render/FrameCounter.h"

namespace engine {

class Renderer;
class Window;
class Material;
struct ModelAsset;

struct RenderConfig {
  bool headless = true;    // no window and no GL at all
  bool offscreen = false;  // hidden window, pictures only in render targets (no display needed)
  int width = 540;         // window pixels
  int height = 960;
  std::string screenshotDir;  // empty = no screenshots
  int screenshotEvery = 1;    // frames between screenshots
  std::string windowTitle = "pomra";
  int targetFps = 30;  // frame pacing of a visible window; 0 = none
  // Where compiled shader programs are kept between starts (the save folder's
  // cache); empty = nowhere, every start compiles them.
  std::string programCacheDir;
  // Draw every frame at this size whatever resolution the game asks for
  // (benchmarks, screenshots at either phone size); 0 = follow engine::Screen.
  int pictureWidth = 0;
  int pictureHeight = 0;
};

class RenderSystem : public WorldSystem {
 public:
  // Null until InstallRenderSystem() or Start() has run.
  static RenderSystem* Get();
  // Installs the system and, unless headless, opens the window and the
  // renderer. False (and `error`) when no GL context can be made; the system
  // then stays installed, headless.
  static bool Start(const RenderConfig& config, std::string* error = nullptr);
  // Closes the window and the renderer; the system stays installed, headless.
  static void Stop();

  Renderer* renderer() const { return _renderer.get(); }
  Window* window() const { return _window.get(); }
  const RenderConfig& config() const { return _config; }
  // Changes whenever a renderer is made, so GPU handles of an earlier one are recognised.
  uint64_t epoch() const { return _epoch; }

  // Drawn after the cameras, before the UI is flushed and the picture shown.
  void AddUiPass(std::function<void(Renderer&)> pass);
  void ClearUiPasses() { _uiPasses.clear(); }
  // Every window event goes here first (the input module), then to the window.
  void SetEventHandler(std::function<void(const void* sdlEvent)> handler) { _onEvent = std::move(handler); }

  void LateUpdate(float dt) override;

  // Draws the current world now (LateUpdate does this every frame).
  void RenderFrameNow();
  // The frame counter F3 shows in a window.
  FrameCounter& frameCounter() { return _counter; }
  // Frees the GPU copies of a model made at run time, once nothing draws it.
  void ReleaseMeshes(const ModelAsset& asset);
  // Path of the last screenshot written, empty when none.
  const std::string& lastScreenshot() const { return _lastScreenshot; }

 private:
  void PumpEvents();
  void LogFrameTimes();
  // The size the screen target is drawn at: the fixed picture size, or the screen's.
  int PictureWidth() const;
  int PictureHeight() const;
  void Submit(const RenderFrame& frame);
  void PrepareNewDraws();
  MeshHandle MeshFor(const ModelAsset& asset, int mesh);
  TextureHandle TextureFor(const std::string& path);
  TextureHandle TextureOf(const Material& material);
  MaterialHandle FxMaterialFor(const FxMaterial& material);
  void ForgetGpu();

  RenderConfig _config;
  std::unique_ptr<Window> _window;
  std::unique_ptr<Renderer> _renderer;
  uint64_t _epoch = 0;
  // What PrepareNewDraws last saw made (renderers, effects), under this epoch.
  uint64_t _preparedRenderers = 0, _preparedEffects = 0, _preparedEpoch = 0;
  std::vector<std::function<void(Renderer&)>> _uiPasses;
  std::function<void(const void*)> _onEvent;
  RenderFrame _frame;
  std::map<std::string, TextureHandle> _textures;          // by texture resource path
  struct FxMaterialEntry {
    FxMaterial settings;
    MaterialHandle handle;
  };
  std::vector<FxMaterialEntry> _fxMaterials;
  std::vector<TrailPoint> _trailScratch;
  std::vector<ParticleQuad> _quadScratch;
  std::vector<CameraDef> _cameraScratch;
  std::string _lastScreenshot;
  uint64_t _frameStart = 0;  // performance counter at the last present
  int _frameCount = 0;
  double _frameSum = 0, _frameMax = 0;
  FrameCounter _counter;
};

void InstallRenderSystem();

}  // namespace engine
