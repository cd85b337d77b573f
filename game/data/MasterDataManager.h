#pragma once
// The master tables for everyone: loaded in the fixed order when the manager
// comes to life, read-only afterwards. Lives with its scene; a new instance
// reads the tables again.

#include "engine/core/Component.h"
#include "game/data/MasterTables.h"
#include "game/frame/MonoSingleton.h"

namespace pomra {

class MasterDataManager : public MonoSingleton<MasterDataManager>, public MasterTables {
  ENGINE_COMPONENT(MasterDataManager)
 public:
  void Awake() override;

  // Loads through the resource loader: "Master/" + the table's type name.
  static MasterTextLoader ResourceLoader();
  // False when a table was missing or bad (the errors were logged).
  bool loaded() const { return _loaded; }

 private:
  bool _loaded = false;
};

}  // namespace pomra
