#pragma once
// The how-to document file: found in the current directory or, failing that,
// in the program's data directory, and split into its text lines.
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/platform/platform.h"

namespace numira {

inline constexpr const char* kDocumentName = "LOTTOUSE.WWO";

struct DocumentFile {
  std::string path;     // the file that was read
  std::string content;  // its bytes as stored
};

// Reads the document by its bare name from the current directory; when no such
// file is there, reads the copy in dataDirectory (unless that is ""). Throws
// tk::Error when neither can be read.
DocumentFile readDocumentFile(tk::FileSystem& files, const std::string& dataDirectory);

// The lines of a text file as line input reads them: each ends at CR LF, LF or
// a lone CR; a last line without an end still counts; an end-of-file mark
// (Ctrl+Z) ends the text. An empty content has no lines.
std::vector<std::string> textLines(std::string_view content);

}  // namespace numira
