#include "game/enemy/EnemyHpBarLink.h"

namespace pomra {

// The HUD's bar arrives with the stage screen; until then enemies keep the
// pointer they were given and show nothing.
engine::GameObject* EnemyHpBarLink::ObjectOf(HPBar*) { return nullptr; }
void EnemyHpBarLink::SetDamage(HPBar*, int32_t, bool) {}
void EnemyHpBarLink::SetVisible(HPBar*, bool) {}

}  // namespace pomra
