/*
 * Turns clip JSON into immutable AnimationClip objects and keeps them by name. File and text input
 * both end in ReadClipRoot, where ReadClip walks the JSON and hands each helper the path of the
 * field it reads. Bad input throws from wherever it is found, and ReadClipRoot turns that into an
 * error text, so a half-read clip never gets out. ClipRegistry::Resolve joins the two halves: it
 * looks in the map first, then loads a file and keeps the result.
 */
#include "engine/anim/ClipRegistry.h"

#include <filesystem>

#include "engine/anim/internal/JsonFields.h"
#include "engine/core/internal/JsonParse.h"

namespace engine {

using namespace animjson;

namespace {

// One key row: [t, v0, v1, ...] with exactly `values` numbers after the time.
std::vector<float> ReadRow(const Json& row, const std::string& path, size_t values) {
  // The readers below index the row without further checks, so its size must be exact here: 4
  // numbers for a position key, 5 for a rotation key.
  if (!row.is_array() || row.size() != values + 1)
    Fail(path, "expected [time, " + std::to_string(values) + " numbers]");
  std::vector<float> out;
  // The time counts as element 0, so a bad x in a position key is reported at index 1.
  for (size_t i = 0; i < row.size(); ++i) out.push_back(AsNumber(row[i], Index(path, i)));
  return out;
}

std::vector<Vector3Key> ReadVector3Keys(const Json& track, const std::string& path, const char* key) {
  std::vector<Vector3Key> keys;
  const Json& rows = OptionalArray(track, path, key);
  for (size_t i = 0; i < rows.size(); ++i) {
    auto r = ReadRow(rows[i], Index(Child(path, key), i), 3);
    keys.push_back({r[0], {r[1], r[2], r[3]}});
  }
  return keys;
}

BoneTrack ReadBoneTrack(const Json& j, const std::string& path) {
  RequireObject(j, path);
  BoneTrack t;
  t.bone = RequireString(j, path, "bone");
  t.position = ReadVector3Keys(j, path, "position");
  t.scale = ReadVector3Keys(j, path, "scale");
  const Json& rot = OptionalArray(j, path, "rotation");
  for (size_t i = 0; i < rot.size(); ++i) {
    auto r = ReadRow(rot[i], Index(Child(path, "rotation"), i), 4);
    Quaternion q{r[1], r[2], r[3], r[4]};
    // Dot(q, q) is the squared length, so this rejects lengths under 0.0001, which describe no
    // rotation. [0, 0, 0, 2] passes with a dot of 4.
    if (Quaternion::Dot(q, q) < 1e-8f) Fail(Index(Child(path, "rotation"), i), "zero-length quaternion");
    t.rotation.push_back({r[0], q});
  }
  const Json& euler = OptionalArray(j, path, "euler");
  // Both would append to the same rotation list and mix two sets of keys. An empty array beside a
  // filled one is accepted.
  if (!rot.empty() && !euler.empty()) Fail(Child(path, "euler"), "give either rotation or euler, not both");
  for (size_t i = 0; i < euler.size(); ++i) {
    auto r = ReadRow(euler[i], Index(Child(path, "euler"), i), 3);
    // Euler keys become quaternions at load, so keys at 0 and 360 degrees hold the same
    // orientation and the turn between them is lost.
    t.rotation.push_back({r[0], Quaternion::Euler(r[1], r[2], r[3])});
  }
  return t;
}

AnimationClip ReadClip(const Json& root, const std::string& fallbackName) {
  RequireObject(root, "");
  AnimationClip clip;
  clip.name = OptionalString(root, "", "name", fallbackName);
  clip.length = RequireNumber(root, "", "length");
  if (clip.length <= 0) Fail("length", "must be greater than 0 seconds");
  clip.loop = OptionalBool(root, "", "loop", false);
  const Json& bones = OptionalArray(root, "", "bones");
  for (size_t i = 0; i < bones.size(); ++i) clip.bones.push_back(ReadBoneTrack(bones[i], Index("bones", i)));
  const Json& shapes = OptionalArray(root, "", "blendShapes");
  for (size_t i = 0; i < shapes.size(); ++i) {
    std::string path = Index("blendShapes", i);
    RequireObject(shapes[i], path);
    BlendShapeTrack t;
    t.shape = RequireString(shapes[i], path, "shape");
    const Json& rows = RequireArray(shapes[i], path, "weight");
    for (size_t k = 0; k < rows.size(); ++k) {
      auto r = ReadRow(rows[k], Index(Child(path, "weight"), k), 1);
      t.weight.push_back({r[0], r[1]});
    }
    clip.blendShapes.push_back(std::move(t));
  }
  const Json& events = OptionalArray(root, "", "events");
  for (size_t i = 0; i < events.size(); ++i) {
    std::string path = Index("events", i);
    RequireObject(events[i], path);
    ClipEvent e;
    e.name = RequireString(events[i], path, "name");
    e.normalizedTime = RequireNumber(events[i], path, "normalizedTime");
    if (e.normalizedTime < 0 || e.normalizedTime > 1) Fail(Child(path, "normalizedTime"), "must be within 0..1");
    clip.events.push_back(std::move(e));
  }
  // Runs last because it needs the complete clip; a non-empty text rejects the clip as a whole.
  std::string problem = FinalizeClip(clip);
  if (!problem.empty()) Fail("", problem);
  return clip;
}

}  // namespace

namespace {
// Assigns the clip only after ReadClip has returned, so on a caught exception the pointer stays
// null and only the error is set.
ClipResult ReadClipRoot(const Json& root, const std::string& filePath, const std::string& stem) {
  ClipResult result;
  try {
    result.clip = std::make_shared<const AnimationClip>(ReadClip(root, stem));
  } catch (const FieldError& e) {
    result.error = filePath + ": " + e.what();
  } catch (const nlohmann::json::exception& e) {
    result.error = filePath + ": " + e.what();
  }
  return result;
}
}  // namespace

// The file's stem is the fallback name: "anim/Wave.json" without a "name" field becomes "Wave".
ClipResult LoadAnimationClip(const std::string& filePath) {
  ClipResult result;
  Json root;
  if (!ReadJsonFile(filePath, root, result.error)) return result;
  return ReadClipRoot(root, filePath, std::filesystem::path(filePath).stem().string());
}

ClipResult ParseAnimationClip(const std::string& text, const std::string& name) {
  ClipResult result;
  Json root;
  if (!ParseJson(text, name, root, result.error)) return result;
  return ReadClipRoot(root, name, name);
}

// Null is ignored. Replacing a clip swaps only the registry's pointer; holders of the old one keep
// it alive.
void ClipRegistry::Register(std::shared_ptr<const AnimationClip> clip) {
  if (!clip) return;
  std::string name = clip->name;
  _clips[name] = std::move(clip);
}

std::shared_ptr<const AnimationClip> ClipRegistry::Find(std::string_view name) const {
  auto it = _clips.find(name);
  return it == _clips.end() ? nullptr : it->second;
}

ClipResult ClipRegistry::Resolve(const std::string& name) {
  if (auto found = Find(name)) return {found, {}};
  std::string path;
  // ".json" alone is 5 characters and so counts as a plain name. A longer path is used as given,
  // without the clip folder.
  if (name.size() > 5 && name.ends_with(".json")) {
    path = name;
  } else if (!_folder.empty() && std::filesystem::exists(_folder + "/" + name + ".json")) {
    path = _folder + "/" + name + ".json";
  } else {
    return {nullptr, "unknown clip '" + name + "'"};
  }
  ClipResult loaded = LoadAnimationClip(path);
  // The key is the requested name even if the clip calls itself something else. Failures are not
  // stored, so the next call tries the file again.
  if (loaded) _clips[name] = loaded.clip;
  return loaded;
}

}  // namespace engine
