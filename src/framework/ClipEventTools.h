// Attaches named function events to the clips of an animation controller, remembers the event each
// clip received, finds clips by name and clears clip events.
#pragma once

#include <map>
#include <string>

#include "framework/AnimationEventMessage.h"
#include "framework/RunState.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationController.h"

namespace sl {

class ClipEventTools {
  public:
    // The run's records (RunState.h).
    using Records = ClipEventRecords;
    static Records& records();
    static const std::map<const AnimationClip*, AnimationEventMessage>& animationEvents() {
        return records().animationEvents;
    }

    static void addAnimatorEvent(AnimationController& animator, const std::string& clipName,
                                 const AnimationEventMessage& message);
    // False when the clip already holds this very entry; std::invalid_argument naming the clip when
    // it holds a different one.
    static bool addAnimationEventToTable(const AnimationClip& clip, const AnimationEventMessage& message);
    static AnimationClip* getAnimationClip(const AnimationController& animator, const std::string& clipName);
    static void clearClipEvent(AnimationClip& clip);
    // Every clip of the controller; `clip` is not used, and the remembered entries stay.
    static void clearAllClipEvent(AnimationController& animator, AnimationClip* clip);
};

}  // namespace sl
