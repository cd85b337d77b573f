#pragma once
// The heroine's base values: one record, not a list of rows. Stored like the
// other tables as {"rows": [ <the record> ]} with exactly one row.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Archive.h"
#include "engine/core/Math.h"
#include "game/data/TableBase.h"

namespace pomra {

class MasterPlayerParams {
 public:
  static constexpr const char* NAME = "MasterPlayerParams";

  // (level, total experience needed to reach that level).
  struct NeedExpPair : KeyAndValue<int, int> {
    NeedExpPair() = default;
    NeedExpPair(int level, int exp) : KeyAndValue<int, int>(level, exp) {}
    // A pair without its level would pass for level 0.
    void Serialize(engine::Archive& ar) { ar.Required("Key", Key).Required("Value", Value); }
  };
  using NeedExpTable = TableBase<int, int, NeedExpPair>;

  int DefaultMaxHp = 800;  // hit points at the start of a run
  int DefaultAttack = 200;
  int DefaultCriticalRate = 10;           // percent
  int DefaultCriticalAtkRate = 20;        // extra damage of a critical hit, percent
  int DefaultHealHpHeart = 200;           // carried for the data; nothing reads it
  int DefaultHeapHpAngelRate = 40;        // carried for the data; nothing reads it
  int DefaultDamageNeedle = 75;           // carried for the data; nothing reads it
  float DefaultBulletDurationSec = 0.5f;  // one attack cycle, seconds
  float DefaultPlayerMoveSpeed = 2.5f;    // units/s
  int DefaultDefence = 10;
  float OutlineWidth = 0.02f;  // written into the character's materials
  engine::Color OutlineColor = engine::Color::black();
  NeedExpTable NeedExp;  // ascending by level

  void Serialize(engine::Archive& ar) {
    ar("DefaultMaxHp", DefaultMaxHp)("DefaultAttack", DefaultAttack)("DefaultCriticalRate", DefaultCriticalRate)(
        "DefaultCriticalAtkRate", DefaultCriticalAtkRate)("DefaultHealHpHeart", DefaultHealHpHeart)(
        "DefaultHeapHpAngelRate", DefaultHeapHpAngelRate)("DefaultDamageNeedle", DefaultDamageNeedle)(
        "DefaultBulletDurationSec", DefaultBulletDurationSec)("DefaultPlayerMoveSpeed", DefaultPlayerMoveSpeed)(
        "DefaultDefence", DefaultDefence)("OutlineWidth", OutlineWidth)("OutlineColor", OutlineColor)("NeedExp",
                                                                                                      NeedExp);
  }

  // Reads the one record. A repeated level in NeedExp is a data error found
  // here, at load, rather than at the first level-up.
  bool LoadFromText(std::string_view text, const std::string& source, std::vector<std::string>& errors);

  const std::string& source() const { return _source; }

 private:
  std::string _source;
};

}  // namespace pomra
