// Speech through SAPI 5 on Windows. The voice lives on a thread of its own (its own COM
// apartment, apart from SDL's): the game only queues a sentence, and the thread hands
// it to the voice to be spoken asynchronously, purging what it supersedes. A Hungarian
// voice where one is installed, else the default one; no voice at all (as under Wine)
// means silence and one line on the console at the end.
#include <windows.h>
// windows.h first: sapi.h relies on its types.
#include <sapi.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "devices/desktop/speaker.h"

namespace {

constexpr const char* kNoVoice =
    "A felolvasás nem volt elérhető: a Windows beszédszolgáltatása (SAPI) nem indult el.";
constexpr const char* kNoAnswer =
    "A felolvasás nem volt elérhető: a Windows beszédszolgáltatása nem válaszolt.";

constexpr DWORD kLastWordsMs = 1000;
constexpr auto kLetGo = std::chrono::seconds(4);

// Voices of the classic SAPI list and of the newer one, where Windows 10 and 11 keep
// the voices of added languages; SAPI speaks with either.
const wchar_t* const kVoiceCategories[] = {
    SPCAT_VOICES,
    L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech_OneCore\\Voices",
};
// Hungarian, as the voices' Language attribute gives it (LCID 0x040E).
constexpr const wchar_t* kHungarian = L"Language=40E";

std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int n =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
  return wide;
}

template <typename T>
void Release(T*& p) {
  if (p) p->Release();
  p = nullptr;
}

// The first installed Hungarian voice, or nullptr.
ISpObjectToken* FindHungarianVoice() {
  for (const wchar_t* category : kVoiceCategories) {
    ISpObjectTokenCategory* cat = nullptr;
    IEnumSpObjectTokens* tokens = nullptr;
    ISpObjectToken* token = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_SpObjectTokenCategory, nullptr, CLSCTX_ALL,
                                   IID_ISpObjectTokenCategory, reinterpret_cast<void**>(&cat))) &&
        SUCCEEDED(cat->SetId(category, FALSE)) &&
        SUCCEEDED(cat->EnumTokens(kHungarian, nullptr, &tokens)) && tokens) {
      ULONG got = 0;
      if (tokens->Next(1, &token, &got) != S_OK || got != 1) token = nullptr;
    }
    Release(tokens);
    Release(cat);
    if (token) return token;
  }
  return nullptr;
}

struct Sentence {
  std::string text;
  bool interrupt;
};

struct Shared {
  std::mutex m;
  std::condition_variable wake;
  std::condition_variable done;
  std::deque<Sentence> pending;
  bool failed = false;
  bool finishing = false;
  bool threadDone = false;
  bool spoke = false;
  std::string notice;
};

void RunVoice(std::shared_ptr<Shared> s) {
  const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
  ISpVoice* voice = nullptr;
  if (!com || FAILED(CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice,
                                      reinterpret_cast<void**>(&voice)))) {
    voice = nullptr;
    std::lock_guard lock(s->m);
    s->failed = true;
    s->notice = kNoVoice;
    s->pending.clear();
  } else {
    if (ISpObjectToken* hungarian = FindHungarianVoice()) {
      voice->SetVoice(hungarian);
      hungarian->Release();
    }
    for (;;) {
      Sentence next;
      {
        std::unique_lock lock(s->m);
        s->wake.wait(lock, [&] { return !s->pending.empty() || s->finishing; });
        if (s->pending.empty()) break;
        next = std::move(s->pending.front());
        s->pending.pop_front();
      }
      const std::wstring text = Wide(next.text);
      DWORD flags = SPF_ASYNC | SPF_IS_NOT_XML;
      if (next.interrupt) flags |= SPF_PURGEBEFORESPEAK;
      if (FAILED(voice->Speak(text.c_str(), flags, nullptr))) {
        std::lock_guard lock(s->m);
        s->failed = true;
        s->notice = kNoVoice;
        s->pending.clear();
        break;
      }
      std::lock_guard lock(s->m);
      s->spoke = true;
    }
    voice->WaitUntilDone(kLastWordsMs);
    voice->Release();
  }
  if (com) CoUninitialize();
  std::lock_guard lock(s->m);
  s->threadDone = true;
  s->done.notify_all();
}

class SapiSpeaker final : public Speaker {
 public:
  SapiSpeaker() : s_(std::make_shared<Shared>()), thread_(RunVoice, s_) {}
  ~SapiSpeaker() override { Finish(); }

  void Speak(std::string_view utf8, bool interrupt) override {
    {
      std::lock_guard lock(s_->m);
      if (s_->failed || s_->finishing) return;
      if (interrupt) s_->pending.clear();
      s_->pending.push_back({std::string(utf8), interrupt});
    }
    s_->wake.notify_one();
  }

  std::string Finish() override {
    std::string notice;
    bool done = false;
    {
      std::unique_lock lock(s_->m);
      if (s_->finishing && !thread_.joinable()) return "";
      s_->finishing = true;
      s_->wake.notify_one();
      done = s_->done.wait_for(lock, kLetGo, [&] { return s_->threadDone; });
      notice = s_->notice;
      if (!done && notice.empty() && !s_->spoke) notice = kNoAnswer;
    }
    if (thread_.joinable()) {
      // A voice that never answers keeps its thread: the process is ending anyway.
      if (done) {
        thread_.join();
      } else {
        thread_.detach();
      }
    }
    return notice;
  }

 private:
  std::shared_ptr<Shared> s_;
  std::thread thread_;
};

}  // namespace

std::unique_ptr<Speaker> CreateSystemSpeaker() { return std::make_unique<SapiSpeaker>(); }
