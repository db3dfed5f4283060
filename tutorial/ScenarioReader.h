#pragma once
// Reads one scenario file (a JSON object holding one lesson) into its records, with one field
// table per record. Keys match their field exactly, else in any letter case; unknown keys of a
// record are ignored with a warning, but an unknown action key in a step or condition key in a
// condition refuses the file, as do values of the wrong type, missing required keys, unknown
// scene names, nesting deeper than sixteen steps or conditions, and files over 1 MB. A refused
// file names where and why; nothing of it is kept.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tutorial::Scenario {

class TutorialScenario;

class ScenarioReader {
public:
    static constexpr std::size_t MaxFileBytes = 1024 * 1024;
    static constexpr int MaxNesting = 16;
    // Deeper JSON than any lesson within the nesting limits is refused before it is walked.
    static constexpr int MaxJsonDepth = 128;

    struct Options {
        // Whether a scene name is one the game can load; none accepts every name.
        std::function<bool(const std::string&)> sceneExists;
    };

    struct Result {
        std::shared_ptr<TutorialScenario> scenario;  // none when refused
        std::string where;                           // "step 3 Repeat.TODO 2", "StartCondition.Or.Condition1"
        std::string why;
        std::vector<std::string> warnings;  // "<where>: unknown key <key> ignored"
    };

    static Result Read(std::string_view text, const Options& options = {});

    // Read, then log: the refusal as an error "scenario file <name> refused: <where>: <why>",
    // each warning as "scenario file <name>: <warning>". The scenario keeps its file name.
    static std::shared_ptr<TutorialScenario> ReadFile(const std::string& fileName, std::string_view text,
                                                      const Options& options = {});
};

}  // namespace Tutorial::Scenario
