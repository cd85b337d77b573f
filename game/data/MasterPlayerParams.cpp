/*
 * Parses the one-record table into a local document, checks it and only then replaces this object,
 * so a failed load leaves the old values in place.
 */
#include "game/data/MasterPlayerParams.h"

#include "engine/core/Json.h"

namespace pomra {

namespace {
struct Document {
  std::vector<MasterPlayerParams> rows;
  void Serialize(engine::Archive& ar) { ar("rows", rows); }
};
}  // namespace

bool MasterPlayerParams::LoadFromText(std::string_view text, const std::string& source,
                                      std::vector<std::string>& errors) {
  Document doc;
  if (!engine::ReadJson(text, doc, source, errors)) return false;
  if (doc.rows.size() != 1) {
    errors.push_back(source + ": rows: expected exactly one record, found " + std::to_string(doc.rows.size()));
    return false;
  }
  std::string error;
  // Built before the move, so a repeated level is refused while this object is still untouched.
  if (!doc.rows[0].NeedExp.Build(&error)) {
    errors.push_back(source + ": rows[0].NeedExp." + error);
    return false;
  }
  *this = std::move(doc.rows[0]);
  // Set after the assignment, which overwrites _source along with the other members.
  _source = source;
  return true;
}

}  // namespace pomra
