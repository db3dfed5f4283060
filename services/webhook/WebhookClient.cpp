/*
 * Sends a message with file attachments to a webhook on a worker thread and hands the result back
 * through the main-thread queue. PostAsync checks the address with Refusal, then starts a worker
 * that runs Post and queues the completion. The client and its worker share one Job, which carries
 * the cancel flag to the worker and the done flag back. One post runs at a time, and a finished
 * worker is joined by the next PostAsync or by the destructor. Completions run only when the
 * main-thread queue is drained, so Wait alone does not run them.
 */
#include "services/webhook/WebhookClient.h"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "services/settings/MainThreadQueue.h"
#include "services/settings/ServiceSettings.h"

namespace services {

WebhookSettings WebhookSettings::FromServiceSettings() {
    // Only the address and the CA file come from the settings; the timeouts keep the defaults of
    // WebhookSettings.
    WebhookSettings s;
    s.url = ServiceSettings::GetOr("webhook.url", "");
    s.caFile = ServiceSettings::GetOr("webhook.ca_file", "");
    return s;
}

// Held by shared_ptr from both the client and the worker, so it outlives whichever goes first. The
// cancel flag is atomic because the transfer loop reads it without the lock; done is guarded by
// the mutex so that Wait can sleep on it.
struct WebhookClient::Job {
    std::thread thread;
    std::atomic<bool> cancel{false};
    std::mutex mutex;
    std::condition_variable doneChanged;
    bool done = false;
};

namespace {

struct ParsedUrl {
    std::string scheme, host;
};

std::optional<ParsedUrl> Parse(const std::string& url) {
    CURLU* u = curl_url();
    if (!u) return std::nullopt;
    std::optional<ParsedUrl> parsed;
    // No flags are passed, so curl does not guess a scheme, and "example.com/hook" is refused as
    // it stands.
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK)
            parsed = ParsedUrl{scheme, host};
        // curl allocated both strings, so they go back through curl_free after being copied. The
        // host is still null if reading the scheme failed, which curl_free accepts.
        curl_free(scheme);
        curl_free(host);
    }
    curl_url_cleanup(u);
    return parsed;
}

bool IsLoopback(const std::string& host) {
    return host == "localhost" || host == "[::1]" || host == "::1" || host.rfind("127.", 0) == 0;
}

// The answer's body is not wanted, but curl would print it to standard output without a write
// function. The full size must be returned, as a smaller number makes curl abort the transfer.
std::size_t Discard(char*, std::size_t size, std::size_t count, void*) { return size * count; }

// curl needs its global setup before other use. The static methods call this as well, since they
// can run before a client has been constructed.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Runs on the worker and blocks until the transfer ends or is cancelled. On success the status is
// left at the value WebhookResult starts with.
WebhookResult Post(const WebhookSettings& settings, const std::string& host, const std::string& content,
                   const std::vector<WebhookAttachment>& attachments, std::atomic<bool>& cancel) {
    WebhookResult result;
    result.host = host;
    CURL* curl = curl_easy_init();
    CURLM* multi = curl_multi_init();
    if (!curl || !multi) {
        if (curl) curl_easy_cleanup(curl);
        if (multi) curl_multi_cleanup(multi);
        result.status = WebhookResult::Status::Failed;
        result.error = "could not create an HTTP session";
        return result;
    }
    curl_mime* form = curl_mime_init(curl);
    const std::string payload = nlohmann::json{{"content", content}}.dump();
    curl_mimepart* part = curl_mime_addpart(form);
    curl_mime_name(part, "payload_json");
    // curl_mime_data copies the bytes, so the form does not depend on the payload or the
    // attachments afterwards.
    curl_mime_data(part, payload.data(), payload.size());
    curl_mime_type(part, "application/json");
    for (std::size_t i = 0; i < attachments.size(); ++i) {
        const WebhookAttachment& a = attachments[i];
        part = curl_mime_addpart(form);
        // Parts are numbered from zero in the order given: "files[0]", "files[1]" and so on.
        const std::string name = "files[" + std::to_string(i) + "]";
        curl_mime_name(part, name.c_str());
        curl_mime_filename(part, a.name.c_str());
        if (!a.contentType.empty()) curl_mime_type(part, a.contentType.c_str());
        curl_mime_data(part, a.bytes.data(), a.bytes.size());
    }

    // Must live until the handle is cleaned up, since curl writes into it. It starts zeroed, so an
    // empty text means curl had no detail to add.
    char errors[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, settings.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are not followed, so the message goes only to the address that passed Refusal; a
    // 302 answer ends up as a failure below.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, settings.caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_MIMEPOST, form);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Discard);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errors);
    // Stops curl from using signals for its timeouts, which would not work properly in a program
    // with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, settings.connectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, settings.timeoutSeconds);
    curl_multi_add_handle(multi, curl);

    // Driven here rather than by curl_easy_perform so a cancel is seen within a tenth of a second.
    int running = 1;
    CURLcode code = CURLE_OK;
    while (running) {
        // Tested before the first perform, so a cancel that comes early enough means nothing is
        // sent.
        if (cancel.load()) break;
        if (curl_multi_perform(multi, &running) != CURLM_OK) break;
        if (running) curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }
    int queued = 0;
    bool finished = false;
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued))
        if (msg->msg == CURLMSG_DONE) {
            code = msg->data.result;
            finished = true;
        }

    // A transfer that ended before the cancel was seen has its message in the queue and is
    // reported with its real result.
    if (!finished) {
        result.status = WebhookResult::Status::Cancelled;
        result.error = "post to " + host + " cancelled";
    } else if (code != CURLE_OK) {
        result.status = WebhookResult::Status::Failed;
        // curl's own texts name the host at most; the URL itself is never put in.
        result.error = "post to " + host + " failed: " + curl_easy_strerror(code);
        std::string detail = errors;
        const auto path = settings.url.find('/', settings.url.find("//") + 2);
        if (!detail.empty() && (path == std::string::npos || detail.find(settings.url.substr(path)) == std::string::npos))
            result.error += " (" + detail + ")";
    } else {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.httpStatus);
        // Any status outside 200 to 299 is a failure, so 204 passes and 404 does not.
        if (result.httpStatus < 200 || result.httpStatus >= 300) {
            result.status = WebhookResult::Status::Failed;
            result.error = "post to " + host + " answered HTTP " + std::to_string(result.httpStatus);
        }
    }
    // The easy handle has to leave the multi handle before either is cleaned up, and the form is
    // freed only once the transfer no longer uses it.
    curl_multi_remove_handle(multi, curl);
    curl_mime_free(form);
    curl_easy_cleanup(curl);
    curl_multi_cleanup(multi);
    return result;
}

}  // namespace

WebhookClient::WebhookClient(WebhookSettings settings) : settings_(std::move(settings)) { GlobalInit(); }

WebhookClient::~WebhookClient() {
    if (!job_) return;
    // Cancelling first lets the worker leave its loop at the next check, so the wait is normally
    // short. The thread must then be joined or detached, because destroying a joinable std::thread
    // ends the program.
    job_->cancel = true;
    if (!job_->thread.joinable()) return;
    // A worker that will not stop in time is left to end alone; it shares its state, not ours.
    if (Wait(QuitWait))
        job_->thread.join();
    else
        job_->thread.detach();
}

std::optional<std::string> WebhookClient::Refusal(const std::string& url) {
    GlobalInit();
    if (url.empty()) return std::string("no webhook URL (webhook.url)");
    const auto parsed = Parse(url);
    if (!parsed || parsed->host.empty()) return std::string("the webhook URL is not a URL");
    if (parsed->scheme == "https") return std::nullopt;
    if (parsed->scheme == "http") {
        if (IsLoopback(parsed->host)) return std::nullopt;
        return "plain http is allowed only to this machine, not to " + parsed->host;
    }
    return "the webhook URL must use https, not " + parsed->scheme;
}

// Gives an empty string when the address cannot be parsed, so a refused result may carry no host.
std::string WebhookClient::HostOf(const std::string& url) {
    GlobalInit();
    const auto parsed = Parse(url);
    return parsed ? parsed->host : std::string();
}

bool WebhookClient::PostAsync(std::string content, std::vector<WebhookAttachment> attachments, Completion completion) {
    // False means a post is still running and this completion will not be called. In the other
    // cases the answer comes through the queue, a refusal included.
    if (Busy()) return false;
    // The last worker has set done but its thread may not have ended yet. It must be joined before
    // job_ is replaced, or its std::thread could be destroyed while still joinable.
    if (job_ && job_->thread.joinable()) job_->thread.join();
    auto inbox = MainThreadQueue::Inbox();
    if (auto why = Refusal(settings_.url)) {
        WebhookResult refused;
        refused.status = WebhookResult::Status::Refused;
        refused.host = HostOf(settings_.url);
        refused.error = *why;
        inbox->Post([completion = std::move(completion), refused] {
            if (completion) completion(refused);
        });
        return true;
    }
    auto job = std::make_shared<Job>();
    job_ = job;
    // The worker gets its own copies and its own hold on the job and the inbox, and nothing that
    // refers to the client, so it can finish after the client is gone. The lambda is mutable so
    // that the completion can be moved on.
    job->thread = std::thread([job, inbox, settings = settings_, host = HostOf(settings_.url), content = std::move(content),
                               attachments = std::move(attachments), completion = std::move(completion)]() mutable {
        WebhookResult result = Post(settings, host, content, attachments, job->cancel);
        // Queued before done is set, so once Wait returns true the completion is already in the
        // inbox.
        inbox->Post([completion = std::move(completion), result] {
            if (completion) completion(result);
        });
        {
            // Set under the lock so that a thread in Wait cannot test the flag, miss the change
            // and then sleep through the notification.
            std::lock_guard lock(job->mutex);
            job->done = true;
        }
        job->doneChanged.notify_all();
    });
    return true;
}

// Returns true when there is nothing to wait for and false when the time runs out; it does not
// cancel the post.
bool WebhookClient::Wait(std::chrono::milliseconds timeout) {
    if (!job_) return true;
    std::unique_lock lock(job_->mutex);
    return job_->doneChanged.wait_for(lock, timeout, [&] { return job_->done; });
}

void WebhookClient::Cancel() {
    // Only raises the flag; the completion still comes, as a cancelled result if the transfer had
    // not finished. Each post has its own Job, so an old cancel does not reach the next one.
    if (job_) job_->cancel = true;
}

// Turns false as soon as the worker is done, which may be before the completion has run on the
// main thread.
bool WebhookClient::Busy() const {
    if (!job_) return false;
    std::lock_guard lock(job_->mutex);
    return !job_->done;
}

}  // namespace services
