#pragma once
// The one door from JSON text to a document. Every reader in the engine
// (archives, templates, scenes, animator controllers, clips, scripted input)
// comes through here, so a hostile or damaged file is refused the same way
// everywhere: no exception of the JSON library escapes, a member given twice
// in one object is an error (the library would silently keep one of them), and
// nesting deep enough to exhaust a recursive consumer is refused before the
// library sees the text.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/internal/JsonArchive.h"

namespace engine {

// Deep enough for any document we write by hand (a scene of templates inside
// children nests a few dozen levels), shallow enough for recursive walkers.
inline constexpr size_t kMaxJsonDepth = 128;

// Parses `text` into `out`. On failure returns false and `error` reads
// "<source>: <why>", e.g. "prefs.json: not valid JSON (number overflow ...)".
bool ParseJson(std::string_view text, const std::string& source, OrderedJson& out, std::string& error,
               size_t maxDepth = kMaxJsonDepth);

// The deepest nesting of arrays and objects in `text` (strings skipped); stops
// counting once past `limit`. Cheap enough to run before any parser.
size_t JsonNestingDepth(std::string_view text, size_t limit);

}  // namespace engine
