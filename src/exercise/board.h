// A new exercise board.
#pragma once

// Draws the empty board screen, chooses 8 kinds with their coefficients, shuffles the
// 16 cards and draws their texts.
void GenerateBoard();
