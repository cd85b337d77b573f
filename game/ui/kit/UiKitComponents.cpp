/*
 * Puts the UI kit's component classes into the engine's ComponentTypes registry, one Register call
 * per class, from a single function that start-up code can call.
 */
#include "game/ui/kit/UiKitComponents.h"

#include "engine/core/ComponentTypes.h"
#include "game/ui/kit/ButtonCommon.h"
#include "game/ui/kit/CommonUI.h"
#include "game/ui/kit/DialogCommon.h"
#include "game/ui/kit/FlickHandler.h"
#include "game/ui/kit/Money.h"
#include "game/ui/kit/PlayerRenderViewer.h"
#include "game/ui/kit/TabGroup.h"
#include "game/ui/kit/TextPopAnim.h"
#include "game/ui/kit/WidgetTypes.h"

namespace pomra {

// The list is written by hand: a component class added to the kit needs its header included above
// and a Register line of its own here.
void RegisterUiKitComponents() {
  using engine::ComponentTypes;
  ComponentTypes::Register<CommonUI>();
  ComponentTypes::Register<DialogCommon>();
  ComponentTypes::Register<ButtonCommon>();
  ComponentTypes::Register<Tab>();
  ComponentTypes::Register<TabGroup>();
  ComponentTypes::Register<TextPopAnim>();
  ComponentTypes::Register<TextCommon>();
  ComponentTypes::Register<ImageCommon>();
  ComponentTypes::Register<RawImageCommon>();
  ComponentTypes::Register<OutlineCommon>();
  ComponentTypes::Register<FlickHandler>();
  ComponentTypes::Register<Money>();
  ComponentTypes::Register<PlayerRenderViewer>();
}

}  // namespace pomra
