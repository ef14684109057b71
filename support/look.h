// The game's look, shared by every screen: the font of every label, the
// accent colour and the colours of the three packs.
#pragma once

#include "engine/geometry.h"

inline constexpr const char* kGameFont = "fonts/tc.ttf";
inline constexpr engine::Color3B kAccent{255, 198, 0};

// Pack 0 green, 1 gold, 2 red; white for anything else.
constexpr engine::Color3B packColor(int pack) {
  constexpr engine::Color3B colors[] = {{20, 179, 43}, kAccent, {224, 18, 15}};
  return pack >= 0 && pack < 3 ? colors[pack] : engine::kWhite;
}

constexpr engine::Color4B opaque(engine::Color3B color) { return {color.r, color.g, color.b, 255}; }
