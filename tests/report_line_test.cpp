// Black-box tests: the built program runs as its own process and everything a caller can
// observe is compared exactly.

#include "process_runner.hpp"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <locale.h> // NOLINT(modernize-deprecated-headers): newlocale is POSIX, not in <clocale>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using process_runner::Ending;
using process_runner::ErrorOutput;
using process_runner::Input;
using process_runner::Launch;
using process_runner::Output;
using process_runner::Sigpipe;

// The built program, behind the emulator where the build has one (a cross build).
std::vector<std::string> program()
{
    return {FINAL_VALUE_COMMAND};
}
// A program that does nothing, linked as the built one is, behind the same emulator.
std::vector<std::string> trivial_program()
{
    return {TRIVIAL_PROGRAM_COMMAND};
}
constexpr const char* line = "The final value of A is 6\n";

struct Case {
    std::string name;
    Launch launch;
    std::string out;
    std::string err;
    Ending ending;
    // Locales the case names in its environment. A program that wrongly adopted one would
    // only show it if the locale is installed, so without them the case cannot judge.
    // NOLINTNEXTLINE(readability-redundant-member-init): GCC warns of cases that leave it out
    std::vector<std::string> locales = {};
    // The C library itself may write to standard error before main under this case's
    // environment (glibc 2.41 and later warn of a malformed GLIBC_TUNABLES in every
    // program): the program may write what a program that does nothing writes, and no more.
    bool c_library_may_write = false;
};

// Names the case in test listings in place of a dump of its bytes.
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

Case good(std::string name, Launch launch)
{
    return {std::move(name), std::move(launch), line, "", Ending::exited(0)};
}

Case write_error(std::string name, Launch launch, const std::string& reason)
{
    return {std::move(name), std::move(launch), "", "final-value: write error: " + reason + "\n",
            Ending::exited(1)};
}

Case c_library_may_write(Case c)
{
    c.c_library_may_write = true;
    return c;
}

std::vector<std::string> many_arguments()
{
    constexpr int count = 10000;
    std::vector<std::string> args;
    args.reserve(count);
    for (int i = 0; i < count; ++i) {
        args.push_back("argument-" + std::to_string(i));
    }
    return args;
}

// The suite makes the locales it needs in a folder of its own, named by LOCPATH; a case that
// runs the program under them passes LOCPATH on.
const char* const locale_path = std::getenv("LOCPATH");

Case in_locales(Case c, std::vector<std::string> locales)
{
    c.locales = std::move(locales);
    if (locale_path != nullptr && c.launch.environment) {
        auto environment = *c.launch.environment;
        environment.push_back(std::string("LOCPATH=") + locale_path);
        c.launch = c.launch.with_environment(environment);
    }
    return c;
}

bool locale_installed(const std::string& name)
{
    // Where the suite made them, a locale is a folder of LOCPATH's. newlocale would tell as
    // well, but with LOCPATH set glibc leaks the path list it splits it into, and the
    // sanitizer build's LeakSanitizer fails the case for it.
    if (locale_path != nullptr) {
        return std::filesystem::exists(std::filesystem::path(locale_path) / name / "LC_CTYPE");
    }
    locale_t locale = newlocale(LC_ALL_MASK, name.c_str(), nullptr);
    if (locale == nullptr) {
        return false;
    }
    freelocale(locale);
    return true;
}

constexpr std::size_t long_argument_size = (128 * 1024) - 1;

// Malformed (a name inside a value, empty names and values) and longer than the page that
// glibc's start-up parses it into: old and static glibcs have crashed on such a value
// before main.
std::string malformed_overlong_tunables()
{
    constexpr std::size_t filler = 5000;
    return "GLIBC_TUNABLES=glibc.malloc.mxfast=glibc.malloc.mxfast=" + std::string(filler, 'A') +
           ":glibc.malloc.mxfast=glibc.malloc.mxfast=:=:x=y=z:";
}

std::vector<Case> all_cases()
{
    // Every case is a plain run with one or two things changed.
    const Launch plain;
    return {
        // Where the line goes.
        good("StdoutPipe", plain),
        good("StdoutRegularFile", plain.with_output(Output::RegularFile)),
        good("StdoutTerminal", plain.with_output(Output::Terminal)),

        // Arguments are ignored, whatever they are.
        good("OptionHelp", plain.with_args({"--help"})),
        good("OptionVersion", plain.with_args({"--version"})),
        good("ShortOptionsAndDashes", plain.with_args({"-x", "-", "--", "-n", "5"})),
        good("EmptyStrings", plain.with_args({"", ""})),
        good("NonUtf8Bytes", plain.with_args({"\xff\xfe", "\xc3\x28", "\x80"})),
        // Just under the kernel's limit on one argument, MAX_ARG_STRLEN (128 KiB).
        good("VeryLongArgument", plain.with_args({std::string(long_argument_size, 'a')})),
        good("VeryManyArguments", plain.with_args(many_arguments())),

        // The environment is not read: no variables at all, or a non-classic locale.
        good("EmptyEnvironment", plain.with_environment({})),
        in_locales(
            good("LcAllGerman", plain.with_environment({"LC_ALL=de_DE.UTF-8", "LANG=de_DE.UTF-8"})),
            {"de_DE.UTF-8"}),
        in_locales(good("LangFrenchNumericArabic",
                        plain.with_environment({"LANG=fr_FR.UTF-8", "LC_NUMERIC=ar_EG.UTF-8"})),
                   {"fr_FR.UTF-8", "ar_EG.UTF-8"}),
        good("LcAllCUtf8", plain.with_environment({"LC_ALL=C.UTF-8"})),
        // glibc's own variables, read before main, change nothing either.
        good("GlibcVariables",
             plain.with_environment({"LD_LIBRARY_PATH=/nonexistent", "LD_BIND_NOW=1",
                                     "MALLOC_CHECK_=3", "MALLOC_PERTURB_=165",
                                     "GCONV_PATH=/nonexistent", "LOCPATH=/nonexistent",
                                     "TZ=Nowhere/Nothing", "GLIBC_TUNABLES=glibc.malloc.check=3"})),
        c_library_may_write(good("GlibcTunablesMalformedOverlong",
                                 plain.with_environment({malformed_overlong_tunables()}))),
        // A program that took up the environment's locale would give the reason translated.
        in_locales(
            write_error("StdoutDevFullGerman",
                        plain.with_output(Output::DevFull).with_environment({"LC_ALL=de_DE.UTF-8"}),
                        "No space left on device"),
            {"de_DE.UTF-8"}),
        in_locales(
            write_error("StdoutClosedFrench",
                        plain.with_output(Output::Closed).with_environment({"LANG=fr_FR.UTF-8"}),
                        "Bad file descriptor"),
            {"fr_FR.UTF-8"}),

        // Standard input is never read.
        good("StdinClosed", plain.with_input(Input::Closed)),
        good("StdinUnreadData", plain.with_input(Input::UnreadData)),

        // A line that cannot be written is a failure, said once on standard error.
        write_error("StdoutClosed", plain.with_output(Output::Closed), "Bad file descriptor"),
        write_error("StdoutDevFull", plain.with_output(Output::DevFull), "No space left on device"),
        write_error("StdoutHungUpTerminal", plain.with_output(Output::HungUpTerminal),
                    "Input/output error"),
        write_error("BrokenPipeSigpipeIgnored",
                    plain.with_output(Output::BrokenPipe).with_sigpipe(Sigpipe::Ignored),
                    "Broken pipe"),
        // A reader that went away ends the program through the default action, silently.
        {"BrokenPipeSigpipeDefault", plain.with_output(Output::BrokenPipe), "", "",
         Ending::signalled(SIGPIPE)},
        // With nowhere to say it, the failure still shows in the status.
        {"StdoutAndStderrClosed",
         plain.with_output(Output::Closed).with_error_output(ErrorOutput::Closed), "", "",
         Ending::exited(1)},

        // A good run writes nothing to standard error, so its state does not matter.
        good("StderrClosed", plain.with_error_output(ErrorOutput::Closed)),
    };
}

// What a program that does nothing writes to standard error under LAUNCH. It must write
// nothing else and exit 0, or it is no measure of the C library alone.
std::string c_library_err(const Launch& launch)
{
    const auto baseline = process_runner::run(trivial_program(), launch);
    EXPECT_EQ(baseline.out, "");
    EXPECT_EQ(baseline.ending, Ending::exited(0));
    return baseline.err;
}

std::string expected_err(const Case& c)
{
    return c.c_library_may_write ? c_library_err(c.launch) + c.err : c.err;
}

class ReportLine : public testing::TestWithParam<Case> {
protected:
    // A case that needs what this machine lacks (a pseudo-terminal in a plain chroot)
    // cannot be tried here.
    void SetUp() override
    {
        if (const auto lack = process_runner::unavailable(GetParam().launch)) {
            GTEST_SKIP() << *lack;
        }
    }
};

TEST_P(ReportLine, OutputErrorAndEndingAreExact)
{
    const Case& c = GetParam();
    for (const auto& locale : c.locales) {
        if (!locale_installed(locale)) {
            GTEST_SKIP() << locale
                         << " is not in LOCPATH=" << (locale_path != nullptr ? locale_path : "")
                         << ": the locales test makes it, from the locale sources of Debian's "
                            "locales package";
        }
    }
    const auto outcome = process_runner::run(program(), c.launch);
    EXPECT_EQ(outcome.out, c.out);
    EXPECT_EQ(outcome.err, expected_err(c));
    EXPECT_EQ(outcome.ending, c.ending);
    if (c.launch.input == Input::UnreadData) {
        EXPECT_EQ(outcome.input_left, process_runner::unread_input);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReportLine, testing::ValuesIn(all_cases()),
                         [](const testing::TestParamInfo<Case>& p) { return p.param.name; });

} // namespace
