/*
 * Provides shared integer arithmetic, a distance estimate, tag tests, the run seed and hierarchy
 * walks. MulFloat works on decimal digits and AddPercent on 32-bit integers, so no result hangs on
 * how a float product rounds. The only state used here is set from outside: the ray cast RayCheck
 * forwards to, and the seed that replaces the clock.
 */
#include "game/frame/Utils.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "engine/core/Log.h"
#include "game/frame/GameDefine.h"

namespace pomra {

ComboType Utils::GetElementComboType(ElementType elem) {
  switch (elem) {
    case ElementType::Fire:
      return ComboType::FireCombo;
    case ElementType::Ice:
      return ComboType::IceCombo;
    case ElementType::Thunder:
      return ComboType::ElectricCombo;
    case ElementType::Air:
      return ComboType::AirCombo;
    default:
      engine::Log::Error(std::string("未対応：") + std::string(ToString(elem)));
      return ComboType::FireCombo;
  }
}

// Example: 100 × 0.57f. The float is really just under 0.57 but prints as 5.700000e-01, giving
// digits 5700000 and shift -7; 570000000 cut by seven digits is 57, where truncating the exact
// product would give 56.
int32_t Utils::MulFloat(int32_t origin, float floatVal) {
  if (!std::isfinite(floatVal) || floatVal == 0.0f || origin == 0) return 0;
  // Seven significant digits: mantissa m (7 digits) and exponent e, floatVal = m × 10^(e-6).
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6e", static_cast<double>(floatVal));
  char* expPart = nullptr;
  double mant = std::strtod(buf, &expPart);  // d.dddddd
  int exp10 = expPart && (*expPart == 'e' || *expPart == 'E') ? std::atoi(expPart + 1) : 0;
  auto digits = static_cast<int64_t>(std::llround(mant * 1e6));
  int shift = exp10 - 6;
  // |origin| < 2^31 and digits < 10^7 < 2^24: the product fits 64 bits.
  int64_t product = static_cast<int64_t>(origin) * digits;
  if (shift >= 0) {
    // Results past the 32-bit range are out of any table's use; saturate.
    for (int i = 0; i < shift; ++i) {
      // Stopping here keeps the product within 64 bits; being out of range already, it saturates
      // below.
      if (product > INT32_MAX || product < INT32_MIN) break;
      product *= 10;
    }
    if (product > INT32_MAX) return INT32_MAX;
    if (product < INT32_MIN) return INT32_MIN;
  } else {
    // Dividing digit by digit truncates just as one division would, and needs no power of ten that
    // could overflow for a tiny factor.
    for (int i = 0; i < -shift && product != 0; ++i) product /= 10;  // truncates toward zero
  }
  return static_cast<int32_t>(product);
}

int32_t Utils::AddPercent(int32_t origin, int32_t percent) {
  // The product wraps as 32-bit arithmetic does.
  auto product = static_cast<int32_t>(static_cast<uint32_t>(origin) * static_cast<uint32_t>(percent));
  // 1050 with 15 percent: 15750 / 100 drops to 157, so 1207.
  return origin + product / 100;
}

bool Utils::IsEnemy(const engine::GameObject* obj) { return obj && obj->CompareTag(Tags::ENEMY); }

bool Utils::IsWallOrOutWall(const engine::GameObject* obj) {
  return obj && (obj->CompareTag(Tags::WALL) || obj->CompareTag(Tags::OUTSIDE_WALL));
}

engine::GameObject* Utils::RayCheck(engine::Vector3 base, engine::Vector3 target, uint32_t layerMask) {
  if (!_rayCaster) return nullptr;
  engine::Vector3 dir{target.x - base.x, 0, target.z - base.z};
  if (dir.sqrMagnitude() < 1e-12f) return nullptr;
  return _rayCaster({base.x, 0.3f, base.z}, dir.normalized(), 20.0f, layerMask);
}

// For (3, 4): 3.934 + 1.292 = 5.226, less 0.156 because 4 < 16 × 3, gives 5.069 against a true 5.
float Utils::ApproxDistance(float x, float y) {
  float ax = std::fabs(x), ay = std::fabs(y);
  float M = std::max(ax, ay), m = std::min(ax, ay);
  float d = M * 0.9833984375f + m * 0.4306640625f;
  if (M < 16.0f * m) d -= M * 0.0390625f;
  return d;
}

// On a machine set to UTC+9 this equals the real epoch time; on one set to UTC it is 32400 seconds
// behind.
int64_t Utils::GetUnixTimeStamp() {
  if (_clockSeed) return *_clockSeed;
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  // The wall-clock fields as if they were a UTC+9 reading.
  return static_cast<int64_t>(timegm(&local)) - 9 * 3600;
}

void SceneObjectExtensions::SetLayerRecursively(engine::GameObject* obj, int layer) {
  if (!obj) return;
  obj->set_layer(layer);
  for (engine::Transform* c : obj->transform()->children()) SetLayerRecursively(c->gameObject(), layer);
}

std::vector<engine::Transform*> SceneObjectExtensions::GetBones(engine::GameObject* obj) {
  std::vector<engine::Transform*> out;
  if (!obj) return out;
  std::vector<engine::Transform*> stack{obj->transform()};
  while (!stack.empty()) {
    engine::Transform* t = stack.back();
    stack.pop_back();
    out.push_back(t);
    // Pushed in reverse so that the first child is popped first: a root with A (child A1) and B
    // gives root, A, A1, B.
    for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
  }
  return out;
}

}  // namespace pomra
