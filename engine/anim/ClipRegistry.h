#pragma once
// Named animation clips: procedural ones registered from code, authored ones
// read from "<clip folder>/<name>.json" on first use.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/AnimationClip.h"

namespace engine {

struct ClipResult {
  std::shared_ptr<const AnimationClip> clip;  // null on failure
  std::string error;                          // "<file>: <json path>: <what>" on failure
  explicit operator bool() const { return clip != nullptr; }
};

// Reads one clip file. Schema (times in seconds, angles in degrees):
//   { "name": "Wave", "length": 1.0, "loop": true,
//     "bones": [ { "bone": "Hips",
//                  "position": [[t, x, y, z], ...],
//                  "rotation": [[t, x, y, z, w], ...]   (or "euler": [[t, ex, ey, ez], ...]),
//                  "scale": [[t, x, y, z], ...] } ],
//     "blendShapes": [ { "shape": "EYE_blk", "weight": [[t, w0to1], ...] } ],
//     "events": [ { "name": "Shot", "normalizedTime": 0.2 } ] }
ClipResult LoadAnimationClip(const std::string& filePath);
// The same from text already read; `name` is the clip's name and its source in errors.
ClipResult ParseAnimationClip(const std::string& text, const std::string& name);

class ClipRegistry {
 public:
  // Adds or replaces the clip under its own name.
  void Register(std::shared_ptr<const AnimationClip> clip);
  void Register(AnimationClip clip) { Register(std::make_shared<const AnimationClip>(std::move(clip))); }

  // Folder searched by Resolve for clips not registered yet (e.g. "assets/Animation").
  void SetClipFolder(std::string folder) { _folder = std::move(folder); }

  std::shared_ptr<const AnimationClip> Find(std::string_view name) const;

  // A registered clip; otherwise, when `name` ends in ".json", that file;
  // otherwise "<clip folder>/<name>.json" if it exists. Loaded files are
  // registered under the name asked for.
  ClipResult Resolve(const std::string& name);

  size_t size() const { return _clips.size(); }

 private:
  std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> _clips;
  std::string _folder;
};

}  // namespace engine
