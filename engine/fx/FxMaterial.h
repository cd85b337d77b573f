#pragma once
// How an effect component is drawn, kept as plain data so the effects module
// stays free of the renderer: the render system turns it into a GPU material.

#include <string>

#include "engine/core/Archive.h"
#include "engine/core/Math.h"

namespace engine {

enum class FxBlend : uint8_t { Additive, Alpha };

struct FxMaterial {
  std::string texture;           // resource path of a PNG ("Textures/Fx/spark"); empty = white
  Color color = Color::white();  // "_Color": tint multiplied with the vertex colours
  FxBlend blend = FxBlend::Additive;
  int renderQueue = 3000;  // draw order among transparent items; lasers use 3100
  int sortingOrder = 0;    // added to the queue, for fine ordering of one effect's pieces

  void Serialize(Archive& ar) {
    ar("texture", texture)("color", color)("blend", blend)("renderQueue", renderQueue)("sortingOrder", sortingOrder);
  }
  int queue() const { return renderQueue + sortingOrder; }
};

}  // namespace engine
