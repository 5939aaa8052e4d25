// Speech through speech-dispatcher. One connection for the whole run, held by a thread
// of its own: the game only puts a sentence into a queue, so neither a slow daemon nor
// one that is being started ever holds up a key, a tone or a frame. With nothing to say
// that thread sleeps on a condition variable and the library's reader on its socket,
// so the process does not wake.
#include "devices/desktop/speech_speechd.h"

#include <dlfcn.h>
#include <speech-dispatcher/libspeechd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>

#include "devices/desktop/speech_worker.h"

namespace {

constexpr const char* kNoLibrary =
    "A felolvasás nem volt elérhető: a speech-dispatcher nincs telepítve (libspeechd.so.2).";
constexpr const char* kNoDaemon =
    "A felolvasás nem volt elérhető: a speech-dispatcher nem indult el.";
constexpr const char* kNoAnswer =
    "A felolvasás nem volt elérhető: a speech-dispatcher nem válaszolt.";
constexpr const char* kLost = "A felolvasás megszakadt: a speech-dispatcher nem válaszolt.";

// How long the end of a run waits for the last sentences, and for the connection's
// thread when the daemon does not answer at all.
constexpr auto kLastWords = std::chrono::seconds(1);
constexpr std::chrono::milliseconds kLetGo = std::chrono::seconds(4);

// The few functions the game uses, looked up in the library at run time.
struct Api {
  decltype(&spd_open2) open2 = nullptr;
  decltype(&spd_close) close = nullptr;
  decltype(&spd_say) say = nullptr;
  decltype(&spd_cancel) cancel = nullptr;
  decltype(&spd_set_language) setLanguage = nullptr;
  decltype(&spd_set_notification_on) notificationOn = nullptr;
};

template <typename F>
bool Find(void* library, const char* name, F& f) {
  f = reinterpret_cast<F>(dlsym(library, name));
  return f != nullptr;
}

bool LoadApi(const std::string& file, Api& api) {
  void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) return false;
  // The library stays loaded to the end of the process: its reader thread may outlive
  // a connection that never answered.
  return Find(library, "spd_open2", api.open2) && Find(library, "spd_close", api.close) &&
         Find(library, "spd_say", api.say) && Find(library, "spd_cancel", api.cancel) &&
         Find(library, "spd_set_language", api.setLanguage) &&
         Find(library, "spd_set_notification_on", api.notificationOn);
}

// The connection's word on its messages, which the library gives on a thread of its
// own; kept alive by that callback as well. Message ids grow; a message that ended
// settles every one before it.
struct Settling {
  std::mutex m;
  std::condition_variable settled;
  std::size_t lastSaid = 0;
  std::size_t lastSettled = 0;
};

// The library calls back without a context: the run's one connection reports here.
// Never destroyed: a connection's thread left behind at the end of the run (a daemon
// that answers late) still reaches it while the process's statics are torn down.
struct Reporting {
  std::mutex lock;
  std::shared_ptr<Settling> settling;
};

Reporting& TheReporting() {
  static Reporting* const reporting = new Reporting;
  return *reporting;
}

void Report(std::shared_ptr<Settling> s) {
  Reporting& r = TheReporting();
  std::lock_guard lock(r.lock);
  r.settling = std::move(s);
}

void OnSettled(std::size_t messageId, std::size_t, SPDNotificationType) {
  std::shared_ptr<Settling> s;
  {
    Reporting& r = TheReporting();
    std::lock_guard lock(r.lock);
    s = r.settling;
  }
  if (!s) return;
  std::lock_guard lock(s->m);
  s->lastSettled = std::max(s->lastSettled, messageId);
  s->settled.notify_all();
}

void RunConnection(std::shared_ptr<SentenceQueue> queue, Api api, std::string socketPath) {
  SPDConnectionAddress address{};
  address.method = SPD_METHOD_UNIX_SOCKET;
  address.unix_socket_name = socketPath.data();
  char* error = nullptr;
  // The user's own daemon is started when it is not running yet; a socket given
  // explicitly belongs to a daemon that someone else runs.
  const bool own = socketPath.empty();
  // No socket, no daemon: the library is not asked (it loses a little memory when it
  // cannot connect).
  SPDConnection* c = nullptr;
  if (own || access(socketPath.c_str(), F_OK) == 0)
    c = api.open2("kalvora2", "main", nullptr, SPD_MODE_THREADED, own ? nullptr : &address,
                  own ? 1 : 0, &error);
  std::free(error);
  if (!c) {
    queue->Fail(kNoDaemon);
  } else {
    const auto s = std::make_shared<Settling>();
    Report(s);
    c->callback_end = OnSettled;
    c->callback_cancel = OnSettled;
    api.notificationOn(c, SPD_END);
    api.notificationOn(c, SPD_CANCEL);
    if (api.setLanguage(c, "hu") != 0) queue->Fail(kLost);
    Sentence next;
    while (queue->Next(next)) {
      if (next.interrupt) api.cancel(c);
      // Messages of this priority wait for each other; those of priority "text" would
      // cut each other off.
      const int id = api.say(c, SPD_MESSAGE, next.text.c_str());
      if (id < 0) {
        queue->Fail(kLost);
        break;
      }
      queue->Spoke();
      std::lock_guard lock(s->m);
      s->lastSaid = static_cast<std::size_t>(id);
    }
    {
      std::unique_lock lock(s->m);
      s->settled.wait_for(lock, kLastWords, [&] { return s->lastSettled >= s->lastSaid; });
    }
    api.close(c);
    Report(nullptr);
  }
  queue->Done();
}

class SpeechDispatcherSpeaker final : public Speaker {
 public:
  explicit SpeechDispatcherSpeaker(const SpeechDispatcherSettings& settings) {
    Api api;
    if (!LoadApi(settings.library, api)) {
      worker_.Unavailable(kNoLibrary);
      return;
    }
    // Connecting (and starting the daemon) happens on the thread too.
    worker_.Start(RunConnection, api, settings.socketPath);
  }

  ~SpeechDispatcherSpeaker() override { Finish(); }

  void Speak(std::string_view utf8, bool interrupt) override { worker_.Speak(utf8, interrupt); }

  std::string Finish() override { return worker_.Finish(kLetGo, kNoAnswer, kLost); }

 private:
  SpeechWorker worker_;
};

}  // namespace

std::unique_ptr<Speaker> CreateSpeechDispatcherSpeaker(const SpeechDispatcherSettings& settings) {
  return std::make_unique<SpeechDispatcherSpeaker>(settings);
}

std::unique_ptr<Speaker> CreateSystemSpeaker() { return CreateSpeechDispatcherSpeaker({}); }
