/*
 * Loads the document from the current directory or the data directory, and splits file content
 * into lines.
 */
#include "viewer/document_file.h"

#include "toolkit/text/errors.h"

namespace numira {

DocumentFile readDocumentFile(tk::FileSystem& files, const std::string& dataDirectory) {
  try {
    return DocumentFile{kDocumentName, files.readFile(kDocumentName)};
  } catch (const tk::Error& e) {
    // Only a missing file leads to the second place; other errors, such as a denied permission, go
    // to the caller. The empty check also protects path.back() below.
    if (e.code() != tk::ErrorCode::FileNotFound || dataDirectory.empty()) throw;
  }
  std::string path = dataDirectory;
  if (path.back() != '/') path += '/';
  path += kDocumentName;
  return DocumentFile{path, files.readFile(path)};
}

std::vector<std::string> textLines(std::string_view content) {
  const size_t eof = content.find('\x1a');
  if (eof != std::string_view::npos) content = content.substr(0, eof);
  std::vector<std::string> lines;
  size_t start = 0;
  // A line end closing the content adds no empty line: "a\r\n" gives just "a".
  while (start < content.size()) {
    const size_t end = content.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(content.substr(start));
      break;
    }
    lines.emplace_back(content.substr(start, end - start));
    start = end +
            (content[end] == '\r' && end + 1 < content.size() && content[end + 1] == '\n' ? 2 : 1);
  }
  return lines;
}

}  // namespace numira
