#pragma once

namespace pomra {

// The story view's component types, for documents to name.
void RegisterStoryComponents();

}  // namespace pomra
