/*
 * Gathers log lines into one process-wide text and mails it at quit. Awake subscribes
 * CombineString to the engine's log, which appends under a mutex; SendEmailLog takes a trimmed
 * copy as the mail body and hands it to a client owned by this component. The quit handler then
 * waits for that client and drains the main-thread queue so the outcome is reported before the
 * process ends.
 */
#include "analytics/LogsHelper.h"

#include <mutex>

#include "analytics/ProfileAccess.h"
#include "services/mail/SmtpClient.h"
#include "services/settings/MainThreadQueue.h"

namespace {

// Log lines may come from any thread.
std::mutex& logsMutex() {
    static std::mutex m;
    return m;
}
std::string& _logs() {
    static std::string logs;
    return logs;
}

// Keeps the last `limit` bytes, cut at the start of a UTF-8 character.
void KeepTail(std::string& text, std::size_t limit) {
    if (text.size() <= limit) return;
    // Bytes of the form 10xxxxxx continue a character, so the cut moves past them. For the six
    // bytes of "aébcd" and a limit of 4, the cut starts at 2, inside "é", and moves to 3, leaving
    // "bcd". The result can thus be slightly shorter than the limit.
    std::size_t cut = text.size() - limit;
    while (cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) ++cut;
    text.erase(0, cut);
}

}  // namespace

LogsHelper::LogsHelper() = default;
// Only the base is copied. The token, the flag and the client start fresh, so the copy makes its
// own subscription in Awake and never removes the original's.
LogsHelper::LogsHelper(const LogsHelper& other) : engine::Component(other) {}
LogsHelper::~LogsHelper() = default;

const char* LogsHelper::LevelName(engine::LogType type) {
    switch (type) {
        case engine::LogType::Info: return "Log";
        case engine::LogType::Warning: return "Warning";
        case engine::LogType::Error: return "Error";
        case engine::LogType::Exception: return "Exception";
    }
    return "Log";
}

void LogsHelper::Awake() {
    if (subscribed_) return;
    subscribed_ = true;
    token_ = engine::Debug::OnLogMessage().Add(&LogsHelper::CombineString);
}

void LogsHelper::OnDestroy() {
    if (subscribed_) engine::Debug::OnLogMessage().Remove(token_);
    subscribed_ = false;
    // The send's thread must not outlive the process's exit unnoticed: the client's destructor
    // cancels and joins it.
    client_.reset();
}

void LogsHelper::CombineString(const std::string& message, const std::string& stackTrace, engine::LogType type) {
    std::string entry;
    entry.reserve(message.size() + stackTrace.size() + 32);
    entry += LevelName(type);
    entry += "\n Log:\n";
    entry += message;
    entry += "\nStackTrace:\n";
    entry += stackTrace;
    entry += "\n";
    // The entry is built before locking to keep the lock short. The mutex is not recursive, so
    // nothing below may write to the log.
    std::lock_guard lock(logsMutex());
    std::string& logs = _logs();
    logs += entry;
    // Trimmed in halves so a long run does not move a whole mebibyte on every line.
    if (logs.size() > 2 * MaxLogBytes) KeepTail(logs, MaxLogBytes);
}

std::string LogsHelper::Logs() {
    std::lock_guard lock(logsMutex());
    // The stored text may be up to twice the limit between trims, so the copy is cut here.
    std::string copy = _logs();
    KeepTail(copy, MaxLogBytes);
    return copy;
}

void LogsHelper::ClearLogsForTests() {
    std::lock_guard lock(logsMutex());
    _logs().clear();
}

bool LogsHelper::SendEmailLog() {
    const auto settings = services::SmtpSettings::FromServiceSettings();
    if (!settings.Complete()) {
        engine::Debug::Log("[LogsHelper] Session log mail is off: mail server, account or password not set.");
        return false;
    }
    // Replacing the client would destroy one that is still sending.
    if (client_ && client_->Busy()) return false;
    services::MailMessage mail;
    mail.from = {settings.account, "Loggs"};
    mail.to = {settings.account, ""};
    // The subject is a single header line, so line breaks in the user id are removed; without a
    // profile the id is empty.
    mail.subject = services::StripLineBreaks(Analytics::ProfileAccess::Profile().userId);
    mail.body = Logs();
    client_ = std::make_unique<services::SmtpClient>(settings);
    // The callback is static and holds no pointer to this component.
    return client_->SendAsync(std::move(mail), UserToken, &LogsHelper::SendCompletedCallback);
}

void LogsHelper::SendCompletedCallback(const services::SendResult& result) {
    using Status = services::SendResult::Status;
    if (result.status == Status::Cancelled) {
        engine::Debug::Log("Send canceled " + result.userToken);
    } else if (result.status == Status::Failed) {
        engine::Debug::Log("[ " + result.userToken + " ]  " + result.error);
    } else {
        engine::Debug::Log("Message sent.");
    }
}

void LogsHelper::OnApplicationQuit() {
    if (!SendEmailLog()) return;
    // No frame follows the quit: wait a little here, then report the outcome on this thread.
    if (!client_->Wait(QuitWait)) {
        engine::Debug::Log("[LogsHelper] The session log mail was not sent within {0} ms; the game quits without waiting for it",
                           QuitWait.count());
        client_->Abandon();
    }
    // Runs what is still queued for the main thread, such as a completion report, as no later
    // frame would do it.
    services::MainThreadQueue::Inbox()->DrainAll();
}
