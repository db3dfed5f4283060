/*
 * Each send gets its own Job, shared by the client and one worker thread. SendAsync builds the
 * wire text on the calling thread; the worker runs the blocking curl session in Send, posts the
 * result to the main-thread inbox and then marks the job done. Cancelling only sets a flag that
 * curl polls through Progress, so a send ends at a later callback, not at once. The mutex guards
 * done, while cancel is atomic and needs no lock.
 */
#include "services/mail/SmtpClient.h"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "engine/core/DateTime.h"
#include "services/settings/MainThreadQueue.h"
#include "services/settings/ServiceSettings.h"

namespace services {

SmtpSettings SmtpSettings::FromServiceSettings() {
    SmtpSettings s;
    s.host = ServiceSettings::GetOr("mail.host", "");
    s.port = ServiceSettings::GetInt("mail.port", 587);
    s.account = ServiceSettings::GetOr("mail.account", "");
    s.password = ServiceSettings::GetOr("mail.password", "");
    s.caFile = ServiceSettings::GetOr("mail.ca_file", "");
    return s;
}

// Held by shared_ptr on both sides, so a detached worker can still read cancel and set done after
// the client is gone.
struct SmtpClient::Job {
    std::thread thread;
    std::atomic<bool> cancel{false};
    std::mutex mutex;
    std::condition_variable doneChanged;
    bool done = false;
};

namespace {

struct Payload {
    std::string text;
    std::size_t sent = 0;
};

// Curl calls this repeatedly; each call hands over the next piece, at most size * count bytes.
// Once sent reaches the text's length it returns 0, which tells curl the message is complete.
std::size_t ReadPayload(char* buffer, std::size_t size, std::size_t count, void* user) {
    auto* p = static_cast<Payload*>(user);
    const std::size_t room = size * count;
    const std::size_t n = std::min(room, p->text.size() - p->sent);
    std::memcpy(buffer, p->text.data() + p->sent, n);
    p->sent += n;
    return n;
}

// A nonzero return makes curl abort the transfer with CURLE_ABORTED_BY_CALLBACK.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

SendResult Send(const SmtpSettings& settings, const std::string& wire, const MailMessage& message,
                std::atomic<bool>& cancel) {
    SendResult result;
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.status = SendResult::Status::Failed;
        result.error = "Could not create an SMTP session";
        return result;
    }
    // Curl keeps only pointers to payload, errors, recipients and cancel, so they must outlive the
    // perform call; the recipient list is freed after it.
    Payload payload{wire};
    char errors[CURL_ERROR_SIZE] = {};
    const std::string url = "smtp://" + settings.host + ":" + std::to_string(settings.port);
    const std::string from = "<" + message.from.address + ">";
    curl_slist* recipients = curl_slist_append(nullptr, ("<" + message.to.address + ">").c_str());

    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, settings.caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_USERNAME, settings.account.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, settings.password.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, &ReadPayload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &payload);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errors);
    // Keeps curl from using signals for its timeouts, which do not suit a multi-threaded process.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, settings.connectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, settings.timeoutSeconds);
    // Curl calls the progress function only when NOPROGRESS is 0; without this line a cancel would
    // go unnoticed during the transfer.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &cancel);

    const CURLcode code = curl_easy_perform(curl);
    // Another error that arrives after a cancel also counts as Cancelled. A mail that went through
    // despite a late cancel keeps the default status, Sent.
    if (code == CURLE_ABORTED_BY_CALLBACK || (code != CURLE_OK && cancel.load())) {
        result.status = SendResult::Status::Cancelled;
    } else if (code != CURLE_OK) {
        result.status = SendResult::Status::Failed;
        result.error = std::string("SMTP send to ") + settings.host + ":" + std::to_string(settings.port) +
                       " failed: " + curl_easy_strerror(code);
        if (errors[0] != '\0') result.error += std::string(" (") + errors + ")";
    }
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);
    return result;
}

}  // namespace

// curl_global_init must have run before a worker creates a handle; the constructor does it once
// per process, ahead of any SendAsync.
SmtpClient::SmtpClient(SmtpSettings settings) : settings_(std::move(settings)) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

SmtpClient::~SmtpClient() {
    if (!job_) return;
    job_->cancel = true;
    if (job_->thread.joinable()) job_->thread.join();
}

bool SmtpClient::SendAsync(MailMessage message, std::string userToken, Completion completion) {
    if (Busy()) return false;
    // The earlier worker is done but its thread may still be joinable, and destroying a joinable
    // std::thread ends the program.
    if (job_ && job_->thread.joinable()) job_->thread.join();
    auto job = std::make_shared<Job>();
    job_ = job;
    // Not from the game's random source: a mail must not change the game's draws.
    static std::atomic<unsigned> sends{0};
    // The counter tells apart two mails built within the same clock tick.
    const std::string messageId = std::to_string(engine::DateTime::UtcNow().Ticks()) + "." +
                                  std::to_string(++sends) + "@atoll";
    std::string wire = BuildMimeMessage(message, engine::DateTime::UtcNow(), messageId);
    // Fetched here because Inbox() belongs to the main thread; the worker then owns a share of the
    // inbox.
    auto inbox = MainThreadQueue::Inbox();
    job->thread = std::thread([job, inbox, settings = settings_, wire = std::move(wire), message = std::move(message),
                               token = std::move(userToken), completion = std::move(completion)]() mutable {
        SendResult result = Send(settings, wire, message, job->cancel);
        result.userToken = token;
        // Posted before done is set, so when Wait returns true the completion is already in the
        // inbox.
        inbox->Post([completion = std::move(completion), result] {
            if (completion) completion(result);
        });
        {
            std::lock_guard lock(job->mutex);
            job->done = true;
        }
        job->doneChanged.notify_all();
    });
    return true;
}

// The predicate covers a send that finished before the wait began and spurious wake-ups. False
// means the timeout passed first; with no send started the answer is true.
bool SmtpClient::Wait(std::chrono::milliseconds timeout) {
    if (!job_) return true;
    std::unique_lock lock(job_->mutex);
    return job_->doneChanged.wait_for(lock, timeout, [&] { return job_->done; });
}

void SmtpClient::SendAsyncCancel() {
    if (job_) job_->cancel = true;
}

// The job stays in job_, so Busy remains true and SendAsync refuses until the detached thread
// finishes. The destructor then finds nothing to join.
void SmtpClient::Abandon() {
    if (!job_) return;
    job_->cancel = true;
    if (job_->thread.joinable()) job_->thread.detach();  // it holds what it uses
}

bool SmtpClient::Busy() const {
    if (!job_) return false;
    std::lock_guard lock(job_->mutex);
    return !job_->done;
}

}  // namespace services
