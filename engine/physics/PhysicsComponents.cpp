/*
 * Makes the five physics component types known to the component registry, and hands the one shared
 * physics system to the world so that it runs among the world's systems.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeColliders.h"

namespace engine {

void RegisterPhysicsComponents() {
  ComponentTypes::Register<BoxCollider>();
  ComponentTypes::Register<SphereCollider>();
  ComponentTypes::Register<CapsuleCollider>();
  ComponentTypes::Register<MeshCollider>();
  ComponentTypes::Register<Rigidbody>();
}

void InstallPhysicsSystem() { World::Get().AddSystem(PhysicsSystem::Get()); }

}  // namespace engine
