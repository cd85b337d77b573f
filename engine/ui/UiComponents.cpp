/*
 * Lists the UI module's component classes for ComponentTypes, one Register call per class, and
 * keeps no state of its own.
 */
#include "engine/ui/UiComponents.h"

#include "engine/core/ComponentTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {

// A component class added to the UI needs its own line here to be registered along with the rest.
// Graphic and LayoutGroup, which the UI tree finds by dynamic_cast as base types, have no line of
// their own.
void RegisterUiComponents() {
  ComponentTypes::Register<Canvas>();
  ComponentTypes::Register<RectTransform>();
  ComponentTypes::Register<CanvasGroup>();
  ComponentTypes::Register<Mask>();
  ComponentTypes::Register<RectMask2D>();
  ComponentTypes::Register<Image>();
  ComponentTypes::Register<RawImage>();
  ComponentTypes::Register<Text>();
  ComponentTypes::Register<Outline>();
  ComponentTypes::Register<Button>();
  ComponentTypes::Register<Toggle>();
  ComponentTypes::Register<ToggleGroup>();
  ComponentTypes::Register<Slider>();
  ComponentTypes::Register<ScrollRect>();
  ComponentTypes::Register<HorizontalLayoutGroup>();
  ComponentTypes::Register<VerticalLayoutGroup>();
  ComponentTypes::Register<GridLayoutGroup>();
  ComponentTypes::Register<ContentSizeFitter>();
  ComponentTypes::Register<Joystick>();
  ComponentTypes::Register<FixedJoystick>();
}

}  // namespace engine::ui
