#pragma once
// On the home screen the pilot buys the cheapest talent it can afford (once
// per visit), then starts the newest open area.

namespace pomra {

class PilotInput;
class TalentPanelChip;

class HomePilot {
 public:
  // A fresh visit of the home screen: shop again first.
  void Enter() { _shopping = true; }
  // One decision per frame; `done` asks it only to shop, not to start a run.
  void Step(PilotInput& input, bool done);
  bool Shopping() const { return _shopping; }

 private:
  bool Shop(PilotInput& input);
  void StartNewestArea(PilotInput& input);

  bool _shopping = true;
};

}  // namespace pomra
