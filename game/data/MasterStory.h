#pragma once
// The pages of every story: several rows share a story id.

#include <map>
#include <string>
#include <vector>

#include "engine/core/Archive.h"
#include "game/data/EscapedText.h"
#include "game/data/MasterBase.h"

namespace pomra {

struct MasterStoryEntity {
  int id = 0;         // the story
  int page = 0;       // position within the story
  std::string image;  // picture below "Story/Images/"
  std::string text;   // backslash-n for line breaks

  void Serialize(engine::Archive& ar) { ar.Required("id", id).Required("page", page)("image", image)("text", text); }

  const std::string& GetEscapedText() const { return _escapedText.Get(text); }

 private:
  EscapedTextCache _escapedText;
};

class MasterStory : public MasterBase<MasterStoryEntity> {
 public:
  static constexpr const char* NAME = "MasterStory";
  using PageList = std::vector<const MasterStoryEntity*>;

  // The story's pages by page number. Callers ask only for ids the data
  // holds: an unknown id logs an error and yields no pages.
  const PageList& Get(int id) const;
  bool Has(int id) const { return _dic.count(id) != 0; }
  const std::map<int, PageList>& GetDic() const { return _dic; }

 protected:
  bool CreateDic(std::vector<std::string>& errors) override;

 private:
  std::map<int, PageList> _dic;
};

}  // namespace pomra
