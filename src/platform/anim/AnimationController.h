// The component that animates a character: it runs an animation graph's states from its
// parameters, cross-fades between them, fires clip events and poses the body parts.
//
// It advances in its late-frame hook, on game time: after the frame hooks, routines and tweens have
// set this frame's parameters, so a flag that is on for a single frame still drives a transition.
// One advance: the playing states move on (firing the events they pass; during a cross-fade both
// states do), a finished cross-fade hands over, the transitions are tried, the pose is written,
// and then the event handlers run.
//
// Body parts are the objects below the controller's object named by the clips' tracks. A property
// of a part that some clip of the graph keys, but the playing clip does not, returns to the rest
// pose the part had when first bound; properties no clip keys are never written.
//
// Only what can be seen is posed. A character whose body carries a level-of-detail group (below
// the controller's object) is posed in full while the main camera shows its parts; while the
// group's merged figure stands in for them, only the group's own object is posed (it carries the
// figure); while the group is out of view, nothing is. The playback, events and transitions run
// on all the same, and the pose is a function of them, so a character coming into view shows
// exactly the pose it would have had. Without a group or a main camera everything is posed. The
// group's sphere and merge size are taken when the controller binds.
#pragma once

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationGraph.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sl {

class SceneObject;
class LodGroup;
class Camera;

class AnimationController : public Component {
  public:
    AnimationController() = default;
    explicit AnimationController(std::shared_ptr<const AnimationGraph> graph) : graph_(std::move(graph)) {}

    // Binds at once when the component is already created, else at its creation.
    void setGraph(std::shared_ptr<const AnimationGraph> graph);
    const AnimationGraph* graph() const { return graph_.get(); }

    // Parameters. An unknown name is std::out_of_range, a parameter of another kind
    // std::invalid_argument.
    void setBool(const std::string& name, bool value);
    bool boolValue(const std::string& name) const;
    void setFloat(const std::string& name, float value);
    float floatValue(const std::string& name) const;
    // Stays set until a transition uses it up or it is cleared.
    void fireTrigger(const std::string& name);
    void clearTrigger(const std::string& name);
    bool triggerSet(const std::string& name) const;

    // States. An unknown state is std::out_of_range.
    // Fades from the playing state into `state` over `normalisedDuration` of the playing state's
    // clip; a fade already under way continues from its target.
    void crossFadeTo(const std::string& state, float normalisedDuration);
    void playState(const std::string& state);
    // The playing state; during a cross-fade, the one fading out.
    const std::string& stateName() const;
    // The state fading in, or empty.
    const std::string& fadeTargetName() const;
    bool fading() const { return fading_; }
    // Weight of the state fading in, 0 … 1; 0 when no fade runs.
    float fadeWeight() const;
    // Time in the playing state in passes of its clip (1.5 = halfway through the second pass).
    float normalizedTime() const;

    // Clips and events.
    const std::vector<std::shared_ptr<AnimationClip>>& clips() const { return clips_; }
    // The first clip of that name, or null.
    AnimationClip* findClip(const std::string& name) const;
    // Resolves the body parts and takes in the clips' events as they are now. Call it again after
    // adding or clearing clip events; it keeps the playing state, its time and the parameters.
    // A body part that is not below the object is std::out_of_range.
    void bind();
    // The function that an event of this name calls; events with no handler pass silently.
    void setEventHandler(const std::string& name, std::function<void()> handler);
    // Called for every event, after its named handler.
    void setAnyEventHandler(std::function<void(const ClipEvent&)> handler) {
        anyHandler_ = std::move(handler);
    }

    // Moves the animation on by `seconds` of game time and writes the pose; the late-frame hook
    // calls it with the frame's delta.
    void advance(float seconds);

    // Writes the whole pose every advance wherever the character is: for components that build
    // on the written pose (a hand reaching for a goal turns the arm from where the clip put it).
    bool poseWhenUnseen = false;

    // How much of the pose the last advance wrote.
    enum class PoseDetail { Full, GroupOnly, None };
    PoseDetail lastPoseDetail() const { return lastDetail_; }

  protected:
    void onCreate() override;
    // Every activation starts from the entry state with the initial parameters, as a character
    // taken from a pool should.
    void onActivate() override;
    void onLateFrame() override;

  private:
    struct Channel {
        Ref<SceneObject> part;
        TrackProperty property;
        glm::vec3 restVector;
        glm::quat restRotation;
        bool onGroup = false;  // on the level-of-detail group's own object
    };
    struct Binding {
        std::size_t track;
        std::size_t channel;
    };
    struct BoundState {
        std::shared_ptr<AnimationClip> clip;
        float speed;
        std::vector<Binding> bindings;
        std::vector<ClipEvent> events;       // as they were at the last bind
        std::vector<Binding> groupBindings;  // the bindings on the group's own object
    };
    struct BoundCondition {
        std::size_t parameter;
        TransitionCondition::Test test;
        float threshold;
    };
    struct BoundTransition {
        int from;  // -1: any state
        int to;
        std::vector<BoundCondition> conditions;
        bool hasExitTime;
        float exitTime;
        float fade;
    };
    struct Playback {
        int state = -1;
        double time = 0;      // seconds into the state, passes included
        double lastTime = 0;  // before the last advance
        bool fresh = true;    // not advanced yet: events at time 0 are still due
        // The soonest time (as `time` plus the slack) an event comes due; -∞: not looked yet.
        double nextEventAt = -std::numeric_limits<double>::infinity();
    };
    struct Sample {
        glm::vec3 vector;
        glm::quat rotation;
    };
    struct Handler {
        std::string name;
        std::function<void()> call;
    };

    std::size_t parameterIndex(const std::string& name, ParameterKind kind) const;
    void setValue(std::size_t parameter, float value);
    int stateIndex(const std::string& name) const;
    void resolveGraph();
    void reset();
    void startFade(int state, float normalisedDuration);
    void moveOn(Playback& playback, double seconds);
    bool exitReached(const BoundTransition& transition) const;
    bool conditionsHold(const BoundTransition& transition) const;
    void tryTransitions();
    PoseDetail poseDetail() const;
    void sample(const Playback& playback, std::vector<Sample>& out, bool groupOnly) const;
    // The channels a pose of that detail writes: all of them, or those on the group's object.
    template <class F>
    void forEachPosedChannel(bool groupOnly, F&& f) const {
        if (!groupOnly) {
            for (std::size_t i = 0; i < channels_.size(); ++i) f(i);
            return;
        }
        for (std::size_t i : groupChannels_) f(i);
    }
    void writePose();
    void fireEvents();

    // What a frame of a character that stands still reads comes first, in a cache line or two:
    // a big crowd's members are visited every frame, most of them for nothing to do.
    bool bound_ = false;
    bool fading_ = false;
    // The last try found no transition, and nothing it depends on (parameters, the playing state)
    // has changed since; a graph with exit times is tried every advance.
    bool transitionsSettled_ = false;
    bool anyExitTime_ = false;
    PoseDetail lastDetail_ = PoseDetail::Full;
    Playback current_, next_;
    double fadeElapsed_ = 0;
    double fadeDuration_ = 0;
    // What the last look through the main camera decided, and from what: a standing crowd's
    // member neither moves nor sees the camera move, and walking its parents twice (position and
    // scale) every frame for the same answer was a tenth of a big crowd's frame.
    struct ViewDecision {
        const Camera* camera = nullptr;
        std::uint64_t projectionVersion = 0;
        std::uint64_t poseStamp = 0;
        PoseDetail detail = PoseDetail::Full;
    };
    mutable ViewDecision viewDecision_;
    mutable Ref<Camera> camera_;
    std::vector<BoundState> states_;
    std::vector<ClipEvent> dueEvents_;
    Ref<LodGroup> group_;
    glm::vec3 groupCentre_{0.0f};  // the group's sphere in this object's units, taken at the bind
    float groupRadius_ = 0;
    float mergeBelowPixels_ = 0;
    std::shared_ptr<const AnimationGraph> graph_;
    std::vector<std::shared_ptr<AnimationClip>> clips_;
    std::vector<float> values_;
    std::vector<BoundTransition> transitions_;
    std::vector<Channel> channels_;
    std::vector<std::size_t> groupChannels_;  // the channels on the group's own object
    std::vector<Sample> poseA_, poseB_;
    std::vector<Handler> handlers_;
    std::function<void(const ClipEvent&)> anyHandler_;
};

}  // namespace sl
