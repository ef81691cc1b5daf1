#pragma once
// Program-wide variables through which the forms hand information to one another.
#include <array>
#include <cstdint>
#include <string>

namespace numira {

struct AppState {
  int16_t navigationMode = 0;  // request word for the next dialog, viewer or ranking call
  int16_t fileChanged = 0;     // 1 once a draw was added and not yet saved
  std::string currentFileName;
  std::string chosenFileName;
  std::string chosenPath;
  std::string dialogCaption;
  std::string dateFormat;  // "MM-DD-YYYY", "DD-MM-YYYY", "YYYY-MM-DD" or ""
  int16_t linesPerPage = 0;
  std::string inputText;
  int16_t entryStarted = 0;
  std::array<std::string, 4> textBuffers;
};

}  // namespace numira
