/*
 * Keeps each BlobShadow listed in RenderRegistry from its construction to its destruction.
 */
#include "engine/render/BlobShadow.h"

#include "engine/render/RenderRegistry.h"

namespace engine {

BlobShadow::BlobShadow() { RenderRegistry<BlobShadow>::Add(this); }

BlobShadow::~BlobShadow() { RenderRegistry<BlobShadow>::Remove(this); }

}  // namespace engine
