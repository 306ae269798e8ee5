// Runs a program as a separate process under a chosen set-up and records everything it did
// that a caller can see: its bytes on standard output and standard error and how it ended.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace process_runner {

enum class Input {
    DevNull,    // /dev/null
    Closed,     // descriptor 0 not open
    UnreadData, // a pipe holding data, its write end closed
};

enum class Output {
    Pipe,           // captured through a pipe
    RegularFile,    // captured through an unlinked temporary file
    Terminal,       // captured through a pseudo-terminal in raw mode
    HungUpTerminal, // a pseudo-terminal whose main side is already closed: writes fail, EIO
    Closed,         // descriptor 1 not open
    DevFull,        // /dev/full: every write fails with ENOSPC
    BrokenPipe,     // a pipe whose read end is already closed
};

enum class ErrorOutput {
    Pipe,   // captured through a pipe
    Closed, // descriptor 2 not open
};

enum class Sigpipe { Default, Ignored };

struct Launch {
    std::vector<std::string> args; // after argv[0]
    // Unset: the caller's own environment is passed on.
    std::optional<std::vector<std::string>> environment;
    Input input = Input::DevNull;
    Output output = Output::Pipe;
    ErrorOutput error_output = ErrorOutput::Pipe;
    Sigpipe sigpipe = Sigpipe::Default;

    // Each returns a copy with one thing changed, so a case reads as what sets it apart.
    [[nodiscard]] Launch with_args(std::vector<std::string> value) const
    {
        return with(&Launch::args, std::move(value));
    }
    [[nodiscard]] Launch with_environment(std::vector<std::string> value) const
    {
        return with(&Launch::environment, std::optional(std::move(value)));
    }
    [[nodiscard]] Launch with_input(Input value) const { return with(&Launch::input, value); }
    [[nodiscard]] Launch with_output(Output value) const { return with(&Launch::output, value); }
    [[nodiscard]] Launch with_error_output(ErrorOutput value) const
    {
        return with(&Launch::error_output, value);
    }
    [[nodiscard]] Launch with_sigpipe(Sigpipe value) const { return with(&Launch::sigpipe, value); }

private:
    // A pointer to one of the fields; spelt as an alias, which every clang-format lays out alike.
    template <typename Field> using Member = Field Launch::*;
    template <typename Field> [[nodiscard]] Launch with(Member<Field> field, Field value) const
    {
        Launch changed = *this;
        changed.*field = std::move(value);
        return changed;
    }
};

struct Ending {
    enum class Kind { Exited, Signalled };
    Kind kind;
    int value; // exit status or signal number

    static Ending exited(int status) { return {Kind::Exited, status}; }
    static Ending signalled(int signal) { return {Kind::Signalled, signal}; }

    friend bool operator==(const Ending&, const Ending&) = default;
};

// Lets GoogleTest print an Ending readably in a failure message.
void PrintTo(const Ending& ending, std::ostream* out);

struct Outcome {
    std::string out;        // empty unless the output is captured
    std::string err;        // empty unless the error output is captured
    std::string input_left; // with Input::UnreadData, what the program left in the pipe
    Ending ending;
};

// The data that Input::UnreadData puts in the pipe.
inline constexpr std::string_view unread_input = "input the program must leave alone\n";

// Why this machine cannot give what `launch` asks for, such as a pseudo-terminal in a
// chroot without /dev/pts, or a closed standard output under LD_PRELOAD; nothing if it can.
std::optional<std::string> unavailable(const Launch& launch);

// Runs the program that `command` starts: command[0], which is also its argv[0], with the
// rest of `command` and then the launch's arguments after it. command[0] is a path; no
// PATH search is made. Throws std::system_error if the process cannot be set up or watched.
Outcome run(const std::vector<std::string>& command, const Launch& launch);

} // namespace process_runner
