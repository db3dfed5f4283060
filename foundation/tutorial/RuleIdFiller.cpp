/*
 * Formats the rule at run time from arguments that are already text, so a numeric specifier such
 * as {0:d} fails just as a missing argument does.
 */
#include "foundation/tutorial/RuleIdFiller.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include "engine/core/Log.h"

namespace UI::Highlights {

void RuleIdFiller::SetIdFromTexts(const std::vector<std::string>& args) {
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    for (const std::string& arg : args) store.push_back(arg);
    try {
        _id = fmt::vformat(_rule, store);
    } catch (const fmt::format_error& e) {
        engine::Debug::LogError("[RuleIdFiller] rule '{0}' cannot be filled: {1}", _rule, e.what());
    }
}

}  // namespace UI::Highlights
