#include "engine/anim/AnimatorController.h"

#include <algorithm>

namespace engine {

int LayerDef::FindState(std::string_view stateName) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == parameterName) return static_cast<int>(i);
  return -1;
}

int StringToHash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) {
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

namespace {

void Weights1D(const std::vector<BlendChildDef>& children, float x, std::vector<float>& out) {
  size_t n = children.size();
  if (x <= children.front().threshold) {
    out[0] = 1;
    return;
  }
  if (x >= children.back().threshold) {
    out[n - 1] = 1;
    return;
  }
  for (size_t i = 0; i + 1 < n; ++i) {
    float a = children[i].threshold, b = children[i + 1].threshold;
    if (x >= a && x <= b) {
      float u = b > a ? (x - a) / (b - a) : 0.0f;
      out[i] = 1 - u;
      out[i + 1] = u;
      return;
    }
  }
}

// Gradient-band interpolation: each child's influence falls off linearly
// towards every other child, so a point on a child gets exactly that child
// and points between two children mix just those two.
void WeightsFreeform2D(const std::vector<BlendChildDef>& children, Vector2 p, std::vector<float>& out) {
  size_t n = children.size();
  float total = 0;
  for (size_t i = 0; i < n; ++i) {
    float w = 1;
    Vector2 pi = children[i].position;
    for (size_t j = 0; j < n && w > 0; ++j) {
      if (i == j) continue;
      Vector2 d = children[j].position - pi;
      float len2 = Vector2::Dot(d, d);
      if (len2 < 1e-12f) continue;
      w = std::min(w, 1 - Vector2::Dot(p - pi, d) / len2);
    }
    out[i] = std::max(w, 0.0f);
    total += out[i];
  }
  if (total <= 0) {
    // Outside every band (cannot happen with two or more distinct points, but
    // keep a pose): give the nearest child everything.
    size_t best = 0;
    for (size_t i = 1; i < n; ++i)
      if ((children[i].position - p).sqrMagnitude() < (children[best].position - p).sqrMagnitude()) best = i;
    out[best] = 1;
    return;
  }
  for (float& w : out) w /= total;
}

}  // namespace

void ComputeBlendWeights(const BlendTreeDef& tree, float x, float y, std::vector<float>& out) {
  out.assign(tree.children.size(), 0.0f);
  if (tree.children.empty()) return;
  if (tree.children.size() == 1) {
    out[0] = 1;
    return;
  }
  if (tree.type == BlendTreeType::Freeform2D)
    WeightsFreeform2D(tree.children, {x, y}, out);
  else
    Weights1D(tree.children, x, out);
}

}  // namespace engine
