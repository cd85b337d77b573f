#pragma once
// The row of page dots under a paged list.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace pomra {

class Indicator : public engine::Behaviour {
  ENGINE_COMPONENT(Indicator)
 public:
  void Serialize(engine::Archive& ar) override { ar.AssetPath("_indicatorObj", _indicatorObj); }

  // defaultPage is not applied here: callers call SetIndex.
  void Create(int pageNum, int defaultPage);
  void SetIndex(int index);
  size_t DotCount() const { return _indicatorList.size(); }
  // The dot shows its "Active" child.
  bool IsActiveDot(size_t i) const;

  std::string _indicatorObj;  // template of a dot, with children "Active" and "None"

 private:
  std::vector<engine::Ref<engine::GameObject>> _indicatorList;
};

}  // namespace pomra
