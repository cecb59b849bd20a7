// Runs the built beadline executable the way a user or a script would.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace {

// Both fields keep their defaults when the command could not be started, and exitCode is also -1
// when the process did not exit normally, so a test expecting 0, 1 or 2 fails instead of passing
// by accident.
struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// The arguments are pasted into a shell command as they are, so callers must quote every path
// themselves. Stderr is redirected into stdout because popen hands back only stdout, and the tests
// look for error messages in the same string as normal output.
RunResult Beadline(const std::string& args) {
    const std::string command = std::string("'") + BEADLINE_BINARY + "' " + args + " 2>&1";
    RunResult run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    // Read to the end before pclose: a child with more output than the pipe holds would otherwise
    // block or be cut off. Appending by byte count also keeps zero bytes.
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    // pclose waits for the child and returns a wait status, not an exit code; the code can be
    // taken out of it only after a normal exit.
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Single quotes keep spaces and shell characters in a path literal. The path must not contain a
// single quote itself, which would end the quoting early.
std::string Quoted(const std::filesystem::path& p) {
    return "'" + p.string() + "'";
}

// The option and its value have no space before them, so each caller adds one between this and the
// preceding argument.
const std::string ASSETS = std::string("--assets '") + BEADLINE_SOURCE_ASSETS + "'";

class Cli : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder. Tests within one process share the name, which works because TearDown empties it
        // between them.
        dir = std::filesystem::path(::testing::TempDir()) /
              ("beadline_cli_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The temporary stream is destroyed at the end of its statement, so the text is flushed and
    // the file closed before a command is given the path.
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return dir / name;
    }
    std::filesystem::path dir;
};

TEST_F(Cli, LevelInfoPrintsConfigurationAndSmoothedPaths) {
    const RunResult run = Beadline("level-info Level_1 " + ASSETS);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The output includes stderr, so the parse succeeds only if the JSON is all that was printed;
    // a stray warning would fail here.
    const nlohmann::json info = nlohmann::json::parse(run.output);
    for (const char* key :
         {"speed", "numPaths", "maxSameBalls", "sameBallCoef", "itemConfig", "colorball", "attacks",
          "shooterType", "cannonPosition", "quad", "paths", "score", "pointShield", "IsKhien",
          "SoLuongKhien", "time_min", "time_max", "nodes", "waves"})
        EXPECT_TRUE(info.contains(key)) << key;
    // These two sizes are asserted rather than expected because the loop below indexes nodes by
    // the path index.
    ASSERT_EQ(info["paths"].size(), info["numPaths"].get<std::size_t>());
    ASSERT_EQ(info["nodes"].size(), info["paths"].size());
    for (std::size_t k = 0; k < info["paths"].size(); ++k) {
        const auto& nodes = info["nodes"][k];
        const auto& waypoints = info["paths"][k];
        // Smoothing gives five waypoints per node with two extra nodes' worth added: 2 nodes make
        // (2 + 2) * 5 = 20 waypoints. The last one must be exactly the last node, so the smoothed
        // path still ends where the level says.
        EXPECT_EQ(waypoints.size(), (nodes.size() + 2) * 5);
        EXPECT_EQ(waypoints.back(), nodes.back());
        EXPECT_EQ(nodes[0].size(), 3u);
    }
    EXPECT_EQ(info["waves"].size(), info["attacks"].size());
}

TEST_F(Cli, LevelInfoReadsAFileAndRejectsBrokenOnes) {
    // The first path has 2 nodes and the second 3, which gives the 20 and 25 waypoints expected
    // below. The nodes have only x and y, so the third number must be filled in with 0.
    const auto good = Write("mine.json", R"({"numPaths": 2,
        "paths": [[[0, 0], [1, 0]], [[0, 1], [1, 1], [2, 1]]],
        "attacks": [{"ballFrom": 5, "ballTo": 6, "numHidden": 1},
                    {"listBalls": "1  h 3i2 i1 ni2"}]})");
    const RunResult run = Beadline("level-info " + Quoted(good));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json info = nlohmann::json::parse(run.output);
    EXPECT_EQ(info["paths"][0].size(), 20u);
    EXPECT_EQ(info["paths"][1].size(), 25u);
    EXPECT_EQ(info["nodes"][1][2], nlohmann::json::parse("[2.0, 1.0, 0.0]"));
    EXPECT_EQ(info["waves"][0]["numHidden"], 1);
    EXPECT_EQ(info["waves"][0]["pieces"].size(), 0u);
    // The list is split at single spaces, so the double space after 1 yields an empty piece, which
    // becomes a Generator without ice. The number after i is the ice: i1 is a Generator with ice
    // 1, ni2 an AnyColor with ice 2, and 3i2 is expected as a Generator with ice 2.
    EXPECT_EQ(info["waves"][1]["pieces"], nlohmann::json::parse(R"([
        {"kind": "Sphere1", "ice": 0}, {"kind": "Generator", "ice": 0},
        {"kind": "Hidden", "ice": 0}, {"kind": "Generator", "ice": 2},
        {"kind": "Generator", "ice": 1}, {"kind": "AnyColor", "ice": 2}])"));

    // A single node makes no path. The message must name both the file and the path index, and the
    // exit code is 1, unlike the 2 for a wrong command line.
    const auto bad = Write("bad.json", R"({"paths": [[[0, 0]]]})");
    const RunResult broken = Beadline("level-info " + Quoted(bad));
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_NE(broken.output.find("bad.json: paths[0]: a path needs at least 2 nodes"),
              std::string::npos)
        << broken.output;

    const RunResult missing = Beadline("level-info Level_999 " + ASSETS);
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.output.find("Level_999.json: no level asset named"), std::string::npos);
}

TEST_F(Cli, LevelsCheckShippedAndBrokenFiles) {
    const RunResult shipped = Beadline("levels check " + ASSETS);
    EXPECT_EQ(shipped.exitCode, 0) << shipped.output;
    EXPECT_NE(shipped.output.find("levels checked, all good"), std::string::npos);

    const auto good = Write("good.json", R"({"paths": [[[0, 0], [1, 0]]]})");
    // Two independent mistakes in one file: both must be reported, so the check may not stop at
    // the first. Attacks are counted from 0 in the message but pieces from 1, so 2ix is piece 2 of
    // attacks[0].
    const auto bad = Write("bad.json", R"({"numPaths": 2, "paths": [[[0, 0], [1, 0]]],
        "attacks": [{"listBalls": "1 2ix"}]})");
    const auto syntax = Write("syntax.json", "{\"speed\": }");
    const RunResult run = Beadline("levels check " + Quoted(good) + " " + Quoted(bad) + " " +
                                   Quoted(syntax) + " " + Quoted(dir / "absent.json"));
    EXPECT_EQ(run.exitCode, 1);
    for (const std::string& line :
         {(dir / "bad.json").string() + ": numPaths: is 2 but the level has 1 path",
          (dir / "bad.json").string() + ": attacks[0].listBalls: piece 2 \"2ix\"",
          (dir / "syntax.json").string() + ": invalid JSON",
          (dir / "absent.json").string() + ": cannot read the file",
          std::string("4 levels checked, 3 bad")})
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
    // A good file adds to the total of 4 but is not mentioned by name.
    EXPECT_EQ(run.output.find("good.json"), std::string::npos) << run.output;

    // An assets folder of its own: every Level_<n>.json in it is checked.
    std::filesystem::create_directories(dir / "assets" / "levels");
    // The bad level is reused under a name the folder scan picks up, so finding its numPaths error
    // shows that the file was opened and checked.
    std::filesystem::copy_file(bad, dir / "assets" / "levels" / "Level_5.json");
    const RunResult folder = Beadline("levels check --assets " + Quoted(dir / "assets"));
    EXPECT_EQ(folder.exitCode, 1);
    EXPECT_NE(folder.output.find("Level_5.json: numPaths"), std::string::npos) << folder.output;
}

TEST_F(Cli, LevelsCheckWarningsFailOnlyWhenStrict) {
    const auto hidden = Write("hidden.json", R"({"paths": [[[-2, 3], [0, 3], [2, 3], [2, 3.9],
        [0, 3.9]]], "cannonPosition": [0, -2, 0]})");
    // The same file is run twice: the warning text must appear both times, and only the exit code
    // changes with the flag.
    for (const auto& [flags, exitCode] : {std::pair{"", 0}, {"--strict ", 1}}) {
        const RunResult run = Beadline("levels check " + std::string(flags) + Quoted(hidden));
        EXPECT_EQ(run.exitCode, exitCode) << flags << run.output;
        EXPECT_NE(run.output.find("warning: " + hidden.string() + ": paths[0]: waypoint"),
                  std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find("under the header"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("1 level checked, 1 with warnings"), std::string::npos)
            << run.output;
    }
}

// Files no level can be read from are named with the reason, at once and without a crash: a
// device that never ends, a folder, a file past the size cap, nesting a copy would recurse into.
TEST_F(Cli, LevelToolsRefuseUnreadableAndHostileFiles) {
    // The brackets balance, so this is valid JSON and only the depth limit can refuse it. A parser
    // or copy that recursed once per level could exhaust the stack on 100000 of them.
    const std::string deep = R"({"paths": [[[0, 0], [1, 0]]], "extras": {"boss": )" +
                             std::string(100000, '[') + std::string(100000, ']') + "}}";
    const auto nested = Write("deep.json", deep);
    // 2 << 20 is 2097152 characters, so the file is over 2 MiB, well past the 1 MiB limit.
    const auto huge = Write("huge.json", R"({"quad": ")" + std::string(2 << 20, 'q') + "\"}");
    // 2147483647 is the largest 32-bit int, so adding numBlack to it would overflow; the range
    // check has to come before any such sum.
    const auto wrapping = Write("wrapping.json", R"({"paths": [[[0, 0], [1, 0]]],
        "attacks": [{"ballFrom": 5, "ballTo": 5, "numHidden": 2147483647, "numBlack": 1}]})");
    // Reading /dev/zero to its end would never finish, and the helper has no timeout, so a missing
    // file type check would hang the test here.
    const RunResult run = Beadline("levels check /dev/zero " + Quoted(dir) + " " + Quoted(nested) +
                                   " " + Quoted(huge) + " " + Quoted(wrapping));
    EXPECT_EQ(run.exitCode, 1) << run.output;
    for (const std::string& line :
         {std::string("/dev/zero: cannot read the file: it is not a regular file"),
          dir.string() + ": cannot read the file: it is a folder",
          nested.string() + ": arrays and objects nest more than 32 deep",
          huge.string() + ": cannot read the file: it is larger than 1 MiB",
          wrapping.string() + ": attacks[0].numHidden: must be 0 to 500, found 2147483647",
          std::string("5 levels checked, 5 bad")})
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;

    const RunResult info = Beadline("level-info " + Quoted(nested));
    // The output is shortened in the failure message because it could hold a dump of the very
    // large input.
    EXPECT_EQ(info.exitCode, 1) << info.output.substr(0, 2000);
    EXPECT_NE(info.output.find("nest more than 32 deep"), std::string::npos) << info.output;
}

TEST_F(Cli, BadCommandLinesGetUsage) {
    for (const char* args :
         {"level-info", "level-info Level_1 --frobnicate", "levels", "levels inspect",
          "levels check --verbose", "--frobnicate", "no-such-command"}) {
        const RunResult run = Beadline(args);
        EXPECT_EQ(run.exitCode, 2) << args << "\n" << run.output;
        // Leaving out the first letter matches both "Usage" and "usage".
        EXPECT_NE(run.output.find("sage"), std::string::npos) << args << "\n" << run.output;
    }
    EXPECT_EQ(Beadline("levels check --help").exitCode, 0);
}

TEST_F(Cli, PlayRejectsUnknownOptionsBeforeOpeningAWindow) {
    const RunResult run = Beadline("play --frobnicate " + ASSETS);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("frobnicate"), std::string::npos) << run.output;

    // Numbers of the window's options are finite and bounded, named in the message.
    const struct {
        // NaN compares false with every bound, so a range test must reject it explicitly. The
        // repeated --back-at has a valid value first, which shows that later values are checked
        // too, and the seed's upper bound is 2^64 - 1.
        const char* args;
        const char* message;
    } cases[] = {
        {"--screenshot x.png --after nan",
         "--after: must be a number from 0 to 3600, found \"nan\""},
        {"--screenshot x.png --after 1e308", "--after: must be a number from 0 to 3600"},
        {"--screenshot x.png --back-at 1 --back-at -2",
         "--back-at: must be a number from 0 to 3600"},
        {"--seed -1", "--seed: must be a whole number from 0 to 18446744073709551615"},
    };
    for (const auto& c : cases) {
        const RunResult bad = Beadline(std::string("play ") + c.args + " " + ASSETS);
        EXPECT_EQ(bad.exitCode, 2) << c.args << "\n" << bad.output;
        EXPECT_NE(bad.output.find(c.message), std::string::npos) << c.args << "\n" << bad.output;
    }
}

// The bot plays (and wins) a level on a store whose sound switch the prefs tool set: every effect
// the play makes is in the trace at the volume the device got, and with the switch off none is
// audible.
TEST_F(Cli, TheSoundSwitchSilencesEveryEffectOfAPlay) {
    for (const bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn);
        // Each pass gets its own store, so the setting and the progress of the first play cannot
        // leak into the second.
        const std::filesystem::path data = dir / (soundOn ? "on" : "off");
        std::filesystem::create_directories(data);
        ASSERT_EQ(Beadline("prefs --data-dir " + Quoted(data) + " set sound_enabled " +
                           (soundOn ? "true" : "false"))
                      .exitCode,
                  0);
        const std::filesystem::path trace = data / "trace.jsonl";
        // The fixed seed keeps the two plays comparable, with the stored switch as the intended
        // difference.
        const RunResult run =
            Beadline("autoplay --level Level_1 --seed 2 --continue giveup " + ASSETS +
                     " --data-dir " + Quoted(data) + " --trace " + Quoted(trace));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        std::ifstream lines(trace);
        std::set<std::string> effects;
        int audible = 0;
        for (std::string line; std::getline(lines, line);) {
            const auto event = nlohmann::json::parse(line);
            // Lines for other events are skipped, but each line needs an "event" key because a
            // const JSON object cannot be indexed by a missing one.
            if (event["event"] != "sound") continue;
            effects.insert(event["effect"].get<std::string>());
            audible += event["volume"].get<double>() > 0.0 ? 1 : 0;
        }
        // The effects must be traced in the silent pass as well; otherwise zero audible sounds
        // could simply mean that nothing was played.
        for (const char* effect : {"Shoot", "Hit", "Match", "banhra", "Win"})
            EXPECT_EQ(effects.count(effect), 1u) << effect;
        if (soundOn)
            EXPECT_GT(audible, 50);
        else
            EXPECT_EQ(audible, 0);
    }
}

}  // namespace
