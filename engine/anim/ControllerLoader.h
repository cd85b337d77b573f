#pragma once
// Reads an animation state machine from JSON and resolves its clip names.
//
// Schema (one layer may be written inline at the top level instead of "layers"):
//   { "name": "PlayerAnimator",
//     "parameters": [ { "name": "Run", "type": "bool" | "trigger" | "float" | "int", "default": false } ],
//     "layers": [ { "name": "Base Layer", "weight": 1, "defaultState": "Idle",
//       "states": [ { "name": "Idle", "clip": "Humanoid_Idle", "speed": 1, "loop": true,
//                     "speedParameter": "RunSpeed",
//                     "blendTree": { "type": "1D", "parameter": "Speed",
//                                    "children": [ { "clip": "Walk", "threshold": 0, "timeScale": 1 } ] },
//                     "transitions": [ <transition> ] } ],
//       "transitions": [ <transition with "from": a state name or "Any State"> ] } ] }
//   <transition> = { "to": "Run",
//                    "conditions": [ { "parameter": "Run", "mode": "true" | "false" | "trigger" |
//                                      "greater" | "less" | "equals" | "notEqual", "threshold": 0 } ],
//                    "exitTime": 0.9,                 (normalised; absent = no exit time)
//                    "duration": 0.25,                (normalised of the source length)
//                    "durationSeconds": 0.2,          (instead of duration: fixed seconds)
//                    "offset": 0, "canTransitionToSelf": false }
// A 2D blend tree uses "type": "2D", "parameter" (x), "parameterY" (y) and
// children with "position": [x, y].

#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipRegistry.h"

namespace engine {

struct ControllerResult {
  std::shared_ptr<const AnimatorController> controller;  // null on failure
  std::string error;  // "<file>: <json path>: <what>", e.g. "...: states[2].clip: unknown clip 'Rn'"
  explicit operator bool() const { return controller != nullptr; }
};

ControllerResult LoadAnimatorController(const std::string& filePath, ClipRegistry& clips);

// The same from text already in memory; `sourceName` prefixes errors.
ControllerResult ParseAnimatorController(const std::string& jsonText, const std::string& sourceName,
                                         ClipRegistry& clips);

}  // namespace engine
