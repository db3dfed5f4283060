#pragma once
// Sends one mail at a time over SMTP with STARTTLS (TLS required), the server's certificate
// verified, and login with the account. The send runs on a worker thread; its completion comes
// back on the main thread through the main-thread queue, in a later frame.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "services/mail/MailMessage.h"

namespace services {

struct SmtpSettings {
    std::string host;
    int port = 587;
    std::string account;
    std::string password;  // never logged
    std::string caFile;    // an extra trusted CA certificate, when set
    long connectTimeoutSeconds = 10;
    long timeoutSeconds = 60;

    // Server, account and password are all set.
    bool Complete() const { return !host.empty() && !account.empty() && !password.empty(); }
    // From "mail.host", "mail.port", "mail.account", "mail.password" and "mail.ca_file".
    static SmtpSettings FromServiceSettings();
};

struct SendResult {
    enum class Status { Sent, Failed, Cancelled };
    Status status = Status::Sent;
    std::string error;  // the failure's full text
    std::string userToken;
};

class SmtpClient {
public:
    using Completion = std::function<void(const SendResult&)>;

    explicit SmtpClient(SmtpSettings settings);
    // Cancels a send still running and waits for its thread.
    ~SmtpClient();
    SmtpClient(const SmtpClient&) = delete;
    SmtpClient& operator=(const SmtpClient&) = delete;

    // Call on the main thread; false (and nothing sent) while another send runs.
    bool SendAsync(MailMessage message, std::string userToken, Completion completion);
    // True once the running send has finished (its completion may still wait for the main thread).
    bool Wait(std::chrono::milliseconds timeout);
    void SendAsyncCancel();
    // Cancels the running send and stops waiting for it: its thread ends on its own, and
    // neither this client nor the process exit waits for the network.
    void Abandon();
    bool Busy() const;

private:
    struct Job;
    SmtpSettings settings_;
    std::shared_ptr<Job> job_;
};

}  // namespace services
