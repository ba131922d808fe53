/*
 * Runs the built game as a separate process and judges it from outside, by its exit status, its
 * standard error and the files it leaves. Most tests go through one helper that starts the
 * program, waits for it to end and returns the status and error text; the test that kills a run
 * starts its own process, because it must act while the game is going. Each test works in a
 * temporary folder and passes a data folder inside it where it needs one, so saves don't carry
 * over between tests. Fixed time steps make frame counts stand for known game times.
 */
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "AppTestKit.h"
#include "engine/input/InputScript.h"

// POSIX leaves the declaration of this variable to the program that uses it.
extern char** environ;

namespace Kestrune::Engine {
namespace {

using namespace AppTesting;

struct ProgramRun {
  // Stays -1 when the program could not be started or was ended by a signal, which no normal exit
  // status equals.
  int status = -1;
  std::string err;
};

// Runs the built program without a shell, its standard error kept in a file.
ProgramRun runProgram(const TempDir& dir, std::vector<std::string> args) {
  args.insert(args.begin(), KESTRUNE_PATH);
  std::vector<char*> argv;
  // The pointers refer into the strings of args, so args must not change between here and the
  // spawn. It is taken by value because argv needs writable characters.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string errFile = (dir / "stderr.txt").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // O_TRUNC matters because several runs may share one folder: each starts with an empty file and
  // can't be credited with an earlier run's message.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  ProgramRun run;
  // The path is used as given, without a search through PATH, and the child inherits this
  // process's environment.
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int raw = 0;
    // Waiting also makes sure the error file is complete before it is read below.
    waitpid(pid, &raw, 0);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  std::ostringstream err;
  // Inserting an empty file sets the stream's fail bit, but str() still returns the empty text.
  err << std::ifstream(errFile).rdbuf();
  run.err = err.str();
  return run;
}

TEST(ProgramTest, RunsHeadlessAndWritesTheLastFrame) {
  TempDir dir;
  for (const bool named : {true, false}) {
    const std::string shot = (dir / (named ? "named.png" : "default.png")).string();
    // Long enough for the SDK's start-up splash to have ended (1.5 s).
    std::vector<std::string> args{"--headless", "--frames", "120", "--fixed-dt", "0.02",
                                  "--data-dir", (dir / "data").string(), "--screenshot", shot};
    if (named) args.insert(args.end(), {"--scene", "EngineDemo"});
    const ProgramRun run = runProgram(dir, args);
    // Asserted with the error text first, so a failed run shows its own message instead of a
    // missing picture.
    ASSERT_EQ(run.status, 0) << run.err;
    const Image image = LoadPng(shot);
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);
    // The demo's pastel background; without --scene the game's own start-up draws (the road tests follow it).
    if (named) {
      EXPECT_TRUE(ColorNear(image.PixelColor(4, 480), {0.99f, 0.93f, 0.89f, 1.0f})) << shot;
    }
  }
}

TEST(ProgramTest, FailsWithAMessageOnAnUnknownSceneOrOption) {
  TempDir dir;
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"--headless", "--frames", "1", "--scene", "NoSuchToy"}, "unknown scene \"NoSuchToy\""},
      {{"--headless", "--scene", "NoSuchToy", "--input", "road.input"}, "unknown scene \"NoSuchToy\""},
      {{"--headless", "--screenshot-at", "zero:x.png"}, "--screenshot-at needs FRAME:FILE"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = runProgram(dir, c.args);
    // A program that failed to start would pass this check with -1, so the message is what shows
    // that the options were read.
    EXPECT_NE(run.status, 0) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

// The WAV a fixed-step run writes: 16-bit stereo at 48 kHz, its header's sizes filled in, one frame of
// sound per game frame.
TEST(ProgramTest, AudioOutWritesAWavInStepWithTheFrames) {
  TempDir dir;
  const std::string wav = (dir / "out.wav").string();
  const ProgramRun run = runProgram(dir, {"--headless", "--frames", "30", "--fixed-dt", "0.02", "--scene",
                                          "EngineDemo", "--data-dir", (dir / "data").string(), "--audio-out", wav});
  ASSERT_EQ(run.status, 0) << run.err;
  std::ifstream in(wav, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // 44 bytes is the size of the header, which keeps the fixed offsets below within the string.
  ASSERT_GE(bytes.size(), 44u);
  const auto u32 = [&](size_t at) {
    uint32_t v = 0;
    // WAV numbers are little-endian, so the highest byte is taken first and shifted up. The cast
    // to uint8_t keeps bytes above 127 from being sign-extended.
    for (int i = 3; i >= 0; --i) v = v << 8 | uint8_t(bytes[at + size_t(i)]);
    return v;
  };
  const auto u16 = [&](size_t at) { return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8; };
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(u16(20), 1u);  // PCM
  EXPECT_EQ(u16(22), 2u);
  EXPECT_EQ(u32(24), 48000u);
  EXPECT_EQ(u16(34), 16u);
  EXPECT_EQ(bytes.substr(36, 4), "data");
  EXPECT_EQ(u32(40), 30u * 960u * 4u);  // 0.02 s is 960 frames of 4 bytes
  // The RIFF size leaves out the first 8 bytes of the file, so it is the data plus 44 - 8 = 36.
  EXPECT_EQ(u32(4), u32(40) + 36u);
  EXPECT_EQ(bytes.size(), 44u + u32(40));
}

TEST(ProgramTest, AnUnwritableAudioOutOrRecordingIsOneErrorBeforeTheGameStarts) {
  TempDir dir;
  // The folder "missing" is never created, so neither output can be opened.
  const std::string file = (dir / "missing" / "out").string();
  const std::pair<const char*, std::string> cases[] = {
      {"--audio-out", "cannot write the audio file \"" + file + "\""},
      {"--record", "cannot write the input recording \"" + file + "\""},
  };
  for (const auto& [option, said] : cases) {
    const ProgramRun run = runProgram(dir, {"--headless", "--frames", "5", "--data-dir", (dir / "data").string(),
                                            option, file});
    EXPECT_EQ(run.status, 2) << option;
    EXPECT_NE(run.err.find(said), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("[Window]"), std::string::npos) << "the game started: " << run.err;
  }
}

// A session recorded in a toy that reads every kind of input (balls dragged by one or two fingers, rolled
// by the arrow keys and a tilt) replays to the same pictures, with the seed the recording picked itself.
// The input starts once the loading screen in front of the toy is gone.
TEST(ProgramTest, ARecordedSessionReplaysToTheSamePictures) {
  TempDir dir;
  const std::filesystem::path script = dir.Write("session.input",
                                                 "frames 110\n"
                                                 "tap 540 900\n"
                                                 "frames 5\n"
                                                 "drag 300 1300 800 700 0.4\n"
                                                 "frames 10\n"
                                                 "finger 1 down 400 1000; finger 2 down 700 1000\n"
                                                 "finger 1 move 300 1200 0.3; finger 2 move 800 800 0.3\n"
                                                 "finger 1 up; finger 2 up\n"
                                                 "key Left 0.5\n"
                                                 "tilt 0.6 -0.4 0.5\n"
                                                 "frames 30\n"
                                                 "shake\n");
  const std::string recording = (dir / "session.recorded").string();
  const auto play = [&](const std::string& name, std::vector<std::string> extra) {
    std::vector<std::string> args{"--headless", "--scene", "TiltBalls", "--fixed-dt", "0.016667", "--frames", "300",
                                  "--data-dir", (dir / name).string()};
    // Three moments are compared, so a replay that drifts and then ends in a similar picture is
    // still caught.
    for (const char* frame : {"170", "240", "300"})
      args.insert(args.end(), {"--screenshot-at", std::string(frame) + ":" + (dir / (name + frame + ".png")).string()});
    args.insert(args.end(), extra.begin(), extra.end());
    const ProgramRun run = runProgram(dir, args);
    EXPECT_EQ(run.status, 0) << run.err;
  };
  play("recorded", {"--input", script.string(), "--record", recording});
  std::ostringstream text;
  text << std::ifstream(recording).rdbuf();
  const size_t seedAt = text.str().find("--seed ");
  ASSERT_NE(seedAt, std::string::npos) << text.str();
  // "--seed " is 7 characters long, and the value runs to the next space or line end: for "--seed
  // 42" the start is seedAt + 7 and the length 2.
  const std::string seed = text.str().substr(seedAt + 7, text.str().find_first_of(" \n", seedAt + 7) - seedAt - 7);
  play("replayed", {"--input", recording, "--seed", seed});
  for (const char* frame : {"170", "240", "300"}) {
    SCOPED_TRACE(frame);
    const Image recorded = LoadPng(dir / (std::string("recorded") + frame + ".png"));
    const Image replayed = LoadPng(dir / (std::string("replayed") + frame + ".png"));
    // Two unreadable files would both give empty images and compare as equal; the width rules that
    // out.
    ASSERT_EQ(recorded.width, 540);
    EXPECT_TRUE(recorded.pixels == replayed.pixels);
  }
  // If nothing moved, the comparisons above would hold for any replay, so the first and last
  // pictures have to differ.
  EXPECT_FALSE(LoadPng(dir / "recorded170.png").pixels == LoadPng(dir / "recorded300.png").pixels)
      << "the balls moved";
}

// A road to a toy or card that is not there ends, saying so, instead of playing on; a scene that does not
// exist is refused before the script starts.
TEST(ProgramTest, AScriptWaitingForAMissingElementEndsWithAnError) {
  TempDir dir;
  const std::filesystem::path script = dir.Write("road.input", "wait 0.5\ntap @Level1099\nwait 100\n");
  // No frame limit is given, so the run has to be ended by the script's error. At 0.1 s per frame
  // the 10 s of waiting take about 100 frames, and the last "wait 100" would show up as a much
  // longer run if the script carried on.
  const ProgramRun run = runProgram(dir, {"--headless", "--scene", "EngineDemo", "--fixed-dt", "0.1", "--data-dir",
                                          (dir / "data").string(), "--input", script.string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("input script line 2: no element Level1099 on screen after 10 s; the script stops here"),
            std::string::npos)
      << run.err;
}

// A recording is written as it goes: a run killed in the middle leaves a script of what it did.
TEST(ProgramTest, ARecordingOfAKilledRunKeepsWhatWasRecorded) {
  TempDir dir;
  // The long wait at the end keeps the game alive after the drag, so that it can be killed while
  // still running.
  const std::filesystem::path script = dir.Write("long.input", "tap 540 960\nframes 2\ndrag 100 100 900 900 0.1\nwait 600\n");
  const std::filesystem::path recording = dir / "killed.recorded";
  // Started here by hand because runProgram returns only after the program has ended.
  std::vector<std::string> args{KESTRUNE_PATH, "--headless", "--scene", "EngineDemo", "--data-dir",
                                (dir / "data").string(), "--input", script.string(), "--record", recording.string()};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  // The drag's end is in the file within a second of it, while the run goes on.
  std::string text;
  // Polls every 50 ms for up to 60 s. The text searched for spans two lines, so the final move and
  // the start of the release must both have reached the file.
  for (int i = 0; i < 1200 && text.find("move 900 900\nup") == std::string::npos; ++i) {
    usleep(50'000);
    // The file is read from the start on each pass, since it grows while the game runs.
    std::ostringstream read;
    read << std::ifstream(recording).rdbuf();
    text = read.str();
  }
  // SIGKILL can't be caught, so no shutdown code gets a chance to write the rest of the recording.
  kill(pid, SIGKILL);
  int raw = 0;
  waitpid(pid, &raw, 0);
  // Had the game already exited by itself, the wait would report that exit instead of a signal.
  EXPECT_TRUE(WIFSIGNALED(raw)) << "the run was still going";
  EXPECT_NE(text.find("down 540 960\n"), std::string::npos) << text;
  EXPECT_NE(text.find("move 900 900\nup"), std::string::npos) << text;
  // What is left must also load as a script, not just contain the expected lines.
  const InputScriptParse parsed = LoadInputScript(recording);
  EXPECT_EQ(parsed.error, "");
}

TEST(ProgramTest, AnUnusableKeyStopsTheGameWithAnErrorAndLeavesTheSavesAlone) {
  struct Case {
    const char* name;
    const char* keyFile;  // the data folder's AESKey, which replaces the shipped one
    const char* said;
  };
  const Case cases[] = {
      {"no key line", "iv=0123456789abcdef\n", "has no 'key' line"},
      {"a key of the wrong length", "key=short\niv=0123456789abcdef\n", "has a key of 5 bytes"},
      {"an iv of the wrong length", "key=0123456789abcdef\niv=abc\n", "has an iv of 3 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Created inside the loop, so each case starts with an empty folder and no key or save from
    // the one before.
    TempDir dir;
    // Write doesn't create folders, so this one has to exist before the two files go in.
    std::filesystem::create_directories(dir / "data");
    dir.Write("data/AESKey", c.keyFile);
    // Plain text stands in for a save; if the game went on and wrote its progress, the text would
    // no longer match at the end.
    dir.Write("data/AllModInfo", "the player's progress");
    const ProgramRun run = runProgram(dir, {"--headless", "--frames", "60", "--data-dir", (dir / "data").string()});
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    // The message must also name the file at fault, by its full path in the data folder.
    EXPECT_NE(run.err.find((dir / "data" / "AESKey").string()), std::string::npos) << run.err;
    std::ostringstream save;
    save << std::ifstream(dir / "data" / "AllModInfo").rdbuf();
    EXPECT_EQ(save.str(), "the player's progress");
  }
}

TEST(ProgramTest, AnUnknownLanguageAndAMissingRemoteConfigurationAreSaidPlainly) {
  TempDir dir;
  const ProgramRun run = runProgram(dir, {"--headless", "--frames", "30", "--fixed-dt", "0.02", "--scene", "EngineDemo",
                                          "--lang", "xx", "--remote-config", (dir / "nowhere.json").string(),
                                          "--data-dir", (dir / "data").string()});
  // Neither problem is fatal: the run plays its 30 frames, ends normally and only reports them.
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("unknown language 'xx', using English; the game speaks en, zh-Hans and zh-Hant"),
            std::string::npos) << run.err;
  EXPECT_NE(run.err.find("nowhere.json is missing"), std::string::npos) << run.err;
}

TEST(ProgramTest, AnAssetFolderWithoutTheGamesAssetsIsOneClearError) {
  TempDir dir;
  // The folder exists but is empty, so the check has to look at its contents and not just at the
  // path.
  std::filesystem::create_directories(dir / "empty");
  const ProgramRun run = runProgram(dir, {"--headless", "--frames", "30", "--assets", (dir / "empty").string(),
                                          "--data-dir", (dir / "data").string()});
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.err.find("no game assets in " + (dir / "empty").string()), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("not found"), std::string::npos) << "one line, not one per missing file:\n" << run.err;
}

}  // namespace
}  // namespace Kestrune::Engine
