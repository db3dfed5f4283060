#pragma once
// The engine log: info, warning, error and exception lines with "{0}"-style positional
// placeholders, written to the terminal and to every listener of OnLogMessage.
#include <exception>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/Event.h"

namespace engine {

enum class LogType { Info, Warning, Error, Exception };

namespace detail {
// The message of any thrown value: what() for a std::exception, the value for a few plain types.
std::string DescribeException(std::exception_ptr error);
}  // namespace detail

const char* LogTypeName(LogType type);

class Debug {
public:
    // (message, stack trace text, level) for every line, on the thread that logged it.
    static Event<const std::string&, const std::string&, LogType>& OnLogMessage();

    // The terminal sink; tests switch it off to keep their output short.
    static void SetTerminalOutput(bool enabled);
    static bool TerminalOutput();

    template <class... A>
    static void Log(std::string_view format, const A&... args) { Write(LogType::Info, Format(format, args...)); }
    template <class... A>
    static void LogWarning(std::string_view format, const A&... args) { Write(LogType::Warning, Format(format, args...)); }
    template <class... A>
    static void LogError(std::string_view format, const A&... args) { Write(LogType::Error, Format(format, args...)); }
    static void LogException(const std::exception& e);
    static void LogException(std::string_view what);
    // Whatever was thrown, std::exception or not, described as well as its type allows.
    static void LogException(std::exception_ptr error);

    // A message with no arguments is taken as it stands, braces included.
    template <class... A>
    static std::string Format(std::string_view format, const A&... args) {
        if constexpr (sizeof...(A) == 0) {
            return std::string(format);
        } else {
            try {
                return fmt::vformat(format, fmt::make_format_args(args...));
            } catch (const fmt::format_error&) {
                return std::string(format);
            }
        }
    }

    static void Write(LogType type, const std::string& message, const std::string& stackTrace = {});
};

}  // namespace engine
