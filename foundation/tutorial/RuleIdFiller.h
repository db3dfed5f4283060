#pragma once
// An id made from an editor-set rule with positional placeholders ("shop.card.{0}"), formatted
// by the widget's owner each time it sets the widget up. Enumerations are passed by member name.
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

#include "foundation/enums/EnumText.h"
#include "foundation/tutorial/AbstractIdFiller.h"

namespace UI::Highlights {

class RuleIdFiller : public AbstractIdFiller {
public:
    std::string _rule = "{0}";  // editor-set

    template <class... Args>
    void SetId(const Args&... args) {
        SetIdFromTexts({Text(args)...});
    }
    // A rule that names more arguments than given, or does not parse, logs an error and
    // leaves the id as it was.
    void SetIdFromTexts(const std::vector<std::string>& args);

    std::optional<std::string> GetId() const override { return _id; }

private:
    template <NamedEnum E>
    static std::string Text(E value) { return std::string(EnumName(value)); }
    static std::string Text(std::string_view text) { return std::string(text); }
    static std::string Text(const char* text) { return text; }
    static std::string Text(const std::string& text) { return text; }
    template <class N>
        requires std::is_arithmetic_v<N>
    static std::string Text(N number) { return fmt::format("{}", number); }

    std::optional<std::string> _id;
};

}  // namespace UI::Highlights
