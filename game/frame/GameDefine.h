#pragma once
// Constants and shared values of the game.

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/Tag.h"
#include "game/frame/Enums.h"

namespace pomra {

struct GameDefine {
  static constexpr int SCREEN_RESOLUTION_WIDTH = 1080;
  static constexpr int SCREEN_RESOLUTION_HEIGHT = 1920;
  static constexpr int DEFAULT_FPS = 30;
  static constexpr const char* APP_VERSION = POMRA_VERSION;  // the project version, shown on the settings panel
  static constexpr const char* SHIELD_NAME = "Shield";
  // The screen's own size before the game changes the resolution (set at start-up).
  static inline std::pair<int, int> DefaultResolution{0, 0};
  static constexpr int64_t UNIX_EPOCH = 0;  // 1970-01-01 00:00:00, in seconds since itself
  static const std::map<StageSize, engine::Vector3>& STAGE_LEFT_DOWN_POS();
  static const std::map<StageSize, engine::Vector3>& STAGE_RIGHT_UP_POS();
  // The advertising service's game identifier is a deployment setting
  // (environment variable POMRA_ADS_GAME_ID), not a constant of the code.
  static std::string ADS_GAME_ID();
  static constexpr const char* AD_NO_SKIP = "rewardedVideo";
  static constexpr const char* AD_SKIP = "video";
  static constexpr int SKILL_RESET_NUM = 1;
  static constexpr int EXIT_AD_COUNT = 3;
  static constexpr int TUTORIAL_COMBO = 1106;
  static constexpr int TUTORIAL_TALENT = 1107;
  static constexpr int OPENING_STORY = 1201;
  static constexpr int ENDING_STORY = 1202;
};

// Physics layer numbers.
struct Layer {
  static constexpr int DEFAULT = 0;
  static constexpr int PLAYER = 8;
  static constexpr int ENEMY = 9;
  static constexpr int SKY_ENEMY = 10;
  static constexpr int WALL = 11;
  static constexpr int OUTSIDE_WALL = 12;
  static constexpr int SKY_BULLET = 13;
  static constexpr int BULLET = 14;
  static constexpr int FLOOR = 15;
  static constexpr int EFFECT = 17;
  static constexpr int EFFECT_COLLIDER = 19;
  static constexpr int EFFECT_LASER_COLLIDER = 21;
};

struct RenderQueue {
  static constexpr int LASER = 3100;
};

struct Tags {
  static inline const engine::Tag PLAYER{"Player"};
  static inline const engine::Tag ENEMY_BULLET{"EnemyBullet"};
  static inline const engine::Tag PLAYER_BULLET{"PlayerBullet"};
  static inline const engine::Tag ENEMY{"Enemy"};
  static inline const engine::Tag WALL{"Wall"};
  static inline const engine::Tag OUTSIDE_WALL{"OutsideWall"};
  static inline const engine::Tag WATER{"Water"};
  static inline const engine::Tag SHIELD{"Shield"};
  static inline const engine::Tag ALTIMATE_SHIELD{"AltimateShield"};
  static inline const engine::Tag PLAYER_PARTICLE_COLLIDER{"PlayerParticleCollider"};
  static inline const engine::Tag GIMMICK{"Gimmick"};
  static inline const engine::Tag FUNNEL{"Funnel"};
};

struct SceneName {
  static inline const std::string TITLE = "Title";
  static inline const std::string STAGE = "Stage";
  static inline const std::string HOME = "Home";
  static inline const std::string TALENT = "Talent";
};

// An empty grouping class kept for the tables that name it.
struct DefineValue {};

}  // namespace pomra
