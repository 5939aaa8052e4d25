/*
 * Turns the command line into either a finished answer or a game ready to start. ReadCommandLine
 * only sorts the words into a CommandLine; ChoosePlayFolder acts on it. Help, version and usage
 * problems are answered before a folder is touched. Otherwise the options are filled in, the
 * process moves to the play folder, and AnswerInPlayFolder runs a log, report or practice command
 * there. The result is -1 to play on, or an exit code with which main halts.
 */
#include "devices/desktop/playfolder.h"

#include "classlog/logread.h"
#include "devices/desktop/console.h"
#include "devices/desktop/hostfolders.h"
#include "devices/desktop/opendocument.h"
#include "platform/hostfacts.h"
#include "shell/classlogfiles.h"
#include "shell/practicefile.h"

#ifndef KALVORA_VERSION
// Stands in when the build defines no version. A replacement must also be a string literal,
// because the --version line joins it to the literal before it.
#define KALVORA_VERSION "0"
#endif

namespace {

void Say(const std::string& line) { ConsoleWrite(line + "\n"); }

// The option names here are plain text, matched separately in ReadCommandLine, so a renamed option
// has to change in both.
void PrintHelp() {
  Say("Használat: kalvora2 [--felolvasas] [MAPPA]");
  Say("           kalvora2 --naplo [MAPPA] | --jelentes [--megnyitas] [MAPPA]");
  Say("           kalvora2 --gyakorlas [MAPPA]");
  Say("           kalvora2 --help | --version");
  Say("");
  Say("Kalvora 2 - algebrai kifejezések: keresd meg az egyenlő kifejezések párjait!");
  Say("");
  Say("A játék a megadott MAPPÁBAN fut. MAPPA nélkül a jelenlegi mappában, ha ott van");
  Say("a MYFONT.DAT betűkészlet, különben a saját adatmappádban:");
  // One side has to be a std::string, since the + operator cannot join a literal and a const char
  // pointer.
  Say(std::string("  ") + hostfolders::DataFolderHint());
  Say("A legjobbak névsorát a kalvo2.dat fájl őrzi abban a mappában.");
  Say("");
  Say("Eredménynapló a tanárnak: a --naplo létrehozza a mappában az eredmenyek.csv");
  Say("fájlt. Amíg az ott van, a játék minden feladat előtt megkérdezi, ki játszik, és");
  Say("minden megoldott vagy feladott feladat után egy sort ír bele: időpont, név,");
  Say("felhasználó, gép, eredmény (kész vagy feladta), jó és rossz válaszok, százalék,");
  Say("másodperc, a tévesztett kártyapárok és azonosságaik. A napló a mappában marad,");
  Say("a program sehova nem küldi el. Kikapcsolás: töröld az eredmenyek.csv fájlt.");
  Say("A --jelentes a naplóból és a mappába tett, böngészőből letöltött eredményekből");
  Say("(eredmenyek-*.csv) az eredmenyek.html oldalt készíti el mellé.");
  Say("");
  Say("Gyakorlás: a --gyakorlas létrehozza a mappában a gyakorlas.txt fájlt. Amíg az");
  Say("ott van, a címképen a 3 - Gyakorlás gomb óra nélküli gyakorlást indít: a játék");
  Say("minden tévesztést megmagyaráz, minden párt lépésenként megmutat, F3: súgó. A");
  Say("fájlban azonosságonként egy sor áll; amelyiket nem kéred, annak a sorát töröld,");
  Say("vagy írj elé # jelet. Kikapcsolás: töröld a gyakorlas.txt fájlt.");
  Say("");
  Say("  --felolvasas  felolvasás: a játék minden képernyőt és lépést magyarul");
  Say("                kimond (speech-dispatcher, illetve Windowson SAPI); F1: hol");
  Say("                áll a kijelölés, F2: az eredmények. Magától is bekapcsol, ha");
  Say("                a gépen képernyőolvasó fut.");
  Say("  --naplo       az eredménynapló bekapcsolása");
  Say("  --jelentes    jelentés az eredménynaplóból (eredmenyek.html)");
  Say("  --megnyitas   a kész jelentés megnyitása (a --jelentes mellett)");
  Say("  --gyakorlas   a gyakorlás bekapcsolása (gyakorlas.txt)");
  Say("  --help        ez a súgó");
  Say("  --version     a program változata és licence");
}

// Must not be negative: main halts on codes from 0 up, and a negative one would start the game.
constexpr int kUsageError = 2;

int UsageError(const std::string& what) {
  Say("kalvora2: " + what);
  Say("Súgó: kalvora2 --help");
  return kUsageError;
}

// The option that gives each answer that ends the program after its work.
const char* OptionOf(CommandLine::Answer answer) {
  switch (answer) {
    case CommandLine::Answer::LogOn:
      return "--naplo";
    case CommandLine::Answer::Report:
      return "--jelentes";
    // Stands for PracticeOn. ReadCommandLine asks only once a command has been stored, and Help,
    // Version and Usage never get that far because they return at once.
    default:
      return "--gyakorlas";
  }
}

// Starts from a fresh CommandLine, so the folder and switches read before the problem are dropped.
CommandLine Usage(const std::string& problem) {
  CommandLine line;
  line.answer = CommandLine::Answer::Usage;
  line.problem = problem;
  return line;
}

// The commands that act on the folder the game would play in (the current one by now)
// and end: the class log turned on or reported, practice turned on. -1 to play on.
int AnswerInPlayFolder(const CommandLine& line) {
  // The commands put their messages in this string, and it is written once at the end, so a note
  // about a failed opening follows the report's own text.
  std::string console;
  int code = -1;
  switch (line.answer) {
    case CommandLine::Answer::LogOn:
      code = classlog::TurnClassLogOn(".", console);
      break;
    case CommandLine::Answer::Report:
      code = classlog::WriteClassReport(".", console);
      // Opening is tried only after the report succeeded; otherwise an older page could be shown
      // as if it were new.
      if (code == 0 && line.open) {
        // The same path goes to the opener and into the message, so the user is told to open
        // exactly what was tried. A failed opening leaves the code at 0, because the report itself
        // was written.
        const std::string report = hostfacts::AbsolutePath(classlog::kReportFileName);
        if (!opendocument::OpenDocument(report))
          console +=
              "A jelentést nem sikerült megnyitni; böngészőben megnyitható: " + report + "\n";
      }
      break;
    case CommandLine::Answer::PracticeOn:
      code = TurnPracticeOn(".", console);
      break;
    default:
      return -1;
  }
  ConsoleWrite(console);
  return code;
}

}  // namespace

// One pass from left to right, where the options and the folder may come in any order. Rules that
// depend on the whole line wait until the loop is over.
CommandLine ReadCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  bool optionsEnded = false;
  for (const std::string& arg : args) {
    // After a bare -- every word is taken as a folder, so "-- --naplo" names a folder called
    // --naplo.
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && (arg == "--help" || arg == "-h")) {
      // Returns at once, so "--naplo --help" shows the help and turns no log on.
      line.answer = CommandLine::Answer::Help;
      return line;
    } else if (!optionsEnded && arg == "--version") {
      line.answer = CommandLine::Answer::Version;
      return line;
    } else if (!optionsEnded && arg == "--felolvasas") {
      line.speech = true;
    } else if (!optionsEnded && (arg == "--naplo" || arg == "--jelentes" || arg == "--gyakorlas")) {
      const CommandLine::Answer answer = arg == "--naplo"      ? CommandLine::Answer::LogOn
                                         : arg == "--jelentes" ? CommandLine::Answer::Report
                                                               : CommandLine::Answer::PracticeOn;
      // Repeating a command is harmless, but two different ones are refused: "--naplo --jelentes"
      // stops at the second word with both names in the message.
      if (line.answer != CommandLine::Answer::Play && line.answer != answer)
        return Usage(std::string("a ") + OptionOf(line.answer) + " és a " + arg +
                     " közül csak egy adható meg");
      line.answer = answer;
    } else if (!optionsEnded && arg == "--megnyitas") {
      line.open = true;
    } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
      // The size test lets a lone "-" through as a folder name.
      return Usage("ismeretlen kapcsoló: " + arg);
    } else if (!line.folder.empty()) {
      return Usage("csak egy MAPPA adható meg");
    } else {
      // An empty argument leaves folder empty, which counts as naming none.
      line.folder = arg;
    }
  }
  // Checked after the loop so that --megnyitas may stand before --jelentes as well as after it.
  if (line.open && line.answer != CommandLine::Answer::Report)
    return Usage("a --megnyitas csak a --jelentes mellett adható meg");
  return line;
}

int ChoosePlayFolder(int argc, char** argv, ProgramOptions& options) {
  const CommandLine line = ReadCommandLine(hostfolders::Arguments(argc, argv));
  switch (line.answer) {
    case CommandLine::Answer::Help:
      // The answers in these cases return before options is changed or the current folder is left.
      PrintHelp();
      return 0;
    case CommandLine::Answer::Version:
      Say("Kalvora 2 - algebrai kifejezések, változat: " KALVORA_VERSION);
      Say("Licenc: GNU GPL 3. vagy későbbi változat (GPL-3.0-or-later)");
      return 0;
    case CommandLine::Answer::Usage:
      return UsageError(line.problem);
    case CommandLine::Answer::Play:
    case CommandLine::Answer::LogOn:
    case CommandLine::Answer::Report:
    case CommandLine::Answer::PracticeOn:
      break;
  }

  options.installedFontFolder = hostfolders::InstalledFontFolder();
  options.speech = line.speech;
  options.classLog = true;
  // The function itself is handed over here, not called.
  options.loggedConfusions = classlog::ConfusedKindsOf;
  options.practice = true;
  // A named folder is used whether or not it holds the font, and one that cannot be entered ends
  // the program instead of falling back to another. With no name given, the font is looked for in
  // both spellings, since some hosts tell upper and lower case apart.
  if (!line.folder.empty()) {
    if (!hostfolders::IsFolder(line.folder) || !hostfolders::ChangeFolder(line.folder))
      return UsageError("nincs ilyen mappa: " + line.folder);
  } else if (!hostfolders::IsFile("myfont.dat") && !hostfolders::IsFile("MYFONT.DAT")) {
    // Without a data folder the game stays where it was started; its own rules then
    // decide what a folder that takes no file means.
    const std::string data = hostfolders::DataFolder();
    if (!data.empty()) hostfolders::ChangeFolder(data);
  }
  // Has to come last: the commands work on ".", which is the play folder only after the move
  // above. For a plain game this gives -1.
  return AnswerInPlayFolder(line);
}
