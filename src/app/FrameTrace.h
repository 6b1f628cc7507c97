// A trace of the world after every headless frame, to find where two builds of the game part: the
// frame, the clock, the next random number, and for every active object its name, pose and (for a
// rigid body) velocities. Numbers are written as the bits of their floats, so two traces are equal
// exactly when the arithmetic was; the first line where they differ names the frame and the value.
#pragma once

#include <ostream>

namespace sl {

class Scene;

void writeFrameTrace(Scene& scene, std::ostream& out);

}  // namespace sl
