#pragma once
// Registration of the physics components and the frame hook of the physics service.

namespace engine {

// BoxCollider, SphereCollider, CapsuleCollider, MeshCollider, Rigidbody.
void RegisterPhysicsComponents();
// Adds PhysicsSystem to the world's systems; calling it again does nothing.
void InstallPhysicsSystem();

}  // namespace engine
