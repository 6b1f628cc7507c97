/*
 * Finds the state of the run active on this thread and, inside it, the slot of each singleton
 * class; reading a slot tolerates a missing run, fetching one to fill does not.
 */
#include "framework/RunState.h"

#include "framework/SingletonManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/RunContext.h"
#include "platform/prefs/Prefs.h"

namespace sl {

RunState* RunState::current() {
    RunContext* run = RunContext::current();
    return run ? &run->state<RunState>() : nullptr;
}

RunState& RunState::active() {
    return RunContext::active<RunState>();
}

Component* registeredSingleton(std::size_t classKey) {
    const RunState* run = RunState::current();
    return run && classKey < run->singletons.size() ? run->singletons[classKey].get() : nullptr;
}

Ref<Component>& singletonSlot(std::size_t classKey) {
    std::vector<Ref<Component>>& slots = RunState::active().singletons;
    // Keys index the table directly: key 5 in a table of 2 grows it to 6. Growing can move the
    // slots, so a returned reference holds only until the next growth.
    if (classKey >= slots.size()) slots.resize(classKey + 1);
    return slots[classKey];
}

}  // namespace sl
