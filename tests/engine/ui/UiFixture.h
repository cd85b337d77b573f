/*
 * Tests derive from UiTest, whose SetUp resets the static application, input and screen state
 * before it installs the UI. A test builds its tree with MakeCanvas and MakeRect, turns canvas
 * points into pixels with ScreenOf, and feeds those pixels to UiInput through Down, Move, Up and
 * Tap. World, Screen and UiEventSystem are reached through global accessors, so TearDown clears up
 * again for the next test.
 */
#pragma once
// A fresh world with one screen size, the UI registered, and helpers to
// build element trees and tap at canvas points.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiEventSystem.h"

namespace engine::ui::testing {

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::Reset();
    Input::Reset();
    Screen::SetDeviceSize(1080, 1920);
    RegisterUiComponents();
    InstallUiSystem();
    UiEventSystem::Get()->ResetPointers();
  }
  void TearDown() override {
    UiEventSystem::Get()->ResetPointers();
    Application::Reset();
    Input::Reset();
    // A test may have changed the device size, which is static state; put back the value SetUp
    // uses.
    Screen::SetDeviceSize(1080, 1920);
  }

  Canvas* MakeCanvas(int sortingOrder = 0, const std::string& name = "Canvas") {
    GameObject* go = World::Get().CreateGameObject(name);
    auto* c = go->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
  }
  static RectTransform* MakeRect(Component* parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                                 Vector2 sizeDelta, Vector2 anchoredPosition = {}, Vector2 pivot = {0.5f, 0.5f}) {
    // parent must not be null. A Canvas from MakeCanvas and a rect from an earlier call both nest
    // this way.
    GameObject* go = World::Get().CreateGameObject(name, parent->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->sizeDelta = sizeDelta;
    rt->anchoredPosition = anchoredPosition;
    rt->pivot = pivot;
    return rt;
  }
  // Screen pixels of a canvas point (canvas units, origin bottom-left).
  static Vector2 ScreenOf(const Canvas* c, Vector2 canvasPos) { return c->CanvasToScreen(canvasPos); }
  // Fingers by default (ids from 1); the mouse is UiEventSystem::kMousePointerId.
  static void Down(Vector2 px, int id = 1) { UiInput::Feed({id, px, UiPointerEvent::Down}); }
  static void Move(Vector2 px, int id = 1) { UiInput::Feed({id, px, UiPointerEvent::Move}); }
  static void Up(Vector2 px, int id = 1) { UiInput::Feed({id, px, UiPointerEvent::Up}); }
  static void Tap(Vector2 px, int id = 1) {
    Down(px, id);
    Up(px, id);
  }
};

// Allows 0.001 per field for float rounding, and reports every field that is off in one run.
inline void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3f);
  EXPECT_NEAR(r.y, y, 1e-3f);
  EXPECT_NEAR(r.width, w, 1e-3f);
  EXPECT_NEAR(r.height, h, 1e-3f);
}

}  // namespace engine::ui::testing
