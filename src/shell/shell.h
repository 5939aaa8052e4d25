// The program's entry, main menu and shutdown.
#pragma once

#include <cstdint>

// The last key code read by the main menu; after an exercise it holds kNoKey.
extern std::uint8_t lastKey;

void StartUp();
void RunMainMenu();
void ShutDown();
// The whole program: StartUp, RunMainMenu, ShutDown. Does not return.
[[noreturn]] void RunProgram();

// Sets the twelve palette registers the game's colours use.
void SetGamePalette();
