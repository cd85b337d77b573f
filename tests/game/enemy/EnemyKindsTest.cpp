// Each kind's cycle of states with a fixed seed, the heroine standing still
// where the kind can reach her, and the timings its strikes and leaps keep.

#include <array>
#include <string>
#include <vector>

#include "engine/nav/NavComponents.h"
#include "engine/nav/NavMeshSource.h"
#include "game/data/MasterDataManager.h"
#include "game/enemy/EnemyCreep.h"
#include "game/enemy/EnemyGaroo.h"
#include "game/enemy/EnemyGaroo2.h"
#include "game/enemy/EnemyHorror.h"
#include "game/enemy/EnemyLongTail.h"
#include "game/enemy/EnemyLongTail2.h"
#include "game/enemy/EnemyPirania.h"
#include "game/enemy/EnemySoldier.h"
#include "tests/game/enemy/EnemyFixture.h"

namespace pomra::testing {
namespace {

using S = EnemyBase::State;

// One unbroken stay in a state; a state that is left and entered again makes a second Visit.
struct Visit {
  S state;
  // Grows by one fixed step for each later step that finds the same state, so a visit the probe
  // opened itself reads 0 after a single step.
  float seconds;  // how long it stayed
};

// Notes the enemy's state at every physics step: a state may last a single
// step (a chaser that comes back into reach at once).
class StateProbe : public engine::Behaviour {
  ENGINE_COMPONENT(StateProbe)
 public:
  // Has to be set before the first physics step, because FixedUpdate reads through it without a
  // check.
  EnemyBase* enemy = nullptr;
  std::vector<Visit> visits;
  void FixedUpdate() override {
    // The empty test must stay first, since back() on an empty vector is undefined.
    if (visits.empty() || enemy->GetState() != visits.back().state)
      visits.push_back({enemy->GetState(), 0});
    else
      visits.back().seconds += engine::Time::fixedDeltaTime();
  }
};

// Runs the game for the given time, counting 30 frames to the second (6 s is 180 frames), and
// returns a copy of what the probe noted. The present state is put in as the first visit before
// any frame runs, so a state left before the probe's first step still heads the list.
std::vector<Visit> Record(EnemyBase* e, float seconds) {
  auto* probe = engine::World::Get().CreateGameObject("Probe")->AddComponent<StateProbe>();
  probe->enemy = e;
  probe->visits.push_back({e->GetState(), 0});
  for (int i = 0; i < static_cast<int>(seconds * 30); ++i) engine::Application::Frame();
  return probe->visits;
}

// Joins the names of the first n visits with single spaces, the form the cycle strings below are
// written in. With fewer than n visits the string comes out shorter, so a cycle that stalls fails
// the comparison.
std::string Names(const std::vector<Visit>& visits, size_t n) {
  // Indexed by the number of the state, so the names must keep the order of EnemyBase::State.
  static const char* kNames[] = {"Wait", "Wait2", "Move", "Move2", "Attack", "Attack2", "Die"};
  std::string s;
  for (size_t i = 0; i < visits.size() && i < n; ++i) s += std::string(i ? " " : "") + kNames[static_cast<int>(visits[i].state)];
  return s;
}

class EnemyKindsTest : public EnemyTest {
 protected:
  void SetUp() override {
    EnemyTest::SetUp();
    // StateProbe sits in an unnamed namespace, so no other file can register it for these tests.
    engine::ComponentTypes::Register<StateProbe>();
  }
};

TEST_F(EnemyKindsTest, EachKindFollowsItsCycle) {
  struct Case {
    const char* kind;
    float playerDistance;  // straight ahead of the enemy, on the ground
    float seconds;
    // The opening run of visits, beginning with the state the enemy is in when recording starts;
    // whatever follows it is not compared.
    const char* cycle;
    EnemyBase::EnemyType type;
  } cases[] = {
      {"EnemySoldier", 1.0f, 6, "Move Wait Attack Move Wait Attack", EnemyBase::EnemyType::Normal},
      {"EnemySoldierBoss", 2.0f, 6, "Move Wait Attack Move Wait", EnemyBase::EnemyType::Boss},
      {"EnemyHorror", 1.0f, 8, "Move Wait Attack Move Wait Attack", EnemyBase::EnemyType::Normal},
      {"EnemyCreep", 0.8f, 9, "Wait Move Wait2 Attack Wait Move Wait2", EnemyBase::EnemyType::Normal},
      {"EnemyCreep2", 3.0f, 9, "Wait Move Wait Move", EnemyBase::EnemyType::Normal},
      {"EnemyGaroo", 3.0f, 9, "Move Wait Move2 Move Wait Move2", EnemyBase::EnemyType::Normal},
      {"EnemyGaroo2", 3.0f, 8, "Move Wait2 Move Wait2 Move Wait Move", EnemyBase::EnemyType::Normal},
      {"EnemyLongTail", 3.0f, 8, "Wait Move Wait Move", EnemyBase::EnemyType::Normal},
      {"EnemyLongTail2", 3.0f, 8, "Wait Move Wait2 Move Wait", EnemyBase::EnemyType::Normal},
      {"EnemyPirania", 3.0f, 8, "Wait Move Wait Move", EnemyBase::EnemyType::Normal},
      {"EnemyPirania2", 3.0f, 8, "Wait Move Wait2 Move Wait", EnemyBase::EnemyType::Normal},
  };
  for (const Case& c : cases) {
    // Each kind gets a reset engine, a new heroine and the same seed, so a row's outcome does not
    // hang on the rows before it and rows can be added or moved.
    engine::Application::Reset();
    UpdateManager::Instance();
    PomraRandom::Initialize(7, 0);
    MakePlayer({0, 0, -c.playerDistance});
    EnemyBase* e = MakeEnemy<EnemyBase>(c.kind, {0, 0, 0});
    ASSERT_NE(e, nullptr) << c.kind;
    EXPECT_EQ(e->GetEnemyType(), c.type) << c.kind;
    const std::string cycle = c.cycle;
    // One more name than there are spaces: "Wait Move Wait Move" has three, so four visits are
    // compared.
    const size_t n = static_cast<size_t>(std::count(cycle.begin(), cycle.end(), ' ') + 1);
    const std::vector<Visit> visits = Record(e, c.seconds);
    EXPECT_EQ(Names(visits, n), cycle) << c.kind;
  }
}

// Her base attack from the first frame on, one volley per attack cycle. A
// flinch threshold set too low stuns the enemy again with every volley, and
// it never gets to the state it attacks in (a garoo at 30 never leapt).
TEST_F(EnemyKindsTest, UnderHerSteadyBaseFireEachKindStillAttacks) {
  const MasterPlayerParams& params = MasterDataManager::Instance()->playerParams;
  const int32_t volley = params.DefaultAttack;
  // Adding 0.5 before the cast rounds to the nearest frame: 0.33 s is 9.9 frames and becomes 10,
  // not 9. The result must be at least 1, as the loop below takes a remainder by it; a duration
  // under 1/60 s would give 0.
  const int cycleFrames = static_cast<int>(params.DefaultBulletDurationSec * 30 + 0.5f);
  struct Case {
    const char* kind;
    float playerDistance;  // far enough that the chasers walk under fire
    S attack;              // the state its harm comes from
    int entries;           // into that state, after the one it may start in
    float seconds;
  } cases[] = {
      {"EnemySoldier", 3.0f, S::Attack, 1, 8},     {"EnemySoldierBoss", 3.0f, S::Attack, 1, 8},
      {"EnemyHorror", 3.0f, S::Attack, 1, 8},      {"EnemyCreep", 3.0f, S::Attack, 1, 10},
      {"EnemyCreep2", 3.0f, S::Move, 2, 10},       {"EnemyGaroo", 3.0f, S::Move2, 2, 10},
      {"EnemyGaroo2", 3.0f, S::Move, 3, 8},        {"EnemyLongTail", 3.0f, S::Move, 2, 10},
      {"EnemyLongTail2", 3.0f, S::Move, 2, 8},     {"EnemyPirania", 3.0f, S::Move, 2, 10},
      {"EnemyPirania2", 3.0f, S::Move, 2, 8},
  };
  engine::InstallNavSystem();  // the chasers walk to her over a mesh
  for (const Case& c : cases) {
    engine::Application::Reset();
    UpdateManager::Instance();
    PomraRandom::Initialize(7, 0);
    auto* floor = engine::World::Get().CreateGameObject("Floor")->AddComponent<engine::NavMeshSource>();
    floor->transform()->set_position({0, -0.1f, 0});
    floor->role = "walkable";
    floor->size = {20, 0.2f, 20};
    // The mesh source gets a frame in the world before the enemy that walks on it is made.
    engine::Application::Frame();
    MakePlayer({0, 0, -c.playerDistance});
    auto tmpl = engine::Resources::Load<engine::Template>(std::string("Prefabs/Enemy/") + c.kind);
    ASSERT_TRUE(tmpl) << c.kind;
    auto* e = tmpl->Instantiate({0, 0, 0}, engine::Quaternion::identity())->GetComponent<EnemyBase>();
    ASSERT_NE(e, nullptr) << c.kind;
    // Set between Instantiate and OnCreate, which is why this test builds the template itself
    // instead of going through MakeEnemy.
    e->MAX_HP = 1'000'000'000;  // she never kills it
    e->OnCreate(_player, MakeBar());
    auto* probe = engine::World::Get().CreateGameObject("Probe")->AddComponent<StateProbe>();
    probe->enemy = e;
    // Seeds the list as Record does; Record itself cannot be used, because the volleys have to
    // fall between the frames.
    probe->visits.push_back({e->GetState(), 0});
    int flinches = 0;
    bool wasStunned = false;
    for (int f = 0; f < static_cast<int>(c.seconds * 30); ++f) {
      // Lands before the frame runs, so the first volley comes ahead of the enemy's first step.
      // With a cycle of 10 frames, 8 s (240 frames) hold 24 volleys.
      if (f % cycleFrames == 0) e->OnDamage(volley, {}, false, _player->gameObject(), true);
      engine::Application::Frame();
      // Counts only the change from not stunned to stunned. A stun renewed before it ends is one
      // flinch, however many frames it lasts. The number serves the failure message alone.
      flinches += e->IsDamage() && !wasStunned;
      wasStunned = e->IsDamage();
    }
    int entries = 0;
    // Starts at 1 because visit 0 is the seeded starting state, not an entry. "Move Wait2 Move
    // Wait2 Move Wait Move" therefore has three entries into Move, though the word stands there
    // four times.
    for (size_t i = 1; i < probe->visits.size(); ++i) entries += probe->visits[i].state == c.attack;
    EXPECT_GE(entries, c.entries) << c.kind << ": " << Names(probe->visits, 12) << " (" << flinches << " flinches)";
  }
}

TEST_F(EnemyKindsTest, TimedStatesLastTheirNominalTimeWithinTheSpread) {
  struct Case {
    const char* kind;
    S state;
    // A stay may lie anywhere from nominal - spread to nominal + spread; 0.8 with 0.4 allows 0.4
    // to 1.2 s before the slack added below.
    float nominal, spread;
  } cases[] = {
      {"EnemySoldier", S::Wait, 0.8f, 0.4f},   // the template's WAIT_TIME
      {"EnemySoldier", S::Attack, 1.4f, 0.4f},
      {"EnemyCreep", S::Wait2, 1.0f, 0.0f},    // exactly WAIT2_TIME
      {"EnemyGaroo2", S::Wait2, 0.4f, 0.0f},
      {"EnemyLongTail2", S::Wait2, 0.4f, 0.1f},
  };
  for (const Case& c : cases) {
    engine::Application::Reset();
    UpdateManager::Instance();
    PomraRandom::Initialize(11, 0);
    MakePlayer({0, 0, -0.8f});
    EnemyBase* e = MakeEnemy<EnemyBase>(c.kind, {0, 0, 0});
    ASSERT_NE(e, nullptr);
    const std::vector<Visit> visits = Record(e, 10);
    int seen = 0;
    // The last visit may be cut short by the end of the recording.
    for (size_t i = 0; i + 1 < visits.size(); ++i) {
      if (visits[i].state != c.state) continue;
      ++seen;
      // The slack of 0.07 s is about two frames at 30 a second. It takes up the step a visit's
      // count leaves out and the rounding of a stay to whole steps.
      EXPECT_GE(visits[i].seconds, c.nominal - c.spread - 0.07f) << c.kind;
      EXPECT_LE(visits[i].seconds, c.nominal + c.spread + 0.07f) << c.kind;
    }
    // Without this, a kind that never entered the state, or was still in it at the end, would pass
    // with nothing measured.
    EXPECT_GT(seen, 0) << c.kind;
  }
}

// The strike volume's windows after each entry into Attack, in seconds.
TEST_F(EnemyKindsTest, StrikesLandOnceAtTheirDelayAndLastThreeFrames) {
  MakePlayer({0, 0, -1.0f});
  auto* soldier = MakeEnemy<EnemySoldier>("EnemySoldier", {0, 0, 0});
  ASSERT_NE(soldier, nullptr);
  // -1 means not seen yet. Each is written once, so later entries and strikes cannot move the
  // measured times.
  float attackStart = -1, strikeStart = -1;
  int strikeFrames = 0, strikes = 0;
  for (int i = 0; i < 30 * 4 && strikes < 1; ++i) {
    engine::Application::Frame();
    const float now = static_cast<float>(engine::Time::time());
    if (soldier->GetState() == S::Attack && attackStart < 0) attackStart = now;
    if (soldier->IsStriking()) {
      if (strikeStart < 0) strikeStart = now;
      ++strikeFrames;
    } else if (strikeStart >= 0) {
      // Reached on the first frame after the volume has gone off, which also ends the loop:
      // strikeFrames then holds one whole strike and nothing of a second.
      ++strikes;
    }
  }
  ASSERT_GE(attackStart, 0);
  // Both times are read once a frame, so the difference can be off by about a frame (0.033 s);
  // 0.05 covers that.
  EXPECT_NEAR(strikeStart - attackStart, EnemySoldier::ATTACK_DELAY_TIME, 0.05f);
  EXPECT_EQ(strikeFrames, EnemySoldier::STRIKE_FRAMES);
  // The heroine stands in the volume: exactly one hit for the one entry.
  int strikeHits = 0;
  // Told apart by damage, so a hit of any other strength is not counted as the strike.
  for (const auto& h : _player->hits) strikeHits += h.damage == soldier->BULLET_ATTACK;
  EXPECT_EQ(strikeHits, 1);
}

TEST_F(EnemyKindsTest, HorrorStrikesThreeTimesWithFireAnIntervalApart) {
  MakePlayer({0, 0, -1.0f});
  auto* horror = MakeEnemy<EnemyHorror>("EnemyHorror", {0, 0, 0});
  ASSERT_NE(horror, nullptr);
  std::vector<std::pair<int, float>> starts;  // volume, time it came on
  // A negative number stands for no volume being on, so the first volume to come on, number 0,
  // already differs from it.
  int last = -1;
  for (int i = 0; i < 30 * 6 && starts.size() < 3; ++i) {
    engine::Application::Frame();
    const int active = horror->ActiveStrike();
    // Notes a volume only on the frame it changes: one that stays on for several frames gives a
    // single entry.
    if (active >= 0 && active != last) starts.push_back({active, static_cast<float>(engine::Time::time())});
    last = active;
  }
  ASSERT_EQ(starts.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(starts[i].first, i);
  // From start to start the gap is the interval plus one frame; the tolerance is a little more
  // than a frame.
  EXPECT_NEAR(starts[1].second - starts[0].second, EnemyHorror::ATTACK_INTERVAL_TIME + 1.0f / 30, 0.04f);
  EXPECT_NEAR(starts[2].second - starts[1].second, EnemyHorror::ATTACK_INTERVAL_TIME + 1.0f / 30, 0.04f);
  // The loop stops on the very frame the third volume comes on. One more second lets its hit
  // arrive, and an extra hit in that time would break the count of three.
  Frames(30);
  ASSERT_FALSE(_player->hits.empty());
  int fireHits = 0;
  // The element list has to be exactly Fire; a hit carrying a second element beside it would not
  // count.
  for (const auto& h : _player->hits)
    fireHits += h.damage == horror->BULLET_ATTACK && h.elements == std::vector<ElementType>{ElementType::Fire};
  EXPECT_EQ(fireHits, 3);
}

TEST_F(EnemyKindsTest, JumpersLandWhereTheHeroineStoodWithTheirBodyOffInFlight) {
  struct Case {
    const char* kind;
    S jumpState;
  } cases[] = {{"EnemyGaroo", S::Move2}, {"EnemyGaroo2", S::Move}};
  for (const Case& c : cases) {
    engine::Application::Reset();
    UpdateManager::Instance();
    PomraRandom::Initialize(3, 0);
    // Off the axis on purpose: landing at x = 1, z = -3 shows that the leap aims in both
    // directions, not just straight ahead.
    MakePlayer({1.0f, 0, -3.0f});
    EnemyBase* e = MakeEnemy<EnemyBase>(c.kind, {0, 0, 0});
    ASSERT_NE(e, nullptr);
    auto* body = e->gameObject()->GetComponent<engine::Collider>();
    // Starts true and is only ever cleared. It would stay true for a leap that never left the
    // ground, which the check of the peak rules out.
    bool flew = false, bodyOffInFlight = true;
    float peak = 0;
    for (int i = 0; i < 30 * 8; ++i) {
      engine::Application::Frame();
      if (e->GetState() == c.jumpState) {
        // She steps aside: the leap still ends where she stood.
        if (!flew) _player->transform()->set_position({5, 0, 5});
        flew = true;
        peak = std::max(peak, e->transform()->position().y);
        // Frames at or below 0.2 are passed over, so the body's switching near take-off and
        // landing is not judged here.
        if (e->transform()->position().y > 0.2f) bodyOffInFlight &= !body->enabled();
      } else if (flew) {
        // Stops at the first frame in another state, so the body and the position checked below
        // are those at the end of the first leap.
        break;
      }
    }
    ASSERT_TRUE(flew) << c.kind;
    EXPECT_TRUE(bodyOffInFlight) << c.kind;
    EXPECT_TRUE(body->enabled()) << c.kind << " lands with its body on";
    // The height is sampled once a frame and the highest sample can fall short of the true top,
    // hence the 0.05.
    EXPECT_NEAR(peak, 1.0f, 0.05f) << c.kind << " peaks at JUMP_HEIGHT";
    const engine::Vector3 p = e->transform()->position();
    EXPECT_NEAR(p.x, 1.0f, 0.02f) << c.kind;
    EXPECT_NEAR(p.z, -3.0f, 0.02f) << c.kind;
    EXPECT_NEAR(p.y, 0.0f, 0.01f) << c.kind << " on the ground, not in it";
  }
}

TEST_F(EnemyKindsTest, TacklersRushAtWhereSheStoodAndStopThere) {
  MakePlayer({0, 0, -3.0f});
  auto* tail = MakeEnemy<EnemyLongTail2>("EnemyLongTail2", {0, 0, 0});
  ASSERT_NE(tail, nullptr);
  while (tail->GetState() != S::Move) engine::Application::Frame();
  EXPECT_NEAR(tail->RushTarget().z, -3.0f, 1e-3f);
  // Moved only after the target was read, so the checks below can tell a rush at the old spot (x =
  // 0) from one that follows her (x = 2).
  _player->transform()->set_position({2.0f, 0, -3.0f});
  Seconds(0.8f);
  const engine::Vector3 p = tail->transform()->position();
  EXPECT_LE(std::abs(p.z + 3.0f), 0.3f) << "reached the first target and stood";
  EXPECT_LE(std::abs(p.x), 0.3f);
  while (tail->GetState() != S::Wait2) engine::Application::Frame();
  while (tail->GetState() != S::Move) engine::Application::Frame();
  // Waiting for Wait2 and only then for Move makes sure this is a new rush, not the first one
  // still under way.
  EXPECT_NEAR(tail->RushTarget().x, 2.0f, 1e-3f) << "the second rush aims where she is now";
}

}  // namespace
}  // namespace pomra::testing
