// The session-log mail sent through a real STARTTLS connection to a loopback server with a
// certificate made for the test; an untrusted server is refused. Skipped when python3-aiosmtpd
// or openssl is missing.
#include <gtest/gtest.h>

#include <signal.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "analytics/LogsHelper.h"
#include "analytics/ProfileAccess.h"
#include "engine/scene/GameObject.h"
#include "services/mail/MailMessage.h"
#include "services/settings/ServiceSettings.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace {

using services::ServiceSettings;

// The command goes through the shell with its output thrown away, and only exit status 0 counts as
// success. SetUp uses it both to probe for tools and to run the certificate command.
bool Available(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// Owns a Python mail server in a child process. The child reports its port through a pipe and
// leaves the received mail in a JSON file, which the test reads after the send.
class SmtpServer {
public:
    // Forks, points the child's standard output at a pipe and waits for a line such as "PORT
    // 40123". Returns false if the pipe cannot be made or that line does not come. If the script
    // cannot be started, the child exits with 127, the pipe closes and the read ends.
    bool Start(const std::filesystem::path& dir) {
        const std::string script = std::string(ATOLL_TEST_DIR) + "/mail/smtp_server.py";
        out = dir / "received.json";
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) return false;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(pipeFds[1], 1);
            // The refused handshake makes the server print a trace; it is expected.
            if (FILE* null = std::fopen("/dev/null", "w")) ::dup2(::fileno(null), 2);
            ::close(pipeFds[0]);
            // The paths are kept in named strings because execl takes raw pointers, which must
            // stay valid until the process image is replaced.
            const std::string cert = (dir / "cert.pem").string(), key = (dir / "key.pem").string(), o = out.string();
            ::execl("/usr/bin/python3", "python3", script.c_str(), cert.c_str(), key.c_str(), o.c_str(), "tester@example.com",
                    "s3cret", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(pipeFds[1]);
        // The parent has just closed its own write end; with it open, the read below would never
        // see the end of the pipe if the child died. The stream takes over the read end, so fclose
        // closes both.
        FILE* in = ::fdopen(pipeFds[0], "r");
        char line[64] = {};
        const bool ok = in && std::fgets(line, sizeof line, in) && std::sscanf(line, "PORT %d", &port) == 1;
        if (in) std::fclose(in);
        return ok;
    }
    // The check matters because pid_ is -1 when Start never ran or the fork failed, and kill with
    // -1 would signal every process the user may signal. Waiting afterwards reaps the child.
    ~SmtpServer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    // No file gives nullopt, which the refusal test takes as no mail received. A file that does
    // not parse gives a discarded value, so callers check for an object before reading fields.
    std::optional<nlohmann::json> Received() const {
        std::ifstream f(out);
        if (!f) return std::nullopt;
        std::stringstream s;
        s << f.rdbuf();
        return nlohmann::json::parse(s.str(), nullptr, false);
    }
    int port = 0;
    std::filesystem::path out;

private:
    pid_t pid_ = -1;
};

class SessionLogMailTest : public atoll_test::RuntimeFixture {
protected:
    // Tools are probed before the runtime is built, so a skipped test leaves runtime unset. Then
    // the order is fixed: the certificate must exist before the server starts, and the port
    // setting needs the port the server reported.
    void SetUp() override {
        if (!Available("/usr/bin/python3 -c 'import aiosmtpd'")) GTEST_SKIP() << "python3-aiosmtpd is not installed";
        if (!Available("openssl version")) GTEST_SKIP() << "openssl is not installed";
        RuntimeFixture::SetUp();
        const std::string cmd = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 -subj /CN=127.0.0.1"
                                " -addext subjectAltName=IP:127.0.0.1 -keyout " + (dataDir / "key.pem").string() +
                                " -out " + (dataDir / "cert.pem").string();
        ASSERT_TRUE(Available(cmd));
        ASSERT_TRUE(server.Start(dataDir));
        ServiceSettings::Override("mail.host", "127.0.0.1");
        ServiceSettings::Override("mail.port", std::to_string(server.port));
        ServiceSettings::Override("mail.account", "tester@example.com");
        ServiceSettings::Override("mail.password", "s3cret");
        // The name carries a two-byte UTF-8 character and a line break, so the subject has to be
        // encoded and the break removed: the server should see the name with "-42" directly after
        // the character.
        Analytics::ProfileAccess::SetProfileSource([] { return Analytics::ProfileFacts{0, "Spieler \xC3\xBC\r\n-42"}; });
        LogsHelper::ClearLogsForTests();
        engine::GameObject::Create("Logs").AddComponent<LogsHelper>();
    }
    void TearDown() override {
        ServiceSettings::ClearOverrides();
        Analytics::ProfileAccess::Reset();
        LogsHelper::ClearLogsForTests();
        // TearDown also runs after a skip in SetUp, when no runtime was made.
        if (runtime) RuntimeFixture::TearDown();
    }
    // rfind with position 0 tests only the start of the message, so text further in does not
    // count.
    bool Logged(const std::string& prefix) const {
        for (const auto& [type, message] : logs)
            if (message.rfind(prefix, 0) == 0) return true;
        return false;
    }
    SmtpServer server;
};

TEST_F(SessionLogMailTest, TheLogArrivesThroughTls) {
    // Naming the server's own certificate as CA is what makes the handshake succeed; the refusal
    // test differs in leaving this setting out.
    ServiceSettings::Override("mail.ca_file", (dataDir / "cert.pem").string());
    engine::Debug::LogWarning("A");
    // Quitting is what sends the mail, so the warning has to be logged before it.
    runtime->Quit();
    EXPECT_TRUE(Logged("Message sent."));
    const auto got = server.Received();
    ASSERT_TRUE(got && got->is_object());
    EXPECT_TRUE((*got)["tls"].get<bool>());
    EXPECT_EQ((*got)["mail_from"], "tester@example.com");
    EXPECT_EQ((*got)["rcpt_tos"], nlohmann::json::array({"tester@example.com"}));
    EXPECT_EQ((*got)["from"], "Loggs <tester@example.com>");
    EXPECT_EQ((*got)["subject"], "Spieler \xC3\xBC-42");
    EXPECT_EQ((*got)["body"], "Warning\n Log:\nA\nStackTrace:\n\n");
}

TEST_F(SessionLogMailTest, AnUntrustedServerIsRefused) {
    runtime->Quit();
    EXPECT_TRUE(Logged("[ Logs ]  SMTP send to 127.0.0.1:"));
    EXPECT_FALSE(server.Received());
    // The password must not show up in any log message, the report of the failed send included.
    for (const auto& [type, message] : logs) EXPECT_EQ(message.find("s3cret"), std::string::npos);
}

// A loopback port whose connections the kernel accepts and nobody ever answers.
class SilentServer {
public:
    // Binding to port 0 lets the kernel choose a free one, which getsockname then reads back. On
    // any failure port stays 0, and the test asserts on that. Since accept is never called, a
    // client can connect but gets no greeting.
    SilentServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd_, 4) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            return;
        port = ntohs(addr.sin_port);
    }
    ~SilentServer() {
        if (fd_ >= 0) ::close(fd_);
    }
    int port = 0;

private:
    int fd_ = -1;
};

// A fixture of its own, so this test needs neither Python nor openssl and is not skipped without
// them.
class SessionLogMailSilent : public atoll_test::RuntimeFixture {};

TEST_F(SessionLogMailSilent, TheQuitDoesNotWaitOnAServerThatNeverAnswers) {
    SilentServer server;
    ASSERT_NE(server.port, 0);
    ServiceSettings::Override("mail.host", "127.0.0.1");
    ServiceSettings::Override("mail.port", std::to_string(server.port));
    ServiceSettings::Override("mail.account", "tester@example.com");
    ServiceSettings::Override("mail.password", "s3cret");
    engine::GameObject::Create("Logs").AddComponent<LogsHelper>();
    // The clock covers both the quit and the destruction of the runtime, since a wait in either
    // would hold up the end of the program.
    const auto start = std::chrono::steady_clock::now();
    runtime->Quit();
    runtime.reset();  // the helper's teardown must not wait for the send either
    const auto spent = std::chrono::steady_clock::now() - start;
    ServiceSettings::ClearOverrides();
    // A bound on hanging, not a speed goal: it used to take about 7 s.
    EXPECT_LT(spent, std::chrono::seconds(3));
    bool noted = false;
    for (const auto& [type, message] : logs) noted = noted || message.find("quits without waiting") != std::string::npos;
    EXPECT_TRUE(noted);
}

TEST(SessionLogMailOff, NothingIsSentWithoutServerAccountAndPassword) {
    // Overriding with nullopt leaves the host without a value, so SendEmailLog has to return
    // false. The helper is used on its own here, without a game object or a runtime.
    ServiceSettings::Override("mail.host", std::nullopt);
    LogsHelper helper;
    EXPECT_FALSE(helper.SendEmailLog());
}

TEST(MailMessageText, HeadersAreEncodedAndFreeOfLineBreaks) {
    EXPECT_EQ(services::StripLineBreaks("a\r\nb\nc"), "abc");
    EXPECT_EQ(services::EncodeHeaderWords("Loggs"), "=?UTF-8?B?TG9nZ3M=?=");
    // A long subject is folded into words that never split a character.
    const std::string subject(40, 'x');
    // The subject is 40 + 3 * 2 = 46 bytes, which is 64 Base64 characters and 76 with the 12 of
    // the word's frame, one over the 75 that RFC 2047 allows. A cut after 45 bytes would fall
    // inside the third two-byte character.
    const std::string folded = services::EncodeHeaderWords(subject + "\xC3\xBC\xC3\xBC\xC3\xBC");
    EXPECT_NE(folded.find("\r\n =?UTF-8?B?"), std::string::npos);
    // Five bytes: the first three give "eHl6", and the two of the last character give "w7w" and
    // one padding sign.
    EXPECT_EQ(services::Base64("xyz\xC3\xBC"), "eHl6w7w=");
}

}  // namespace
