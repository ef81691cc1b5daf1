#pragma once
// The report of a CSV import in words (UTF-8): the layout found, what was read and kept, what
// the player should know about the history, and the lines skipped with their reasons.
#include <string>

#include "csv/csv_import.h"

namespace numira {

// Every line of the report, for the command line; each line ends in a line feed. A failed
// import's report is its problem.
std::string ImportReport(const CsvImport& import);

// The short form for a message box: the layout, the draws kept, the notes and the first few
// skipped lines, as many as fit rows lines wrapped at width (the message box's text area).
std::string ImportSummary(const CsvImport& import, int width = 64, int rows = 18);

// Why the import failed, with the option that would settle it.
std::string ProblemText(const CsvProblem& problem);

}  // namespace numira
