// The desktop's voice: sentences handed to the system's speech service (speech-dispatcher
// on Linux, SAPI on Windows). Handing one over never waits for the service; where there
// is none the game plays silently and says so once on the console at the end.
#pragma once

#include <memory>
#include <string>
#include <string_view>

class Speaker {
 public:
  virtual ~Speaker() = default;

  // A UTF-8 sentence. With interrupt it cuts off what is being said and drops what
  // still waits; otherwise it is said after them.
  virtual void Speak(std::string_view utf8, bool interrupt) = 0;

  // Lets the last sentences be said (for a moment at most) and lets go of the service.
  // Gives the console line for a run in which speech could not be had, else "".
  virtual std::string Finish() = 0;
};

// The speech service of this system, asked for Hungarian.
std::unique_ptr<Speaker> CreateSystemSpeaker();
