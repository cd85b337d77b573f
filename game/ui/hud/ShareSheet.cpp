/*
 * Writes a result's text and picture to a numbered pair of files and copies the text to the
 * clipboard. The text file decides success; picture and clipboard are extras whose failure still
 * leaves ok true.
 */
#include "game/ui/hud/ShareSheet.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/render/Clipboard.h"

namespace pomra {

namespace fs = std::filesystem;

ShareResult ShareSheet::Share(const std::string& text, const engine::Image& picture) {
  // Without open preferences the share folder is made below the working directory.
  const std::string data = engine::Preferences::IsOpen() ? engine::Preferences::Get().folder() : std::string(".");
  return ShareTo(data, text, picture);
}

ShareResult ShareSheet::ShareTo(const std::string& dataFolder, const std::string& text, const engine::Image& picture) {
  ShareResult result;
  const fs::path folder = fs::path(dataFolder) / FOLDER;
  result.folder = folder.string();
  std::error_code ec;
  // The error code form does not throw on a file system error; a folder that could not be made
  // shows up as a failed write below.
  fs::create_directories(folder, ec);
  // Numbered so that an earlier share is never overwritten.
  int n = 1;
  while (fs::exists(folder / ("result-" + std::to_string(n) + ".txt"), ec)) ++n;
  // With result-1.txt and result-2.txt present, n is 3. Only text files are checked, and the
  // picture takes the same number.
  const fs::path textFile = folder / ("result-" + std::to_string(n) + ".txt");
  {
    std::ofstream out(textFile, std::ios::binary);
    if (out) out << text << '\n';
    // Catches both a file that did not open and a failed write.
    if (!out) {
      engine::Log::Error("share: cannot write " + textFile.string());
      result.message = "シェアできませんでした\n" + folder.string() + " に書き込めません";
      return result;
    }
  }
  if (!picture.empty()) {
    const fs::path png = folder / ("result-" + std::to_string(n) + ".png");
    std::string err;
    if (!engine::WritePng(png.string(), picture, false, &err)) engine::Log::Error("share: " + err);
  }
  const bool clip = engine::SetClipboardText(text);
  result.ok = true;
  result.message = std::string("シェアしました") + (clip ? "（テキストはクリップボードにも）" : "") + "\n" + folder.string();
  engine::Log::Info("share: written to " + folder.string());
  return result;
}

}  // namespace pomra
