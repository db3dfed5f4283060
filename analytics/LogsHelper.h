#pragma once
// Collects every line written to the engine's log from its creation on and mails the collected
// text to the account of the log-mail settings when the application quits. The mail is off
// unless server, account and password are set. At quit the game waits for the send at most
// QuitWait, then lets it go: the quit never waits on the network.
#include <chrono>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"

namespace services {
class SmtpClient;
struct SendResult;
}  // namespace services

class LogsHelper : public engine::Component {
public:
    // The log keeps the last this many bytes; older lines fall off the front.
    static constexpr std::size_t MaxLogBytes = 1u << 20;
    static constexpr std::chrono::milliseconds QuitWait{1000};
    static constexpr const char* UserToken = "Logs";

    LogsHelper();
    // A copy collects too, but shares no send.
    LogsHelper(const LogsHelper& other);
    ~LogsHelper() override;

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    static void CombineString(const std::string& message, const std::string& stackTrace, engine::LogType type);
    // Builds and sends the mail; false when the mail is off or a send already runs.
    bool SendEmailLog();
    static void SendCompletedCallback(const services::SendResult& result);

    // The collected text (at most MaxLogBytes).
    static std::string Logs();
    static void ClearLogsForTests();
    // "Log", "Warning", "Error" or "Exception", as the entries name the levels.
    static const char* LevelName(engine::LogType type);

private:
    engine::EventToken token_ = 0;
    bool subscribed_ = false;
    std::unique_ptr<services::SmtpClient> client_;
};
