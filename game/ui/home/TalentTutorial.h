#pragma once
// Plays the talent board's tutorial story over the home screen;
// `onFinish` runs once it has been read to the end.

#include <functional>

namespace pomra {

void StartTalentTutorial(std::function<void()> onFinish);

}  // namespace pomra
