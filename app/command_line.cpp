/*
 * Turns the program's arguments into either an exit status or the name of a file to start with.
 * One Parser object binds its options to members, so parsing fills the job requests directly. Its
 * check() then tests what the parser cannot express by itself and turns text options into request
 * fields, and run() hands the finished request to the job of the one subcommand given. Usage
 * errors from both stages leave by the same handler with status 2, while a job's own result
 * becomes the exit status.
 */
#include "app/command_line.h"

#include <memory>
#include <ostream>

#include "app/cli11.h"
#include "app/file_jobs.h"
#include "app/job_support.h"
#include "app/statistics_job.h"
#include "app/wheel_job.h"
#include "csv/csv_files.h"
#include "toolkit/text/cp437.h"

namespace numira {
namespace {

// These usage strings begin in lower case because run() prints them as they are after an error
// message; HelpFormatter capitalises a copy for the help.
constexpr const char* kUsage =
    "usage: numira [FILE.LOT | FILE.csv]\n"
    "       numira import IN.csv OUT.LOT [--force] [options]\n"
    "       numira export IN.LOT OUT.csv [--force] [--date-order dmy|mdy]\n"
    "       numira check DRAWS.LOT [TICKETS] [--date-order dmy|mdy]\n"
    "       numira wheel --pool POOL --guarantee T/M [--picks K] [options]\n"
    "       numira stats FILE.LOT|FILE.csv [--era N] [options]\n"
    "       numira --help | --version\n";
constexpr const char* kImportUsage = "usage: numira import IN.csv OUT.LOT [--force] [options]\n";
constexpr const char* kExportUsage =
    "usage: numira export IN.LOT OUT.csv [--force] [--date-order dmy|mdy]\n";
constexpr const char* kCheckUsage =
    "usage: numira check DRAWS.LOT [TICKETS] [--date-order dmy|mdy]\n";
constexpr const char* kWheelUsage =
    "usage: numira wheel --pool POOL --guarantee T/M [--picks K] [options]\n";
constexpr const char* kStatsUsage = "usage: numira stats FILE.LOT|FILE.csv [--era N] [options]\n";

// The date order a --date-order value names (CLI11 has checked it is ymd, dmy or mdy).
tk::DateOrder DateOrderNamed(const std::string& name) {
  // Whatever is neither ymd nor dmy ends as month first, so a further spelling let through by an
  // IsMember check needs its own case here. Callers skip the call for "", which means the option
  // was not given.
  return name == "ymd"   ? tk::DateOrder::YearMonthDay
         : name == "dmy" ? tk::DateOrder::DayMonthYear
                         : tk::DateOrder::MonthDayYear;
}

// CLI11's help, with the program's own usage lines and without the checks' type notes.
class HelpFormatter : public CLI::Formatter {
 public:
  std::string make_usage(const CLI::App* app, std::string) const override {
    // The root app is named "numira", which matches no subcommand, so it gets the full usage. A
    // new subcommand needs a case here and in the error handler of run().
    const std::string name = app->get_name();
    std::string usage = name == "import"   ? kImportUsage
                        : name == "export" ? kExportUsage
                        : name == "check"  ? kCheckUsage
                        : name == "wheel"  ? kWheelUsage
                        : name == "stats"  ? kStatsUsage
                                           : kUsage;
    // Relies on the strings starting with "usage:", which becomes "Usage:".
    usage[0] = 'U';
    return usage;
  }
  std::string make_option_opts(const CLI::Option* option) const override {
    // Replaces CLI11's longer text, which would add defaults and a REQUIRED mark. The arguments
    // registered with an empty type name get no suffix.
    return option->get_type_name().empty() ? "" : " " + option->get_type_name();
  }
};

// Owns the CLI11 app together with the variables its options write to. The app keeps references to
// these members, and nothing sets them back after a parse, so one Parser serves one run.
class Parser {
 public:
  Parser() {
    // Has to come before the first add_subcommand: CLI11 hands the parent's formatter to a
    // subcommand when it is created, so one added earlier would show the stock usage.
    app_.formatter(std::make_shared<HelpFormatter>());
    app_.get_formatter()->column_width(26);
    app_.description(
        "Numira " NUMIRA_VERSION
        ": a database of lottery draws, their counts and graphs, and picks, in an\n"
        "80 x 25 terminal. Without a command it starts full screen; with FILE it starts\n"
        "with that file loaded, as \"Load a File from Disk\" loads it (a .csv imported).");
    // The parser itself accepts a FILE followed by a subcommand, as in "numira a.LOT import b.csv
    // c.LOT"; check() is what turns that mixture down.
    app_.add_option("FILE", startFile_, "a .LOT database or a .csv draw history to load")
        ->type_name("");
    app_.add_flag("--version", version_, "print the version and exit");
    // Zero is allowed for a plain FILE or --version. The limit of one lets run() test the
    // subcommands in turn, and lets import and stats share the layout members.
    app_.require_subcommand(0, 1);
    app_.footer(
        "import works out the layout itself (delimiter, header row, date column and order,\n"
        "number columns, bonus columns) and reports what it read, kept and skipped; the\n"
        "options settle what it cannot tell; stats takes the same options for a .csv.\n"
        "Exit status: 0 done, 1 the job failed (nothing written), 2 wrong usage; check exits 0\n"
        "when it ran, whether or not a ticket won.\n");

    import_ = app_.add_subcommand("import", "read a CSV draw history into a .LOT database");
    import_->add_option("IN.csv", importRequest_.in, "the CSV file")->required()->type_name("");
    import_->add_option("OUT.LOT", importRequest_.out, "the database file to write")
        ->required()
        ->type_name("");
    import_->add_flag("--force", importRequest_.force, "replace OUT.LOT if it exists");
    AddLayoutOptions(import_);
    // Bound straight to the request, not through AddLayoutOptions, because stats has no such
    // choice: it keeps the draws of all eras and shows them separately.
    import_->add_flag("--all", importRequest_.options.keepAll,
                      "keep the draws from before a change of the game's rules");

    export_ = app_.add_subcommand("export", "write a .LOT database as CSV (date,n1,...)");
    export_->add_option("IN.LOT", exportRequest_.in, "the database file")
        ->required()
        ->type_name("");
    export_->add_option("OUT.csv", exportRequest_.out, "the CSV file to write")
        ->required()
        ->type_name("");
    export_->add_flag("--force", exportRequest_.force, "replace OUT.csv if it exists");
    // CLI11 appends a check's description to the type name, so the empty one here keeps the help
    // at "dmy|mdy" without a second list of the values.
    export_
        ->add_option("--date-order", exportDateOrder_,
                     "how to read stored dates such as 01-02-2003")
        ->type_name("dmy|mdy")
        ->check(CLI::IsMember({"dmy", "mdy"}).description(""));

    check_ = app_.add_subcommand(
        "check", "check tickets against the draws of a .LOT database and print their wins");
    check_->add_option("DRAWS.LOT", checkRequest_.draws, "the database file")
        ->required()
        ->type_name("");
    check_
        ->add_option("TICKETS", checkRequest_.tickets,
                     "the tickets file or a tickets CSV (default: the .TKT beside DRAWS.LOT)")
        ->type_name("");
    check_
        ->add_option("--date-order", checkDateOrder_, "how to read stored dates such as 01-02-2003")
        ->type_name("dmy|mdy")
        ->check(CLI::IsMember({"dmy", "mdy"}).description(""));
    wheel_ = app_.add_subcommand(
        "wheel", "print tickets that guarantee T matched whenever M drawn are in the pool");
    wheel_
        ->add_option("--pool", wheelJob_.pool, "the pool: numbers and ranges, such as \"1-12 17\"")
        ->required()
        ->type_name("POOL");
    // Kept as text because it holds two numbers; check() splits it into the guarantee and drawn
    // fields of wheelJob_.
    wheel_->add_option("--guarantee", guarantee_, "T if M: 4/4 is 4 if 4, 3/5 is 3 if 5")
        ->required()
        ->type_name("T/M");
    wheel_->add_option("--picks", wheelJob_.picks, "numbers on a ticket and drawn (default 6)")
        ->type_name("K")
        ->check(CLI::Range(1, 60).description(""));
    wheel_->add_option("--highest", wheelJob_.highest, "the game's highest number (default 49)")
        ->type_name("N")
        ->check(CLI::Range(1, 60).description(""));
    wheel_->add_option("--seconds", wheelJob_.seconds, "the time the search may take (default 10)")
        ->type_name("S")
        ->check(CLI::Range(0.0, 86400.0).description(""));
    wheel_->add_option("--seed", wheelJob_.seed, "the search's seed (default 1)")->type_name("N");
    wheel_
        ->add_option("--steps", wheelJob_.steps,
                     "stop after this many search steps: the same wheel on every run")
        ->type_name("N");
    stats_ = app_.add_subcommand(
        "stats", "print the statistics of a whole history, as the Statistics form prints them");
    stats_->add_option("FILE", statsRequest_.in, "a .LOT database or a .csv draw history")
        ->required()
        ->type_name("");
    // Starting at 1 leaves 0 free to mean that no era was chosen. Whether the file has that many
    // eras is known only once it is read, so PrintStatisticsOfFile tests the upper end.
    stats_
        ->add_option("--era", era_,
                     "only this game era of a .csv, counted from 1, the oldest (default: each)")
        ->type_name("N")
        ->check(CLI::Range(1, 1000).description(""));
    AddLayoutOptions(stats_);
  }

  CommandLine run(int argc, const char* const* argv, tk::Platform& platform, std::ostream& out,
                  std::ostream& err) {
    // CallForHelp derives from ParseError, so its handler has to stand first; otherwise a request
    // for help would be reported as wrong usage with status 2.
    try {
      app_.parse(argc, argv);
      // Thrown inside the try so that a problem found by check() is printed like one found by the
      // parser. The 2 given to the exception is not read; the handler returns its own.
      if (const std::string problem = check(); !problem.empty()) throw CLI::ParseError(problem, 2);
    } catch (const CLI::CallForHelp&) {
      // Once a subcommand has been entered, help() passes the call on to it, so "numira import
      // --help" describes import alone. For the root, mode All prints the subcommands with their
      // options in full.
      out << app_.help("", CLI::AppFormatMode::All);
      return {0, ""};
    } catch (const CLI::ParseError& e) {
      // A subcommand counts as parsed from the moment the parser enters it, so an error among its
      // own arguments still selects its usage line.
      err << "numira: " << e.what() << "\n"
          << (import_->parsed()   ? kImportUsage
              : export_->parsed() ? kExportUsage
              : check_->parsed()  ? kCheckUsage
              : wheel_->parsed()  ? kWheelUsage
              : stats_->parsed()  ? kStatsUsage
                                  : kUsage);
      return {2, ""};
    }
    // Nothing else can be pending here, since check() has refused --version beside a command or a
    // FILE.
    if (version_) {
      out << "numira " NUMIRA_VERSION "\n";
      return {0, ""};
    }
    if (import_->parsed()) return {ImportCsvFile(importRequest_, platform, out, err), ""};
    if (export_->parsed()) return {ExportCsvFile(exportRequest_, platform, out, err), ""};
    if (check_->parsed()) return {CheckTicketFiles(checkRequest_, platform, out, err), ""};
    if (wheel_->parsed()) return {MakeWheel(wheelJob_, platform, out, err), ""};
    if (stats_->parsed()) return {PrintStatisticsOfFile(statsRequest_, platform, out, err), ""};
    // No exit status tells the caller to go on to the full screen; the name is "" when no FILE was
    // given.
    return {std::nullopt, startFile_};
  }

 private:
  // What the parser cannot check by itself; "" when all is well.
  std::string check() {
    // Needs the parsed() flags, so it runs after parse(). It also completes the requests: layout
    // options, era, date orders and the two numbers of the guarantee are stored here, and the jobs
    // must not start before it returns "".
    const bool command = import_->parsed() || export_->parsed() || check_->parsed() ||
                         wheel_->parsed() || stats_->parsed();
    if (version_ && (command || !startFile_.empty())) return "--version takes no arguments";
    if (command && !startFile_.empty()) return "a FILE and a command cannot be given together";
    if (!startFile_.empty() && !HasExtension(startFile_, ".LOT") &&
        !HasExtension(startFile_, ".CSV")) {
      return startFile_ + ": FILE must be a .LOT database or a .csv draw history";
    }
    if (import_->parsed()) {
      if (!HasExtension(importRequest_.out, ".LOT")) {
        return importRequest_.out + ": the database to write must end in .LOT";
      }
      if (std::string problem = ReadLayoutOptions(import_, importRequest_.options);
          !problem.empty()) {
        return problem;
      }
    }
    if (stats_->parsed()) {
      const std::string& in = statsRequest_.in;
      if (!HasExtension(in, ".LOT") && !HasExtension(in, ".CSV")) {
        return in + ": FILE must be a .LOT database or a .csv draw history";
      }
      // These options describe a CSV's layout, which a .LOT does not need. The list repeats the
      // names from AddLayoutOptions, so an option added there belongs here too. count() notices an
      // option that was given whatever its value.
      if (!HasExtension(in, ".CSV")) {
        for (const char* option :
             {"--picks", "--highest", "--numbers", "--date-column", "--date-order", "--title"}) {
          if (stats_->count(option) > 0) return std::string(option) + " is for a .csv only";
        }
      }
      if (era_ > 0) statsRequest_.era = era_;
      if (std::string problem = ReadLayoutOptions(stats_, statsRequest_.options);
          !problem.empty()) {
        return problem;
      }
    }
    if (wheel_->parsed()) {
      // Splits at the first slash: "3/5" gives 3 and 5, while "3/5/6" leaves "5/6", which is
      // refused for its slash. The limit of two digits keeps std::stoi within range and lets
      // through 0 to 99; an empty side, as in "/5", is refused before the conversion.
      const size_t slash = guarantee_.find('/');
      const auto number = [](const std::string& s, int& n) {
        if (s.empty() || s.size() > 2 || s.find_first_not_of("0123456789") != std::string::npos) {
          return false;
        }
        n = std::stoi(s);
        return true;
      };
      if (slash == std::string::npos || !number(guarantee_.substr(0, slash), wheelJob_.guarantee) ||
          !number(guarantee_.substr(slash + 1), wheelJob_.drawn)) {
        return "--guarantee: " + guarantee_ + " is not T/M (such as 4/4 or 3/5)";
      }
    }
    if (export_->parsed()) {
      // Only the name to be written is tested. The input may have any name, because LoadLotFile
      // judges it by its contents.
      if (!HasExtension(exportRequest_.out, ".CSV")) {
        return exportRequest_.out + ": the file to write must end in .csv";
      }
      // Left unset otherwise, which the export can tell from a chosen order.
      if (!exportDateOrder_.empty()) {
        exportRequest_.dateOrder = DateOrderNamed(exportDateOrder_);
      }
    }
    if (check_->parsed()) {
      if (!HasExtension(checkRequest_.draws, ".LOT")) {
        return checkRequest_.draws + ": the draws must be a .LOT database";
      }
      // Without the option the field stays empty and CheckTicketFiles falls back on the platform's
      // date order.
      if (!checkDateOrder_.empty()) {
        checkRequest_.dateOrder = DateOrderNamed(checkDateOrder_);
      }
    }
    return "";
  }

  // The options that settle a CSV's layout, for import and for stats.
  void AddLayoutOptions(CLI::App* command) {
    // Import and stats write to the same members, which works because only one of them can be
    // parsed in a run. The numeric ranges start at 1, so ReadLayoutOptions can take 0 as "not
    // given".
    command->add_option("--picks", picks_, "the count of main numbers; later columns are ignored")
        ->type_name("K")
        ->check(CLI::Range(1, 10).description(""));
    command->add_option("--highest", highest_, "the game's highest number")
        ->type_name("N")
        ->check(CLI::Range(1, 60).description(""));
    command->add_option("--numbers", numbers_, "the columns of the main numbers, counted from 1")
        ->type_name("FIRST-LAST");
    command->add_option("--date-column", dateColumn_, "the column of the dates, counted from 1")
        ->type_name("C")
        ->check(CLI::Range(1, 10000).description(""));
    command->add_option("--date-order", dateOrder_, "how to read dates such as 01/02/2003")
        ->type_name("ymd|dmy|mdy")
        ->check(CLI::IsMember({"ymd", "dmy", "mdy"}).description(""));
    command->add_option("--title", title_, "the lottery's title (default: the file's name)")
        ->type_name("T");
  }

  std::string ReadLayoutOptions(CLI::App* command, CsvImportOptions& o) {
    // Only options that were given overwrite a field of o; the others leave it as it was. The
    // string options are tested for emptiness in the same spirit, apart from the title.
    if (picks_) o.picks = picks_;
    if (highest_) o.highest = highest_;
    if (dateColumn_) o.dateColumn = dateColumn_;
    if (!numbers_.empty()) {
      // Read into a local first, so a malformed range leaves o.numbers untouched.
      CsvNumberColumns columns;
      if (const std::string problem = ReadNumberColumns(numbers_, columns); !problem.empty()) {
        return problem;
      }
      o.numbers = columns;
    }
    if (!dateOrder_.empty()) {
      o.dateOrder = DateOrderNamed(dateOrder_);
    }
    // Asks count() and not whether the text is empty, so that --title "" still counts as a title
    // given. The argument is taken as UTF-8 and stored as CP437.
    if (command->count("--title") > 0) {
      if (title_.size() > 32767) return "--title: longer than 32,767 characters";
      o.title = tk::utf8ToCp437(title_);
    }
    return "";
  }

  // The name given here is also what HelpFormatter::make_usage compares with the subcommand names.
  CLI::App app_{"", "numira"};
  // The subcommand pointers do not own anything: app_ owns the subcommands and keeps them alive as
  // long as the Parser.
  CLI::App* import_ = nullptr;
  CLI::App* export_ = nullptr;
  CLI::App* check_ = nullptr;
  CLI::App* wheel_ = nullptr;
  WheelJob wheelJob_;
  std::string guarantee_;
  CLI::App* stats_ = nullptr;
  std::string startFile_;
  bool version_ = false;
  ImportRequest importRequest_;
  ExportRequest exportRequest_;
  StatisticsRequest statsRequest_;
  int era_ = 0;
  int picks_ = 0;
  int highest_ = 0;
  int dateColumn_ = 0;
  std::string numbers_;
  std::string dateOrder_;
  std::string title_;
  std::string exportDateOrder_;
  CheckRequest checkRequest_;
  std::string checkDateOrder_;
};

}  // namespace

CommandLine RunCommandLine(int argc, const char* const* argv, tk::Platform& platform,
                           std::ostream& out, std::ostream& err) {
  // A plain start, the usual one, needs no parser (nor the time and memory it takes to build).
  if (argc <= 1) return {std::nullopt, ""};
  Parser parser;
  return parser.run(argc, argv, platform, out, err);
}

}  // namespace numira
