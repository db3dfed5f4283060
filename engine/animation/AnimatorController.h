#pragma once
// An animation state machine as data: parameters, layers of states with their transitions,
// events and hooks. Built once (AnimatorControllerBuilder) and shared, read-only, by every
// Animator that runs it; the per-object state lives in the Animator.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/animation/AnimationEvent.h"
#include "engine/animation/StateMachineBehaviour.h"

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    int nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode {
    If,        // bool or trigger is set
    IfNot,     // bool is clear
    Greater,   // float or int above the threshold
    Less,      // float or int below the threshold
    Equals,    // int (or float) equal to the threshold
    NotEqual,
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    int parameter = -1;  // index into AnimatorController::parameters
    float threshold = 0.0f;
};

struct AnimatorStateTransition {
    int destination = -1;  // state index within the layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;      // normalized time of the source state
    float duration = 0.0f;      // blend length in seconds of animator time; 0 switches at once
    float offset = 0.0f;        // normalized time the destination starts at
    bool canTransitionToSelf = false;  // any-state transitions only
};

using StateMachineBehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

struct AnimatorState {
    std::string name;
    int nameHash = 0;
    int fullPathHash = 0;
    std::string tag;
    int tagHash = 0;
    float length = 1.0f;  // seconds of one pass at speed 1
    bool loop = false;
    float speed = 1.0f;
    int speedParameter = -1;  // index of a float parameter multiplying the speed, or -1
    std::vector<AnimationEvent> events;  // ordered by time
    std::vector<AnimatorStateTransition> transitions;  // tried in order
    std::vector<StateMachineBehaviourFactory> behaviours;
};

struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 1.0f;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> anyStateTransitions;  // tried before the state's own
    int defaultState = 0;
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;

    // Fills the hashes and the lookup tables; the builder calls it, hand-made controllers must.
    void Finalize();

    int FindParameter(int nameHash) const;
    // A state by its short-name or full-path hash; -1 when the layer has none.
    int FindState(int layer, int hash) const;
    int FindLayer(std::string_view layerName) const;

private:
    std::unordered_map<int, int> parameterIndex_;
    std::vector<std::unordered_map<int, int>> stateIndex_;
};

}  // namespace engine
