/*
 * Decides each frame of a run in a fixed order: stories and dialogs first, then dodging, then
 * shooting at the foes left, then walking to the goal. Step hands the frame to Play only when
 * nothing covers the stage. Play has SeeThreats rebuild the list of dangers, lets ChooseDodge
 * judge it, and stands still when no step is called for, because she shoots while standing. What
 * is kept between frames is the goal of the current floor, where each foe was last seen, and how
 * long the foes' hit points have stood still.
 */
#include "game/autopilot/StagePilot.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/nav/NavSystem.h"
#include "engine/ui/Text.h"
#include "game/autopilot/PilotInput.h"
#include "game/autopilot/StagePilotBodies.h"
#include "game/enemy/EnemyBase.h"
#include "game/enemy/EnemyBullet.h"
#include "game/player/PlayerController.h"
#include "game/skill/SkillGetDialog.h"
#include "game/stage/GoalObject.h"
#include "game/stage/StageController.h"
#include "game/ui/home/Story.h"
#include "game/ui/kit/ButtonCommon.h"
#include "game/ui/kit/DialogCommon.h"
#include "game/ui/kit/UILock.h"

namespace pomra {

namespace {

// Labels that move a dialog on, most wanted first. Anything else (sharing,
// videos) is pressed only when nothing better is offered.
const char* const kProceedLabels[] = {"けってい", "ホームへ", "ホーム", "次へ", "つぎへ",
                                      "OK",       "とじる",   "閉じる", "再開", "つづける"};

// The pilot's taste in skills, best first; fixed, so a run's choices depend
// only on what is offered. Skills not listed come after these, in the order shown.
const SkillType kSkillPriority[] = {
    SkillType::MultiShot,     SkillType::PlusForward,  SkillType::AttackBoostBig, SkillType::AttackSpeedBoost,
    SkillType::PlusDiagonal,  SkillType::CriticalBig,  SkillType::PlusSide,       SkillType::PiercingShot,
    SkillType::HeadShot,      SkillType::BulletFire,   SkillType::BulletThunder,  SkillType::BulletIce,
    SkillType::BulletAir,     SkillType::CircleFire,   SkillType::SubThunder,     SkillType::AttackBoostSmall,
    SkillType::CriticalSmall, SkillType::HpBoost,      SkillType::StrongHeart,    SkillType::Shield,
    SkillType::HealOnKill,    SkillType::HealOnAttack, SkillType::DefenceUp,      SkillType::AvoidanceUp,
};

// A lower number is more wanted. A skill outside the list gets the list's length, so it ranks
// behind all listed ones and level with the other unlisted ones.
int Preference(SkillType skill) {
  int rank = 0;
  for (SkillType s : kSkillPriority) {
    if (s == skill) return rank;
    ++rank;
  }
  return rank;
}
const char* const kAvoidLabels[] = {"シェア", "動画", "広告"};

// A button's words may be spread over several texts, so they are joined before being searched.
std::string LabelOf(const ButtonCommon* button) {
  std::vector<engine::ui::Text*> texts;
  button->gameObject()->GetComponentsInChildren(texts, false);
  std::string label;
  for (const engine::ui::Text* t : texts) label += t->get_text();
  return label;
}

bool Contains(const std::string& label, const char* word) { return label.find(word) != std::string::npos; }

}  // namespace

int PreferredOffer(const std::vector<SkillType>& offers) {
  int best = -1;
  // Only a strictly better rank replaces the choice, so ties go to the offer shown first. Offers
  // of HpBoost (17), PiercingShot (7) and an unlisted skill (24) give index 1.
  for (int i = 0; i < static_cast<int>(offers.size()); ++i)
    if (best < 0 || Preference(offers[static_cast<size_t>(i)]) < Preference(offers[static_cast<size_t>(best)]))
      best = i;
  return best;
}

engine::GameObject* ProceedButtonOf(engine::GameObject* dialog) {
  if (!dialog) return nullptr;
  std::vector<ButtonCommon*> buttons;
  dialog->GetComponentsInChildren(buttons, false);
  std::vector<std::pair<ButtonCommon*, std::string>> usable;
  for (ButtonCommon* b : buttons)
    if (b->IsInteractable() && b->isActiveAndEnabled()) usable.emplace_back(b, LabelOf(b));
  // The words are the outer loop, so their order beats the order of the buttons: with とじる placed
  // before OK, OK is still pressed, as it stands earlier in the list. A label need only contain
  // the word.
  for (const char* wanted : kProceedLabels)
    for (auto& [b, label] : usable)
      if (Contains(label, wanted)) return b->gameObject();
  // No known word was found, so the first button without a word to avoid is taken, and one with
  // such a word only when the dialog offers nothing else.
  for (auto& [b, label] : usable) {
    bool avoid = false;
    for (const char* word : kAvoidLabels) avoid = avoid || Contains(label, word);
    if (!avoid) return b->gameObject();
  }
  return usable.empty() ? nullptr : usable.front().first->gameObject();
}

bool TapThroughStory(PilotInput& input) {
  if (!Story::IsPlaying()) return false;
  const engine::Vector2 middle{static_cast<float>(engine::Screen::width()) * 0.5f,
                               static_cast<float>(engine::Screen::height()) * 0.5f};
  // A tap that cannot be made yet is skipped, but the answer stays true, so callers leave the
  // screen behind the story alone.
  if (input.Ready() && !UILock::IsLock()) input.Tap(middle);
  return true;
}

engine::Vector2 StagePilot::StickFor(engine::Vector3 floorDirection) {
  engine::Vector2 d{floorDirection.x, floorDirection.z};
  const float m = std::sqrt(d.x * d.x + d.y * d.y);
  // The length is made 1, so the stick is either fully pushed or let go: x 3 and z 4 give (0.6,
  // 0.8). Below 1e-4 there is no direction to speak of, and dividing by it would blow up.
  return m > 1e-4f ? engine::Vector2{d.x / m, d.y / m} : engine::Vector2{};
}

void StagePilot::Enter() {
  // The next scene may start on the same floor number, so both the goal and its floor are
  // forgotten and Goal() has to search again.
  _goal = nullptr;
  _goalFloor = -1;
}

void StagePilot::Step(PilotInput& input) {
  if (AnswerDialogs(input)) return;
  Play(input);
}

bool StagePilot::AnswerDialogs(PilotInput& input) {
  if (TapThroughStory(input)) {
    // The stick holds its last direction until told otherwise; without this she would still be
    // walking when the story ends.
    input.Stick({});
    return true;
  }
  std::vector<DialogCommon*> dialogs;
  engine::World::Get().FindObjectsOfType(dialogs);
  if (dialogs.empty()) return false;
  input.Stick({});
  // True even when no tap is possible yet: an open dialog keeps Play from running until it is
  // gone.
  if (!input.Ready() || UILock::IsLock()) return true;
  // The newest dialog is on top.
  DialogCommon* top = dialogs.back();
  // The skill draw is taken out before the general rule, which would press the deciding button
  // whatever skill is selected.
  if (auto* draw = dynamic_cast<SkillGetDialog*>(top)) {
    ChooseSkill(*draw, input);
    return true;
  }
  if (engine::GameObject* button = ProceedButtonOf(top->gameObject())) input.TapElement(button);
  return true;
}

void StagePilot::ChooseSkill(SkillGetDialog& draw, PilotInput& input) {
  if (draw.IsDecided() || draw.IsClosed()) return;
  const int best = PreferredOffer(draw.Offers());
  if (best < 0) return;
  // Choosing takes two taps in different frames. The first selects the wanted offer; the deciding
  // button is pressed only once the dialog itself reports that skill as selected, so a lost tap is
  // simply made again.
  if (draw.Selected() != draw.Offers()[static_cast<size_t>(best)]) {
    if (ButtonCommon* offer = draw.OfferButton(best)) input.TapElement(offer->gameObject());
    return;
  }
  if (ButtonCommon* decide = draw.DecideButton()) input.TapElement(decide->gameObject());
}

GoalObject* StagePilot::Goal() {
  // The search through the world is done once per floor. While no goal is found, or after the one
  // found is gone, the empty reference makes each call search again.
  if (_goalFloor != StageController::Floor() || !_goal.get()) {
    _goal = engine::World::Get().FindObjectOfType<GoalObject>();
    _goalFloor = StageController::Floor();
  }
  return _goal.get();
}

void StagePilot::SeeThreats(StageController& stage, float dt) {
  // Positions from another floor would turn into false speeds, so they are dropped when the floor
  // changes.
  if (_seenFloor != StageController::Floor()) {
    _seen.clear();
    _seenFloor = StageController::Floor();
  }
  _threats.clear();
  // Only foes seen this frame go into _seenNow. One that was hidden or dead for a frame is
  // therefore measured anew, starting without speed.
  _seenNow.clear();
  for (const EnemyBase* enemy : stage.Enemys()) {
    if (!enemy || enemy->CurrentHp() <= 0 || !enemy->gameObject()->activeInHierarchy()) continue;
    const engine::Vector3 p = enemy->transform()->position();
    engine::Vector3 v{};
    // Speed is read off the move since the last frame: 0.05 units in 0.02 s is 2.5 units/s. A foe
    // seen for the first time, or a frame with no time passed, gives zero.
    for (const Seen& s : _seen)
      if (s.enemy == enemy && dt > 0) v = {(p.x - s.position.x) / dt, 0, (p.z - s.position.z) / dt};
    // A knock-back jolt is not a charge.
    if (std::hypot(v.x, v.z) > 20.0f) v = {};
    // How big it is drawn is measured the first time it is seen.
    PilotBodyLook look;
    bool known = false;
    for (const Seen& s : _seen)
      if (s.enemy == enemy) look = s.look, known = true;
    if (!known) look = LookOf(enemy->gameObject());
    _seenNow.push_back({enemy, p, look});
    _threats.push_back(BodyThreat(p, v, enemy->transform()->forward(), look.height, IsWindingUp(look)));
  }
  // This frame's sightings become the last frame's; swapping lets both lists keep their storage.
  _seen.swap(_seenNow);

  std::vector<EnemyBullet*> bullets;
  engine::World::Get().FindObjectsOfType(bullets);
  for (const EnemyBullet* b : bullets) {
    if (!b->IsAlive() || b->IsBreaking() || !b->gameObject()->activeInHierarchy()) continue;
    const engine::Vector3 p = b->transform()->position();
    const engine::Vector3 v = b->Velocity();
    // An arced shot is replaced by a disc that lies still on its landing spot, so the spot counts
    // as dangerous for the whole look ahead. The velocity is scaled by the share of the flight
    // left: a timer of 0.5 out of 2 leaves 0.75, which puts the spot 3 units further along for a
    // velocity of 4.
    if (b->GetBulletType() == Bullet::BulletType::Parabola) {
      // It comes down where it was thrown at; only that spot matters.
      const float left = b->DeleteTime() > 0 ? std::fmax(0.0f, 1.0f - b->Timer() / b->DeleteTime()) : 0.0f;
      _threats.push_back({{p.x + v.x * left, 0, p.z + v.z * left}, {}, LANDING_RADIUS, 0});
      continue;
    }
    _threats.push_back({p, {v.x, 0, v.z}, BULLET_RADIUS, 0});
  }
}

void StagePilot::Play(PilotInput& input) {
  if (!StageController::HasInstance()) return input.Stick({});
  StageController* stage = StageController::Instance();
  PlayerController* heroine = stage->GetPlayerController();
  if (!heroine || heroine->CurrentState() != PlayerController::State::Playing) return input.Stick({});
  const engine::Vector3 at = heroine->transform()->position();

  // This has to come before ChooseDodge, which reads the _threats filled here.
  SeeThreats(*stage, engine::Time::deltaTime());
  engine::NavSystem* nav = engine::NavSystem::Get();
  auto freeDistance = [nav](engine::Vector3 from, engine::Vector3 direction, float maxDistance) {
    // Without a floor mesh no wall is known and the full distance counts as free. When a mesh
    // exists but her position finds no place on it, zero rules out each direction, and she does
    // not dodge.
    if (!nav || !nav->world().hasMesh()) return maxDistance;
    const engine::NavSample on = nav->world().SamplePosition(from, 1.0f);
    if (on.status != engine::NavStatus::Ok) return 0.0f;
    const engine::Vector3 start = on.position;
    const engine::NavRaycastHit hit = nav->world().Raycast(start, start + direction * maxDistance);
    return hit.hit ? hit.distance : maxDistance;
  };
  const engine::Vector3 dodge = ChooseDodge(at, heroine->MoveSpeed(), _threats, freeDistance);
  // Dodging ends the frame before the stall timer is touched, so time spent dodging does not count
  // as standing without effect.
  if (dodge.x != 0 || dodge.z != 0) return input.Stick(StickFor(dodge));

  const EnemyBase* nearest = nullptr;
  float nearestDistance = 1e9f;
  int64_t foesHp = 0;
  for (const EnemyBase* enemy : stage->Enemys()) {
    if (!enemy || enemy->CurrentHp() <= 0 || !enemy->gameObject()->activeInHierarchy()) continue;
    foesHp += enemy->CurrentHp();
    const engine::Vector3 p = enemy->transform()->position();
    const float d = std::hypot(p.x - at.x, p.z - at.z);
    if (d < nearestDistance) nearestDistance = d, nearest = enemy;
  }
  // With no foe left the stall watch is reset, so the next fight starts its count from zero.
  if (!nearest) {
    _foesHp = -1;
    _stallTimer = 0;
    return WalkToGoal(at, input);
  }
  // Any change of the sum restarts the timer, be it a hit, a heal or a foe appearing.
  if (foesHp != _foesHp) {
    _foesHp = foesHp;
    _stallTimer = 0;
  }
  // The time past STALL_TIME runs in rounds of 2.5 s, the first 1 s of each spent walking. At 3.5
  // s she is 0.5 into a round and walks, at 4.5 s she is 1.5 in and stands, at 5.7 s a new round
  // is 0.2 old and she walks again.
  _stallTimer += engine::Time::deltaTime();
  // Going looking is done in short walks with stands between, as she only
  // shoots while standing.
  if (_stallTimer > STALL_TIME && std::fmod(_stallTimer - STALL_TIME, STALL_WALK + STALL_STAND) < STALL_WALK)
    return WalkTowards(at, nearest->transform()->position(), input);
  input.Stick({});  // standing still, she shoots
}

void StagePilot::WalkTowards(engine::Vector3 at, engine::Vector3 target, PilotInput& input) {
  engine::Vector3 next = target;
  if (engine::NavSystem* nav = engine::NavSystem::Get()) {
    const engine::NavPath path = nav->world().FindPath(at, target);
    // Corner 0 is where the path starts, so the search begins at 1. Corners within GOAL_REACHED
    // are passed over, or she would hang about a corner she already stands on. Without a path, or
    // with all corners that near, she heads straight for the target.
    for (size_t i = 1; i < path.corners.size(); ++i) {
      const engine::Vector3 c = path.corners[i];
      if (std::hypot(c.x - at.x, c.z - at.z) > GOAL_REACHED) {
        next = c;
        break;
      }
    }
  }
  input.Stick(StickFor(next - at));
}

void StagePilot::WalkToGoal(engine::Vector3 at, PilotInput& input) {
  GoalObject* goal = Goal();
  // Until the goal opens she waits where she is.
  if (!goal || !goal->IsOpen()) return input.Stick({});
  engine::Transform* target = goal->TriigerTarget() ? goal->TriigerTarget() : goal->transform();
  WalkTowards(at, target->position(), input);
}

}  // namespace pomra
