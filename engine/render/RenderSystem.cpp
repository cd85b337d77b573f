#include "engine/render/RenderSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/fx/FxSystem.h"
#include "engine/fx/LineRendererComponent.h"
#include "engine/fx/ParticleSystemComponent.h"
#include "engine/fx/TrailRendererComponent.h"
#include "engine/render/CameraComponent.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelAssets.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace engine {

namespace {

std::unique_ptr<RenderSystem>& Instance() {
  static std::unique_ptr<RenderSystem> s;
  return s;
}

uint64_t& EpochCounter() {
  static uint64_t n = 0;
  return n;
}

}  // namespace

RenderSystem* RenderSystem::Get() { return Instance().get(); }

void InstallRenderSystem() {
  if (Instance()) return;
  Instance() = std::make_unique<RenderSystem>();
  World::Get().AddSystem(Instance().get());
}

bool RenderSystem::Start(const RenderConfig& config, std::string* error) {
  InstallRenderSystem();
  RenderSystem& rs = *Instance();
  Stop();
  rs._config = config;
  if (config.headless) return true;
  std::string err;
  WindowDef wd;
  wd.title = config.windowTitle;
  wd.width = config.width;
  wd.height = config.height;
  wd.offscreen = config.offscreen;
  wd.targetFps = config.offscreen ? 0 : config.targetFps;
  rs._window = Window::Create(wd, &err);
  if (rs._window) rs._renderer = Renderer::Create(&err, config.programCacheDir);
  if (!rs._renderer) {
    rs._window.reset();
    rs._config.headless = true;
    Log::Error("RenderSystem: cannot start the renderer: " + err);
    if (error) *error = err;
    return false;
  }
  rs._epoch = ++EpochCounter();
  // The window is this machine's screen; the game's resolution rules start from it.
  Screen::SetDeviceSize(config.width, config.height);
  rs._renderer->SetScreenSize(rs.PictureWidth(), rs.PictureHeight());
  // A resolution the game asks for is taken at the next frame's start (see
  // RenderFrameNow), not at the request: the start asks for two in a row
  // (the default, then the saved quality), and making a 1080 x 1920 target
  // only to drop it was ~10 ms of a cold start.
  if (!config.screenshotDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(config.screenshotDir, ec);
  }
  Log::Debug("RenderSystem: " + rs._window->Describe());
  return true;
}

int RenderSystem::PictureWidth() const {
  return _config.pictureWidth > 0 && _config.pictureHeight > 0 ? _config.pictureWidth : Screen::width();
}

int RenderSystem::PictureHeight() const {
  return _config.pictureWidth > 0 && _config.pictureHeight > 0 ? _config.pictureHeight : Screen::height();
}

void RenderSystem::Stop() {
  RenderSystem* rs = Get();
  if (!rs) return;
  if (rs->_renderer) {
    rs->_window->MakeCurrent();
    rs->ForgetGpu();
  }
  rs->_renderer.reset();
  rs->_window.reset();
  rs->_config.headless = true;
}

void RenderSystem::ForgetGpu() {
  // Handles die with the renderer; materials and render textures notice by the epoch.
  _textures.clear();
  _fxMaterials.clear();
}

void RenderSystem::AddUiPass(std::function<void(Renderer&)> pass) { _uiPasses.push_back(std::move(pass)); }

void RenderSystem::LateUpdate(float) {
  if (!_renderer) return;
  PumpEvents();
  RenderFrameNow();
}

void RenderSystem::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F3 && e.key.repeat == 0) _counter.Toggle();
    if (_onEvent) _onEvent(&e);
    if (_window->HandleEvent(&e)) Application::Quit();
  }
}

void RenderSystem::RenderFrameNow() {
  if (!_renderer) return;
  _window->MakeCurrent();
  Renderer& r = *_renderer;
  // The UI scales its layout to the picture, so a fixed size shows the same
  // frame; a resolution asked for since the last frame is taken here.
  if (r.ScreenWidth() != PictureWidth() || r.ScreenHeight() != PictureHeight())
    r.SetScreenSize(PictureWidth(), PictureHeight());
  r.BeginFrame();
  PrepareNewDraws();
  CollectRenderFrame(_frame);
  Submit(_frame);
  for (auto& pass : _uiPasses) pass(r);
  _counter.Submit(r);  // over everything, nothing when hidden
  r.RenderUi();
  if (!_config.screenshotDir.empty() && _config.screenshotEvery > 0 &&
      Time::frameCount() % _config.screenshotEvery == 0) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06lld.png", static_cast<long long>(Time::frameCount()));
    const std::string path = (std::filesystem::path(_config.screenshotDir) / name).string();
    std::string err;
    if (r.SaveScreenshot(path, {}, &err))
      _lastScreenshot = path;
    else
      Log::Error("RenderSystem: cannot write " + path + ": " + err);
  }
  r.Present(*_window);  // swaps and paces: once per frame
  if (!_window->IsOffscreen()) LogFrameTimes();
}

void RenderSystem::LogFrameTimes() {
  // Shown once a second at debug level (--verbose): what a window really gets.
  const uint64_t now = SDL_GetPerformanceCounter();
  const uint64_t freq = SDL_GetPerformanceFrequency();
  if (_frameStart != 0) {
    const double ms = static_cast<double>(now - _frameStart) * 1000.0 / static_cast<double>(freq);
    _counter.AddFrame(ms);
    _frameSum += ms;
    _frameMax = ms > _frameMax ? ms : _frameMax;
    if (++_frameCount == 30) {
      char line[96];
      std::snprintf(line, sizeof line, "frame times: mean %.1f ms, longest %.1f ms (%.1f fps)", _frameSum / 30.0,
                    _frameMax, 30000.0 / _frameSum);
      Log::Debug(line);
      _frameCount = 0;
      _frameSum = _frameMax = 0;
    }
  }
  _frameStart = now;
}

void RenderSystem::Submit(const RenderFrame& f) {
  Renderer& r = *_renderer;
  if (f.hasAmbient) r.SetAmbient(f.ambient);
  if (f.hasDirectional) r.SetDirectionalLight(f.directional);
  for (size_t i = 0; i < f.pointLights.size() && i < static_cast<size_t>(kMaxPointLights); ++i)
    r.AddPointLight(f.pointLights[i]);

  for (const CollectedMesh& m : f.meshes) {
    const ModelAsset* asset = m.renderer->asset();
    Material* mat = m.renderer->drawMaterial();
    if (!asset || !mat) continue;
    DrawItem item;
    item.mesh = MeshFor(*asset, m.renderer->meshIndex());
    if (!item.mesh.valid()) continue;
    item.material = mat->Realize(r, _epoch, TextureOf(*mat));
    item.model = m.model;
    item.layer = m.layer;
    item.bones = std::span<const Matrix4x4>(f.bones.data() + m.boneOffset, m.boneCount);
    item.morphWeights = std::span<const float>(f.weights.data() + m.weightOffset, m.weightCount);
    r.Submit(item);
  }
  for (const BlobShadowDef& s : f.shadows) r.SubmitBlobShadow(s);
  for (const CollectedRun& run : f.strips) {
    _trailScratch.resize(run.count);
    for (size_t i = 0; i < run.count; ++i) {
      const RibbonPoint& p = f.stripPoints[run.offset + i];
      _trailScratch[i] = {p.position, p.width, p.color, p.u};
    }
    r.SubmitTrail(_trailScratch, FxMaterialFor(*run.material), run.layer, run.material->queue());
  }
  for (const CollectedRun& run : f.particles) {
    _quadScratch.resize(run.count);
    for (size_t i = 0; i < run.count; ++i) {
      const FxQuad& q = f.quads[run.offset + i];
      _quadScratch[i] = {q.center, q.size, q.rotation, q.color, q.uvRect};
    }
    r.SubmitParticles(_quadScratch, FxMaterialFor(*run.material), run.layer, run.material->queue());
  }

  std::vector<CameraDef>& cameras = _cameraScratch;
  cameras.clear();
  for (Camera* c : f.cameras) {
    CameraDef d = c->ToDef();
    if (c->targetTexture) {
      if (!c->targetTexture->WantsDrawing()) continue;  // nothing showed it last frame
      d.target = c->targetTexture->target();
      if (!d.target.valid()) continue;
    }
    cameras.push_back(d);
  }
  r.RenderCameras(cameras);
}

void RenderSystem::PrepareNewDraws() {
  // Pools made at a scene's start hold objects first shown in play (a coin,
  // a hit effect): their meshes and materials go to the GPU in the frame they
  // were made, which allocates anyway, instead of in the frame one first shows.
  const uint64_t renderers = RenderRegistry<MeshRenderer>::Added(), effects = FxSystem::tracked();
  if (_preparedEpoch == _epoch && renderers == _preparedRenderers && effects == _preparedEffects) return;
  _preparedEpoch = _epoch;
  _preparedRenderers = renderers;
  _preparedEffects = effects;
  for (MeshRenderer* m : RenderRegistry<MeshRenderer>::All()) {
    if (!m->gameObject() || m->destroyed() || !m->namesModel()) continue;
    const ModelAsset* asset = m->asset();
    if (!asset) continue;
    MeshFor(*asset, m->meshIndex());
    // A render texture counts as shown when its material is realized: that
    // one waits for its first real draw.
    if (Material* mat = m->drawMaterial(); mat && !mat->renderTexture())
      mat->Realize(*_renderer, _epoch, TextureOf(*mat));
  }
  // Every effect at its fullest at once bounds what a frame gathers and hands on.
  size_t quads = 0, mostQuads = 0;
  for (ParticleSystem* p : FxSystem::particleSystems()) {
    FxMaterialFor(p->material());
    const size_t n = p->simulation().particles().capacity();
    quads += n;
    mostQuads = std::max(mostQuads, n);
  }
  size_t ribbon = 2 * FxSystem::lines().size(), mostRibbon = 2;
  for (TrailRenderer* t : FxSystem::trails()) {
    FxMaterialFor(t->material());
    const size_t n = t->trail().ReserveForDefinition();
    ribbon += n;
    mostRibbon = std::max(mostRibbon, n);
  }
  for (LineRenderer* l : FxSystem::lines()) FxMaterialFor(l->material());
  const size_t strips = FxSystem::trails().size() + FxSystem::lines().size();
  _frame.stripPoints.reserve(ribbon);
  _trailScratch.reserve(mostRibbon);
  const size_t meshes = RenderRegistry<MeshRenderer>::All().size();
  _frame.meshes.reserve(meshes);
  _frame.quads.reserve(quads);
  _frame.particles.reserve(FxSystem::particleSystems().size());
  _frame.strips.reserve(strips);
  _quadScratch.reserve(mostQuads);
  _renderer->ReserveFrame(meshes, quads, ribbon, FxSystem::particleSystems().size() + strips);
}

MeshHandle RenderSystem::MeshFor(const ModelAsset& asset, int mesh) {
  if (asset.gpuEpoch != _epoch) {
    // First drawn by this renderer (handles of an earlier one are dead).
    asset.gpuMeshes.clear();
    for (const MeshData& m : asset.data->meshes) {
      std::string err;
      asset.gpuMeshes.push_back(_renderer->CreateMesh(m, &err));
      if (!err.empty()) Log::Error("RenderSystem: model '" + asset.path + "': " + err);
    }
    asset.gpuEpoch = _epoch;
  }
  return mesh >= 0 && mesh < static_cast<int>(asset.gpuMeshes.size()) ? asset.gpuMeshes[mesh] : MeshHandle{};
}

void RenderSystem::ReleaseMeshes(const ModelAsset& asset) {
  if (_renderer && asset.gpuEpoch == _epoch) {
    _window->MakeCurrent();
    for (MeshHandle h : asset.gpuMeshes) _renderer->DestroyMesh(h);
  }
  asset.gpuMeshes.clear();
  asset.gpuEpoch = 0;
}

TextureHandle RenderSystem::TextureFor(const std::string& path) {
  auto it = _textures.find(path);
  if (it != _textures.end()) return it->second;
  TextureHandle h;
  if (auto file = Resources::Locate(path, {".png"})) {
    std::string err;
    TextureDef def;
    def.repeat = true;
    h = _renderer->LoadTexture(*file, def, &err);
    if (!h.valid()) Log::Error("RenderSystem: texture '" + path + "': " + err);
  } else {
    Log::Error("RenderSystem: texture '" + path + "' not found");
  }
  _textures[path] = h;  // a missing texture is reported once and drawn white
  return h;
}

TextureHandle RenderSystem::TextureOf(const Material& m) {
  if (m.renderTexture()) {
    // A surface in the world may fill the screen: it asks for the screen's size.
    m.renderTexture()->NoteShown(static_cast<float>(_renderer->ScreenWidth()),
                                 static_cast<float>(_renderer->ScreenHeight()));
    return _renderer->TargetTexture(m.renderTexture()->target());
  }
  if (!m.texturePath().empty()) {
    const TextureHandle known = m.RealizedTexture(_epoch);
    return known.valid() ? known : TextureFor(m.texturePath());
  }
  return {};
}

MaterialHandle RenderSystem::FxMaterialFor(const FxMaterial& m) {
  // Effects share a handful of looks: a short list compared field by field
  // finds the GPU material without building a key every frame.
  for (const FxMaterialEntry& e : _fxMaterials)
    if (e.settings.color == m.color && e.settings.blend == m.blend && e.settings.queue() == m.queue() &&
        e.settings.texture == m.texture)
      return e.handle;
  MaterialDef d;
  d.toon = false;
  d.baseColor = m.color;
  d.texture = m.texture.empty() ? TextureHandle{} : TextureFor(m.texture);
  d.blend = m.blend == FxBlend::Additive ? BlendMode::Additive : BlendMode::Alpha;
  d.renderQueue = m.queue();
  d.cull = CullMode::Off;
  d.depthWrite = false;
  d.lineWidth = 0;
  const MaterialHandle h = _renderer->CreateMaterial(d);
  _fxMaterials.push_back({m, h});
  return h;
}

}  // namespace engine
