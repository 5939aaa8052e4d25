// One run's rows: the wrong picks of a board as the screen showed them, the row written
// at the end of each exercise, and the one console line for rows that were not.
#include "shell/classlogsession.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "classlog/logread.h"
#include "exercise/card.h"
#include "shell/classlogfiles.h"
#include "support/files.h"
#include "support/loggedrows.h"

namespace {

Text BuiltText(int kind, int form) {
  BuildCardText(0, 0, static_cast<std::int16_t>(kind), static_cast<std::int16_t>(form), 2, 3, 5, 7);
  return board.cells[0][0].text;
}

// Two cards picked together, each of its kind and form, in the order they were picked.
WrongPick Picked(int firstKind, int firstForm, int secondKind, int secondForm) {
  return {BuiltText(firstKind, firstForm), static_cast<ExpressionKind>(firstKind),
          BuiltText(secondKind, secondForm), static_cast<ExpressionKind>(secondKind)};
}

TEST(Session, EachExerciseEndsInOneRowWithItsWrongPicks) {
  ScopedTempDir dir;
  std::string console;
  ASSERT_EQ(classlog::TurnClassLogOn(".", console), 0);
  classlog::Session session;
  session.name.Append(CpRuntime("Ödön"));

  classlog::EndExercise(session, {true, {8, 2, 80, 95}, {Picked(4, 1, 9, 2), Picked(5, 2, 1, 1)}});

  session.name.length = 0;
  classlog::EndExercise(session, {false, {0, 0, 0, 3}, {}});  // given up before any pick

  const std::vector<classlog::Row> rows = LoggedRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].name, "Ödön");
  EXPECT_TRUE(rows[0].solved);
  EXPECT_EQ(rows[0].good, 8);
  EXPECT_EQ(rows[0].wrong, 2);
  EXPECT_EQ(rows[0].percent, 80);
  EXPECT_EQ(rows[0].seconds, 95);
  EXPECT_EQ(classlog::PicksText(rows[0].picks), "(a+b)² ≠ a² + ab | (2a-3b).(2a+3b) ≠ a²-b²");
  EXPECT_EQ(classlog::KindsText(rows[0].picks), "4:9 | 5:1");
  EXPECT_FALSE(rows[0].login.empty());
  EXPECT_EQ(rows[1].name, "");
  EXPECT_FALSE(rows[1].solved);
  EXPECT_EQ(rows[1].percent, 0);
  EXPECT_EQ(rows[1].seconds, 3);
  EXPECT_TRUE(rows[1].picks.empty());
  EXPECT_EQ(classlog::FailureLine(session), "");
}

TEST(Session, RowsThatCouldNotBeWrittenGiveOneLineAtTheEnd) {
  ScopedTempDir dir;
  std::string console;
  ASSERT_EQ(classlog::TurnClassLogOn(".", console), 0);
  ASSERT_EQ(::chmod("eredmenyek.csv", 0444), 0);
  classlog::Session session;
  for (int i = 0; i < 3; ++i) classlog::EndExercise(session, {true, {8, 0, 100, 40}, {}});
  EXPECT_EQ(session.rowsNotWritten, 3);
  EXPECT_EQ(classlog::FailureLine(session),
            "Az eredménynaplót nem sikerült írni: a fájl vagy a mappa írásvédett.");
  EXPECT_EQ(ReadFileBytes("eredmenyek.csv").size(), classlog::kLogStart.size());
}

TEST(Session, ALogDeletedMeanwhileIsTurnedOffNotAFailure) {
  ScopedTempDir dir;
  classlog::Session session;
  classlog::EndExercise(session, {true, {8, 0, 100, 40}, {}});
  EXPECT_FALSE(classlog::LogIsOn("."));
  EXPECT_EQ(classlog::FailureLine(session), "");
}

}  // namespace
