#pragma once
// The GPU side of the engine. Resources (meshes, textures, materials, render
// targets) are created once and named by generation-checked handles; drawing
// is submitted anew every frame:
//
//   renderer.BeginFrame();
//   renderer.SetDirectionalLight(...); renderer.AddPointLight(...);
//   renderer.Submit(drawItem); renderer.SubmitLine(line); ...   // any order
//   renderer.RenderCameras(cameras);                             // sorted by depth
//   renderer.SubmitSprite(...); renderer.RenderUi();             // 2D on top
//   renderer.Present(window);                                    // letterboxed
//
// Skinning runs on the GPU (64 bones, four weights per vertex). Blend shapes
// are mixed on the CPU when a draw's weights differ from the last mix of that
// mesh, and streamed to the mesh's position/normal buffer; a mesh drawn with
// two different weight sets in one frame is re-mixed for each draw. A camera
// skips every mesh whose bounds lie outside its view, skinned and blended ones
// included (their rest bounds carried by every bone and grown by the shapes'
// reach).
//
// A component layer drives it like this: a MeshRenderer submits a DrawItem
// each frame with its transform's world matrix and layer; a
// SkinnedMeshRenderer adds the bone matrices (joint world matrix times
// inverse bind, in the mesh's space) and blend-shape weights; a Camera
// component fills a CameraDef from its transform; a Light calls
// SetDirectionalLight / AddPointLight; a LineRenderer calls SubmitLine or
// SubmitTrail; the fx module hands over particle quads or ready triangles.
//
// Colours are used as they are written (no sRGB conversion): the palette is
// authored as it should look on screen.
//
// Picture orientation: every texture's first row is the image's top (v = 0),
// render targets included, so a render texture shows upright on a UI quad and
// read-backs need no flip.

#include <map>
#include <memory>
#include <span>
#include <string>

#include "engine/core/Math.h"
#include "engine/model/ModelData.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/RenderHandles.h"
#include "engine/render/RenderItems.h"

namespace engine {

class Window;
struct RendererState;

struct TextureDef {
  bool linearFilter = true;  // false = nearest (pixel art, look-up tables)
  bool repeat = false;       // false = clamp to edge
};

class Renderer {
 public:
  // Needs the window's GL context current. Null and a message on failure
  // (shader compile errors name the shader and stage). With a folder, the
  // driver's binaries of compiled shader programs are kept there and loaded
  // at the next start instead of compiling (where the driver offers them).
  static std::unique_ptr<Renderer> Create(std::string* error = nullptr, const std::string& programCacheFolder = {});
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // --- Screen target: the picture the game draws, shown scaled in the window.
  void SetScreenSize(int width, int height);
  int ScreenWidth() const;
  int ScreenHeight() const;
  RenderTargetHandle ScreenTarget() const;

  // --- Meshes. Empty handle and a message naming the mesh and the stream on bad data.
  MeshHandle CreateMesh(const MeshData& mesh, std::string* error = nullptr);
  void DestroyMesh(MeshHandle mesh);
  bool IsAlive(MeshHandle mesh) const;

  // --- Textures.
  TextureHandle CreateTexture(const Image& image, const TextureDef& def = {});
  TextureHandle CreateTexture(int width, int height, const uint8_t* rgba, const TextureDef& def = {});
  TextureHandle LoadTexture(const std::string& pngPath, const TextureDef& def = {}, std::string* error = nullptr);
  // Replaces a `width` x `height` block at (x, y) (top-left origin), e.g. glyphs added to a font atlas.
  // False when the handle is stale or the block leaves the texture.
  bool UpdateTexture(TextureHandle texture, int x, int y, int width, int height, const uint8_t* rgba);
  void DestroyTexture(TextureHandle texture);
  Vector2 TextureSize(TextureHandle texture) const;  // pixels, zero for a stale handle

  // --- Render targets: colour (RGBA8) + depth, sampled through Texture().
  RenderTargetHandle CreateRenderTarget(int width, int height);
  void DestroyRenderTarget(RenderTargetHandle target);
  TextureHandle TargetTexture(RenderTargetHandle target) const;

  // --- Materials.
  MaterialHandle CreateMaterial(const MaterialDef& def);
  // The model's material with its texture already resolved by the caller.
  MaterialHandle CreateMaterial(const MaterialData& data, TextureHandle texture = {});
  void DestroyMaterial(MaterialHandle material);
  // Gives a live material new values under the same handle (its other named
  // values dropped, as a new one has none), so a material that changes while
  // shown needs no new slot. False for a stale handle.
  bool ReplaceMaterial(MaterialHandle material, const MaterialDef& def);
  bool SetFloat(MaterialHandle material, const std::string& name, float value);
  bool SetColor(MaterialHandle material, const std::string& name, Color value);
  float GetFloat(MaterialHandle material, const std::string& name, float fallback = 0) const;
  Color GetColor(MaterialHandle material, const std::string& name, Color fallback = {}) const;
  void SetTexture(MaterialHandle material, TextureHandle texture);
  const MaterialDef* GetMaterial(MaterialHandle material) const;

  // --- Per frame.
  void BeginFrame();  // forgets last frame's submissions, lights and stats
  void SetAmbient(Color ambient);
  void SetDirectionalLight(const DirectionalLightDef& light);
  // At most kMaxPointLights per frame; later ones are ignored, so add the nearest first.
  void AddPointLight(const PointLightDef& light);
  void Submit(const DrawItem& item);
  void SubmitBlobShadow(const BlobShadowDef& shadow);
  // Room for this many mesh draws, particle quads, trail points and dynamic
  // batches a frame, taken when what can show them is made rather than in the
  // frame that first shows the most.
  void ReserveFrame(size_t draws, size_t particleQuads, size_t trailPoints, size_t batches);
  void SubmitLine(const LineDef& line);
  void SubmitTrail(std::span<const TrailPoint> points, MaterialHandle material, int layer = 0, int renderQueue = -1);
  void SubmitParticles(std::span<const ParticleQuad> quads, MaterialHandle material, int layer = 0,
                       int renderQueue = -1);
  void SubmitTriangles(std::span<const DynamicVertex> vertices, MaterialHandle material, int layer = 0,
                       int renderQueue = -1);

  void RenderCamera(const CameraDef& camera);
  // In ascending depth, stable; a camera whose target a later one clears
  // whole (colour and depth, the full viewport) is not drawn at all.
  void RenderCameras(std::span<const CameraDef> cameras);

  // --- UI pass: drawn in order, batched while texture and clip stay the same.
  void SubmitSprite(const SpriteDef& sprite);
  void SubmitUiTriangles(std::span<const UiVertex> vertices, TextureHandle texture, UiRect clip = {});
  void RenderUi(RenderTargetHandle target = {});

  // --- Output.
  Image ReadPixels(RenderTargetHandle target = {});  // empty target = the screen target
  bool SaveScreenshot(const std::string& path, RenderTargetHandle target = {}, std::string* error = nullptr);
  void Present(Window& window, Color barColor = Color::black());
  // Waits until the GPU has finished everything issued so far (benchmarks, captures).
  void Finish();

  const RenderStats& Stats() const;
  // From the next frame on, counts the fragments each frame shades into
  // Stats().fragmentsShaded, where the driver can (desktop GL's pipeline
  // statistics); false, and nothing counted, where it cannot.
  bool CountFragments();

 private:
  Renderer();
  std::unique_ptr<RendererState> s_;
};

}  // namespace engine
