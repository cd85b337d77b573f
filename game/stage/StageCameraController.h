#pragma once
// Keeps the stage camera behind and above the heroine at a fixed distance and
// angle, every frame and without smoothing, so aiming never lags the view.
// A cleared floor blends it along an authored curve to the clear pose (and
// lifts the heroine's HP bar with it); critical hits shake it.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Curve.h"
#include "engine/core/Ref.h"
#include "engine/core/Tween.h"
#include "engine/render/CameraComponent.h"

namespace pomra {

class PlayerController;

class StageCameraController : public engine::Behaviour {
  ENGINE_COMPONENT(StageCameraController)
 public:
  struct ShakeParam {
    float _shakeDuration = 0.2f;
    float _shakePower = 0.5f;
    int32_t _shakeCount = 5;
    void Serialize(engine::Archive& ar) {
      ar("_shakeDuration", _shakeDuration)("_shakePower", _shakePower)("_shakeCount", _shakeCount);
    }
  };

  // The pose a frame ends with: where the camera root stands relative to the
  // heroine's ground position, and the camera's pitch.
  struct Pose {
    float distance = 0;
    float angle = 0;    // elevation, degrees
    float rotateX = 0;  // pitch, degrees
  };

  void Serialize(engine::Archive& ar) override;
  void LateUpdate() override;

  // `chara` is the heroine's node (the camera follows it).
  void Initialize(int32_t chapterId, engine::Transform* chara);
  // Blends to the clear pose; force: at once. A running blend is kept.
  void PlayCearAnim(bool force);
  void StopClearAnim();
  // Critical hits only: restarts the shake.
  void PlayShake(bool isCritical);

  engine::Camera* GetMainCamera() const;
  bool IsClearCameraAnim() const { return _isClearCameraAnim; }
  bool IsInitialized() const { return _initialized; }
  // This frame's pose with the blend as it stands (for the HUD and tests).
  Pose CurrentPose() const { return _pose; }
  // The root's place for a pose, from the heroine's position.
  static engine::Vector3 RootPosition(engine::Vector3 chara, float distance, float angleDegrees);
  // The vertical field of view (what our projection takes) that spans
  // `horizontalDegrees` across a frame of width / height `aspect`.
  static float VerticalFieldOfView(float horizontalDegrees, float aspect);

  engine::Ref<engine::Camera> _mainCamera;
  engine::Ref<engine::GameObject> _cameraRoot;
  ShakeParam _normalShake;
  ShakeParam _criticalShake;
  engine::Ref<engine::GameObject> _sunShaft;
  float _playerDistance = 15;
  float _angle = 25;
  float _cameraRotateX = 32.5f;
  float _clearPlayerDistance = 15;
  float _clearAngle = 25;
  float _clearCameraRotateX = 32.5f;
  float _clearCameraDuration = 1;
  engine::AnimationCurve _clearAnimCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  // Degrees the frame spans across. Phones differ in height, not in how
  // wide a floor must look, so a portrait frame is fitted by its width: a
  // taller screen sees more of the floor ahead instead of losing its walls.
  // 0 keeps the camera's own (vertical) field of view.
  float _horizontalFieldOfView = 0;
  // How far the camera may follow her sideways off the floor's centre line
  // (floors are centred on x = 0). A portrait frame is only about as wide
  // as a floor, so following her to a side wall would cut the other side
  // off, foes and all; the depth is followed in full. Negative: no limit.
  float _sideFollowLimit = -1;

 private:
  // A story, a pending level-up or an open skill draw holds the clear blend:
  // the player should see the normal view while choosing.
  bool IsHoldClearBlend() const;

  engine::Ref<engine::Transform> _charaController;
  bool _initialized = false;
  engine::TweenRef _tween;
  bool _isClearCameraAnim = false;
  float _clearCameraAnimTime = 0;
  Pose _pose;
};

}  // namespace pomra
