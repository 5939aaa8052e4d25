// Speech through SAPI 5 on Windows. The voice lives on a thread of its own (its own COM
// apartment, apart from SDL's): the game only queues a sentence, and the thread hands
// it to the voice to be spoken asynchronously, purging what it supersedes. A Hungarian
// voice where one is installed, else the default one; no voice at all (as under Wine)
// means silence and one line on the console at the end.
#include <windows.h>
// windows.h first: sapi.h relies on its types.
#include <sapi.h>

#include <chrono>
#include <memory>
#include <string>

#include "devices/desktop/speaker.h"
#include "devices/desktop/speech_worker.h"

namespace {

constexpr const char* kNoVoice =
    "A felolvasás nem volt elérhető: a Windows beszédszolgáltatása (SAPI) nem indult el.";
constexpr const char* kNoAnswer =
    "A felolvasás nem volt elérhető: a Windows beszédszolgáltatása nem válaszolt.";

constexpr DWORD kLastWordsMs = 1000;
constexpr std::chrono::milliseconds kLetGo = std::chrono::seconds(4);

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

void RunVoice(std::shared_ptr<SentenceQueue> queue) {
  const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
  ISpVoice* voice = nullptr;
  if (!com || FAILED(CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice,
                                      reinterpret_cast<void**>(&voice)))) {
    voice = nullptr;
    queue->Fail(kNoVoice);
  } else {
    if (ISpObjectToken* hungarian = FindHungarianVoice()) {
      voice->SetVoice(hungarian);
      hungarian->Release();
    }
    Sentence next;
    while (queue->Next(next)) {
      const std::wstring text = Wide(next.text);
      DWORD flags = SPF_ASYNC | SPF_IS_NOT_XML;
      if (next.interrupt) flags |= SPF_PURGEBEFORESPEAK;
      if (FAILED(voice->Speak(text.c_str(), flags, nullptr))) {
        queue->Fail(kNoVoice);
        break;
      }
      queue->Spoke();
    }
    voice->WaitUntilDone(kLastWordsMs);
    voice->Release();
  }
  if (com) CoUninitialize();
  queue->Done();
}

class SapiSpeaker final : public Speaker {
 public:
  SapiSpeaker() { worker_.Start(RunVoice); }
  ~SapiSpeaker() override { Finish(); }

  void Speak(std::string_view utf8, bool interrupt) override { worker_.Speak(utf8, interrupt); }

  // A voice still speaking after all this time has spoken: no line for it.
  std::string Finish() override { return worker_.Finish(kLetGo, kNoAnswer, ""); }

 private:
  SpeechWorker worker_;
};

}  // namespace

std::unique_ptr<Speaker> CreateSystemSpeaker() { return std::make_unique<SapiSpeaker>(); }
