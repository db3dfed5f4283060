/*
 * Collects a controller description through chained calls, then checks it and converts it into
 * index-based data. Until Build, states and parameters are referred to by name, so a reference may
 * precede the declaration it names. Modifiers find their target through LastState or
 * LastTransition, which makes call order significant. Build copies parameters, then layers with
 * their states, then transitions, because each stage looks up indices in the ones before it. It
 * leaves the builder unchanged, so calling it again yields a separate controller.
 */
#include "engine/animation/AnimatorControllerBuilder.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {
// Being noreturn lets the lookup lambdas in Build end in a call to this without returning a value.
[[noreturn]] void Fail(const std::string& controller, const std::string& what) {
    throw std::invalid_argument("Animator controller " + controller + ": " + what);
}
}  // namespace

AnimatorControllerBuilder::AnimatorControllerBuilder(std::string name) : name_(std::move(name)) {}

// Appends without looking for an existing name; Build rejects duplicates. Float, Int and Bool rely
// on the new entry being last when they set its default through back().
AnimatorControllerBuilder& AnimatorControllerBuilder::Parameter(std::string name, AnimatorControllerParameterType type) {
    AnimatorControllerParameter p;
    p.name = std::move(name);
    p.type = type;
    parameters_.push_back(std::move(p));
    return *this;
}
AnimatorControllerBuilder& AnimatorControllerBuilder::Float(std::string name, float value) {
    Parameter(std::move(name), AnimatorControllerParameterType::Float);
    parameters_.back().defaultFloat = value;
    return *this;
}
AnimatorControllerBuilder& AnimatorControllerBuilder::Int(std::string name, int value) {
    Parameter(std::move(name), AnimatorControllerParameterType::Int);
    parameters_.back().defaultInt = value;
    return *this;
}
AnimatorControllerBuilder& AnimatorControllerBuilder::Bool(std::string name, bool value) {
    Parameter(std::move(name), AnimatorControllerParameterType::Bool);
    parameters_.back().defaultBool = value;
    return *this;
}
AnimatorControllerBuilder& AnimatorControllerBuilder::Trigger(std::string name) {
    return Parameter(std::move(name), AnimatorControllerParameterType::Trigger);
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Layer(std::string name, float weight) {
    layers_.push_back(PendingLayer{std::move(name), weight, {}, {}});
    return *this;
}

// Opens a layer on demand, so the returned reference is always to a real element. It is good only
// until layers_ grows again.
AnimatorControllerBuilder::PendingLayer& AnimatorControllerBuilder::CurrentLayer() {
    if (layers_.empty()) Layer("Base Layer");
    return layers_.back();
}

// Looks only in the current layer: after a new Layer call, state modifiers throw until that layer
// has a State of its own.
AnimatorControllerBuilder::PendingState& AnimatorControllerBuilder::LastState() {
    PendingLayer& layer = CurrentLayer();
    if (layer.states.empty()) Fail(name_, "a state modifier comes before any State in layer " + layer.name);
    return layer.states.back();
}

// The list spans all layers, so opening a layer or adding a state does not change which transition
// the modifiers reach.
AnimatorControllerBuilder::PendingTransition& AnimatorControllerBuilder::LastTransition() {
    if (transitions_.empty()) Fail(name_, "a transition modifier comes before any Transition");
    return transitions_.back();
}

AnimatorControllerBuilder& AnimatorControllerBuilder::State(std::string name, float length) {
    PendingState s;
    s.data.name = std::move(name);
    s.data.length = length;
    CurrentLayer().states.push_back(std::move(s));
    return *this;
}
AnimatorControllerBuilder& AnimatorControllerBuilder::Loop(bool loop) {
    LastState().data.loop = loop;
    return *this;
}
AnimatorControllerBuilder& AnimatorControllerBuilder::Speed(float speed) {
    LastState().data.speed = speed;
    return *this;
}
AnimatorControllerBuilder& AnimatorControllerBuilder::SpeedParameter(std::string parameter) {
    LastState().speedParameter = std::move(parameter);
    return *this;
}
AnimatorControllerBuilder& AnimatorControllerBuilder::Tag(std::string tag) {
    LastState().data.tag = std::move(tag);
    return *this;
}
// Inserts at the sorted position instead of sorting later. With events at 0.2, 0.5 and 0.8, a new
// one at 0.5 goes to index 2, behind the equal one.
AnimatorControllerBuilder& AnimatorControllerBuilder::Event(float time, std::string functionName, std::string s, float f, int i) {
    AnimationEvent e;
    e.time = time;
    e.functionName = std::move(functionName);
    e.stringParameter = std::move(s);
    e.floatParameter = f;
    e.intParameter = i;
    auto& events = LastState().data.events;
    // Kept in time order; events at the same time fire in the order they were written.
    auto at = std::upper_bound(events.begin(), events.end(), time, [](float t, const AnimationEvent& x) { return t < x.time; });
    events.insert(at, std::move(e));
    return *this;
}
AnimatorControllerBuilder& AnimatorControllerBuilder::Behaviour(StateMachineBehaviourFactory factory) {
    LastState().data.behaviours.push_back(std::move(factory));
    return *this;
}
// Only the name is kept, so the state may be declared afterwards. A second call for the same layer
// replaces the first.
AnimatorControllerBuilder& AnimatorControllerBuilder::Default(std::string stateName) {
    CurrentLayer().defaultState = std::move(stateName);
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Transition(std::string from, std::string to) {
    // Makes sure a layer exists before the subtraction below; with none, size() - 1 would wrap
    // around to a huge index. An index is stored because a pointer into layers_ could dangle once
    // the vector grows.
    CurrentLayer();
    transitions_.push_back(PendingTransition{layers_.size() - 1, std::move(from), std::move(to), {}, {}});
    return *this;
}
AnimatorControllerBuilder& AnimatorControllerBuilder::AnyState(std::string to) {
    CurrentLayer();
    // An empty source name is what marks an any-state transition, and Build files it under the
    // layer instead of under a state.
    transitions_.push_back(PendingTransition{layers_.size() - 1, std::nullopt, std::move(to), {}, {}});
    return *this;
}
AnimatorControllerBuilder& AnimatorControllerBuilder::When(std::string parameter) {
    // The mode stays unset here and becomes If in Build, so this form passes only for a bool or a
    // trigger.
    LastTransition().conditions.push_back({std::move(parameter), std::nullopt, 0.0f});
    return *this;
}
AnimatorControllerBuilder& AnimatorControllerBuilder::When(std::string parameter, AnimatorControllerParameterType type) {
    bool declared = std::any_of(parameters_.begin(), parameters_.end(), [&](const auto& p) { return p.name == parameter; });
    // Passes a copy, since the name is still needed for the condition. For a parameter already
    // declared, the given type is ignored and the existing one stands.
    if (!declared) Parameter(parameter, type);
    return When(std::move(parameter));
}
AnimatorControllerBuilder& AnimatorControllerBuilder::When(std::string parameter, AnimatorConditionMode mode, float threshold) {
    LastTransition().conditions.push_back({std::move(parameter), mode, threshold});
    return *this;
}
AnimatorControllerBuilder& AnimatorControllerBuilder::ExitTime(float t) {
    // Setting the flag is also what allows a transition with no conditions to pass Build.
    LastTransition().data.hasExitTime = true;
    LastTransition().data.exitTime = t;
    return *this;
}
AnimatorControllerBuilder& AnimatorControllerBuilder::Duration(float seconds) {
    LastTransition().data.duration = seconds;
    return *this;
}
AnimatorControllerBuilder& AnimatorControllerBuilder::Offset(float t) {
    LastTransition().data.offset = t;
    return *this;
}
AnimatorControllerBuilder& AnimatorControllerBuilder::CanTransitionToSelf(bool allowed) {
    LastTransition().data.canTransitionToSelf = allowed;
    return *this;
}

std::shared_ptr<const AnimatorController> AnimatorControllerBuilder::Build() const {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = name_;
    controller->parameters = parameters_;
    // Returns the first match or throws, never -1, so callers can cast the result and index with
    // it directly.
    auto parameterIndex = [&](const std::string& n) {
        for (std::size_t i = 0; i < parameters_.size(); ++i)
            if (parameters_[i].name == n) return static_cast<int>(i);
        Fail(name_, "unknown parameter \"" + n + "\"");
    };
    // A repeated name resolves to its first position: if entries 0 and 2 are both "Speed", the
    // lookup for 2 gives 0 and the mismatch reveals the duplicate.
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameterIndex(parameters_[i].name) != static_cast<int>(i)) Fail(name_, "duplicate parameter \"" + parameters_[i].name + "\"");

    for (const PendingLayer& pending : layers_) {
        if (pending.states.empty()) Fail(name_, "layer " + pending.name + " has no state");
        AnimatorControllerLayer layer;
        layer.name = pending.name;
        layer.defaultWeight = pending.weight;
        for (const PendingState& s : pending.states) {
            // Works on a copy, which keeps the pending state intact for a later Build.
            AnimatorState state = s.data;
            if (s.speedParameter) {
                state.speedParameter = parameterIndex(*s.speedParameter);
                if (parameters_[static_cast<std::size_t>(state.speedParameter)].type != AnimatorControllerParameterType::Float)
                    Fail(name_, "speed parameter \"" + *s.speedParameter + "\" is not a float");
            }
            layer.states.push_back(std::move(state));
        }
        controller->layers.push_back(std::move(layer));
    }
    // Reads the converted layers, so it can be used only once the loop above has filled them.
    auto stateIndex = [&](std::size_t layer, const std::string& n) {
        const auto& states = controller->layers[layer].states;
        for (std::size_t i = 0; i < states.size(); ++i)
            if (states[i].name == n) return static_cast<int>(i);
        Fail(name_, "unknown state \"" + n + "\" in layer " + controller->layers[layer].name);
    };
    // Names have to be unique only within their own layer; two layers may each have an "Idle".
    for (std::size_t l = 0; l < layers_.size(); ++l) {
        const auto& states = controller->layers[l].states;
        for (std::size_t i = 0; i < states.size(); ++i)
            if (stateIndex(l, states[i].name) != static_cast<int>(i)) Fail(name_, "duplicate state \"" + states[i].name + "\"");
        // Without a Default call the index keeps its initial 0, the first state declared.
        if (layers_[l].defaultState) controller->layers[l].defaultState = stateIndex(l, *layers_[l].defaultState);
    }

    for (const PendingTransition& pending : transitions_) {
        // The copy already carries exit time, duration, offset and the self-transition flag; only
        // the destination and the conditions remain to be resolved.
        AnimatorStateTransition t = pending.data;
        t.destination = stateIndex(pending.layer, pending.to);
        for (const PendingCondition& c : pending.conditions) {
            AnimatorCondition condition;
            condition.parameter = parameterIndex(c.parameter);
            condition.threshold = c.threshold;
            auto type = parameters_[static_cast<std::size_t>(condition.parameter)].type;
            bool flag = type == AnimatorControllerParameterType::Bool || type == AnimatorControllerParameterType::Trigger;
            condition.mode = c.mode.value_or(AnimatorConditionMode::If);
            bool flagMode = condition.mode == AnimatorConditionMode::If || condition.mode == AnimatorConditionMode::IfNot;
            // The two flags must agree: If and IfNot go with bools and triggers, the comparing
            // modes with floats and ints. Greater on a bool gives true against false and throws,
            // as does a bare When on a float.
            if (flag != flagMode) Fail(name_, "condition on \"" + c.parameter + "\" does not fit its type");
            if (type == AnimatorControllerParameterType::Trigger && condition.mode == AnimatorConditionMode::IfNot)
                Fail(name_, "a trigger condition can only be If");
            t.conditions.push_back(condition);
        }
        // A transition needs at least one of the two, as otherwise nothing would say when it is
        // taken.
        if (!t.hasExitTime && t.conditions.empty())
            Fail(name_, "transition to \"" + pending.to + "\" has neither a condition nor an exit time");
        auto& layer = controller->layers[pending.layer];
        // Appending in declaration order matters, because a state's transitions are tried in that
        // order.
        if (pending.from) layer.states[static_cast<std::size_t>(stateIndex(pending.layer, *pending.from))].transitions.push_back(std::move(t));
        else layer.anyStateTransitions.push_back(std::move(t));
    }
    // Comes last because the tables store positions in the finished vectors. From here on the
    // controller is handed out as const.
    controller->Finalize();
    return controller;
}

}  // namespace engine
