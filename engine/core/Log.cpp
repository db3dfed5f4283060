#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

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

void Debug::Write(LogType type, const std::string& message, const std::string& stackTrace) {
    {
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
    OnLogMessage().Invoke(message, stackTrace, type);
}

}  // namespace engine
