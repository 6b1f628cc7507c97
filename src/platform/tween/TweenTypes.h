// The small choices that tween operations take: which space, which axis, which way to turn, the
// shape of a path and which clock drives a tween.
#pragma once

namespace sl {

// World: the pose in the scene; Local: relative to the parent.
enum class Space { World, Local };

enum class Axis { X, Y, Z };

// Shortest: the least turn from the start to the target orientation. Euler: each angle runs from
// its start value to the target value, so a target of (0, 0, 360) is one full turn.
enum class RotationPath { Shortest, Euler };

// Straight: straight segments between the points. Smooth: a curve through the points.
enum class PathShape { Straight, Smooth };

// Game time stretches with the time scale; unscaled time runs at real pace (menus, paused game).
enum class TimeBase { Game, Unscaled };

}  // namespace sl
