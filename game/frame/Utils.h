#pragma once
// Small shared operations of the game.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/ads/ShowResult.h"
#include "game/frame/EnumNames.h"
#include "game/frame/Enums.h"
#include "game/frame/PomraRandom.h"

namespace pomra {

class ADListner;

class Utils {
 public:
  // The advertising service: set up once at start-up; a video shows only
  // when one is ready, and only then does the callback ever run.
  static void InitializeAd();
  static void ShowAD(std::function<void(ShowResult)> callback, bool skipable);
  static bool IsAdReady();
  // Forgets the listener (program end; a fresh start in tests).
  static void ShutdownAd();

  // The chapter whose music, camera and story assets a chapter uses.
  static int GetResourceChapterID(int chapterId) { return chapterId == 0 || chapterId == 999 ? 1 : chapterId; }

  // In-place shuffle with the global seeded generator (one draw per element).
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    const int n = static_cast<int>(list.size());
    for (int i = 0; i < n; ++i) {
      float u = PomraRandom::Range(0.0f, 1.0f);
      int j = i + static_cast<int>(u * static_cast<float>(n - i));
      if (j == n) j = n - 1;
      std::swap(list[i], list[j]);
    }
  }

  static ComboType GetElementComboType(ElementType elem);
  // origin × floatVal in decimal: floatVal rounded to 7 significant digits,
  // exact product, truncated toward zero. MulFloat(100, 0.57f) == 57.
  static int32_t MulFloat(int32_t origin, float floatVal);
  // origin + trunc(origin × percent / 100), the product in 32-bit arithmetic.
  static int32_t AddPercent(int32_t origin, int32_t percent);

  static bool IsEnemy(const engine::GameObject* obj);
  static bool IsWallOrOutWall(const engine::GameObject* obj);
  // The object first hit by a horizontal ray at height 0.3 from `base` toward
  // `target`, up to 20 units, or null. Answered by the physics layer once it
  // has installed its ray cast (SetRayCaster); null before that.
  static engine::GameObject* RayCheck(engine::Vector3 base, engine::Vector3 target, uint32_t layerMask);
  using RayCaster = std::function<engine::GameObject*(engine::Vector3 origin, engine::Vector3 dir, float maxDistance,
                                                      uint32_t layerMask)>;
  static void SetRayCaster(RayCaster caster) { _rayCaster = std::move(caster); }

  static float ApproxDistanceXZ(engine::Vector3 a, engine::Vector3 b) { return ApproxDistance(a.x - b.x, a.z - b.z); }
  // Fast length approximation used by every nearest-enemy search.
  static float ApproxDistance(float x, float y);

  // Every declared value of E not in `ignore`, ascending by unsigned bit
  // pattern (so negative values such as SkillType::_Min come last).
  template <class E>
  static std::vector<E> GetArray(const std::vector<E>& ignore = {}) {
    std::vector<E> out;
    for (E e : EnumValues<E>())
      if (std::find(ignore.begin(), ignore.end(), e) == ignore.end()) out.push_back(e);
    std::stable_sort(out.begin(), out.end(), [](E a, E b) {
      return static_cast<uint32_t>(static_cast<int32_t>(a)) < static_cast<uint32_t>(static_cast<int32_t>(b));
    });
    return out;
  }

  // The local clock read as UTC+9, in whole seconds since the epoch; the
  // seed of every run. A fixed value set with SetClockSeed (--seed) replaces it.
  static int64_t GetUnixTimeStamp();
  static void SetClockSeed(std::optional<int64_t> seed) { _clockSeed = seed; }

 private:
  static inline RayCaster _rayCaster;
  static inline std::optional<int64_t> _clockSeed;
  static inline ADListner* _adListener = nullptr;
};

class SceneObjectExtensions {
 public:
  static void SetLayerRecursively(engine::GameObject* obj, int layer);
  // Every node of obj's hierarchy, inactive ones included, obj's own first.
  static std::vector<engine::Transform*> GetBones(engine::GameObject* obj);
};

}  // namespace pomra
