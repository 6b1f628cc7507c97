// The authored side of an animation controller, shared by every character of a kind: parameters
// with their initial values, states that each play a clip, and transitions between states driven
// by the parameters.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace sl {

enum class ParameterKind { Bool, Float, Trigger };

struct AnimationParameter {
    std::string name;
    ParameterKind kind;
    float initial = 0;  // a bool or trigger is 0 or 1
};

struct TransitionCondition {
    enum class Test { IsTrue, IsFalse, Greater, Less, Triggered };

    std::string parameter;
    Test test = Test::IsTrue;
    float threshold = 0;

    static TransitionCondition isTrue(std::string parameter) {
        return {std::move(parameter), Test::IsTrue, 0};
    }
    static TransitionCondition isFalse(std::string parameter) {
        return {std::move(parameter), Test::IsFalse, 0};
    }
    static TransitionCondition greater(std::string parameter, float threshold) {
        return {std::move(parameter), Test::Greater, threshold};
    }
    static TransitionCondition less(std::string parameter, float threshold) {
        return {std::move(parameter), Test::Less, threshold};
    }
    // A trigger is used up by the transition it fires.
    static TransitionCondition triggered(std::string parameter) {
        return {std::move(parameter), Test::Triggered, 0};
    }
};

struct AnimationTransition {
    std::string from;  // empty: from whatever state plays
    std::string to;
    std::vector<TransitionCondition> conditions;  // all must hold
    bool hasExitTime = false;
    // Normalised time of the source state (1 = one pass of its clip). A looping source leaves
    // when a pass reaches this point; a clip that plays once leaves any time after it.
    float exitTime = 1;
    // Cross-fade length, normalised to the source state's clip length; 0 switches at once.
    float fade = 0.1f;

    AnimationTransition& when(TransitionCondition condition) {
        conditions.push_back(std::move(condition));
        return *this;
    }
    AnimationTransition& exitAt(float normalisedTime) {
        hasExitTime = true;
        exitTime = normalisedTime;
        return *this;
    }
    AnimationTransition& fadeFor(float normalisedDuration) {
        fade = normalisedDuration;
        return *this;
    }
};

struct AnimationState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float speed = 1;
};

class AnimationGraph {
  public:
    // Names are unique among parameters and among states; std::invalid_argument otherwise.
    AnimationGraph& addBool(std::string name, bool initial = false);
    AnimationGraph& addFloat(std::string name, float initial = 0);
    AnimationGraph& addTrigger(std::string name);
    // The first state added is the entry state.
    AnimationGraph& addState(std::string name, std::shared_ptr<AnimationClip> clip, float speed = 1);
    void setEntryState(std::string name) { entry_ = std::move(name); }
    // Transitions are tried in the order they were added, those from any state first. The
    // reference stays valid while the graph lives.
    AnimationTransition& addTransition(std::string from, std::string to);
    AnimationTransition& addTransitionFromAny(std::string to);

    const std::vector<AnimationParameter>& parameters() const { return parameters_; }
    const std::vector<AnimationState>& states() const { return states_; }
    const std::deque<AnimationTransition>& transitions() const { return transitions_; }
    const std::string& entryState() const { return entry_; }
    // Every clip of the states, each once, in state order.
    std::vector<std::shared_ptr<AnimationClip>> clips() const;

  private:
    AnimationGraph& addParameter(std::string name, ParameterKind kind, float initial);

    std::vector<AnimationParameter> parameters_;
    std::vector<AnimationState> states_;
    std::deque<AnimationTransition> transitions_;
    std::string entry_;
};

}  // namespace sl
