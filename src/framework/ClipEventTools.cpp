/*
 * Puts function events on animation clips and keeps, in the run's state, a table of which message
 * each clip was given. Adding runs in a fixed order: find the clip by name, check the time against
 * its length, enter the message in the table, then add the event to the clip. The table is what
 * stops a repeated request from adding the same event twice.
 */
#include "framework/ClipEventTools.h"

#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/TypeName.h"

namespace sl {

ClipEventTools::Records& ClipEventTools::records() {
    return RunState::active().clipEvents;
}

void ClipEventTools::addAnimatorEvent(AnimationController& animator, const std::string& clipName,
                                      const AnimationEventMessage& message) {
    AnimationClip* clip = getAnimationClip(animator, clipName);
    if (!clip) {
        Log::debug("animation", "The clip is null!!!");
        return;
    }
    // An event exactly at the clip's end is accepted: for a clip of 1 second, 1.0 passes and 1.2
    // is refused.
    if (clip->length() < message.interTime) {
        Log::debug("animation", clip->name() + "---------Time:  " + std::to_string(clip->length()));
        // "The given time is longer than the clip's": the game's own words, kept as it writes them.
        Log::debug("animation", "传入的时间比" + typeName<AnimationClip>() + "的动画时间长");
        return;
    }
    if (!addAnimationEventToTable(*clip, message)) return;
    ClipEvent& clipEvent = records().clipEvent;
    clipEvent.name = message.funcName;
    clipEvent.time = message.interTime;
    clip->addEvent(clipEvent.time, clipEvent.name);
    animator.bind();
}

bool ClipEventTools::addAnimationEventToTable(const AnimationClip& clip,
                                              const AnimationEventMessage& message) {
    auto& animationEvents = records().animationEvents;
    // The key is the clip's address, so two clips with the same name have separate entries.
    const auto found = animationEvents.find(&clip);
    if (found != animationEvents.end()) {
        if (found->second == message) return false;
        throw std::invalid_argument("clip '" + clip.name() + "' already has an event");
    }
    animationEvents.emplace(&clip, message);
    return true;
}

// The first clip with the name wins; empty slots are skipped, and null means no match.
AnimationClip* ClipEventTools::getAnimationClip(const AnimationController& animator,
                                                const std::string& clipName) {
    for (const auto& clip : animator.clips())
        if (clip && clip->name() == clipName) return clip.get();
    return nullptr;
}

void ClipEventTools::clearClipEvent(AnimationClip& clip) {
    clip.clearEvents();
}

void ClipEventTools::clearAllClipEvent(AnimationController& animator, AnimationClip*) {
    for (const auto& clip : animator.clips())
        if (clip) clip->clearEvents();
    Log::debug("animation", "Clear All Clip Event!");
}

}  // namespace sl
