#pragma once
// The instructions the editor's help panel shows.
#include <string_view>

namespace numira {

// Fourteen paragraphs separated by two CR LF, with no line break after the last.
std::string_view EditorHelpText();

}  // namespace numira
