#pragma once
// Writes an AnimatorController in code, the way content/ authors one per unit kind:
//   AnimatorControllerBuilder("Pirate").Trigger("Attack").Float("AttackSpeedMultiplier", 1)
//       .Layer("Base")
//       .State("Idle - Walk", 1.0f).Loop()
//       .State("Attack", 0.8f).SpeedParameter("AttackSpeedMultiplier").Event(0.5f, "Hit").Behaviour<AttackState>()
//       .Transition("Idle - Walk", "Attack").When("Attack")
//       .Transition("Attack", "Idle - Walk").ExitTime(1.0f).Duration(0.1f)
//       .Build();
// Modifiers apply to the state or transition declared last. Names are resolved in Build, which
// throws std::invalid_argument for an unknown state or parameter, a duplicate, or a bad mode.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"

namespace engine {

class AnimatorControllerBuilder {
public:
    explicit AnimatorControllerBuilder(std::string name = "Controller");

    // Parameters.
    AnimatorControllerBuilder& Float(std::string name, float defaultValue = 0.0f);
    AnimatorControllerBuilder& Int(std::string name, int defaultValue = 0);
    AnimatorControllerBuilder& Bool(std::string name, bool defaultValue = false);
    AnimatorControllerBuilder& Trigger(std::string name);

    // Layers and states. A state before any Layer opens a layer named "Base Layer".
    AnimatorControllerBuilder& Layer(std::string name, float weight = 1.0f);
    AnimatorControllerBuilder& State(std::string name, float lengthSeconds);
    AnimatorControllerBuilder& Loop(bool loop = true);
    AnimatorControllerBuilder& Speed(float speed);
    AnimatorControllerBuilder& SpeedParameter(std::string floatParameter);
    AnimatorControllerBuilder& Tag(std::string tag);
    AnimatorControllerBuilder& Event(float normalizedTime, std::string functionName, std::string stringParameter = {},
                                     float floatParameter = 0.0f, int intParameter = 0);
    AnimatorControllerBuilder& Behaviour(StateMachineBehaviourFactory factory);
    // Every animator gets its own copy of a T made from these arguments.
    template <class T, class... Args>
    AnimatorControllerBuilder& Behaviour(Args&&... args) {
        auto prototype = std::make_shared<const T>(std::forward<Args>(args)...);
        return Behaviour([prototype]() -> std::unique_ptr<StateMachineBehaviour> { return std::make_unique<T>(*prototype); });
    }
    // The layer's entry state; the first state declared when not given.
    AnimatorControllerBuilder& Default(std::string stateName);

    // Transitions.
    AnimatorControllerBuilder& Transition(std::string from, std::string to);
    AnimatorControllerBuilder& AnyState(std::string to);
    // A bool or trigger that must be set.
    AnimatorControllerBuilder& When(std::string parameter);
    // The same, declaring the parameter with that type when it is not declared yet.
    AnimatorControllerBuilder& When(std::string parameter, AnimatorControllerParameterType type);
    AnimatorControllerBuilder& When(std::string parameter, AnimatorConditionMode mode, float threshold = 0.0f);
    AnimatorControllerBuilder& ExitTime(float normalizedTime = 1.0f);
    AnimatorControllerBuilder& Duration(float seconds);
    AnimatorControllerBuilder& Offset(float normalizedTime);
    AnimatorControllerBuilder& CanTransitionToSelf(bool allowed = true);

    std::shared_ptr<const AnimatorController> Build() const;

private:
    struct PendingCondition {
        std::string parameter;
        std::optional<AnimatorConditionMode> mode;
        float threshold = 0.0f;
    };
    struct PendingTransition {
        std::size_t layer = 0;
        std::optional<std::string> from;  // none: any state
        std::string to;
        std::vector<PendingCondition> conditions;
        AnimatorStateTransition data;
    };
    struct PendingState {
        AnimatorState data;
        std::optional<std::string> speedParameter;
    };
    struct PendingLayer {
        std::string name;
        float weight = 1.0f;
        std::vector<PendingState> states;
        std::optional<std::string> defaultState;
    };

    PendingLayer& CurrentLayer();
    PendingState& LastState();
    PendingTransition& LastTransition();
    AnimatorControllerBuilder& Parameter(std::string name, AnimatorControllerParameterType type);

    std::string name_;
    std::vector<AnimatorControllerParameter> parameters_;
    std::vector<PendingLayer> layers_;
    std::vector<PendingTransition> transitions_;
};

}  // namespace engine
