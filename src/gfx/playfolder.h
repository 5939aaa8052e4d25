// Where the desktop program plays: the folder named on its command line; else the
// current folder when it holds the font (the class-share way); else the player's own
// data folder, with the font taken from beside the installed program.
#pragma once

// Reads the command line, moves to the folder the game plays in and tells the font
// loader where the installed font lies. Gives -1 to play on, or the exit code once
// --help, --version or a command line it cannot use has been answered on the console.
int ChoosePlayFolder(int argc, char** argv);
