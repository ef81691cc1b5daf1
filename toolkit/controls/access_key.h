#pragma once
// Captions mark their access key with "&" ("E&xit"); "&&" stands for "&".
#include <string>
#include <string_view>

namespace tk {

struct AccessKeyCaption {
  std::string text;   // the caption without the markers
  int keyIndex = -1;  // position of the access letter in text, -1 if none
  char key = 0;       // the access letter in lower case, 0 if none
};

AccessKeyCaption parseAccessKey(std::string_view caption);

}  // namespace tk
