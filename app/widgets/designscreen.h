#pragma once

// The screen the lesson was designed for, in pixels: every other screen is measured against it.
namespace DesignScreen {
constexpr int Width = 1024;
constexpr int Height = 768;
} // namespace DesignScreen
