/*
 * Appends lines to one file through a descriptor kept open between calls. Append works out the
 * path each time, and OpenFor reopens when that path has changed or no descriptor is open. The
 * mutex covers the descriptor, the open path and the reported flag together.
 */
#include "services/analytics/JsonLineLog.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"

namespace services {

JsonLineLog::~JsonLineLog() {
    if (fd_ >= 0) ::close(fd_);
}

std::filesystem::path JsonLineLog::Path() const {
    return engine::Files::PersistentDataPath() / "analytics" / (service_ + ".jsonl");
}

bool JsonLineLog::OpenFor(const std::filesystem::path& path) {
    if (fd_ >= 0 && path == openPath_) return true;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    reported_ = false;
    openPath_ = path;
    engine::Files::CreateDirectory(path.parent_path());
    fd_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    return fd_ >= 0;
}

bool JsonLineLog::Append(std::string_view line) {
    std::string whole(line);
    whole += '\n';
    std::lock_guard lock(mutex_);
    const auto path = Path();
    bool ok = OpenFor(path);
    if (ok) {
        std::size_t done = 0;
        while (done < whole.size()) {
            const ssize_t n = ::write(fd_, whole.data() + done, whole.size() - done);
            // A signal interrupted the call before any byte was written, so the same bytes are
            // tried again.
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                ok = false;
                break;
            }
            // A write may take fewer bytes than asked: if 60 of 100 are taken, the next pass sends
            // the other 40.
            done += static_cast<std::size_t>(n);
        }
    }
    if (!ok && !reported_) {
        reported_ = true;
        engine::Debug::LogError("[JsonLineLog] Cannot append to {0}: {1}", path.string(), std::strerror(errno));
    }
    return ok;
}

}  // namespace services
