/*
 * Keeps one run's tree of scene objects and drives it through time: frame() passes through fixed
 * phases in which component hooks, services and routines run, then destroys whatever was asked to
 * go. Hooks run in the depth-first order of the tree, cached in lists that are rebuilt only once a
 * change has marked them stale. Between rebuilds those lists may hold components that should no
 * longer be called, so each call is guarded by takesHooks(). A destroy request only marks and
 * queues its target, and flushDestroyed() does the rest.
 */
#include "platform/core/Scene.h"

#include <algorithm>

namespace sl {
namespace {

// Puts the phase back even when a hook throws.
class PhaseScope {
  public:
    PhaseScope(FramePhase& slot, FramePhase phase) : slot_(slot) { slot_ = phase; }
    // The phase returns to Idle, not to the one found at the start, so scopes have to follow one
    // another and not nest.
    ~PhaseScope() { slot_ = FramePhase::Idle; }
    PhaseScope(const PhaseScope&) = delete;
    PhaseScope& operator=(const PhaseScope&) = delete;

  private:
    FramePhase& slot_;
};

}  // namespace

// The unnamed root is marked as in the scene by hand because it does not pass through attach(),
// which activates newcomers only under a parent that already has the mark.
Scene::Scene(std::uint64_t seed) : seed_(seed), random_(seed), routines_(clock_) {
    root_ = std::make_unique<SceneObject>(*this, "");
    root_->inScene_ = true;
}

Scene::~Scene() {
    // Teardown runs no hooks: routines are dropped, then the objects, and the services last, so a
    // component may still release what it holds in a service from its destructor. The run's
    // class-wide state goes last of all, with the context.
    context_.activate();
    // Has to precede the release of the tree: stopping a routine lowers the count kept in its
    // owner, so the owner must still exist.
    routines_.stopAll();
    root_.reset();
    services_.clear();
}

// Objects ----------------------------------------------------------------------------------------

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
    return (parent ? *parent : *root_).createChild(std::move(name));
}

// Under a parent that is not in the scene yet the object is only linked, and it gets its mark when
// the top of that detached tree is attached. Otherwise the whole subtree is marked before
// refreshActivation(), so nothing that runs from there finds a child still outside.
SceneObject& Scene::attach(std::unique_ptr<SceneObject> object, SceneObject* parent) {
    SceneObject* target = parent ? parent : root_.get();
    SceneObject& ref = *object;
    object->parent_ = target;
    target->children_.push_back(std::move(object));
    if (target->inScene_) {
        struct Mark {
            static void inScene(SceneObject& o) {
                o.inScene_ = true;
                for (auto& c : o.children_) inScene(*c);
            }
        };
        Mark::inScene(ref);
        markOrderDirty();
        ref.refreshActivation();
    }
    return ref;
}

SceneObject& Scene::instantiate(const Template& source, SceneObject* parent) {
    // The build function may reach class-wide state, which must be this run's even if another
    // scene was active last. It works on a detached object; attach() brings the finished tree in
    // as a whole.
    context_.activate();
    auto object = std::make_unique<SceneObject>(*this, source.name);
    if (source.build) source.build(*object);
    return attach(std::move(object), parent);
}

SceneObject& Scene::instantiate(const Template& source, SceneObject* parent, const glm::vec3& position,
                                const glm::quat& rotation) {
    context_.activate();
    auto object = std::make_unique<SceneObject>(*this, source.name);
    if (source.build) source.build(*object);
    // Placed before it joins the scene, so its creation hooks already see where it stands.
    object->localPosition_ = parent ? parent->inverseTransformPoint(position) : position;
    // Position and rotation are given in world space and stored relative to the parent. Under a
    // parent turned 90 degrees about Y, a wanted 90 degrees about Y is stored as no rotation at
    // all.
    object->localRotation_ = parent ? glm::inverse(parent->rotation()) * rotation : rotation;
    object->touchPose();
    return attach(std::move(object), parent);
}

std::size_t Scene::topLevelCount() const {
    return root_->childCount();
}

SceneObject& Scene::topLevel(std::size_t index) const {
    return root_->child(index);
}

// Searches depth first, so a match deep below the first child wins over a later child of the root.
// The root itself is not compared, inactive objects are found too, and null means no match.
SceneObject* Scene::findObject(const std::string& name) const {
    struct Search {
        static SceneObject* in(SceneObject& o, const std::string& n) {
            for (auto& c : o.children_) {
                if (c->name() == n) return c.get();
                if (SceneObject* found = in(*c, n)) return found;
            }
            return nullptr;
        }
    };
    return Search::in(*root_, name);
}

void Scene::joinList(std::type_index kind, Component& component) {
    std::vector<Component*>& list = lists_[kind];
    if (std::find(list.begin(), list.end(), &component) == list.end()) list.push_back(&component);
}

void Scene::leaveList(std::type_index kind, Component& component) {
    const auto it = lists_.find(kind);
    if (it == lists_.end()) return;
    std::vector<Component*>& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), &component), list.end());
}

// Hands out the live list, which joinList() and leaveList() change in place, so a caller must not
// cause either while it iterates. An unknown kind gets a shared empty list, since a const lookup
// cannot insert one.
const std::vector<Component*>& Scene::listed(std::type_index kind) const {
    static const std::vector<Component*> none;
    const auto it = lists_.find(kind);
    return it == lists_.end() ? none : it->second;
}

// Frame loop -------------------------------------------------------------------------------------

void Scene::ensureOrder() {
    // There are two degrees of staleness: a dirty order walks the tree again and recounts the
    // first frames due, while stale hook lists alone are only filtered anew from the order already
    // held.
    if (orderDirty_) {
        order_.clear();
        firstFramesDue_ = 0;
        collectOrder(*root_);
        orderDirty_ = false;
        hookListsStale_ = true;
    }
    if (!hookListsStale_) return;
    frameOrder_.clear();
    lateOrder_.clear();
    physicsOrder_.clear();
    for (Component* c : order_) {
        if (!(c->skipHooks_ & Component::kSkipFrame)) frameOrder_.push_back(c);
        if (!(c->skipHooks_ & Component::kSkipLateFrame)) lateOrder_.push_back(c);
        if (!(c->skipHooks_ & Component::kSkipPhysicsStep)) physicsOrder_.push_back(c);
    }
    hookListsStale_ = false;
}

void Scene::collectOrder(SceneObject& object) {
    // An object with this flag off leaves out its whole subtree. Otherwise its own components come
    // before those of its children.
    if (!object.ownActive_) return;
    for (auto& c : object.components_)
        if (c->activated_) {
            order_.push_back(c.get());
            if (!c->firstFrameDone_) ++firstFramesDue_;
        }
    for (auto& child : object.children_) collectOrder(*child);
}

// The hook loops run over every component several times a frame: the test of whether a component
// still takes hooks is spelt out here, where the compiler can see all of it.
bool Scene::takesHooks(const Component& c) {
    return c.activated_ && !c.destroyRequested_ && !c.owner_->destroyPending_;
}

void Scene::runFirstFrames() {
    ensureOrder();
    // Most passes find no first frame due; the count comes with the list and goes down as hooks run.
    if (firstFramesDue_ == 0) return;
    // Components that cannot take hooks now stay due. If three are due and the first one's hook
    // deactivates the third, two hooks run and the count drops from 3 to 1.
    std::size_t stillDue = 0;
    for (std::size_t i = 0; i < order_.size(); ++i) {
        Component* c = order_[i];
        if (c->firstFrameDone_) continue;
        if (!takesHooks(*c)) {
            ++stillDue;
            continue;
        }
        // Set before the call, so the hook is not run a second time if it throws.
        c->firstFrameDone_ = true;
        c->onFirstFrame();
    }
    firstFramesDue_ = stillDue;
}

void Scene::runHooksAfterFirstFrames(void (Component::*hook)(), const std::vector<Component*>& list,
                                     std::uint8_t skipBit) {
    runFirstFrames();
    // Repeated because first-frame hooks may have changed the tree. The list parameter refers to
    // one of the scene's own lists, so this refills the very one walked below.
    ensureOrder();
    // A component whose first frame was triggered just now by a newcomer's hook is picked up
    // here too: the list may have been rebuilt by the first-frame pass.
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (!takesHooks(*c)) continue;
        if (!c->firstFrameDone_) {
            c->firstFrameDone_ = true;
            if (firstFramesDue_ > 0) --firstFramesDue_;
            c->onFirstFrame();
            // The first-frame hook may have deactivated the component or asked for its
            // destruction.
            if (!takesHooks(*c)) continue;
        }
        (c->*hook)();
        // A skip bit set by now takes the component out at the next ensureOrder(); the list cannot
        // be filtered here while it is being walked.
        if (c->skipHooks_ & skipBit) hookListsStale_ = true;
    }
}

void Scene::physicsStep() {
    {
        PhaseScope scope(phase_, FramePhase::Physics);
        clock_.inPhysicsStep_ = true;
        runHooksAfterFirstFrames(&Component::onPhysicsStep, physicsOrder_, Component::kSkipPhysicsStep);
        for (auto& s : services_) s->physicsStep(*this, clock_.fixedStep());
        clock_.inPhysicsStep_ = false;
    }
    // Runs after all services have stepped, with the phase back at Idle and the clock no longer in
    // a physics step.
    for (auto& s : services_) s->afterPhysicsStep(*this);
}

void Scene::frame(double realDelta) {
    context_.activate();
    clock_.beginFrame(realDelta);
    {
        PhaseScope scope(phase_, FramePhase::FrameStart);
        for (auto& s : services_) s->frameStart(*this);
    }

    accumulator_ += clock_.delta_;
    const double step = clock_.fixedStep();
    // Time left over carries into the next frame. With a step of 0.02 and a delta of 0.05, the
    // first frame takes two steps and keeps 0.01, and the next takes three. The tolerance lets a
    // sum that rounding left just short of a step still count as one.
    while (accumulator_ + 1e-9 >= step) {
        accumulator_ -= step;
        physicsStep();
    }

    {
        PhaseScope scope(phase_, FramePhase::Frame);
        runHooksAfterFirstFrames(&Component::onFrame, frameOrder_, Component::kSkipFrame);
    }
    {
        PhaseScope scope(phase_, FramePhase::Routines);
        // A routine started by a frame hook above has already run to its first wait, and due()
        // holds it back until the next frame.
        routines_.resumeDue();
    }
    {
        PhaseScope scope(phase_, FramePhase::Advance);
        for (auto& s : services_) s->advance(*this);
    }
    {
        PhaseScope scope(phase_, FramePhase::LateFrame);
        ensureOrder();
        for (std::size_t i = 0; i < lateOrder_.size(); ++i) {
            Component* c = lateOrder_[i];
            // This pass triggers no first frames: a component that a routine has just added waits
            // for its first-frame hook before it gets a late one.
            if (!c->firstFrameDone_ || !takesHooks(*c)) continue;
            c->onLateFrame();
            if (c->skipHooks_ & Component::kSkipLateFrame) hookListsStale_ = true;
        }
    }
    {
        PhaseScope scope(phase_, FramePhase::Render);
        for (auto& s : services_) s->render(*this);
    }
    flushDestroyed();
    for (auto& s : services_) s->frameEnd(*this);
}

// Destruction ------------------------------------------------------------------------------------

void Scene::requestDestroy(SceneObject& object) {
    if (&object == root_.get() || object.destroyPending_) return;
    object.markDestroyPending();
    destroyObjects_.emplace_back(&object);
    markOrderDirty();
}

void Scene::requestDestroy(Component& component) {
    if (component.destroyRequested_) return;
    component.destroyRequested_ = true;
    destroyComponents_.emplace_back(&component);
    markOrderDirty();
}

void Scene::flushDestroyed() {
    PhaseScope scope(phase_, FramePhase::Destruction);
    // Destruction hooks may ask for more destruction: loop until nothing is left.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // The queue is moved out first because hooks may add requests, which would otherwise grow
        // the vector being walked. The outer loop picks those up.
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& ref : components)
            if (Component* c = ref.get()) destroyComponentNow(*c);
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        // A child queued along with its parent may already have gone with it; its handle then
        // tests null and is skipped.
        for (auto& ref : objects)
            if (SceneObject* o = ref.get()) destroyObjectNow(*o);
    }
}

void Scene::destroyComponentNow(Component& c) {
    if (c.activated_) {
        c.activated_ = false;
        routines_.stopOwnedBy(c);
        c.onDeactivate();
    }
    // Needed again because onDeactivate() may have started a routine, which would be left with a
    // pointer to a freed owner.
    routines_.stopOwnedBy(c);
    if (c.created_) c.onDestroy();
    c.markDead();
    auto& list = c.owner_->components_;
    // Looked up only after the hooks, which may have changed the list. Erasing the entry frees the
    // component, so it must not be touched afterwards.
    auto it = std::find_if(list.begin(), list.end(), [&c](const auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
    markOrderDirty();
}

void Scene::destroyObjectNow(SceneObject& object) {
    // Three separate passes over the subtree: everything is deactivated before the first
    // onDestroy(), and handles within it go null only after the last one. For a parent P with a
    // child C the hooks run as P and C deactivate, then P and C destroy. Loops that call hooks go
    // by index and reread the size, since a hook may add components or children.
    struct Walk {
        static void deactivate(Scene& s, SceneObject& o) {
            for (std::size_t i = 0; i < o.components_.size(); ++i) {
                Component* c = o.components_[i].get();
                if (!c->activated_) continue;
                c->activated_ = false;
                s.routines_.stopOwnedBy(*c);
                c->onDeactivate();
            }
            for (std::size_t i = 0; i < o.children_.size(); ++i) deactivate(s, *o.children_[i]);
        }
        static void destroyHooks(Scene& s, SceneObject& o) {
            for (std::size_t i = 0; i < o.components_.size(); ++i) {
                Component* c = o.components_[i].get();
                s.routines_.stopOwnedBy(*c);
                if (c->created_) c->onDestroy();
            }
            for (std::size_t i = 0; i < o.children_.size(); ++i) destroyHooks(s, *o.children_[i]);
        }
        static void markDead(SceneObject& o) {
            o.markDead();
            for (auto& c : o.components_) c->markDead();
            for (auto& child : o.children_) markDead(*child);
        }
    };
    Walk::deactivate(*this, object);
    Walk::destroyHooks(*this, object);
    Walk::markDead(object);
    SceneObject* parent = object.parent_;
    auto& siblings = parent->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [&object](const auto& p) { return p.get() == &object; });
    // Taken out of the parent's list before it is freed, so destructors that look at the tree no
    // longer find it there.
    std::unique_ptr<SceneObject> doomed = std::move(*it);
    siblings.erase(it);
    markOrderDirty();
    doomed.reset();
}

}  // namespace sl
