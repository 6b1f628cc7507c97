// The development switch (--dev): the screenshot and time keys, the key that wipes the save, the
// roster's keys and the frame-rate read-out are on only while it is. It belongs to the run, which
// sets it once as it starts; a player's stray key press changes nothing in a normal run.
#pragma once

namespace sl {

class DevMode {
  public:
    // Off outside of any run.
    static bool on();
    static void set(bool on);
};

}  // namespace sl
