#include "process_runner.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace process_runner {

void PrintTo(const Ending& ending, std::ostream* out)
{
    *out << (ending.kind == Ending::Kind::Exited ? "exit status " : "signal ") << ending.value;
}

namespace {

// What the child exits with when it cannot become the program, as a shell would.
constexpr int exit_setup_failed = 126;
constexpr int exit_exec_failed = 127;

constexpr std::size_t buffer_size = 4096;

[[noreturn]] void fail(const char* what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

// Owns one descriptor. Every descriptor made here is close-on-exec and above 2, so the
// child's stdio slots are set only by the dup2 calls that mean to set them, even when
// the test process itself was started with one of 0, 1 or 2 closed.
class Fd {
public:
    Fd() = default;
    // `fd` is what the call named by `what` returned.
    Fd(int fd, const char* what) : fd_(fd)
    {
        if (fd_ < 0) {
            fail(what);
        }
        if (fd_ <= STDERR_FILENO) {
            const int moved = fcntl(fd_, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
            ::close(fd_);
            fd_ = moved;
            if (fd_ < 0) {
                fail("fcntl(F_DUPFD_CLOEXEC)");
            }
        }
    }
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd& operator=(Fd&& other) noexcept
    {
        std::swap(fd_, other.fd_);
        return *this;
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { reset(); }

    [[nodiscard]] int get() const { return fd_; }
    [[nodiscard]] bool valid() const { return fd_ >= 0; }
    void reset()
    {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }

private:
    int fd_ = -1;
};

struct Pipe {
    Fd read;
    Fd write;
};

Pipe make_pipe()
{
    std::array<int, 2> ends{};
    if (pipe2(ends.data(), O_CLOEXEC) != 0) {
        fail("pipe2");
    }
    return {Fd(ends[0], "pipe2"), Fd(ends[1], "pipe2")};
}

void write_all(int fd, std::string_view data)
{
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail("write");
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
}

// What a machine without a devpts file system (a plain chroot) fails with: the machine's
// lack, not a fault in the program under test.
class Unavailable : public std::system_error {
public:
    using std::system_error::system_error;
};

[[noreturn]] void no_pseudo_terminal(const char* what)
{
    throw Unavailable(errno, std::generic_category(),
                      std::string("no pseudo-terminal to run the program on (is /dev/pts "
                                  "mounted?): ") +
                          what);
}

Fd open_pseudo_terminal(Fd& subsidiary)
{
    const int main_fd = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (main_fd < 0) {
        no_pseudo_terminal("posix_openpt");
    }
    Fd main_side(main_fd, "posix_openpt");
    if (grantpt(main_side.get()) != 0 || unlockpt(main_side.get()) != 0) {
        no_pseudo_terminal("grantpt/unlockpt");
    }
    std::array<char, buffer_size> name{};
    if (ptsname_r(main_side.get(), name.data(), name.size()) != 0) {
        no_pseudo_terminal("ptsname_r");
    }
    const int subsidiary_fd = ::open(name.data(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (subsidiary_fd < 0) {
        no_pseudo_terminal("open(pseudo-terminal)");
    }
    subsidiary = Fd(subsidiary_fd, "open(pseudo-terminal)");
    // Raw mode: the capture holds the program's own bytes, with no "\n" to "\r\n" mapping.
    termios mode{};
    if (tcgetattr(subsidiary.get(), &mode) != 0) {
        fail("tcgetattr");
    }
    cfmakeraw(&mode);
    if (tcsetattr(subsidiary.get(), TCSANOW, &mode) != 0) {
        fail("tcsetattr");
    }
    return main_side;
}

// Appends what one read gives to `into`; false once the source has reached its end. A
// pseudo-terminal reports its end as EIO once the child is gone.
bool read_some(int fd, std::string& into)
{
    std::array<char, buffer_size> buffer{};
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n > 0) {
            into.append(buffer.data(), static_cast<std::size_t>(n));
            return true;
        }
        if (n == 0 || errno == EIO) {
            return false;
        }
        if (errno != EINTR) {
            fail("read");
        }
    }
}

std::string read_to_end(int fd)
{
    std::string data;
    while (read_some(fd, data)) {
    }
    return data;
}

struct Capture {
    int fd; // negative: nothing to read
    std::string* into;
};

// Reads both captures together until each reaches its end, so neither pipe can fill up
// and stall the child.
void drain(Capture first, Capture second)
{
    std::array<pollfd, 2> polls{{{first.fd, POLLIN, 0}, {second.fd, POLLIN, 0}}};
    const std::array<std::string*, 2> into{first.into, second.into};
    while (polls[0].fd >= 0 || polls[1].fd >= 0) {
        if (poll(polls.data(), polls.size(), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail("poll");
        }
        for (std::size_t i = 0; i < polls.size(); ++i) {
            if (polls.at(i).fd >= 0 && polls.at(i).revents != 0 &&
                !read_some(polls.at(i).fd, *into.at(i))) {
                polls.at(i).fd = -1;
            }
        }
    }
}

Ending wait_for(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            fail("waitpid");
        }
    }
    if (WIFEXITED(status)) {
        return Ending::exited(WEXITSTATUS(status));
    }
    return Ending::signalled(WTERMSIG(status));
}

std::vector<char*> pointers_to(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    pointers.reserve(strings.size() + 1);
    for (auto& s : strings) {
        pointers.push_back(s.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// In the child, between fork and exec: only async-signal-safe calls.
void place(const Fd& source, int target)
{
    if (!source.valid()) {
        ::close(target);
    } else if (dup2(source.get(), target) < 0) {
        _exit(exit_setup_failed);
    }
}

// Whether the program starts with LD_PRELOAD set. A preloaded library runs before main and
// may open a file, which takes the lowest free descriptor: a closed 1. libfaketime
// (reprotest's time variation) keeps its shared memory there, and the line goes into it.
bool preloads(const Launch& launch)
{
    if (!launch.environment) {
        return std::getenv("LD_PRELOAD") != nullptr;
    }
    return std::any_of(
        launch.environment->begin(), launch.environment->end(),
        [](const std::string& variable) { return variable.rfind("LD_PRELOAD=", 0) == 0; });
}

} // namespace

std::optional<std::string> unavailable(const Launch& launch)
{
    if (launch.output == Output::Closed && preloads(launch)) {
        return "LD_PRELOAD is set: a preloaded library may open a file onto the closed "
               "standard output, where the line would then be written";
    }
    if (launch.output != Output::Terminal && launch.output != Output::HungUpTerminal) {
        return std::nullopt;
    }
    try {
        Fd subsidiary;
        open_pseudo_terminal(subsidiary);
    } catch (const Unavailable& lack) {
        return lack.what();
    }
    return std::nullopt;
}

Outcome run(const std::vector<std::string>& command, const Launch& launch)
{
    std::vector<std::string> argv_strings{command};
    argv_strings.insert(argv_strings.end(), launch.args.begin(), launch.args.end());
    std::vector<char*> argv = pointers_to(argv_strings);
    std::vector<std::string> env_strings = launch.environment.value_or(std::vector<std::string>{});
    std::vector<char*> env_pointers = pointers_to(env_strings);
    char** envp = launch.environment ? env_pointers.data() : environ;

    // Child-side descriptors; an invalid one means "closed in the child".
    Fd child_in;
    Fd child_out;
    Fd child_err;
    // Parent-side ends.
    Fd input_watch;
    Fd out_capture;
    Fd err_capture;
    Fd out_file;

    switch (launch.input) {
    case Input::DevNull:
        child_in = Fd(::open("/dev/null", O_RDONLY | O_CLOEXEC), "open(/dev/null)");
        break;
    case Input::Closed:
        break;
    case Input::UnreadData: {
        Pipe p = make_pipe();
        write_all(p.write.get(), unread_input);
        child_in = Fd(fcntl(p.read.get(), F_DUPFD_CLOEXEC, STDERR_FILENO + 1), "fcntl(F_DUPFD)");
        input_watch = std::move(p.read);
        break;
    }
    }

    switch (launch.output) {
    case Output::Pipe: {
        Pipe p = make_pipe();
        out_capture = std::move(p.read);
        child_out = std::move(p.write);
        break;
    }
    case Output::RegularFile: {
        std::string path = "/tmp/final-value-test-XXXXXX";
        out_file = Fd(mkostemp(path.data(), O_CLOEXEC), "mkostemp");
        ::unlink(path.c_str());
        child_out = Fd(fcntl(out_file.get(), F_DUPFD_CLOEXEC, STDERR_FILENO + 1), "fcntl(F_DUPFD)");
        break;
    }
    case Output::Terminal:
        out_capture = open_pseudo_terminal(child_out);
        break;
    case Output::HungUpTerminal: {
        Fd main_side = open_pseudo_terminal(child_out);
        break; // the main side closes here, before the child exists
    }
    case Output::Closed:
        break;
    case Output::DevFull:
        child_out = Fd(::open("/dev/full", O_WRONLY | O_CLOEXEC), "open(/dev/full)");
        break;
    case Output::BrokenPipe: {
        Pipe p = make_pipe();
        child_out = std::move(p.write);
        break; // the read end closes here, before the child exists
    }
    }

    if (launch.error_output == ErrorOutput::Pipe) {
        Pipe p = make_pipe();
        err_capture = std::move(p.read);
        child_err = std::move(p.write);
    }

    const pid_t pid = fork();
    if (pid < 0) {
        fail("fork");
    }
    if (pid == 0) {
        sigset_t none;
        sigemptyset(&none);
        if (sigprocmask(SIG_SETMASK, &none, nullptr) != 0 ||
            signal(SIGPIPE, launch.sigpipe == Sigpipe::Ignored ? SIG_IGN : SIG_DFL) == SIG_ERR) {
            _exit(exit_setup_failed);
        }
        place(child_in, STDIN_FILENO);
        place(child_out, STDOUT_FILENO);
        place(child_err, STDERR_FILENO);
        execve(argv_strings.front().c_str(), argv.data(), envp);
        _exit(exit_exec_failed);
    }

    // Only the child may hold the write ends, or the captures would never reach their end.
    child_in.reset();
    child_out.reset();
    child_err.reset();

    Outcome outcome{{}, {}, {}, Ending::exited(-1)};
    drain({out_capture.get(), &outcome.out}, {err_capture.get(), &outcome.err});
    outcome.ending = wait_for(pid);

    if (out_file.valid()) {
        if (lseek(out_file.get(), 0, SEEK_SET) < 0) {
            fail("lseek");
        }
        outcome.out = read_to_end(out_file.get());
    }
    if (input_watch.valid()) {
        // The write end closed before the child started and the child has gone, so this
        // reads what is left and then meets the end.
        outcome.input_left = read_to_end(input_watch.get());
    }
    return outcome;
}

} // namespace process_runner
