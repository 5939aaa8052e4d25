// A class results log of many rows for measuring: thirty pupils on five machines over
// a school year, a third of the boards with wrong picks of real card texts.
#pragma once

#include <cstdio>
#include <random>
#include <string>

#include "classlog/row.h"

// Builds the log in memory, starting with kLogStart and adding one LogLine per row; with zero rows
// the loop never runs, so nothing divides by rows.
inline std::string ClassLogOfRows(int rows) {
  static const char* const kNames[] = {
      "Ábel",   "Adrienn", "Anna",  "Béla",  "Bence",  "Czakó Péter", "Csaba", "Dénes",
      "Dóra",   "Éva",     "Gábor", "Gyula", "Hanna",  "Ildikó",      "Írisz", "Jenő",
      "Kata",   "Lőrinc",  "Márk",  "Nóra",  "Ödön",   "Őze Ottó",    "Panna", "Réka",
      "Sándor", "Szabina", "Tamás", "Ubul",  "Zoltán", "Zsófi"};
  static const char* const kTexts[][2] = {{"(a+b)²", "a² + ab"},
                                          {"a²-b²", "(a-b)²"},
                                          {"(2a-3b).(2a+3b)", "4a² - 12.ab + 9b²"},
                                          {"6.a²", "2.3.a.a"},
                                          {"-3a . (2a+5b)", "- 6a² + 15ab"},
                                          {"a . (a-b)", "- a² + ab"},
                                          {"3 . (2a+5b)", "6a² + 15ab"},
                                          {"a.a", "a²-b²"}};
  // Entry k belongs to the texts at kTexts[k], so both tables need the same order and the eight
  // entries that the draw of k assumes.
  static const int kKinds[][2] = {{4, 9},   {1, 2},   {5, 6},   {8, 3},
                                  {15, 16}, {10, 12}, {13, 14}, {3, 1}};
  // The fixed seed gives the same rows for the same count, so runs stay comparable; an added or
  // removed draw changes the values after it.
  std::mt19937 random(2026);
  std::string log(classlog::kLogStart);
  log.reserve(static_cast<std::size_t>(rows) * 160);
  for (int i = 0; i < rows; ++i) {
    classlog::Row row;
    char time[40];
    // Spreads the rows evenly over days 0 to 299, in ascending order.
    const int day = i * 300 / rows;
    // Months of 28 days keep every date valid: day 299 becomes 20 November.
    std::snprintf(time, sizeof time, "2026-%02d-%02dT%02d:%02d:%02d+01:00", 1 + day / 28 % 12,
                  1 + day % 28, 8 + i % 8, i % 60, (i * 7) % 60);
    row.time = time;
    row.name = kNames[random() % 30];
    // Drawn apart from the name, so one name appears under several logins.
    row.login = "diak" + std::to_string(random() % 30);
    row.host = "lab-pc" + std::to_string(random() % 5);
    row.solved = random() % 10 != 0;
    const int wrong = random() % 3 == 0 ? static_cast<int>(random() % 6) : 0;
    for (int w = 0; w < wrong; ++w) {
      const int k = static_cast<int>(random() % 8);
      row.picks.push_back({kTexts[k][0], kTexts[k][1], kKinds[k][0], kKinds[k][1]});
    }
    row.good = row.solved ? 8 : static_cast<int>(random() % 8);
    row.wrong = wrong;
    // Rounds to the nearest percent in integers: 8 good and 3 wrong give 1611 / 22 = 73. No
    // answers at all give 0.
    row.percent =
        row.good + wrong ? (200 * row.good + row.good + wrong) / (2 * (row.good + wrong)) : 0;
    row.seconds = 30 + static_cast<int>(random() % 300);
    log += classlog::LogLine(row);
  }
  return log;
}
