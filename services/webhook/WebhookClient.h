#pragma once
// Posts one message with file attachments to a chat service's webhook as a multipart form:
// the part "payload_json" holding {"content": TEXT}, then "files[i]" per attachment. HTTPS
// with the peer and host verified; plain http only to this machine; no redirects. The post
// runs on a worker thread and its result comes back on the main thread in a later frame.
// The URL's path carries the webhook's token, so nothing here logs or reports more of the
// URL than its host.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace services {

struct WebhookAttachment {
    std::string name;         // file name shown by the service
    std::string contentType;  // e.g. "text/plain", "image/png"
    std::string bytes;
};

struct WebhookSettings {
    std::string url;     // secret: the token is in its path
    std::string caFile;  // an extra trusted CA certificate, when set
    long connectTimeoutSeconds = 10;
    long timeoutSeconds = 60;

    // From "webhook.url" and "webhook.ca_file".
    static WebhookSettings FromServiceSettings();
};

struct WebhookResult {
    enum class Status { Posted, Failed, Refused, Cancelled };
    Status status = Status::Posted;
    long httpStatus = 0;  // 0 when no answer came
    std::string host;
    std::string error;    // names the host at most, never the path
};

class WebhookClient {
public:
    using Completion = std::function<void(const WebhookResult&)>;
    // How long the destructor waits for a post still running before leaving it to finish alone.
    static constexpr std::chrono::milliseconds QuitWait{1000};

    explicit WebhookClient(WebhookSettings settings);
    ~WebhookClient();
    WebhookClient(const WebhookClient&) = delete;
    WebhookClient& operator=(const WebhookClient&) = delete;

    // Why `url` may not be posted to (no URL, not a URL, another scheme, plain http to another
    // host), or nothing when it may.
    static std::optional<std::string> Refusal(const std::string& url);
    // The host of `url`, or "" when it has none.
    static std::string HostOf(const std::string& url);

    // Call on the main thread. False, and nothing sent, while another post runs. A refused URL
    // starts no thread; its completion still comes in a later frame.
    bool PostAsync(std::string content, std::vector<WebhookAttachment> attachments, Completion completion);
    bool Busy() const;
    // True once the running post has finished (its completion may still wait for the main thread).
    bool Wait(std::chrono::milliseconds timeout);
    void Cancel();
    const WebhookSettings& settings() const { return settings_; }

private:
    struct Job;
    WebhookSettings settings_;
    std::shared_ptr<Job> job_;
};

}  // namespace services
