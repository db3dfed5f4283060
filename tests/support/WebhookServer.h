#pragma once
// A loopback stand-in for the chat service's webhook (tests/services/webhook/webhook_server.py,
// started under Debian's python3): it records the multipart parts of each post and answers with
// a given status, over plain http, TLS with a certificate in the folder, or never.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace atoll_test {

inline std::string Base64Decode(const std::string& in) {
    static const std::string chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    int value = 0, bits = -8;
    for (char c : in) {
        const auto pos = chars.find(c);
        if (pos == std::string::npos) break;
        value = (value << 6) + static_cast<int>(pos);
        bits += 6;
        if (bits >= 0) {
            out.push_back(static_cast<char>((value >> bits) & 0xFF));
            bits -= 8;
        }
    }
    return out;
}

class WebhookServer {
public:
    // mode: "" plain http, "tls" with the certificate in dir, "hang" never answers.
    bool Start(const std::filesystem::path& dir, int status, const std::string& mode) {
        const std::string script = std::string(ATOLL_SOURCE_DIR) + "/tests/services/webhook/webhook_server.py";
        out = dir / "received.json";
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) return false;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(pipeFds[1], 1);
            // A refused handshake makes the server print a trace; it is expected.
            if (FILE* null = std::fopen("/dev/null", "w")) ::dup2(::fileno(null), 2);
            ::close(pipeFds[0]);
            const std::string o = out.string(), s = std::to_string(status);
            const std::string cert = (dir / "cert.pem").string(), key = (dir / "key.pem").string();
            if (mode == "tls")
                ::execl("/usr/bin/python3", "python3", script.c_str(), o.c_str(), s.c_str(), cert.c_str(), key.c_str(),
                        static_cast<char*>(nullptr));
            else if (mode == "hang")
                ::execl("/usr/bin/python3", "python3", script.c_str(), o.c_str(), s.c_str(), "hang",
                        static_cast<char*>(nullptr));
            else
                ::execl("/usr/bin/python3", "python3", script.c_str(), o.c_str(), s.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(pipeFds[1]);
        FILE* in = ::fdopen(pipeFds[0], "r");
        char line[64] = {};
        const bool ok = in && std::fgets(line, sizeof line, in) && std::sscanf(line, "PORT %d", &port) == 1;
        if (in) std::fclose(in);
        return ok;
    }
    ~WebhookServer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    std::optional<nlohmann::json> Received() const {
        std::ifstream f(out);
        if (!f) return std::nullopt;
        std::stringstream s;
        s << f.rdbuf();
        auto json = nlohmann::json::parse(s.str(), nullptr, false);
        if (json.is_discarded()) return std::nullopt;
        return json;
    }
    int port = 0;
    std::filesystem::path out;

private:
    pid_t pid_ = -1;
};

}  // namespace atoll_test
