#pragma once
// Models as templates: after RegisterModelTemplates(),
//   Resources::Load<Template>("Models/Player/Body/body0000")
// finds the model's .glb and gives a template whose copy is the model's node
// tree as GameObjects, under one root named after the file. Node names are
// kept (the game binds bones and finds "quon_face" by name; a model whose one
// root node is unmoved is copied as that node); mesh nodes carry
// a MeshRenderer, or a SkinnedMeshRenderer when the mesh is skinned or has
// blend shapes. Only CPU data is loaded: it works headless.

#include <string>

#include "engine/model/ModelData.h"

namespace engine {

void RegisterModelTemplates();

// The object document of a model copy (what the loader parses).
std::string ModelTemplateDocument(const ModelData& model, const std::string& resourcePath);

}  // namespace engine
