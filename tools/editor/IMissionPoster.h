#pragma once
// What the editor's Send hands a mission file and its picture to; the webhook client in the
// game, a recording fake in tests.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/webhook/WebhookClient.h"

namespace VillageEditor {

class IMissionPoster {
public:
    virtual ~IMissionPoster() = default;
    // Why nothing can be posted (no URL, a refused one), or "" when it can.
    virtual std::string Refusal() const = 0;
    virtual bool Busy() const = 0;
    virtual bool Post(std::string content, std::vector<services::WebhookAttachment> files,
                      std::function<void(const services::WebhookResult&)> done) = 0;
};

// The webhook of "webhook.url", read when made.
std::unique_ptr<IMissionPoster> MakeWebhookPoster();

}  // namespace VillageEditor
