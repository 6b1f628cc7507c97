// Attaches named function events to the clips of an animation controller, remembers the event each
// clip received, finds clips by name and clears clip events.
#pragma once

#include <map>
#include <string>

#include "framework/AniEventMessage.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationController.h"

class ClipEventTools {
  public:
    // The one reusable event record, filled and copied into a clip for each addition.
    static inline sl::ClipEvent m_aniEvent;
    // The event added to each clip; at most one per clip.
    static inline std::map<const sl::AnimationClip*, AniEventMessage> aniEvent_Dic;

    static void AddAnimatorEvent(sl::AnimationController& m_Ani, const std::string& clipName,
                                 const AniEventMessage& message);
    // False when the clip already holds this very entry; std::invalid_argument naming the clip when
    // it holds a different one.
    static bool AddAnimationEventToDic(const sl::AnimationClip& clip, const AniEventMessage& message);
    static sl::AnimationClip* GetAnimationClip(const sl::AnimationController& m_Ani,
                                               const std::string& clipName);
    static void ClearClipEvent(sl::AnimationClip& clip);
    // Every clip of the controller; `clip` is not used, and the remembered entries stay.
    static void ClearAllClipEvent(sl::AnimationController& m_Ani, sl::AnimationClip* clip);
};
