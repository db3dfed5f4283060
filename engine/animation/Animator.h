#pragma once
// Runs an AnimatorController for one object: parameter values, each layer's current state and
// blend, state hooks and animation events. Stepped by AnimationSystem in FramePhase::Animation,
// or by hand with Update(dt).
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/scene/Component.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Component {
public:
    // Keeps the state's current position (Play) — or restarts it when it is another state.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    // A copy runs the same controller with the same settings from its default state.
    Animator(const Animator& other);

    // 32-bit FNV-1a of the UTF-8 bytes, read as a signed int. Stable across runs and builds.
    static int StringToHash(std::string_view name);

    // Controller. Swapping resets every layer and parameter (no exit hooks run for the old
    // states); a swap asked for inside a hook or event applies when the current update ends.
    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller_; }
    void SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller);
    // Back to the default states and default parameter values, with fresh hook instances.
    void Rebind();

    // Playback. Play and CrossFade are applied at the start of the layer's next update, so the
    // state info changes there, with the exit and enter hooks. layer -1: the first layer that
    // has the state. An unknown state logs a warning (when logWarnings) and changes nothing.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int stateHash, int layer = -1, float normalizedTime = kKeepTime);
    // Blends into the state over normalizedDuration passes of the current state.
    void CrossFade(std::string_view stateName, float normalizedDuration, int layer = -1, float normalizedTimeOffset = kKeepTime);
    void CrossFade(int stateHash, float normalizedDuration, int layer = -1, float normalizedTimeOffset = kKeepTime);
    void CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer = -1, float normalizedTimeOffset = kKeepTime);
    void CrossFadeInFixedTime(int stateHash, float seconds, int layer = -1, float normalizedTimeOffset = kKeepTime);

    // Parameters, by name or hash. A missing parameter or a type mismatch logs a warning (when
    // logWarnings) and is ignored; getters then return 0 / false.
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int hash);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int hash);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int hash, float value);
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int hash, int value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int hash, bool value);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int hash) const;
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int hash) const;
    // Also reads a trigger: true while it waits to be consumed.
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int hash) const;
    const std::vector<AnimatorControllerParameter>& parameters() const;
    int parameterCount() const { return static_cast<int>(parameters().size()); }
    // The parameters whose names start with `prefix`, of one type when given, in controller order.
    std::vector<AnimatorControllerParameter> ParametersWithPrefix(std::string_view prefix,
                                                                  std::optional<AnimatorControllerParameterType> type = {}) const;

    // Layers and states.
    int layerCount() const;
    int GetLayerIndex(std::string_view layerName) const;
    std::string GetLayerName(int layer) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    bool HasState(int layer, int stateHash) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The destination of the running blend; an all-zero info when the layer is not blending.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    // Settings.
    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }  // negative plays nothing: reverse is not supported
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    bool logWarnings = true;
    // When false (the default) deactivating the object resets the animator to its defaults.
    bool keepAnimatorStateOnDisable = false;

    // Advances every layer by dt seconds (times speed). Works on a disabled animator too.
    using Component::Update;
    void Update(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct ParamValue {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct Request {
        int state = -1;
        float normalizedTime = kKeepTime;
        float duration = 0.0f;  // seconds; > 0 blends
        bool normalizedDuration = false;
    };
    struct Playhead {
        int state = -1;
        double time = 0.0;         // normalized, unbounded
        bool freshStart = true;    // the next advance includes its start point (events there fire)
    };
    struct LayerRuntime {
        Playhead current;
        Playhead next;             // state -1 when not blending
        bool entered = false;      // the current state's enter hooks have run
        double blendElapsed = 0.0;
        double blendDuration = 0.0;
        float weight = 1.0f;
        std::optional<Request> pending;
        std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> hooks;  // per state
    };
    enum class Hook { Enter, Update, Exit };

    const AnimatorState& StateOf(int layer, int state) const;
    AnimatorStateInfo InfoFor(int layer, const Playhead& head) const;
    int ResolveLayer(int layer, int stateHash, const char* operation) const;
    void Enqueue(int stateHash, int layer, Request request, const char* operation);
    // Index of the parameter, or -1 (with a warning) when missing or of another type.
    int FindValue(int hash, AnimatorControllerParameterType wanted, bool allowTriggerAsBool, const char* op) const;
    void Bind();

    // Each returns false when the animator died inside a callback; callers stop at once.
    bool StepLayer(int layer, double seconds);
    bool ApplyPending(int layer);
    bool Advance(int layer, Playhead& head, double seconds, double& from, double& to);
    bool FireEvents(int layer, const Playhead& head, double from, double to, bool inclusive);
    bool RunHooks(int layer, int state, const Playhead& head, Hook hook);
    bool TryTransitions(int layer, double from, double to);
    bool Take(int layer, const AnimatorStateTransition& transition);
    bool ConditionsHold(const AnimatorStateTransition& transition) const;
    bool ExitTimeReached(const AnimatorState& state, const AnimatorStateTransition& transition, double from, double to) const;
    double PassSeconds(int layer, int state) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<ParamValue> values_;
    std::vector<LayerRuntime> layers_;
    float speed_ = 1.0f;
    int updating_ = 0;
    bool rebindAfterUpdate_ = false;
    std::optional<std::shared_ptr<const AnimatorController>> swapAfterUpdate_;
};

}  // namespace engine
