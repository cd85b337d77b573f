/*
 * Initialize must come first, as LateUpdate does nothing without it. LateUpdate starts from the
 * normal pose, mixes in the clear pose while that blend runs, and turns the result into root
 * position, field of view and pitch. Following moves the root while a shake moves the camera's own
 * transform, so neither overwrites the other.
 */
#include "game/stage/StageCameraController.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/data/MasterChapter.h"
#include "game/data/MasterDataManager.h"
#include "game/frame/Utils.h"
#include "game/stage/StageController.h"
#include "game/ui/hud/StageUI.h"

namespace pomra {

void StageCameraController::Serialize(engine::Archive& ar) {
  ar("_mainCamera", _mainCamera)("_cameraRoot", _cameraRoot)("_normalShake", _normalShake)(
      "_criticalShake", _criticalShake)("_sunShaft", _sunShaft)("_playerDistance", _playerDistance)("_angle", _angle)(
      "_cameraRotateX", _cameraRotateX)("_clearPlayerDistance", _clearPlayerDistance)("_clearAngle", _clearAngle)(
      "_clearCameraRotateX", _clearCameraRotateX)("_clearCameraDuration", _clearCameraDuration)(
      "_clearAnimCurve", _clearAnimCurve)("_horizontalFieldOfView", _horizontalFieldOfView)("_sideFollowLimit",
                                                                                            _sideFollowLimit);
}

// The sun shaft stays off when there is no master data or no row for the chapter.
void StageCameraController::Initialize(int32_t chapterId, engine::Transform* chara) {
  _charaController = chara;
  _initialized = true;
  bool sunShaft = false;
  if (MasterDataManager::HasInstance())
    if (const auto* row = MasterDataManager::Instance()->chapter.Get(Utils::GetResourceChapterID(chapterId)))
      sunShaft = row->IsSunShaft();
  if (engine::GameObject* shaft = _sunShaft.get()) shaft->SetActive(sunShaft);
}

void StageCameraController::PlayCearAnim(bool force) {
  if (_isClearCameraAnim) return;
  _isClearCameraAnim = true;
  // The time counts down, so 0 puts the blend at its end on the next LateUpdate that is not held.
  // The early return above means force does not cut short a blend already running.
  _clearCameraAnimTime = force ? 0 : _clearCameraDuration;
}

void StageCameraController::StopClearAnim() { _isClearCameraAnim = false; }

void StageCameraController::PlayShake(bool isCritical) {
  if (!isCritical) return;
  engine::Camera* cam = _mainCamera.get();
  if (!cam) return;
  // The old shake has to end before the assignment below: its OnComplete empties _tween and would
  // otherwise drop the reference to the new shake.
  if (_tween) _tween.Complete();
  _tween = engine::Tweens::ShakePosition(cam->transform(), _criticalShake._shakeDuration,
                                         engine::Vector3(0, -_criticalShake._shakePower, 0), _criticalShake._shakeCount,
                                         90, true)
               .SetTarget(cam->transform())
               .OnComplete([this] { _tween = {}; });
}

engine::Camera* StageCameraController::GetMainCamera() const { return _mainCamera.get(); }

// Distance 15 at 25 degrees puts the root about 6.3 up and 13.6 behind. The height ignores
// chara.y, so the view does not bob with her.
engine::Vector3 StageCameraController::RootPosition(engine::Vector3 chara, float distance, float angleDegrees) {
  const float theta = angleDegrees * 3.1415927f / 180.0f;
  return {chara.x, distance * std::sin(theta), chara.z - distance * std::cos(theta)};
}

// Dividing the half-width tangent by the aspect gives the half-height tangent: 60 degrees across
// at aspect 0.5 is 0.577 / 0.5 = 1.155, or about 98 degrees vertically. The floor of 1e-4 avoids
// dividing by zero.
float StageCameraController::VerticalFieldOfView(float horizontalDegrees, float aspect) {
  const float halfWidth = std::tan(horizontalDegrees * 0.5f * 3.1415927f / 180.0f);
  return 2.0f * std::atan(halfWidth / (aspect > 1e-4f ? aspect : 1e-4f)) * 180.0f / 3.1415927f;
}

bool StageCameraController::IsHoldClearBlend() const {
  if (StageController::HasInstance() && StageController::Instance()->IsStoryPlaying()) return true;
  if (!StageUI::HasInstance()) return false;
  StageUI* ui = StageUI::Instance();
  return (ui->ExpBar() && ui->ExpBar()->IsLevelUp()) || ui->IsSkillGetDialog();
}

void StageCameraController::LateUpdate() {
  if (!_initialized) return;
  Pose pose{_playerDistance, _angle, _cameraRotateX};
  // While held, the pose stays normal and the time stands still, so a blend interrupted midway
  // resumes from where it stopped.
  if (_isClearCameraAnim && !IsHoldClearBlend()) {
    _clearCameraAnimTime -= engine::Time::deltaTime();
    if (_clearCameraAnimTime < 0) _clearCameraAnimTime = 0;
    // With 0.5 of 2 seconds left, progress is 0.75. A duration of zero or less counts as finished,
    // which also avoids the division.
    const float progress = _clearCameraDuration > 0 ? 1.0f - _clearCameraAnimTime / _clearCameraDuration : 1.0f;
    const float rate = _clearAnimCurve.Evaluate(progress);
    if (StageController::HasInstance()) StageController::Instance()->SetPlayerHpBarHightRate(rate);
    pose.distance = _playerDistance + (_clearPlayerDistance - _playerDistance) * rate;
    pose.angle = _angle + (_clearAngle - _angle) * rate;
    pose.rotateX = _cameraRotateX + (_clearCameraRotateX - _cameraRotateX) * rate;
  }
  // Stored before the null checks so that CurrentPose is up to date even without a root or a
  // character.
  _pose = pose;
  engine::Transform* chara = _charaController.get();
  engine::GameObject* root = _cameraRoot.get();
  if (!chara || !root) return;
  engine::Vector3 followed = chara->position();
  // A limit of 2 turns x = 3.5 into 2, and a limit of 0 pins the camera to the centre line.
  if (_sideFollowLimit >= 0) followed.x = std::fmax(-_sideFollowLimit, std::fmin(_sideFollowLimit, followed.x));
  root->transform()->set_position(RootPosition(followed, pose.distance, pose.angle));
  if (engine::Camera* cam = _mainCamera.get()) {
    // Worked out every frame, so a change of aspect takes effect at once.
    if (_horizontalFieldOfView > 0) cam->fieldOfView = VerticalFieldOfView(_horizontalFieldOfView, cam->aspect());
    // Only the pitch is replaced; the camera keeps its other two angles.
    engine::Vector3 e = cam->transform()->localEulerAngles();
    cam->transform()->set_localEulerAngles({pose.rotateX, e.y, e.z});
  }
}

}  // namespace pomra
