#pragma once
// Lets models be loaded by resource path, e.g.
//   RegisterModelLoader();
//   auto body = Resources::Load<ModelData>("Models/Player/Body/body0000");
// A file that is there but cannot be read logs the loader's error (naming the
// file and field) and loads as null, like a missing one.

namespace engine {

void RegisterModelLoader();

}  // namespace engine
