/*
 * Reads the JSON text of a scenario into a TutorialScenario, or reports one refusal with its place
 * and reason. Read parses within size and depth limits, then ReadScenario sorts the top-level
 * keys. Steps and conditions pass through ReadRecord to Fill, which finds each key in the record's
 * field table and calls the ReadValue overload for the member's type; those overloads call back
 * into the record readers for nested content. Context carries the warnings and depth counters
 * along. A refusal is thrown from wherever it arises and caught in Read, so no half-read scenario
 * gets out.
 */
#include "tutorial/ScenarioReader.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/math/Vector3.h"
#include "foundation/enums/EnumText.h"
#include "foundation/geometry/CustomVector2.h"
#include "tutorial/TutorialIdConverter.h"
#include "tutorial/TutorialScenario.h"
#include "tutorial/TutorialStep.h"
#include "tutorial/conditions/ScenarioCondition.h"

namespace Tutorial::Scenario {
namespace {

using Json = nlohmann::json;
using namespace Tutorial::Scenario::Actions;
using namespace Tutorial::Conditions;

// Thrown to leave the nested readers in one go. It owns its strings because the Where chain it was
// spelt from is gone once the stack unwinds.
struct Refusal {
    std::string where;
    std::string why;
};
// A type of its own, so Read can tell the depth limit apart from the parser's errors.
struct TooDeep {};

// For places that have no Where chain, such as the file itself.
[[noreturn]] void Refuse(std::string where, std::string why) { throw Refusal{std::move(where), std::move(why)}; }

struct Context {
    // Held by reference, so the options must outlive the reading. Read makes one Context per call.
    const ScenarioReader::Options& options;
    std::vector<std::string> warnings;
    // A refusal leaves the counters raised, which has no effect because the Context is dropped
    // with it.
    int stepDepth = 0;
    int conditionDepth = 0;
};

// A place in the file, spelt only when it is needed (a refusal or a warning): "step 3 Repeat.TODO 2".
struct Where {
    // Points into the caller's stack frame, so a Where may be passed down but not kept.
    const Where* parent = nullptr;
    std::string_view key;
    char separator = '.';
    std::size_t index = 0;  // a list entry, counted from 1

    std::string Text() const {
        std::string self = index ? std::to_string(index) : std::string(key);
        std::string base = parent ? parent->Text() : std::string();
        return base.empty() ? self : base + separator + self;
    }
};

[[noreturn]] void Refuse(const Where& where, std::string why) { throw Refusal{where.Text(), std::move(why)}; }

std::string Quote(std::string_view text) {
    // Keeps messages short: a text of 45 bytes shows its first 40 and then "...".
    constexpr std::size_t kShown = 40;
    std::string shown(text.substr(0, kShown));
    return "\"" + shown + (text.size() > kShown ? "...\"" : "\"");
}

const char* TypeName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "a list";
        case Json::value_t::string: return "text";
        case Json::value_t::boolean: return "true or false";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return "a number";
        // Covers the library's binary and discarded kinds, which have no JSON spelling.
        default: return "something else";
    }
}

[[noreturn]] void WrongType(const Where& path, const char* expected, const Json& j) {
    Refuse(path, std::string("expected ") + expected + ", found " + TypeName(j));
}

// ---- Values ---------------------------------------------------------------------------------

template <class R>
std::shared_ptr<R> ReadRecord(const Json& j, Context& c, const Where& path);
// Declared ahead because reading is recursive: the ReadValue overloads below call these, and their
// bodies need the field tables that come later.
std::shared_ptr<ScenarioCondition> ReadCondition(const Json& j, Context& c, const Where& path);
std::shared_ptr<TutorialStep> ReadStep(const Json& j, Context& c, const Where& path);

void ReadValue(const Json& j, bool& out, Context&, const Where& path) {
    // Strict on purpose of type: 0, 1 and "true" in quotes are refused.
    if (!j.is_boolean()) WrongType(path, "true or false", j);
    out = j.get<bool>();
}

void ReadValue(const Json& j, int& out, Context&, const Where& path) {
    if (j.is_number_integer() || j.is_number_unsigned()) {
        // Unsigned values are tested first, since is_number_integer is true for them as well. Read
        // as signed, 18446744073709551615 would turn into -1 and pass the range test.
        if (j.is_number_unsigned()) {
            const auto v = j.get<std::uint64_t>();
            // 2147483647 still passes and 2147483648 is refused.
            if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) Refuse(path, "a whole number beyond 32 bits");
            out = static_cast<int>(v);
            return;
        }
        const auto v = j.get<std::int64_t>();
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
            Refuse(path, "a whole number beyond 32 bits");
        out = static_cast<int>(v);
        return;
    }
    if (j.is_number_float()) {
        const double v = j.get<double>();
        if (!std::isfinite(v)) Refuse(path, "not a finite number");
        // A whole number written as a float is accepted: 3.0 reads as 3, while 3.5 is refused.
        if (v != std::trunc(v)) Refuse(path, "a whole number with a fraction");
        // The range is tested before the cast, because converting a double that does not fit an
        // int is undefined behaviour.
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
            Refuse(path, "a whole number beyond 32 bits");
        out = static_cast<int>(v);
        return;
    }
    WrongType(path, "a whole number", j);
}

void ReadValue(const Json& j, float& out, Context&, const Where& path) {
    if (!j.is_number()) WrongType(path, "a number", j);
    // Read as double first so the range can be tested before narrowing: 1e39 is finite as a double
    // but beyond the largest float.
    const double v = j.get<double>();
    if (!std::isfinite(v) || std::abs(v) > std::numeric_limits<float>::max()) Refuse(path, "not a finite number");
    out = static_cast<float>(v);
}

void ReadValue(const Json& j, std::optional<std::string>& out, Context&, const Where& path) {
    // Null clears the value, so a required text given as null is later refused by Fill as missing.
    if (j.is_null()) {
        out.reset();
    } else if (j.is_string()) {
        out = j.get<std::string>();
    } else if (j.is_number_integer() || j.is_number_unsigned()) {
        // The general reader writes a whole number into a text field as its digits.
        out = j.dump();
    } else {
        WrongType(path, "text", j);
    }
}

void ReadValue(const Json& j, std::optional<TutorialId>& out, Context&, const Where& path) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    // Numbers are refused here, although a plain text field accepts whole ones.
    if (!j.is_string()) WrongType(path, "an id as text", j);
    out = TutorialIdConverter::Read(j);
}

template <class E>
    requires NamedEnum<E>
void ReadValue(const Json& j, E& out, Context& c, const Where& path) {
    if (j.is_string()) {
        const auto& text = j.get_ref<const std::string&>();
        if (auto value = EnumFromName<E>(text, true)) {
            out = *value;
            return;
        }
        Refuse(path, Quote(text) + " names no member");
    }
    if (j.is_number()) {
        int number = 0;
        // Goes through the int reader, so 2.0 works as 2, and fractions and oversized numbers are
        // refused with its messages.
        ReadValue(j, number, c, path);
        // The cast alone would accept a number that belongs to no member.
        if (!EnumIsDefined(static_cast<E>(number))) Refuse(path, std::to_string(number) + " names no member");
        out = static_cast<E>(number);
        return;
    }
    WrongType(path, "a member name or number", j);
}

void ReadValue(const Json& j, std::optional<std::vector<std::string>>& out, Context&, const Where& path) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (!j.is_array()) WrongType(path, "a list of ids", j);
    // Filled apart and moved at the end, so a refusal midway leaves out untouched. An empty list
    // is accepted and counts as present.
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < j.size(); ++i) {
        const Json& item = j[i];
        // Each entry must be text; a number is not turned into digits here as it is in a single
        // text field. Entries are counted from 1 in the message.
        if (!item.is_string()) WrongType(Where{&path, {}, ' ', i + 1}, "an id as text", item);
        ids.push_back(item.get<std::string>());
    }
    out = std::move(ids);
}

// A small fixed record: its keys read like every record's, exact first, then any case.
template <std::size_t N>
void ReadNumbers(const Json& j, const std::array<std::pair<const char*, float*>, N>& keys, Context& c,
                 const Where& path) {
    if (!j.is_object()) WrongType(path, "an object", j);
    // A key the file leaves out keeps the number the record already had. The library visits keys
    // in sorted order, so with both "X": 1 and "x": 2 the second is read last and x ends as 2.
    for (auto it = j.begin(); it != j.end(); ++it) {
        float* target = nullptr;
        for (const auto& [name, field] : keys)
            if (it.key() == name) target = field;
        if (!target)
            for (const auto& [name, field] : keys)
                if (EqualsIgnoreCase(it.key(), name)) target = field;
        if (!target) {
            c.warnings.push_back(path.Text() + ": unknown key " + Quote(it.key()) + " ignored");
            // A stray key here costs a warning, not the file.
            continue;
        }
        ReadValue(it.value(), *target, c, Where{&path, it.key()});
    }
}

void ReadValue(const Json& j, Utility::CustomVector2& out, Context& c, const Where& path) {
    // The size is given explicitly because it cannot be deduced from nested braces.
    ReadNumbers<2>(j, {{{"x", &out.x}, {"y", &out.y}}}, c, path);
}

void ReadValue(const Json& j, engine::Vector3& out, Context& c, const Where& path) {
    ReadNumbers<3>(j, {{{"x", &out.x}, {"y", &out.y}, {"z", &out.z}}}, c, path);
}

// This overload is not a template, so it wins over the general shared_ptr reader further down.
// That matters: only ReadCondition counts the nesting depth.
void ReadValue(const Json& j, std::shared_ptr<ScenarioCondition>& out, Context& c, const Where& path) {
    out = j.is_null() ? nullptr : ReadCondition(j, c, path);
}

// Preferred over the general shared_ptr reader in the same way, so that nested steps are counted
// by ReadStep.
void ReadValue(const Json& j, std::shared_ptr<TutorialStep>& out, Context& c, const Where& path) {
    out = j.is_null() ? nullptr : ReadStep(j, c, path);
}

// Entries of a list are named after the list: "step 3", "step 3 Repeat.TODO 2".
void ReadSteps(const Json& j, std::optional<StepList>& out, Context& c, const Where& listPath) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (!j.is_array()) WrongType(listPath, "a list of steps", j);
    StepList steps;
    for (std::size_t i = 0; i < j.size(); ++i) {
        const Where entry{&listPath, {}, ' ', i + 1};
        // A null is allowed where a single step is optional but not inside a list, so a StepList
        // read here holds no null pointers.
        if (j[i].is_null()) Refuse(entry, "a null step");
        steps.push_back(ReadStep(j[i], c, entry));
    }
    // An empty list passes at this point; ReadScenario alone refuses it, and only for the
    // top-level Steps.
    out = std::move(steps);
}

void ReadValue(const Json& j, std::optional<StepList>& out, Context& c, const Where& path) { ReadSteps(j, out, c, path); }

// Reads the remaining record types, the single actions and conditions, through their field tables.
// Null means the record is not there.
template <class R>
void ReadValue(const Json& j, std::shared_ptr<R>& out, Context& c, const Where& path) {
    out = j.is_null() ? nullptr : ReadRecord<R>(j, c, path);
}

template <class T>
bool Present(const T& value) {
    // An optional is present when it has a value and a shared pointer when it is not null. Plain
    // numbers, flags and enums count as present whether or not the file named them, so marking one
    // Required would never refuse anything.
    if constexpr (requires { value.has_value(); }) return value.has_value();
    else if constexpr (requires { static_cast<bool>(value); value.get(); }) return static_cast<bool>(value);
    else return true;
}

// ---- Field tables ---------------------------------------------------------------------------

template <class R>
struct Field {
    std::string_view key;
    // Plain function pointers suffice, because the lambdas made in FieldOf capture nothing.
    void (*read)(const Json&, R&, Context&, const Where&) = nullptr;
    bool (*present)(const R&) = nullptr;
    bool required = false;
    bool scene = false;                                             // a scene name the game must have
    const std::optional<std::string>* (*text)(const R&) = nullptr;  // for scene names
};

template <class R>
struct Table {
    // When several required fields are missing, the first in this order is the one reported.
    std::vector<Field<R>> fields;
    // Keys that name nothing refuse the file (steps and conditions) instead of being ignored.
    bool strictKeys = false;
    // Used in the refusal text of strict tables only, as in "unknown action key".
    const char* keyKind = "key";
    // Further checks of the record as read; throws a refusal.
    void (*check)(const R&, const Where&) = nullptr;
};

// Scene includes Required: Make sets the required flag for anything but Optional.
enum class Need { Optional, Required, Scene };

// Left without a body; the specialization below takes a member pointer apart into its record R and
// its type T.
template <auto Member>
struct FieldOf;
template <class R, class T, T R::*Member>
struct FieldOf<Member> {
    static Field<R> Make(std::string_view key, Need need) {
        Field<R> f;
        f.key = key;
        // Member is a template argument and not a captured value, which lets the lambda convert to
        // a function pointer.
        f.read = [](const Json& j, R& r, Context& c, const Where& path) { ReadValue(j, r.*Member, c, path); };
        f.present = [](const R& r) { return Present(r.*Member); };
        f.required = need != Need::Optional;
        f.scene = need == Need::Scene;
        // Other types leave the pointer null, and Fill then skips the scene test for them.
        if constexpr (std::is_same_v<T, std::optional<std::string>>) f.text = [](const R& r) { return &(r.*Member); };
        return f;
    }
};

// F<&Record::Key>("Key"): one field, read by the reader of its type.
template <auto Member>
auto F(std::string_view key, Need need = Need::Optional) {
    return FieldOf<Member>::Make(key, need);
}

// Declared without a body, so a record type that is read but has no table fails the build instead
// of reading as empty.
template <class R>
const Table<R>& TableOf();

// For records without settings. The file still has to give an object, and a key inside it only
// causes a warning, since the default table is not strict.
#define ATOLL_NO_KEYS(record) \
    template <>               \
    const Table<record>& TableOf<record>() { static const Table<record> t{}; return t; }

// Conditions.
template <> const Table<CardCountCondition>& TableOf<CardCountCondition>() {
    // Fields without a Need are optional: if the file leaves one out, the member keeps the value
    // the record was built with.
    static const Table<CardCountCondition> t{{F<&CardCountCondition::RequiredCardCount>("RequiredCardCount"),
                                              F<&CardCountCondition::RequiredUnitType>("RequiredUnitType")}};
    return t;
}
template <> const Table<ShipCountCondition>& TableOf<ShipCountCondition>() {
    static const Table<ShipCountCondition> t{{F<&ShipCountCondition::Count>("Count")}};
    return t;
}
ATOLL_NO_KEYS(BattleWinCondition)
template <> const Table<CurrentSceneCondition>& TableOf<CurrentSceneCondition>() {
    // The name must be given and, where the caller supplies a scene test, must pass it.
    static const Table<CurrentSceneCondition> t{{F<&CurrentSceneCondition::SceneName>("SceneName", Need::Scene)}};
    return t;
}
template <> const Table<CurrentScreenCondition>& TableOf<CurrentScreenCondition>() {
    static const Table<CurrentScreenCondition> t{{F<&CurrentScreenCondition::ScreenIndex>("ScreenIndex"),
                                                  F<&CurrentScreenCondition::Invert>("Invert")}};
    return t;
}
template <> const Table<ActivityObjectCondition>& TableOf<ActivityObjectCondition>() {
    // Both the element and its scene must be given; RequiredActivity may be left to its default.
    static const Table<ActivityObjectCondition> t{{F<&ActivityObjectCondition::ElementId>("ElementId", Need::Required),
                                                   F<&ActivityObjectCondition::SceneName>("SceneName", Need::Scene),
                                                   F<&ActivityObjectCondition::RequiredActivity>("RequiredActivity")}};
    return t;
}
template <> const Table<MissionCompleteCondition>& TableOf<MissionCompleteCondition>() {
    static const Table<MissionCompleteCondition> t{{F<&MissionCompleteCondition::RequiredMissionIndex>("RequiredMissionIndex")}};
    return t;
}
template <> const Table<LaunchedMissionCondition>& TableOf<LaunchedMissionCondition>() {
    static const Table<LaunchedMissionCondition> t{{F<&LaunchedMissionCondition::RequiredMissionIndex>("RequiredMissionIndex")}};
    return t;
}
template <> const Table<TutorialCompletedCondition>& TableOf<TutorialCompletedCondition>() {
    static const Table<TutorialCompletedCondition> t{{F<&TutorialCompletedCondition::TutorialId>("TutorialId")}};
    return t;
}
template <> const Table<BuildingCountAndLevelCondition>& TableOf<BuildingCountAndLevelCondition>() {
    static const Table<BuildingCountAndLevelCondition> t{{F<&BuildingCountAndLevelCondition::BuildingType>("BuildingType"),
                                                          F<&BuildingCountAndLevelCondition::Level>("Level")}};
    return t;
}
template <> const Table<GameTypeCondition>& TableOf<GameTypeCondition>() {
    static const Table<GameTypeCondition> t{{F<&GameTypeCondition::SavedGameType>("SavedGameType"),
                                             F<&GameTypeCondition::CampaignMapIndex>("CampaignMapIndex")}};
    return t;
}
template <> const Table<BattleCondition>& TableOf<BattleCondition>() {
    static const Table<BattleCondition> t{{F<&BattleCondition::Started>("Started"), F<&BattleCondition::Over>("Over")}};
    return t;
}
template <> const Table<OrCondition>& TableOf<OrCondition>() {
    // Neither side is required, so a file may give just one of them.
    static const Table<OrCondition> t{{F<&OrCondition::Condition1>("Condition1"), F<&OrCondition::Condition2>("Condition2")}};
    return t;
}

// Actions: dialog, highlight, locks and interface elements.
template <> const Table<ShowDialogAction>& TableOf<ShowDialogAction>() {
    static const Table<ShowDialogAction> t{{F<&ShowDialogAction::Placement>("Placement"), F<&ShowDialogAction::Text>("Text"),
                                            F<&ShowDialogAction::WaitClick>("WaitClick")}};
    return t;
}
ATOLL_NO_KEYS(HideDialogAction)
template <> const Table<ShowHighlightAction>& TableOf<ShowHighlightAction>() {
    // The element is the one key a highlight cannot do without; the others fall back to the
    // record's own values.
    static const Table<ShowHighlightAction> t{{
        F<&ShowHighlightAction::ElementId>("ElementId", Need::Required),
        F<&ShowHighlightAction::Mode>("Mode"),
        F<&ShowHighlightAction::WaitClick>("WaitClick"),
        F<&ShowHighlightAction::WaitAppear>("WaitAppear"),
        F<&ShowHighlightAction::ProxyInputToScene>("ProxyInputToScene"),
        F<&ShowHighlightAction::Until>("Until"),
        F<&ShowHighlightAction::Arrow>("Arrow"),
        F<&ShowHighlightAction::WithOffset>("WithOffset"),
        F<&ShowHighlightAction::OffsetSize>("OffsetSize"),
        F<&ShowHighlightAction::OffsetPosition>("OffsetPosition"),
        F<&ShowHighlightAction::UnlockDarker>("UnlockDarker"),
        F<&ShowHighlightAction::Whiten>("Whiten"),
        F<&ShowHighlightAction::WithArrow>("WithArrow"),
        F<&ShowHighlightAction::BlockInput>("BlockInput"),
    }};
    return t;
}
ATOLL_NO_KEYS(HideHighlightAction)
template <> const Table<LockInputAction>& TableOf<LockInputAction>() {
    static const Table<LockInputAction> t{{F<&LockInputAction::IsLocked>("IsLocked")}};
    return t;
}
template <> const Table<SetActiveObjectsAction>& TableOf<SetActiveObjectsAction>() {
    // An absent or null ElementsId is refused, but an empty list counts as present and passes.
    static const Table<SetActiveObjectsAction> t{{F<&SetActiveObjectsAction::ElementsId>("ElementsId", Need::Required),
                                                  F<&SetActiveObjectsAction::SetActive>("SetActive"),
                                                  F<&SetActiveObjectsAction::SceneName>("SceneName", Need::Scene),
                                                  F<&SetActiveObjectsAction::WaitAppear>("WaitAppear")}};
    return t;
}
template <> const Table<LockCameraAction>& TableOf<LockCameraAction>() {
    static const Table<LockCameraAction> t{{F<&LockCameraAction::Lock>("Lock"), F<&LockCameraAction::SceneName>("SceneName", Need::Scene)}};
    return t;
}
template <> const Table<BlockUIButtonsAction>& TableOf<BlockUIButtonsAction>() {
    static const Table<BlockUIButtonsAction> t{{F<&BlockUIButtonsAction::ElementsId>("ElementsId", Need::Required),
                                                F<&BlockUIButtonsAction::WaitAppear>("WaitAppear"),
                                                F<&BlockUIButtonsAction::IsBlock>("IsBlock"), F<&BlockUIButtonsAction::IsGray>("IsGray")}};
    return t;
}
template <> const Table<ActivityObjectAction>& TableOf<ActivityObjectAction>() {
    static const Table<ActivityObjectAction> t{{F<&ActivityObjectAction::RequiredActivity>("RequiredActivity"),
                                                F<&ActivityObjectAction::ElementId>("ElementId", Need::Required)}};
    return t;
}
template <> const Table<LockInputReceiversAction>& TableOf<LockInputReceiversAction>() {
    static const Table<LockInputReceiversAction> t{{F<&LockInputReceiversAction::IsLocked>("IsLocked")}};
    return t;
}
template <> const Table<BlockHideDialogsAction>& TableOf<BlockHideDialogsAction>() {
    static const Table<BlockHideDialogsAction> t{{F<&BlockHideDialogsAction::IsLock>("IsLock")}};
    return t;
}
template <> const Table<LockMoveToScreenAction>& TableOf<LockMoveToScreenAction>() {
    static const Table<LockMoveToScreenAction> t{{F<&LockMoveToScreenAction::IsLock>("IsLock")}};
    return t;
}
template <> const Table<AnimatedElementArmyAction>& TableOf<AnimatedElementArmyAction>() {
    static const Table<AnimatedElementArmyAction> t{{F<&AnimatedElementArmyAction::ElementId>("ElementId", Need::Required)}};
    return t;
}
template <> const Table<StopAnimatedElementAction>& TableOf<StopAnimatedElementAction>() {
    static const Table<StopAnimatedElementAction> t{{F<&StopAnimatedElementAction::ElementId>("ElementId", Need::Required)}};
    return t;
}
template <> const Table<AnimatedTHAction>& TableOf<AnimatedTHAction>() {
    static const Table<AnimatedTHAction> t{{F<&AnimatedTHAction::ElementId>("ElementId", Need::Required),
                                            F<&AnimatedTHAction::IsStart>("IsStart")}};
    return t;
}
template <> const Table<LockCanvasInputAction>& TableOf<LockCanvasInputAction>() {
    static const Table<LockCanvasInputAction> t{{F<&LockCanvasInputAction::IsLock>("IsLock")}};
    return t;
}
template <> const Table<BlockCardInfoAction>& TableOf<BlockCardInfoAction>() {
    static const Table<BlockCardInfoAction> t{{F<&BlockCardInfoAction::IsBlock>("IsBlock")}};
    return t;
}
template <> const Table<BlockShipUnitMenuAction>& TableOf<BlockShipUnitMenuAction>() {
    static const Table<BlockShipUnitMenuAction> t{{F<&BlockShipUnitMenuAction::IsBlock>("IsBlock")}};
    return t;
}
template <> const Table<BlockCardDragAction>& TableOf<BlockCardDragAction>() {
    // ElementId is demanded whatever IsBlock says, so a step that lifts the block has to name its
    // element as well.
    static const Table<BlockCardDragAction> t{{F<&BlockCardDragAction::IsBlock>("IsBlock"),
                                               F<&BlockCardDragAction::ElementId>("ElementId", Need::Required)}};
    return t;
}

// Actions: flow.
template <> const Table<WaitAction>& TableOf<WaitAction>() {
    static const Table<WaitAction> t{{F<&WaitAction::Seconds>("Seconds")}};
    return t;
}
template <> const Table<WaitSceneLoadedAction>& TableOf<WaitSceneLoadedAction>() {
    static const Table<WaitSceneLoadedAction> t{{F<&WaitSceneLoadedAction::LoadedSceneName>("LoadedSceneName", Need::Scene)}};
    return t;
}
template <> const Table<LoadSceneAction>& TableOf<LoadSceneAction>() {
    static const Table<LoadSceneAction> t{{F<&LoadSceneAction::SceneName>("SceneName", Need::Scene)}};
    return t;
}
template <> const Table<RepeatAction>& TableOf<RepeatAction>() {
    static const Table<RepeatAction> t{{F<&RepeatAction::TODO>("TODO"), F<&RepeatAction::Repeats>("Repeats")}, false, "key",
                                       [](const RepeatAction& r, const Where& path) {
                                           if (r.Repeats > 0 && !r.TODO) Refuse(Where{&path, "TODO"}, "missing, and Repeats is above 0");
                                       }};
    return t;
}
template <> const Table<PauseGameAction>& TableOf<PauseGameAction>() {
    static const Table<PauseGameAction> t{{F<&PauseGameAction::IsPause>("IsPause")}};
    return t;
}
template <> const Table<SendDebugLogAction>& TableOf<SendDebugLogAction>() {
    static const Table<SendDebugLogAction> t{{F<&SendDebugLogAction::LogText>("LogText")}};
    return t;
}
template <> const Table<LockRepeatAction>& TableOf<LockRepeatAction>() {
    static const Table<LockRepeatAction> t{{F<&LockRepeatAction::IsLock>("IsLock")}};
    return t;
}
template <> const Table<WhileAction>& TableOf<WhileAction>() {
    // Both keys must be there, and null counts as missing for either. An empty Steps list passes.
    static const Table<WhileAction> t{{F<&WhileAction::WhileCondition>("WhileCondition", Need::Required),
                                       F<&WhileAction::Steps>("Steps", Need::Required)}};
    return t;
}
template <> const Table<IfAction>& TableOf<IfAction>() {
    // ElseSteps alone may be left out; it then stays as the record had it.
    static const Table<IfAction> t{{F<&IfAction::IfCondition>("IfCondition", Need::Required), F<&IfAction::Steps>("Steps", Need::Required),
                                    F<&IfAction::ElseSteps>("ElseSteps")}};
    return t;
}
ATOLL_NO_KEYS(CheckBattleEndAction)
ATOLL_NO_KEYS(WaitReloadTitanSkillAction)
ATOLL_NO_KEYS(CompleteTutorialAction)

// Actions: camera, game state and army.
template <> const Table<EnsureCurrencyAction>& TableOf<EnsureCurrencyAction>() {
    static const Table<EnsureCurrencyAction> t{{F<&EnsureCurrencyAction::ResourceType>("ResourceType"),
                                                F<&EnsureCurrencyAction::RequiredResourceCount>("RequiredResourceCount")}};
    return t;
}
template <> const Table<EnsureSelectedScreenAction>& TableOf<EnsureSelectedScreenAction>() {
    static const Table<EnsureSelectedScreenAction> t{{F<&EnsureSelectedScreenAction::RequiredScreenIndex>("RequiredScreenIndex")}};
    return t;
}
template <> const Table<SetGameBattleTypeAction>& TableOf<SetGameBattleTypeAction>() {
    static const Table<SetGameBattleTypeAction> t{{F<&SetGameBattleTypeAction::GameType>("GameType"),
                                                   F<&SetGameBattleTypeAction::CampaignIndex>("CampaignIndex")}};
    return t;
}
template <> const Table<EnsureLevelAction>& TableOf<EnsureLevelAction>() {
    static const Table<EnsureLevelAction> t{{F<&EnsureLevelAction::Level>("Level")}};
    return t;
}
template <> const Table<SetRewardTypeAction>& TableOf<SetRewardTypeAction>() {
    static const Table<SetRewardTypeAction> t{{F<&SetRewardTypeAction::RewardType>("RewardType")}};
    return t;
}
template <> const Table<AddedUnitsInShipAction>& TableOf<AddedUnitsInShipAction>() {
    static const Table<AddedUnitsInShipAction> t{{F<&AddedUnitsInShipAction::UnitId>("UnitId"), F<&AddedUnitsInShipAction::AllUnits>("AllUnits")}};
    return t;
}
ATOLL_NO_KEYS(EnsureActivateLevelRewardAction)
template <> const Table<EnsureUnitToCardCollectionAction>& TableOf<EnsureUnitToCardCollectionAction>() {
    static const Table<EnsureUnitToCardCollectionAction> t{{F<&EnsureUnitToCardCollectionAction::RequiredUnitType>("RequiredUnitType"),
                                                            F<&EnsureUnitToCardCollectionAction::RequiredCount>("RequiredCount")}};
    return t;
}
template <> const Table<EnsureSelectedBuildingAction>& TableOf<EnsureSelectedBuildingAction>() {
    static const Table<EnsureSelectedBuildingAction> t{{F<&EnsureSelectedBuildingAction::BuildingType>("BuildingType")}};
    return t;
}
ATOLL_NO_KEYS(RotateCameraAction)
template <> const Table<AnimatedMoveCameraAction>& TableOf<AnimatedMoveCameraAction>() {
    static const Table<AnimatedMoveCameraAction> t{{F<&AnimatedMoveCameraAction::RequiredAngle>("RequiredAngle")}};
    return t;
}
template <> const Table<SelectUnitAction>& TableOf<SelectUnitAction>() {
    // These keys start in lower case like the members they fill. A file that writes UnitType is
    // still understood, through the second pass of FindField.
    static const Table<SelectUnitAction> t{{F<&SelectUnitAction::unitType>("unitType"), F<&SelectUnitAction::unitLevel>("unitLevel")}};
    return t;
}
template <> const Table<AnimateCameraAction>& TableOf<AnimateCameraAction>() {
    static const Table<AnimateCameraAction> t{{F<&AnimateCameraAction::Angle>("Angle"), F<&AnimateCameraAction::Zoom>("Zoom"),
                                               F<&AnimateCameraAction::FocusPosition>("FocusPosition"),
                                               F<&AnimateCameraAction::Speed>("Speed"),
                                               F<&AnimateCameraAction::WaitCompletion>("WaitCompletion"),
                                               F<&AnimateCameraAction::CompleteAction>("CompleteAction")}};
    return t;
}

// Steps and condition records, whose keys hold the records above.
template <>
const Table<TutorialStep>& TableOf<TutorialStep>() {
    // One field per entry of the key list. The macro turns the member name into the key text, so a
    // renamed member renames its key in the files too. The table is strict because a mistyped
    // action that was merely ignored would leave a step that does nothing. A new entry also needs
    // a TableOf for its record.
    static const Table<TutorialStep> t{{
#define ATOLL_STEP_TABLE_FIELD(key, record) F<&TutorialStep::key>(#key),
        ATOLL_TUTORIAL_STEP_KEYS(ATOLL_STEP_TABLE_FIELD)
#undef ATOLL_STEP_TABLE_FIELD
    }, true, "action key"};
    return t;
}

template <>
const Table<ScenarioCondition>& TableOf<ScenarioCondition>() {
    // Built from its key list like the step table. Strict as well: an ignored spelling mistake
    // would drop a condition from the scenario and change when it applies.
    static const Table<ScenarioCondition> t{{
#define ATOLL_CONDITION_TABLE_FIELD(key, record) F<&ScenarioCondition::key>(#key),
        ATOLL_TUTORIAL_CONDITION_KEYS(ATOLL_CONDITION_TABLE_FIELD)
#undef ATOLL_CONDITION_TABLE_FIELD
    }, true, "condition key"};
    return t;
}

#undef ATOLL_NO_KEYS

// ---- Records --------------------------------------------------------------------------------

template <class R>
const Field<R>* FindField(const Table<R>& table, const std::string& key) {
    // The whole table is searched for the exact name before letter case is ignored, so an exact
    // match wins even over a similar field listed earlier.
    for (const auto& f : table.fields)
        if (f.key == key) return &f;
    for (const auto& f : table.fields)
        if (EqualsIgnoreCase(f.key, key)) return &f;
    return nullptr;
}

// Steps name their keys after a space ("step 3 Wait"), other records after a dot.
template <class R>
constexpr char KeySeparator() {
    return std::is_same_v<R, TutorialStep> ? ' ' : '.';
}

template <class R>
void Fill(R& record, const Json& j, Context& c, const Where& path) {
    // Works in two passes: the keys of the file are read first, then the table's demands are
    // tested on the finished record. The order of keys in the file therefore does not affect the
    // tests.
    const Table<R>& table = TableOf<R>();
    if (!j.is_object()) WrongType(path, "an object", j);
    for (auto it = j.begin(); it != j.end(); ++it) {
        const Field<R>* field = FindField(table, it.key());
        if (!field) {
            // Strict tables refuse at the first unknown key; the others note it and go on.
            if (table.strictKeys) Refuse(path, std::string("unknown ") + table.keyKind + " " + Quote(it.key()));
            c.warnings.push_back(path.Text() + ": unknown key " + Quote(it.key()) + " ignored");
            continue;
        }
        // The place uses the table's spelling of the key, not the file's. The temporary Where
        // lives until the call returns, which is as long as the nested readers need it.
        field->read(it.value(), record, c, Where{&path, field->key, KeySeparator<R>()});
    }
    for (const auto& field : table.fields) {
        const Where fieldPath{&path, field.key, KeySeparator<R>()};
        // Tests the value and not whether the key was seen, so a required key given as null is
        // also reported as missing.
        if (field.required && !field.present(record)) Refuse(fieldPath, "missing");
        if (field.scene && field.text) {
            const std::optional<std::string>* name = field.text(record);
            // An optional scene name that is absent is skipped, and without a sceneExists function
            // no name is tested at all.
            if (*name && c.options.sceneExists && !c.options.sceneExists(**name)) Refuse(fieldPath, "no scene named " + Quote(**name));
        }
    }
    // Runs last, so a check may rely on the required fields being there.
    if (table.check) table.check(record, path);
}

template <class R>
std::shared_ptr<R> ReadRecord(const Json& j, Context& c, const Where& path) {
    auto record = std::make_shared<R>();
    Fill(*record, j, c, path);
    return record;
}

std::shared_ptr<ScenarioCondition> ReadCondition(const Json& j, Context& c, const Where& path) {
    // Bounds the recursion. Exactly MaxNesting levels are accepted, and the next one is refused
    // before any of its content is read.
    if (++c.conditionDepth > ScenarioReader::MaxNesting)
        Refuse(path, "conditions nested deeper than " + std::to_string(ScenarioReader::MaxNesting));
    auto condition = ReadRecord<ScenarioCondition>(j, c, path);
    // Lowered on the way out, so conditions side by side do not add up; only those inside one
    // another do.
    --c.conditionDepth;
    return condition;
}

std::shared_ptr<TutorialStep> ReadStep(const Json& j, Context& c, const Where& path) {
    // Steps have a counter of their own. A step inside the list of another step's action stands at
    // depth 2, however many steps come before it.
    if (++c.stepDepth > ScenarioReader::MaxNesting) Refuse(path, "steps nested deeper than " + std::to_string(ScenarioReader::MaxNesting));
    auto step = ReadRecord<TutorialStep>(j, c, path);
    --c.stepDepth;
    return step;
}

std::shared_ptr<TutorialScenario> ReadScenario(const Json& j, Context& c) {
    if (!j.is_object()) WrongType(Where{nullptr, "file"}, "one object", j);
    auto scenario = std::make_shared<TutorialScenario>();
    // Kept as optionals until the end, because the order of keys is free and a missing Id or Steps
    // must be told apart from a given one.
    std::optional<TutorialId> id;
    std::optional<StepList> steps;
    bool sawSteps = false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        auto is = [&key](const char* name) { return key == name; };
        auto like = [&key](const char* name) { return EqualsIgnoreCase(key, name); };
        // Exact names first, then any letter case, as every record reads.
        const char* names[] = {"Id", "StartCondition", "CompleteCondition", "SkipCondition", "RequiredToPass", "Steps", "SkipFinalize"};
        const char* match = nullptr;
        for (const char* n : names)
            if (is(n)) match = n;
        if (!match)
            for (const char* n : names)
                if (like(n)) match = n;
        // The matched name replaces the file's spelling, so "steps" and "Steps" take the same
        // branch below. No match gives an empty name, which falls through to the warning.
        const std::string name = match ? match : "";
        if (name == "Id") ReadValue(it.value(), id, c, Where{nullptr, "Id"});
        else if (name == "StartCondition") ReadValue(it.value(), scenario->StartCondition, c, Where{nullptr, "StartCondition"});
        else if (name == "CompleteCondition") ReadValue(it.value(), scenario->CompleteCondition, c, Where{nullptr, "CompleteCondition"});
        else if (name == "SkipCondition") ReadValue(it.value(), scenario->SkipCondition, c, Where{nullptr, "SkipCondition"});
        else if (name == "RequiredToPass") ReadValue(it.value(), scenario->RequiredToPass, c, Where{nullptr, "RequiredToPass"});
        else if (name == "Steps") {
            // Remembers that the key was there, so that a null list is reported as "null" and not
            // as "missing".
            sawSteps = true;
            // The list is called "step" in messages, so its third entry reads "step 3".
            ReadSteps(it.value(), steps, c, Where{nullptr, "step"});
        } else if (name == "SkipFinalize") ReadSteps(it.value(), scenario->SkipFinalize, c, Where{nullptr, "SkipFinalize"});
        else c.warnings.push_back("file: unknown key " + Quote(key) + " ignored");
    }
    // An Id given as null ends up here too, since its reader clears the optional.
    if (!id) Refuse("Id", "missing");
    if (!steps) Refuse("Steps", sawSteps ? "null" : "missing");
    // The main list needs at least one step, whereas SkipFinalize may be empty or left out.
    if (steps->empty()) Refuse("Steps", "empty");
    scenario->Id = *id;
    scenario->Steps = std::move(*steps);
    return scenario;
}

}  // namespace

ScenarioReader::Result ScenarioReader::Read(std::string_view text, const Options& options) {
    Result result;
    // The braces set the options and an empty warning list; both depth counters start at 0.
    Context context{options, {}};
    try {
        // Tested before parsing, so an oversized text costs no parsing work.
        if (text.size() > MaxFileBytes) Refuse("file", "larger than 1 MB");
        Json doc;
        try {
            // The final argument makes the parser throw on bad input, which the handlers below
            // turn into refusals. Comments inside the JSON count as bad input, as the library's
            // option to ignore them is left off.
            doc = Json::parse(
                text.begin(), text.end(),
                [](int depth, Json::parse_event_t, Json&) {
                    // The parser calls this as it goes, so throwing stops it at once. Returning
                    // false would only discard the value and carry on.
                    if (depth > MaxJsonDepth) throw TooDeep{};
                    return true;
                },
                true);
        } catch (const TooDeep&) {
            // Thrown from a handler of the inner try, so the Refusal goes on to the outer catch.
            Refuse("file", "nested deeper than " + std::to_string(MaxJsonDepth) + " levels");
        } catch (const Json::parse_error& e) {
            // The library's byte position is the only place known here, since no Where exists
            // before the document is parsed.
            Refuse("byte " + std::to_string(e.byte), "not valid JSON");
        } catch (const Json::out_of_range&) {
            // Reached by a literal such as 1e999, which does not fit a double.
            Refuse("file", "a number beyond any float (not finite)");
        } catch (const Json::exception&) {
            // The base class of the two library errors above, so this handler has to stay after
            // them.
            Refuse("file", "not valid JSON");
        }
        result.scenario = ReadScenario(doc, context);
        // Handed over only when the scenario was read to the end; a refused file reports its
        // refusal without the warnings gathered before it.
        result.warnings = std::move(context.warnings);
    } catch (const Refusal& refusal) {
        // A null scenario is how callers recognise a refusal; where and why are set along with it.
        result.scenario = nullptr;
        result.where = refusal.where;
        result.why = refusal.why;
    }
    return result;
}

std::shared_ptr<TutorialScenario> ScenarioReader::ReadFile(const std::string& fileName, std::string_view text,
                                                           const Options& options) {
    Result result = Read(text, options);
    // Logs the refusal and gives null, so one bad file does not throw into the caller.
    if (!result.scenario) {
        engine::Debug::LogError("scenario file {0} refused: {1}: {2}", fileName, result.where, result.why);
        return nullptr;
    }
    for (const std::string& warning : result.warnings) engine::Debug::LogWarning("scenario file {0}: {1}", fileName, warning);
    // Set here because Read sees only the text and does not know the name.
    result.scenario->FileName = fileName;
    return result.scenario;
}

}  // namespace Tutorial::Scenario
