// The desktop speaker against a real speech-dispatcher started for the test, whose
// output module writes down each message and its language instead of speaking it.
#include "devices/desktop/speech_speechd.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const fs::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A capturing daemon in a folder of its own, stopped at the end of the test.
class CaptureDaemon : public ::testing::Test {
 protected:
  // Each message takes this long to "say", so that one can be cut off.
  void Start(const char* seconds) {
    // Short: a socket's path has room for about a hundred characters.
    char folder[] = "/tmp/kspd-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    dir_ = folder;
    const std::string command = std::string(KALVORA_SOURCE_DIR) +
                                "/tests/speech/capture-speechd.sh '" + dir_.string() + "' " +
                                seconds;
    const int status = std::system(command.c_str());
    std::ifstream(dir_ / "daemon.pid") >> pid_;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77)
      GTEST_SKIP() << "speech-dispatcher is not installed (apt-get install speech-dispatcher)";
    ASSERT_EQ(status, 0) << "the capturing speech-dispatcher did not start";
  }

  void TearDown() override {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      // Not our child: wait until it is gone before its folder goes.
      for (int i = 0; i < 100 && kill(pid_, 0) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  SpeechDispatcherSettings Settings() const {
    SpeechDispatcherSettings s;
    s.socketPath = (dir_ / "run/speech-dispatcher/speechd.sock").string();
    return s;
  }

  std::vector<std::string> Said() const { return Lines(dir_ / "said.txt"); }

  // Waits, a few seconds at most, until the capture holds the line.
  bool WaitFor(const std::string& line) const {
    for (int i = 0; i < 200; ++i) {
      for (const std::string& l : Said())
        if (l == line) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

  fs::path dir_;
  pid_t pid_ = -1;
};

TEST_F(CaptureDaemon, SentencesArriveInOrderInHungarianWithTheirAccents) {
  Start("0.1");
  if (HasFatalFailure() || IsSkipped()) return;
  const std::vector<std::string> sentences = {
      "Kalvora 2, algebrai kifejezések.",
      "Első sor, első oszlop: a mínusz két b, az egész négyzeten.",
      "A neved: Kővári Űr.",
  };
  std::unique_ptr<Speaker> speaker = CreateSpeechDispatcherSpeaker(Settings());
  for (const std::string& s : sentences) speaker->Speak(s, false);
  // The end of the run lets the last sentence be said before the connection goes.
  EXPECT_EQ(speaker->Finish(), "");
  std::vector<std::string> expected;
  for (const std::string& s : sentences) {
    expected.push_back("hu|" + s);
    expected.push_back("end|" + s);
  }
  EXPECT_EQ(Said(), expected);
}

TEST_F(CaptureDaemon, AnInterruptingSentenceCutsOffTheOneBeingSpoken) {
  Start("1.5");
  if (HasFatalFailure() || IsSkipped()) return;
  std::unique_ptr<Speaker> speaker = CreateSpeechDispatcherSpeaker(Settings());
  speaker->Speak("Első sor, első oszlop: a négyzet.", false);
  ASSERT_TRUE(WaitFor("hu|Első sor, első oszlop: a négyzet."));
  speaker->Speak("Első sor, második oszlop: hat a plusz tizenöt b.", true);
  EXPECT_TRUE(WaitFor("end|Első sor, második oszlop: hat a plusz tizenöt b."));
  EXPECT_EQ(speaker->Finish(), "");
  EXPECT_EQ(Said(), (std::vector<std::string>{
                        "hu|Első sor, első oszlop: a négyzet.",
                        "hu|Első sor, második oszlop: hat a plusz tizenöt b.",
                        "end|Első sor, második oszlop: hat a plusz tizenöt b.",
                    }));
}

TEST_F(CaptureDaemon, AQueuedSentenceWaitsForTheOneBeingSpoken) {
  Start("0.5");
  if (HasFatalFailure() || IsSkipped()) return;
  std::unique_ptr<Speaker> speaker = CreateSpeechDispatcherSpeaker(Settings());
  speaker->Speak("Pár! Még 7 pár van hátra.", true);
  ASSERT_TRUE(WaitFor("hu|Pár! Még 7 pár van hátra."));
  speaker->Speak("Második sor, első oszlop: üres.", false);
  EXPECT_TRUE(WaitFor("end|Második sor, első oszlop: üres."));
  EXPECT_EQ(speaker->Finish(), "");
  EXPECT_EQ(Said(), (std::vector<std::string>{
                        "hu|Pár! Még 7 pár van hátra.",
                        "end|Pár! Még 7 pár van hátra.",
                        "hu|Második sor, első oszlop: üres.",
                        "end|Második sor, első oszlop: üres.",
                    }));
}

TEST(SpeechDispatcherSpeaker, WithoutTheLibraryItIsSilentAndSaysSoOnce) {
  SpeechDispatcherSettings s;
  s.library = "libspeechd-kalvora-missing.so.2";
  std::unique_ptr<Speaker> speaker = CreateSpeechDispatcherSpeaker(s);
  speaker->Speak("Kiválasztva.", true);
  EXPECT_EQ(speaker->Finish(),
            "A felolvasás nem volt elérhető: a speech-dispatcher nincs telepítve "
            "(libspeechd.so.2).");
  EXPECT_EQ(speaker->Finish(), "") << "said once";
}

TEST(SpeechDispatcherSpeaker, WithoutADaemonItIsSilentAndSaysSoOnce) {
  const fs::path dir = fs::temp_directory_path() / ("kalvora-nodaemon-" + std::to_string(getpid()));
  fs::create_directories(dir);
  SpeechDispatcherSettings s;
  s.socketPath = (dir / "speechd.sock").string();
  std::unique_ptr<Speaker> speaker = CreateSpeechDispatcherSpeaker(s);
  speaker->Speak("Kiválasztva.", true);
  speaker->Speak("Nem pár.", false);
  EXPECT_EQ(speaker->Finish(),
            "A felolvasás nem volt elérhető: a speech-dispatcher nem indult el.");
  fs::remove_all(dir);
}

// A socket that takes the connection and never answers: the game's calls still return,
// and the end of the run does not wait for ever.
TEST(SpeechDispatcherSpeaker, ADaemonThatNeverAnswersHoldsNothingUp) {
  const fs::path dir = fs::temp_directory_path() / ("kalvora-mute-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string path = (dir / "speechd.sock").string();
  const int server = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(server, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  path.copy(address.sun_path, sizeof address.sun_path - 1);
  ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(server, 1), 0);

  SpeechDispatcherSettings s;
  s.socketPath = path;
  std::unique_ptr<Speaker> speaker = CreateSpeechDispatcherSpeaker(s);
  for (int i = 0; i < 50; ++i) speaker->Speak("Első sor, első oszlop: a négyzet.", true);
  EXPECT_EQ(speaker->Finish(),
            "A felolvasás nem volt elérhető: a speech-dispatcher nem válaszolt.");
  close(server);
  fs::remove_all(dir);
}

}  // namespace
