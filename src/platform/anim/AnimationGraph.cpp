/*
 * Builds an animation graph through calls that mostly chain, copying nothing but names and sharing
 * the clips. Parameter and state names are searched for duplicates before anything is stored, so a
 * rejected call leaves the graph as it was. Transitions keep plain names that are not looked up
 * here, so a transition may be added before the states it names.
 */
#include "platform/anim/AnimationGraph.h"

#include <algorithm>
#include <stdexcept>

namespace sl {

AnimationGraph& AnimationGraph::addParameter(std::string name, ParameterKind kind, float initial) {
    for (const auto& p : parameters_)
        if (p.name == name)
            throw std::invalid_argument("animation parameter '" + name + "' is already there");
    parameters_.push_back({std::move(name), kind, initial});
    return *this;
}

AnimationGraph& AnimationGraph::addBool(std::string name, bool initial) {
    return addParameter(std::move(name), ParameterKind::Bool, initial ? 1.0f : 0.0f);
}

AnimationGraph& AnimationGraph::addFloat(std::string name, float initial) {
    return addParameter(std::move(name), ParameterKind::Float, initial);
}

AnimationGraph& AnimationGraph::addTrigger(std::string name) {
    return addParameter(std::move(name), ParameterKind::Trigger, 0.0f);
}

AnimationGraph& AnimationGraph::addState(std::string name, std::shared_ptr<AnimationClip> clip, float speed) {
    for (const auto& s : states_)
        if (s.name == name) throw std::invalid_argument("animation state '" + name + "' is already there");
    if (!clip) throw std::invalid_argument("animation state '" + name + "' has no clip");
    // Copied before the next statement moves the name away; a non-empty entry set earlier is kept.
    if (entry_.empty()) entry_ = name;
    // A negative speed is stored as 0.
    states_.push_back({std::move(name), std::move(clip), speed < 0 ? 0.0f : speed});
    return *this;
}

AnimationTransition& AnimationGraph::addTransition(std::string from, std::string to) {
    // A deque's push_back leaves references to earlier elements valid, which callers holding a
    // returned transition rely on.
    transitions_.push_back({});
    transitions_.back().from = std::move(from);
    transitions_.back().to = std::move(to);
    return transitions_.back();
}

AnimationTransition& AnimationGraph::addTransitionFromAny(std::string to) {
    return addTransition("", std::move(to));
}

std::vector<std::shared_ptr<AnimationClip>> AnimationGraph::clips() const {
    std::vector<std::shared_ptr<AnimationClip>> out;
    // Clips are compared by pointer, so two states sharing one clip yield one entry.
    for (const auto& s : states_)
        if (std::find(out.begin(), out.end(), s.clip) == out.end()) out.push_back(s.clip);
    return out;
}

}  // namespace sl
