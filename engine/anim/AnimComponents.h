#pragma once
// Entry points of the animation module for the executable and tests.

namespace engine {

// Registers the Animator component for documents.
void RegisterAnimComponents();
// Adds the AnimSystem to World::Get() once and registers the loader of animator
// controllers ("Animator/<Name>" → <root>/Animator/<Name>.json); later calls do nothing.
void InstallAnimSystem();

}  // namespace engine
