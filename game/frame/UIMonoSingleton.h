#pragma once
// A singleton that owns a UI root: the canvas, the rectangle dialogs open
// under, and the dialog templates it has loaded (kept per dialog class, so a
// class opened under several file names reuses the first template it got).

#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "game/frame/MonoSingleton.h"
#include "game/frame/ResourceManager.h"

namespace pomra {

// Points `canvas` at CommonUI's UI camera and switches off the first camera
// under `owner` (defined with CommonUI, which owns that camera).
void InitCanvasTargetCamera(engine::GameObject* owner, engine::ui::Canvas* canvas);

template <class T>
class UIMonoSingleton : public MonoSingleton<T> {
 public:
  static constexpr const char* DIALOG_PATH_ROOT = "Prefabs/UI/Dialog/";

  void Serialize(engine::Archive& ar) override { ar("_canvas", _canvas)("_dialogRoot", _dialogRoot); }

  engine::ui::Canvas* Canvas() const { return _canvas.get(); }
  engine::Transform* DialogRoot() const {
    engine::GameObject* root = _dialogRoot.get();
    return root ? root->transform() : nullptr;
  }

  // Renders the canvas through the shared UI camera and switches off a camera
  // of this object's own, if it has one.
  void InitCanvasTargetCamera() { pomra::InitCanvasTargetCamera(this->gameObject(), _canvas.get()); }

  // A new dialog of class D under DialogRoot, from "Prefabs/UI/Dialog/" plus
  // `dialogFileName` (D's class name when empty). Null when there is no such
  // template or its copy is not a D.
  template <class D>
  D* OpenDialog(const std::string& dialogFileName = "") {
    auto it = _dialogResCache.find(typeid(D));
    std::shared_ptr<const engine::Template> tmpl;
    if (it != _dialogResCache.end()) {
      tmpl = it->second;
    } else {
      const std::string path = std::string(DIALOG_PATH_ROOT) + (dialogFileName.empty() ? D::kTypeName : dialogFileName);
      tmpl = ResourceManager::Load<engine::Template>(path);
      if (!tmpl) {
        engine::Log::Error("OpenDialog: no dialog template " + path);
        return nullptr;
      }
      _dialogResCache[typeid(D)] = tmpl;
    }
    return tmpl->template Instantiate<D>(DialogRoot());
  }

  size_t CachedDialogCount() const { return _dialogResCache.size(); }

 protected:
  engine::Ref<engine::ui::Canvas> _canvas;      // the UI root of this screen
  engine::Ref<engine::GameObject> _dialogRoot;  // dialogs open under this

 private:
  std::map<std::type_index, std::shared_ptr<const engine::Template>> _dialogResCache;
};

}  // namespace pomra
