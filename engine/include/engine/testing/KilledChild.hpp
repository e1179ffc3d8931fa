#pragma once
// A forked writer that tells its parent, number by number through a pipe, what it has done, and is
// killed with SIGKILL at a moment the parent picks: for tests that check nothing the writer said
// it had written is lost. Reports are written whole, so each one read before or after the kill
// was made before it.
//
//   KilledChild child([&](const KilledChild::Report& report) { ...; report(n); ... });
//   while (child.Read(n) && n < 3000) {}
//   ASSERT_TRUE(child.KillAndDrain([&](int n) { last = n; }));
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace engine::testing {

class KilledChild {
public:
    using Report = std::function<void(int)>;

    // Forks and runs `body` in the child, which never comes back from here: it waits for the kill
    // once `body` returns (a child that exits on its own fails KillAndDrain).
    explicit KilledChild(const std::function<void(const Report&)>& body) {
        if (pipe(fds_) != 0) return;
        pid_ = fork();
        if (pid_ != 0) {
            close(fds_[1]);
            fds_[1] = -1;
            return;
        }
        close(fds_[0]);
        const int fd = fds_[1];
        body([fd](int n) {
            if (write(fd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(3);
        });
        pause();
        _exit(0);
    }
    ~KilledChild() {
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (fds_[0] >= 0) close(fds_[0]);
    }
    KilledChild(const KilledChild&) = delete;
    KilledChild& operator=(const KilledChild&) = delete;

    bool started() const { return pid_ > 0; }

    // The next number reported; false once the child has closed its end (it died).
    bool Read(int& n) {
        return fds_[0] >= 0 && read(fds_[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n);
    }

    // Kills the child, hands over every number it reported before it died, and reaps it: a
    // failure when it could not be started or had ended on its own before the kill.
    ::testing::AssertionResult KillAndDrain(const std::function<void(int)>& each) {
        if (!started()) return ::testing::AssertionFailure() << "the child could not be started";
        kill(pid_, SIGKILL);
        int n = 0;
        while (Read(n)) each(n);
        int status = 0;
        if (waitpid(pid_, &status, 0) != pid_) return ::testing::AssertionFailure() << "the child was lost";
        reaped_ = true;
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
            return ::testing::AssertionFailure() << "the child ended on its own: status " << status;
        return ::testing::AssertionSuccess();
    }

private:
    int fds_[2] = {-1, -1};
    pid_t pid_ = -1;
    bool reaped_ = false;
};

}  // namespace engine::testing
