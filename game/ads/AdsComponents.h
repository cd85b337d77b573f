#pragma once

namespace pomra {

// The video service's component types, for documents to name.
void RegisterAdsComponents();

}  // namespace pomra
