/*
 * Play and crossfade calls only leave a request on a layer; Update carries it out, stepping the
 * layers in index order. A step applies the request, runs enter hooks still owed, moves the
 * playheads and fires the events they pass, then advances a running blend or looks for a
 * transition, and last runs the update hooks. Hooks and events may call back into the animator or
 * destroy it, so swaps and rebinds wait for the outermost Update to end, and a false result stops
 * the whole call chain once the object is dead.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <exception>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// Float sums of frame steps drift by a few ulps; events and exit times within this of the
// playhead count as reached, so a 1/60 s or 0.02 s step lands on round times.
constexpr double kTimeEpsilon = 1e-5;
// A huge step over a very short looping state fires its events at most this many passes.
constexpr double kMaxPassesPerStep = 1000.0;
constexpr float kMinLength = 1e-4f;

// Negative infinity is the kKeepTime marker; other negative times are ordinary values that Enqueue
// raises to 0.
bool IsKeep(float normalizedTime) { return std::isinf(normalizedTime) && normalizedTime < 0; }

// False when the call threw; the exception is logged and the animator goes on.
template <class F>
bool Guarded(F&& call) {
    try {
        call();
        return true;
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
    return false;
}
}  // namespace

bool AnimatorStateInfo::IsName(std::string_view name) const {
    int h = Animator::StringToHash(name);
    return h == shortNameHash || h == fullPathHash;
}

bool AnimatorStateInfo::IsTag(std::string_view tag) const { return Animator::StringToHash(tag) == tagHash; }

int Animator::StringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

Animator::Animator(std::shared_ptr<const AnimatorController> controller) : controller_(std::move(controller)) { Bind(); }

// Parameter values, playheads and waiting requests are not copied, and the hooks cannot be, as
// each is uniquely owned; Bind builds a fresh set from the shared controller.
Animator::Animator(const Animator& other)
    : Component(other),
      updateMode(other.updateMode),
      logWarnings(other.logWarnings),
      keepAnimatorStateOnDisable(other.keepAnimatorStateOnDisable),
      controller_(other.controller_),
      speed_(other.speed_) {
    Bind();
}

void Animator::SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller) {
    // A running Update holds references into layers_, which Bind clears, so the swap is parked. A
    // later call replaces the parked controller. Null is a valid request to drop the controller,
    // hence an optional around the pointer.
    if (updating_ > 0) {
        swapAfterUpdate_ = std::move(controller);
        return;
    }
    controller_ = std::move(controller);
    Bind();
}

void Animator::Rebind() {
    if (updating_ > 0) {
        rebindAfterUpdate_ = true;
        return;
    }
    Bind();
}

// values_ runs parallel to the controller's parameters and hooks to each layer's states, so the
// controller's indexes work in both. Clearing layers_ also drops waiting play requests, whose
// state indexes belong to the old controller. Enter hooks do not run here; entered starts false
// and the first step runs them.
void Animator::Bind() {
    values_.clear();
    layers_.clear();
    rebindAfterUpdate_ = false;
    if (!controller_) return;
    for (const auto& p : controller_->parameters) values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    layers_.resize(controller_->layers.size());
    for (std::size_t l = 0; l < layers_.size(); ++l) {
        const AnimatorControllerLayer& data = controller_->layers[l];
        LayerRuntime& rt = layers_[l];
        rt.weight = l == 0 ? 1.0f : data.defaultWeight;
        rt.current.state = data.states.empty() ? -1 : data.defaultState;
        rt.hooks.resize(data.states.size());
        for (std::size_t s = 0; s < data.states.size(); ++s)
            for (const auto& factory : data.states[s].behaviours)
                if (auto hook = factory()) rt.hooks[s].push_back(std::move(hook));
    }
}

void Animator::OnEnable() { Runtime::Current().System<AnimationSystem>().Register(*this); }

void Animator::OnDisable() {
    // The runtime or the system may already be gone when this runs, so neither is assumed to
    // exist.
    if (Runtime::HasCurrent())
        if (auto* system = Runtime::Current().FindSystem<AnimationSystem>()) system->Unregister(*this);
    // Switching off only the component keeps the state; the reset needs the object itself to be
    // inactive. Rebind defers the work if a hook or event caused the deactivation.
    if (!gameObject().activeInHierarchy() && !keepAnimatorStateOnDisable) Rebind();
}

// ---- lookups --------------------------------------------------------------------------------

const AnimatorState& Animator::StateOf(int layer, int state) const {
    return controller_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
}

const std::vector<AnimatorControllerParameter>& Animator::parameters() const {
    static const std::vector<AnimatorControllerParameter> none;
    return controller_ ? controller_->parameters : none;
}

std::vector<AnimatorControllerParameter> Animator::ParametersWithPrefix(
    std::string_view prefix, std::optional<AnimatorControllerParameterType> type) const {
    std::vector<AnimatorControllerParameter> out;
    for (const auto& p : parameters())
        if (std::string_view(p.name).substr(0, prefix.size()) == prefix && (!type || p.type == *type)) out.push_back(p);
    return out;
}

int Animator::layerCount() const { return static_cast<int>(layers_.size()); }
int Animator::GetLayerIndex(std::string_view layerName) const { return controller_ ? controller_->FindLayer(layerName) : -1; }
std::string Animator::GetLayerName(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    return controller_->layers[static_cast<std::size_t>(layer)].name;
}
float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < layerCount() ? layers_[static_cast<std::size_t>(layer)].weight : 0.0f;
}
void Animator::SetLayerWeight(int layer, float weight) {
    if (layer >= 0 && layer < layerCount()) layers_[static_cast<std::size_t>(layer)].weight = weight;
}

bool Animator::HasState(int layer, int stateHash) const { return controller_ && controller_->FindState(layer, stateHash) >= 0; }

// Seconds for one pass, without the animator's own speed, which Update has already put into the
// step. A 2 s state at speed 1 with its speed parameter at 0.5 takes 2 / 0.5 = 4 s. A speed of
// zero or less gives infinity, which Advance treats as a playhead standing still.
double Animator::PassSeconds(int layer, int state) const {
    const AnimatorState& s = StateOf(layer, state);
    float multiplier = s.speedParameter >= 0 ? values_[static_cast<std::size_t>(s.speedParameter)].f : 1.0f;
    double stateSpeed = static_cast<double>(s.speed) * multiplier;
    if (stateSpeed <= 0.0) return std::numeric_limits<double>::infinity();
    return std::max(s.length, kMinLength) / stateSpeed;
}

AnimatorStateInfo Animator::InfoFor(int layer, const Playhead& head) const {
    AnimatorStateInfo info;
    if (!controller_ || head.state < 0) return info;
    const AnimatorState& s = StateOf(layer, head.state);
    info.shortNameHash = s.nameHash;
    info.fullPathHash = s.fullPathHash;
    info.tagHash = s.tagHash;
    info.speed = s.speed;
    info.speedMultiplier = s.speedParameter >= 0 ? values_[static_cast<std::size_t>(s.speedParameter)].f : 1.0f;
    float stateSpeed = info.speed * info.speedMultiplier;
    // A stopped state reports its authored length, not infinity.
    info.length = stateSpeed > 0.0f ? s.length / stateSpeed : s.length;
    info.normalizedTime = static_cast<float>(head.time);
    info.loop = s.loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    return InfoFor(layer, layers_[static_cast<std::size_t>(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    return InfoFor(layer, layers_[static_cast<std::size_t>(layer)].next);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[static_cast<std::size_t>(layer)].next.state >= 0;
}

// ---- parameters -----------------------------------------------------------------------------

int Animator::FindValue(int hash, AnimatorControllerParameterType wanted, bool allowTriggerAsBool, const char* op) const {
    int index = controller_ ? controller_->FindParameter(hash) : -1;
    if (index < 0) {
        if (logWarnings) Debug::LogWarning("Animator.{0}: parameter {1} does not exist on {2}", op, hash, name());
        return -1;
    }
    auto type = controller_->parameters[static_cast<std::size_t>(index)].type;
    // Only GetBool passes allowTriggerAsBool, so SetBool on a trigger changes nothing.
    bool matches = type == wanted || (allowTriggerAsBool && type == AnimatorControllerParameterType::Trigger);
    if (!matches) {
        if (logWarnings)
            Debug::LogWarning("Animator.{0}: parameter {1} of {2} has another type",
                              op, controller_->parameters[static_cast<std::size_t>(index)].name, name());
        return -1;
    }
    return index;
}

// The flag stays up until a transition that tests it with If is taken, ResetTrigger lowers it or
// Bind resets the values; raising it twice before that counts once.
void Animator::SetTrigger(int hash) {
    if (int i = FindValue(hash, AnimatorControllerParameterType::Trigger, false, "SetTrigger"); i >= 0) values_[static_cast<std::size_t>(i)].b = true;
}
void Animator::ResetTrigger(int hash) {
    if (int i = FindValue(hash, AnimatorControllerParameterType::Trigger, false, "ResetTrigger"); i >= 0) values_[static_cast<std::size_t>(i)].b = false;
}
void Animator::SetFloat(int hash, float value) {
    if (int i = FindValue(hash, AnimatorControllerParameterType::Float, false, "SetFloat"); i >= 0) values_[static_cast<std::size_t>(i)].f = value;
}
void Animator::SetInteger(int hash, int value) {
    if (int i = FindValue(hash, AnimatorControllerParameterType::Int, false, "SetInteger"); i >= 0) values_[static_cast<std::size_t>(i)].i = value;
}
void Animator::SetBool(int hash, bool value) {
    if (int i = FindValue(hash, AnimatorControllerParameterType::Bool, false, "SetBool"); i >= 0) values_[static_cast<std::size_t>(i)].b = value;
}
float Animator::GetFloat(int hash) const {
    int i = FindValue(hash, AnimatorControllerParameterType::Float, false, "GetFloat");
    return i >= 0 ? values_[static_cast<std::size_t>(i)].f : 0.0f;
}
int Animator::GetInteger(int hash) const {
    int i = FindValue(hash, AnimatorControllerParameterType::Int, false, "GetInteger");
    return i >= 0 ? values_[static_cast<std::size_t>(i)].i : 0;
}
bool Animator::GetBool(int hash) const {
    int i = FindValue(hash, AnimatorControllerParameterType::Bool, true, "GetBool");
    return i >= 0 && values_[static_cast<std::size_t>(i)].b;
}

// ---- play requests --------------------------------------------------------------------------

int Animator::ResolveLayer(int layer, int stateHash, const char* operation) const {
    if (controller_) {
        if (layer < 0) {
            for (int l = 0; l < layerCount(); ++l)
                if (controller_->FindState(l, stateHash) >= 0) return l;
        } else if (controller_->FindState(layer, stateHash) >= 0) {
            return layer;
        }
    }
    if (logWarnings) Debug::LogWarning("Animator.{0}: state {1} could not be found on {2}", operation, stateHash, name());
    return -1;
}

// A layer holds one request, so of several calls between two updates the last one wins. The state
// becomes an index now, which stays valid because Bind discards the request with its layer. The
// keep marker must skip the clamp, or it would turn into a restart at 0.
void Animator::Enqueue(int stateHash, int layer, Request request, const char* operation) {
    int l = ResolveLayer(layer, stateHash, operation);
    if (l < 0) return;
    request.state = controller_->FindState(l, stateHash);
    if (!IsKeep(request.normalizedTime)) request.normalizedTime = std::max(0.0f, request.normalizedTime);
    layers_[static_cast<std::size_t>(l)].pending = request;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) { Play(StringToHash(stateName), layer, normalizedTime); }
void Animator::Play(int stateHash, int layer, float normalizedTime) {
    Enqueue(stateHash, layer, Request{-1, normalizedTime, 0.0f, false}, "Play");
}
void Animator::CrossFade(std::string_view stateName, float normalizedDuration, int layer, float offset) {
    CrossFade(StringToHash(stateName), normalizedDuration, layer, offset);
}
void Animator::CrossFade(int stateHash, float normalizedDuration, int layer, float offset) {
    Enqueue(stateHash, layer, Request{-1, offset, normalizedDuration, true}, "CrossFade");
}
void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer, float offset) {
    CrossFadeInFixedTime(StringToHash(stateName), seconds, layer, offset);
}
void Animator::CrossFadeInFixedTime(int stateHash, float seconds, int layer, float offset) {
    Enqueue(stateHash, layer, Request{-1, offset, seconds, false}, "CrossFadeInFixedTime");
}

// ---- stepping -------------------------------------------------------------------------------

void Animator::Update(float deltaTime) {
    if (!controller_ || layers_.empty()) return;
    auto keepController = controller_;  // a swap inside a hook must not free what is being read
    ++updating_;
    // Negative delta or speed counts as zero. Layers are still stepped then, so requests and
    // update hooks keep working while time stands still.
    double seconds = static_cast<double>(std::max(0.0f, deltaTime)) * std::max(0.0f, speed_);
    for (int l = 0; l < layerCount(); ++l)
        if (!StepLayer(l, seconds)) return;  // destroyed inside a callback: touch nothing more
    // An Update called from a hook or event nests, and only the outermost may rebuild the arrays
    // the outer steps still refer to. A waiting swap makes a waiting rebind needless, as Bind
    // resets everything.
    if (--updating_ > 0) return;
    if (swapAfterUpdate_) {
        controller_ = std::move(*swapAfterUpdate_);
        swapAfterUpdate_.reset();
        Bind();
    } else if (rebindAfterUpdate_) {
        Bind();
    }
}

bool Animator::StepLayer(int layer, double seconds) {
    LayerRuntime& rt = layers_[static_cast<std::size_t>(layer)];
    if (rt.current.state < 0) return true;
    // Requests come before the first enter hooks, so a Play made before the first update replaces
    // the default state without that state's hooks running.
    if (!ApplyPending(layer)) return false;
    if (!rt.entered) {
        rt.entered = true;
        if (!RunHooks(layer, rt.current.state, rt.current, Hook::Enter)) return false;
    }
    double from = 0, to = 0;
    if (!Advance(layer, rt.current, seconds, from, to)) return false;
    if (rt.next.state >= 0) {
        double nextFrom = 0, nextTo = 0;
        if (!Advance(layer, rt.next, seconds, nextFrom, nextTo)) return false;
        // Counted in animator seconds, so speed shortens a blend. With 0.1 s steps a 0.2 s blend
        // ends on the second step. Transitions are not tried while blending, nor in the step that
        // ends the blend.
        rt.blendElapsed += seconds;
        if (rt.blendElapsed + kTimeEpsilon >= rt.blendDuration) {
            // The source leaves while it is still the current state, then the destination takes over.
            if (!RunHooks(layer, rt.current.state, rt.current, Hook::Exit)) return false;
            // The destination keeps the time it gained while blending, and entered stays true
            // because its enter hooks ran when the blend began.
            rt.current = rt.next;
            rt.next = Playhead{};
        }
    } else if (!TryTransitions(layer, from, to)) {
        return false;
    }
    // Uses whatever is current after the changes above, so a state entered in this step also gets
    // its first update in it.
    if (!RunHooks(layer, rt.current.state, rt.current, Hook::Update)) return false;
    if (rt.next.state >= 0 && !RunHooks(layer, rt.next.state, rt.next, Hook::Update)) return false;
    return true;
}

bool Animator::ApplyPending(int layer) {
    LayerRuntime& rt = layers_[static_cast<std::size_t>(layer)];
    if (!rt.pending) return true;
    // Copied and cleared before any hook runs, so a request made by a hook is kept for the next
    // update.
    Request r = *rt.pending;
    rt.pending.reset();
    bool keep = IsKeep(r.normalizedTime);
    if (rt.next.state >= 0) {
        // The abandoned destination had its enter hooks, so it is owed its exit hooks. The source
        // simply stays current.
        Playhead abandoned = rt.next;
        rt.next = Playhead{};
        if (!RunHooks(layer, abandoned.state, abandoned, Hook::Exit)) return false;
    }
    // A normalized duration of 0.25 over a 2 s pass gives 0.5 s. If the source stands still its
    // pass is infinite, the blend fails the finite test and the change is immediate.
    double blend = r.normalizedDuration ? r.duration * PassSeconds(layer, rt.current.state) : r.duration;
    if (blend > 0.0 && std::isfinite(blend)) {
        // The source may never have been stepped; entering it now gives its exit at the end of the
        // blend a matching enter.
        if (!rt.entered) {
            rt.entered = true;
            if (!RunHooks(layer, rt.current.state, rt.current, Hook::Enter)) return false;
        }
        rt.next = Playhead{r.state, keep ? 0.0 : r.normalizedTime, true};
        rt.blendElapsed = 0.0;
        rt.blendDuration = blend;
        return RunHooks(layer, rt.next.state, rt.next, Hook::Enter);
    }
    // The state already playing goes on without hooks or a restart. Another state has no position
    // to keep and starts at 0.
    if (keep && r.state == rt.current.state) return true;
    if (rt.entered && !RunHooks(layer, rt.current.state, rt.current, Hook::Exit)) return false;
    rt.current = Playhead{r.state, keep ? 0.0 : r.normalizedTime, true};
    rt.entered = false;  // StepLayer runs the enter hooks next
    return true;
}

bool Animator::Advance(int layer, Playhead& head, double seconds, double& from, double& to) {
    from = head.time;
    double pass = PassSeconds(layer, head.state);
    if (seconds > 0.0 && std::isfinite(pass)) head.time += seconds / pass;
    to = head.time;
    if (to <= from) return true;  // no time, no events: a paused game fires nothing
    // A fresh playhead includes its start point, so an event at 0 fires on the first real step;
    // later steps exclude theirs, which the step before has covered. The flag falls only once time
    // has moved, so a paused start does not lose that event.
    bool inclusive = head.freshStart;
    head.freshStart = false;
    return FireEvents(layer, head, from, to, inclusive);
}

bool Animator::FireEvents(int layer, const Playhead& head, double from, double to, bool inclusive) {
    const AnimatorState& state = StateOf(layer, head.state);
    if (state.events.empty()) return true;
    // An event is due at its authored time plus the pass number k. When a looping state goes from
    // 0.9 to 1.3, k is 0 and 1, so an event at 0.25 gives 0.25, already past, and 1.25, which
    // fires. Without looping there is only pass 0.
    double firstPass = state.loop ? std::max(0.0, std::floor(from - kTimeEpsilon)) : 0.0;
    double lastPass = state.loop ? std::floor(to + kTimeEpsilon) : 0.0;
    lastPass = std::min(lastPass, firstPass + kMaxPassesPerStep);
    auto life = LifeToken();
    for (double k = firstPass; k <= lastPass; k += 1.0) {
        for (const AnimationEvent& authored : state.events) {
            double t = authored.time + k;
            // The same tolerance at both ends makes neighbouring steps meet: an event just above
            // to fires now and is excluded when to becomes the next from.
            bool started = inclusive ? t >= from - kTimeEpsilon : t > from + kTimeEpsilon;
            if (!started || t > to + kTimeEpsilon) continue;
            AnimationEvent event = authored;
            event.animatorStateInfo = InfoFor(layer, head);
            event.layerIndex = layer;
            bool handled = false;
            // The call stands left of the or, so a receiver is asked even after another has taken
            // the event.
            for (IAnimationEventReceiver* receiver : gameObject().GetComponents<IAnimationEventReceiver>()) {
                // A receiver that threw took the event: its error is logged, not a missing receiver.
                if (!Guarded([&] { handled = receiver->OnAnimationEvent(event) || handled; })) handled = true;
                if (!life->alive) return false;
            }
            if (!handled && logWarnings)
                Debug::LogWarning("Animation event {0} of state {1} has no receiver on {2}", event.functionName, state.name, name());
        }
    }
    return true;
}

// The hooks of one call share an info taken before the first of them runs. A hook that throws is
// logged and the next still runs. The list stays put under the loop because rebuilding waits for
// Update to end.
bool Animator::RunHooks(int layer, int state, const Playhead& head, Hook hook) {
    auto& list = layers_[static_cast<std::size_t>(layer)].hooks[static_cast<std::size_t>(state)];
    if (list.empty()) return true;
    AnimatorStateInfo info = InfoFor(layer, head);
    auto life = LifeToken();
    for (std::size_t i = 0; i < list.size(); ++i) {
        StateMachineBehaviour& b = *list[i];
        Guarded([&] {
            switch (hook) {
                case Hook::Enter: b.OnStateEnter(*this, info, layer); break;
                case Hook::Update: b.OnStateUpdate(*this, info, layer); break;
                case Hook::Exit: b.OnStateExit(*this, info, layer); break;
            }
        });
        if (!life->alive) return false;
    }
    return true;
}

// ---- transitions ----------------------------------------------------------------------------

bool Animator::ConditionsHold(const AnimatorStateTransition& transition) const {
    for (const AnimatorCondition& c : transition.conditions) {
        const auto& param = controller_->parameters[static_cast<std::size_t>(c.parameter)];
        const ParamValue& v = values_[static_cast<std::size_t>(c.parameter)];
        bool isFloat = param.type == AnimatorControllerParameterType::Float;
        // Greater and Less compare integers as doubles, so 3 is greater than 2.5, while equality
        // cuts the threshold to an int: 2 equals a threshold of 2.9.
        double value = isFloat ? v.f : v.i;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: ok = v.b; break;
            case AnimatorConditionMode::IfNot: ok = !v.b; break;
            case AnimatorConditionMode::Greater: ok = value > c.threshold; break;
            case AnimatorConditionMode::Less: ok = value < c.threshold; break;
            case AnimatorConditionMode::Equals: ok = isFloat ? v.f == c.threshold : v.i == static_cast<int>(c.threshold); break;
            case AnimatorConditionMode::NotEqual: ok = isFloat ? v.f != c.threshold : v.i != static_cast<int>(c.threshold); break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::ExitTimeReached(const AnimatorState& state, const AnimatorStateTransition& transition, double from,
                               double to) const {
    if (!transition.hasExitTime) return true;
    // Once past its exit time, a state that does not loop may leave on any later step, whenever
    // the conditions come to hold.
    if (!state.loop) return to + kTimeEpsilon >= transition.exitTime;
    // A looping state offers its exit once a pass, when the playhead crosses the exit point.
    if (to <= from) return false;
    // Finds the first exit point after from. With exit time 0.75, a step from 0.9 to 1.8 gives k =
    // 1 and a crossing at 1.75, so the exit is offered. A step starting at 0.75 gives k = 0 and a
    // crossing on its own start, which does not count, so it moves on to 1.75.
    double k = std::max(0.0, std::ceil(from - transition.exitTime - kTimeEpsilon));
    double crossing = transition.exitTime + k;
    if (crossing <= from + kTimeEpsilon) crossing += 1.0;
    return crossing <= to + kTimeEpsilon;
}

bool Animator::TryTransitions(int layer, double from, double to) {
    const AnimatorControllerLayer& data = controller_->layers[static_cast<std::size_t>(layer)];
    int current = layers_[static_cast<std::size_t>(layer)].current.state;
    const AnimatorState& state = data.states[static_cast<std::size_t>(current)];
    auto usable = [&](const AnimatorStateTransition& t) {
        if (!t.hasExitTime && t.conditions.empty()) return false;  // would fire every frame
        return ConditionsHold(t) && ExitTimeReached(state, t, from, to);
    };
    // The first usable transition wins, so list order is priority, and any-state transitions go
    // before the state's own.
    for (const auto& t : data.anyStateTransitions)
        if ((t.destination != current || t.canTransitionToSelf) && usable(t)) return Take(layer, t);
    for (const auto& t : state.transitions)
        if (usable(t)) return Take(layer, t);
    return true;
}

bool Animator::Take(int layer, const AnimatorStateTransition& transition) {
    // Triggers tested only by other transitions keep waiting. These are lowered before the hooks
    // run, so a hook can raise the same trigger again without losing it.
    for (const AnimatorCondition& c : transition.conditions)
        if (c.mode == AnimatorConditionMode::If &&
            controller_->parameters[static_cast<std::size_t>(c.parameter)].type == AnimatorControllerParameterType::Trigger)
            values_[static_cast<std::size_t>(c.parameter)].b = false;
    LayerRuntime& rt = layers_[static_cast<std::size_t>(layer)];
    Playhead destination{transition.destination, transition.offset, true};
    // Without a duration the change completes here, and as the enter hooks run at once, entered
    // can stay true.
    if (transition.duration <= 0.0f) {
        if (!RunHooks(layer, rt.current.state, rt.current, Hook::Exit)) return false;
        rt.current = destination;
        return RunHooks(layer, rt.current.state, rt.current, Hook::Enter);
    }
    // The playheads have already moved in this step, so the blend starts counting, in seconds,
    // with the next one.
    rt.next = destination;
    rt.blendElapsed = 0.0;
    rt.blendDuration = transition.duration;
    return RunHooks(layer, rt.next.state, rt.next, Hook::Enter);
}

}  // namespace engine
