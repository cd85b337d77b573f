#pragma once

namespace pomra {

// Runs once when the application starts, before any scene object's Start.
class GameInitialize {
 public:
  static void Initialize();
};

}  // namespace pomra
