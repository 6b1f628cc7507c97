#include "framework/ClipEventTools.h"

#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/TypeName.h"

void ClipEventTools::AddAnimatorEvent(sl::AnimationController& m_Ani, const std::string& clipName,
                                      const AniEventMessage& message) {
    sl::AnimationClip* clip = GetAnimationClip(m_Ani, clipName);
    if (!clip) {
        sl::Log::debug("The clip is null!!!");
        return;
    }
    if (clip->length() < message.interTime) {
        sl::Log::debug(clip->name() + "---------Time:  " + std::to_string(clip->length()));
        sl::Log::debug("传入的时间比" + sl::typeName<sl::AnimationClip>() + "的动画时间长");
        return;
    }
    if (!AddAnimationEventToDic(*clip, message)) return;
    m_aniEvent.name = message.funcName;
    m_aniEvent.time = message.interTime;
    clip->addEvent(m_aniEvent.time, m_aniEvent.name);
    m_Ani.bind();
}

bool ClipEventTools::AddAnimationEventToDic(const sl::AnimationClip& clip, const AniEventMessage& message) {
    const auto found = aniEvent_Dic.find(&clip);
    if (found != aniEvent_Dic.end()) {
        if (found->second == message) return false;
        throw std::invalid_argument("clip '" + clip.name() + "' already has an event");
    }
    aniEvent_Dic.emplace(&clip, message);
    return true;
}

sl::AnimationClip* ClipEventTools::GetAnimationClip(const sl::AnimationController& m_Ani,
                                                    const std::string& clipName) {
    for (const auto& clip : m_Ani.clips())
        if (clip && clip->name() == clipName) return clip.get();
    return nullptr;
}

void ClipEventTools::ClearClipEvent(sl::AnimationClip& clip) {
    clip.clearEvents();
}

void ClipEventTools::ClearAllClipEvent(sl::AnimationController& m_Ani, sl::AnimationClip*) {
    for (const auto& clip : m_Ani.clips())
        if (clip) clip->clearEvents();
    sl::Log::debug("Clear All Clip Event!");
}
