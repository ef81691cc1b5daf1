/*
 * Splits a caption into the text to show and its access key: "E&xit" gives "Exit", index 1 and key
 * 'x'.
 */
#include "toolkit/controls/access_key.h"

#include "toolkit/text/cp437.h"

namespace tk {

AccessKeyCaption parseAccessKey(std::string_view caption) {
  AccessKeyCaption out;
  out.text.reserve(caption.size());
  for (size_t i = 0; i < caption.size(); ++i) {
    const char c = caption[i];
    // A "&" at the very end has nothing to mark and stays as text.
    if (c == '&' && i + 1 < caption.size()) {
      ++i;
      // Only the first marked letter becomes the key; later markers are just dropped.
      if (caption[i] != '&' && out.keyIndex < 0) {
        out.keyIndex = static_cast<int>(out.text.size());
        out.key = static_cast<char>(toLower(static_cast<uint8_t>(caption[i])));
      }
      out.text += caption[i];
      continue;
    }
    out.text += c;
  }
  return out;
}

}  // namespace tk
