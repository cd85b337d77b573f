#pragma once
// Entry points of the navigation module for the executable and tests.

namespace engine {

// Registers NavMeshSource, NavMeshAgent and NavMeshObstacle for documents.
void RegisterNavComponents();
// Adds the NavSystem to World::Get() once; later calls do nothing.
void InstallNavSystem();

}  // namespace engine
