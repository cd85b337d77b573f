/*
 * Registers the four component types of this folder with the engine; a further type here needs its
 * own Register line before documents can name it.
 */
#include "game/frame/FrameComponents.h"

#include "engine/core/ComponentTypes.h"
#include "game/frame/ResourceManager.h"
#include "game/frame/SceneManager.h"
#include "game/frame/TitleScene.h"
#include "game/frame/UpdateManager.h"

namespace pomra {

void RegisterFrameComponents() {
  using engine::ComponentTypes;
  ComponentTypes::Register<ResourceManager>();
  ComponentTypes::Register<UpdateManager>();
  ComponentTypes::Register<SceneManager>();
  ComponentTypes::Register<TitleScene>();
}

}  // namespace pomra
