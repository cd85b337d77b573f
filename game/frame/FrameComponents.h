#pragma once

namespace pomra {

// The game frame's component types (update loop, resources, scene switching, title).
void RegisterFrameComponents();

}  // namespace pomra
