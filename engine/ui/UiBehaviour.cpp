/*
 * Looks up the RectTransform on the component's own object at each call.
 */
#include "engine/ui/UiBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* UiBehaviour::rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }

}  // namespace engine::ui
