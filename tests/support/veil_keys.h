#pragma once
// The key codes that the veil's shortcuts are checked with (the platform's virtual key codes).
namespace veil_keys {
constexpr int Space = 49;
constexpr int Left = 123;
constexpr int Right = 124;
constexpr int Down = 125;
constexpr int Up = 126;
} // namespace veil_keys
