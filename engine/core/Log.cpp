/*
 * Prints each message and then hands it to the listeners. The LogException overloads end in Write,
 * which prints under a mutex and afterwards raises the event on the calling thread. Thrown values
 * become text through DescribeException, and LogHandlerException feeds exceptions that left event
 * handlers into the same path.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <type_traits>

namespace engine {
namespace {
bool g_terminal = true;
std::mutex g_writeMutex;
}  // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Info: return "info";
        case LogType::Warning: return "warning";
        case LogType::Error: return "error";
        case LogType::Exception: return "exception";
    }
    return "info";
}

Event<const std::string&, const std::string&, LogType>& Debug::OnLogMessage() {
    static Event<const std::string&, const std::string&, LogType> event;
    return event;
}

void Debug::SetTerminalOutput(bool enabled) { g_terminal = enabled; }
bool Debug::TerminalOutput() { return g_terminal; }

void Debug::LogException(const std::exception& e) { Write(LogType::Exception, e.what()); }
void Debug::LogException(std::string_view what) { Write(LogType::Exception, std::string(what)); }
void Debug::LogException(std::exception_ptr error) { Write(LogType::Exception, detail::DescribeException(error)); }

void Debug::Write(LogType type, const std::string& message, const std::string& stackTrace) {
    {
        // The block ends before the listeners run because the mutex is not recursive: a listener
        // that logs re-enters Write and would lock it twice on one thread.
        std::lock_guard lock(g_writeMutex);
        if (g_terminal) {
            std::FILE* out = type == LogType::Info ? stdout : stderr;
            if (type == LogType::Info)
                std::fprintf(out, "%s\n", message.c_str());
            else
                std::fprintf(out, "[%s] %s\n", LogTypeName(type), message.c_str());
            std::fflush(out);
        }
    }
    // A listener that throws must not log through itself again: its failure goes to the terminal.
    auto& event = OnLogMessage();
    using E = std::remove_reference_t<decltype(event)>;
    // The error callback takes the mutex itself, so it too needs the lock above released. It
    // prints even when g_terminal is false.
    E::RunGuarded(
        event.Snapshot(),
        [](std::exception_ptr error) {
            std::lock_guard lock(g_writeMutex);
            std::fprintf(stderr, "[exception] a log listener failed: %s\n", detail::DescribeException(error).c_str());
        },
        message, stackTrace, type);
}

namespace detail {
std::string DescribeException(std::exception_ptr error) {
    try {
        // Rethrowing lets the catch clauses sort the stored value by type. A null pointer skips
        // the throw and reaches the last return.
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (const std::string& s) {
        return "exception of type std::string: " + s;
    } catch (const char* s) {
        return std::string("exception of type const char*: ") + (s ? s : "");
    } catch (int v) {
        return "exception of type int: " + std::to_string(v);
    } catch (...) {
        return "exception of an unknown type (not a std::exception)";
    }
    return "no exception";
}

void LogHandlerException(std::exception_ptr error) noexcept {
    // Describing and writing can throw, and an exception leaving a noexcept function ends the
    // program, so it is dropped here.
    try {
        Debug::LogException(error);
    } catch (...) {
    }
}
}  // namespace detail

}  // namespace engine
