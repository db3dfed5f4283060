// The webhook post against loopback servers started for each test: the multipart parts as
// sent, an error status, TLS trust through the CA setting, refused URLs, and a quit that does
// not wait on a server that never answers. Skipped when openssl is missing.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "services/settings/ServiceSettings.h"
#include "services/webhook/WebhookClient.h"
#include "tests/engine/core/RuntimeFixture.h"
#include "tests/support/WebhookServer.h"

namespace {

using services::WebhookAttachment;
using services::WebhookClient;
using services::WebhookResult;
using services::WebhookSettings;
using atoll_test::Base64Decode;
using atoll_test::WebhookServer;

// Runs the command through the shell with its output dropped. Only exit status 0 counts as true,
// so a program that is not installed (the shell answers 127) reads as false, like one that failed.
bool Available(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// Last path segment of the URLs the tests post to. TearDown and PostAndWait search logs and error
// texts for it, so it must be a word that cannot turn up there by chance.
constexpr const char* kToken = "T0kenS3cretPart";

class WebhookClientTest : public atoll_test::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        engine::Debug::SetTerminalOutput(false);
    }
    // The overrides go first so that a webhook.url set by one test does not reach the next. The
    // log scan then makes every test of this fixture also a check that the token was not logged.
    void TearDown() override {
        services::ServiceSettings::ClearOverrides();
        for (const auto& [type, message] : logs) EXPECT_EQ(message.find(kToken), std::string::npos) << message;
        RuntimeFixture::TearDown();
    }
    // The host is the numeric address on purpose: it has to match the subjectAltName that
    // MakeCertificate writes, or the TLS test would fail on the name instead of on trust.
    std::string Url(const std::string& scheme, int port) const {
        return scheme + "://127.0.0.1:" + std::to_string(port) + "/api/webhooks/123/" + kToken;
    }
    // The certificate signs itself, so the same cert.pem can serve as the CA file. -nodes leaves
    // the key without a passphrase, and the address goes into subjectAltName because that is where
    // TLS clients look for an IP.
    bool MakeCertificate() {
        const std::string cmd =
            "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 -subj /CN=127.0.0.1"
            " -addext subjectAltName=IP:127.0.0.1 -keyout " + (dataDir / "key.pem").string() + " -out " +
            (dataDir / "cert.pem").string();
        return Available(cmd);
    }
    // Posts and runs frames until the result is back on the main thread.
    std::optional<WebhookResult> PostAndWait(WebhookClient& client, std::vector<WebhookAttachment> files = {}) {
        std::optional<WebhookResult> got;
        // EXPECT and not ASSERT, because an ASSERT macro returns without a value and would not
        // compile in a function that returns one.
        EXPECT_TRUE(client.PostAsync("New Village", std::move(files), [&](const WebhookResult& r) { got = r; }));
        // At most 600 rounds of up to 20 ms in Wait, about 12 seconds. After that the optional
        // goes back empty and the caller's ASSERT_TRUE(result) fails instead of the test hanging.
        for (int i = 0; i < 600 && !got; ++i) {
            client.Wait(std::chrono::milliseconds(20));
            Frames(1);
        }
        if (got) {
            EXPECT_EQ(got->error.find(kToken), std::string::npos) << got->error;
        }
        return got;
    }
    WebhookServer server;
};

TEST_F(WebhookClientTest, PostsTheMessageAndEachFileAsNamedParts) {
    ASSERT_TRUE(server.Start(dataDir, 200, ""));
    WebhookClient client({Url("http", server.port), "", 10, 60});
    // The length is given because byte 9 is a NUL. Built from the literal alone, the string would
    // end after 8 bytes and the test would miss a client that cuts binary files at a zero.
    const std::string png("\x89PNG\r\n\x1a\n\0\x01\x02", 11);
    const auto result = PostAndWait(client, {{"12.txt", "text/plain", "{\"name\":\"12\"}\n"}, {"12.png", "image/png", png}});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, WebhookResult::Status::Posted) << result->error;
    EXPECT_EQ(result->httpStatus, 200);
    EXPECT_EQ(result->host, "127.0.0.1");

    const auto got = server.Received();
    ASSERT_TRUE(got);
    EXPECT_EQ((*got)["path"], std::string("/api/webhooks/123/") + kToken);
    const auto& parts = (*got)["parts"];
    // The message part plus two files. This is an ASSERT since the lines below index into the
    // array.
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0]["name"], "payload_json");
    // Compared as parsed JSON, so spacing in the payload does not matter.
    EXPECT_EQ(nlohmann::json::parse(Base64Decode(parts[0]["bytes"])), (nlohmann::json{{"content", "New Village"}}));
    struct Expected {
        const char *name, *filename, *type;
        std::string bytes;
    };
    const Expected files[] = {{"files[0]", "12.txt", "text/plain", "{\"name\":\"12\"}\n"}, {"files[1]", "12.png", "image/png", png}};
    for (int i = 0; i < 2; ++i) {
        // Part 0 is the message, so file i sits at part i + 1: files[0] is parts[1] and files[1]
        // is parts[2].
        const auto& p = parts[static_cast<std::size_t>(i + 1)];
        EXPECT_EQ(p["name"], files[i].name);
        EXPECT_EQ(p["filename"], files[i].filename);
        EXPECT_EQ(p["type"], files[i].type);
        EXPECT_EQ(Base64Decode(p["bytes"]), files[i].bytes) << files[i].filename;
    }
}

TEST_F(WebhookClientTest, AnErrorAnswerIsReportedWithItsStatus) {
    ASSERT_TRUE(server.Start(dataDir, 500, ""));
    WebhookClient client({Url("http", server.port), "", 10, 60});
    const auto result = PostAndWait(client);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, WebhookResult::Status::Failed);
    // A server that answered leaves its own code here, unlike the failed handshake in the TLS
    // test, which leaves 0.
    EXPECT_EQ(result->httpStatus, 500);
    EXPECT_NE(result->error.find("HTTP 500"), std::string::npos) << result->error;
}

TEST_F(WebhookClientTest, ASelfSignedServerIsTrustedOnlyThroughTheCaSetting) {
    if (!Available("openssl version")) GTEST_SKIP() << "openssl is not installed";
    ASSERT_TRUE(MakeCertificate());
    // 204 has no body, and the second post below expects it to count as Posted just as 200 does.
    ASSERT_TRUE(server.Start(dataDir, 204, "tls"));
    {
        WebhookClient client({Url("https", server.port), "", 10, 60});
        const auto result = PostAndWait(client);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, WebhookResult::Status::Failed);
        // The handshake fails before any HTTP is exchanged, so there is no status to report.
        EXPECT_EQ(result->httpStatus, 0);
    }
    // Has to be checked before the second post, which does reach the same server. It shows that
    // the request, token included, was not sent to a server without trust.
    EXPECT_FALSE(server.Received());

    services::ServiceSettings::Override("webhook.url", Url("https", server.port));
    services::ServiceSettings::Override("webhook.ca_file", (dataDir / "cert.pem").string());
    // Built from the settings instead of by hand, so this also covers reading webhook.url and
    // webhook.ca_file.
    WebhookClient client(WebhookSettings::FromServiceSettings());
    const auto result = PostAndWait(client);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, WebhookResult::Status::Posted) << result->error;
    EXPECT_EQ(result->httpStatus, 204);
    EXPECT_TRUE(server.Received());
}

TEST_F(WebhookClientTest, RefusedUrlsConnectNowhere) {
    struct Case {
        std::string url, why;
    };
    // The http and ftp rows differ from accepted URLs in one point each: http to a host that is
    // not this machine, and a scheme that is neither http nor https.
    const Case cases[] = {
        {"", "no webhook URL (webhook.url)"},
        {std::string("http://chat.example.com/api/webhooks/1/") + kToken, "plain http is allowed only to this machine"},
        {std::string("ftp://127.0.0.1/api/webhooks/1/") + kToken, "the webhook URL must use https"},
        {"not a url", "the webhook URL is not a URL"},
    };
    for (const Case& c : cases) {
        WebhookClient client({c.url, "", 10, 60});
        // A refusal still takes the normal route: PostAsync returns true and the reason arrives
        // through the callback.
        const auto result = PostAndWait(client);
        ASSERT_TRUE(result) << c.url;
        EXPECT_EQ(result->status, WebhookResult::Status::Refused) << c.url;
        // rfind with position 0 matches only at the start, so the error may carry more text after
        // the reason.
        EXPECT_EQ(result->error.rfind(c.why, 0), 0u) << result->error;
        EXPECT_FALSE(client.Busy());
    }
    EXPECT_FALSE(WebhookClient::Refusal(Url("https", 443)));
    // Plain http passes for this machine by name as well as by address.
    EXPECT_FALSE(WebhookClient::Refusal("http://localhost:8080/x"));
    EXPECT_EQ(WebhookClient::HostOf(std::string("https://chat.example.com/api/webhooks/1/") + kToken), "chat.example.com");
}

TEST_F(WebhookClientTest, ASecondPostWhileOneRunsIsTurnedAway) {
    // The server holds the request, so the first post cannot finish before the second one is
    // tried.
    ASSERT_TRUE(server.Start(dataDir, 200, "hang"));
    WebhookClient client({Url("http", server.port), "", 10, 60});
    ASSERT_TRUE(client.PostAsync("a", {}, nullptr));
    EXPECT_TRUE(client.Busy());
    EXPECT_FALSE(client.PostAsync("b", {}, nullptr));
}

TEST_F(WebhookClientTest, QuitDoesNotWaitLongOnAServerThatNeverAnswers) {
    ASSERT_TRUE(server.Start(dataDir, 200, "hang"));
    // Held by pointer so that reset() runs the destructor at a chosen moment and it can be timed.
    auto client = std::make_unique<WebhookClient>(WebhookSettings{Url("http", server.port), "", 10, 60});
    ASSERT_TRUE(client->PostAsync("x", {}, nullptr));
    // Wait until the request is in: the server then holds it without an answer.
    for (int i = 0; i < 200 && !server.Received(); ++i) ::usleep(10'000);
    // Without the request at the server, the reset below could end a post that had not connected
    // yet and would prove nothing about waiting for an answer.
    ASSERT_TRUE(server.Received());
    const auto begin = std::chrono::steady_clock::now();
    client.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(1100));
}

}  // namespace
