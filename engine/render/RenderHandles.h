#pragma once
// Handles to GPU resources owned by the Renderer. A handle carries the slot's
// generation, so a handle kept after its resource was destroyed (and the slot
// reused) is recognised as stale instead of drawing the wrong thing.

#include <cstdint>

namespace engine {

template <typename Tag>
struct RenderHandle {
  uint32_t index = 0;       // slot + 1; 0 = no resource
  uint32_t generation = 0;  // must match the slot's generation
  constexpr bool valid() const { return index != 0; }
  constexpr bool operator==(const RenderHandle&) const = default;
};

struct MeshTag {};
struct TextureTag {};
struct MaterialTag {};
struct RenderTargetTag {};

using MeshHandle = RenderHandle<MeshTag>;
using TextureHandle = RenderHandle<TextureTag>;
using MaterialHandle = RenderHandle<MaterialTag>;
using RenderTargetHandle = RenderHandle<RenderTargetTag>;  // empty = the screen target

}  // namespace engine
