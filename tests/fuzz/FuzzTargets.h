#pragma once
// One entry per reader of outside input, shaped as libFuzzer wants it. Each
// is built twice: as a libFuzzer executable (fuzz_<Name>, clang sanitizer
// builds, see scripts/fuzz) and into the reproducer test, which replays every
// file under tests/fuzz/reproducers/<Name>/ in every build.
//
// Each returns 0, and aborts when a reader breaks a promise the game relies
// on (a document it wrote that it cannot read back, for one).

#include <cstddef>
#include <cstdint>

namespace pomra::fuzz {

using Entry = int (*)(const uint8_t* data, size_t size);

int Preferences(const uint8_t* data, size_t size);   // the prefs.json file
int SaveText(const uint8_t* data, size_t size);      // the save document's text
int MasterTables(const uint8_t* data, size_t size);  // first byte: which table; the rest its text
int Templates(const uint8_t* data, size_t size);     // a template, or a scene document
int Animation(const uint8_t* data, size_t size);     // first byte: controller (even) or clip (odd)
int Gltf(const uint8_t* data, size_t size);          // a .glb or .gltf file
int Png(const uint8_t* data, size_t size);           // an image file
int InputScript(const uint8_t* data, size_t size);   // a --input file
int Floor(const uint8_t* data, size_t size);         // a designer's .floor file, and the scenes built from it
int Replay(const uint8_t* data, size_t size);        // a --replay recording

struct Target {
  const char* name;
  Entry entry;
};
inline constexpr Target kTargets[] = {
    {"Preferences", Preferences}, {"SaveText", SaveText}, {"MasterTables", MasterTables},
    {"Templates", Templates},     {"Animation", Animation}, {"Gltf", Gltf},
    {"Png", Png},                 {"InputScript", InputScript}, {"Floor", Floor},
    {"Replay", Replay},
};

// Quiet logs and the asset roots set, once per process.
void PrepareOnce();
// The source tree's assets folder and the build's generated folder.
const char* AssetsFolder();
const char* GeneratedFolder();

}  // namespace pomra::fuzz
